#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

// Where the Tovrin's hair shows, in window pixels from the top left, when it stands against
// the edge its key runs into.
struct Edge
{
    const char* key;
    int x0, y0, x1, y1;
};
constexpr Edge edges[] = {
    {"d", 1280, 370, 1440, 530},
    {"a", 0, 370, 160, 530},
    {"w", 672, 0, 790, 170},
    {"s", 650, 700, 790, 830},
};

bool TovrinAt(const Screenshot& shot, const Edge& edge)
{
    return shot.width == 1440 && shot.Share(edge.x0, edge.y0, edge.x1, edge.y1, Red) > 0.03;
}

// Holds the edge's key (and any others) until a picture shows the Tovrin against that edge,
// then a second more, so it has surely stopped advancing. False after 25 s.
bool RunIntoEdge(const std::string& window, const Edge& edge, const std::filesystem::path& file)
{
    Key(window, "keydown", edge.key);
    // From the middle it is 2000 units or more at 400 a second.
    const auto limit = std::chrono::steady_clock::now() + 25s;
    while (std::chrono::steady_clock::now() < limit)
        if (TovrinAt(Grab(window, file), edge))
        {
            std::this_thread::sleep_for(1s);
            return true;
        }
    return false;
}

// The log's lines but the frame-rate reports, which come when they come.
std::vector<std::string> LogLinesButFrameRate(const std::string& log)
{
    std::vector<std::string> kept;
    for (const std::string& line : Lines(log))
        if (line.find("\tFPS:") == std::string::npos)
            kept.push_back(line);
    return kept;
}

// Starts a fresh match (P) unless the game's first one is still fresh, and runs `play` in it
// until it returns without the slimes having ended the match, five times at most. The
// slimes catch the Tovrin on its way to an edge about one match in four (seen in the
// sanitizer build and beside other test programs); such a match says nothing about the edge.
void InAMatchTheSlimesSpare(GameProcess& game, const std::string& window, int& matches, bool& fresh,
                            const std::function<void()>& play)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (!fresh)
        {
            Key(window, "key", "p");
            ++matches;
            ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s, matches)) << game.TraceLog();
        }
        fresh = false;
        const int endScreens = CountLogLines(game.TraceLog(), "Load GameOver");
        testing::TestPartResultArray failures;
        {
            // Failures of a match the slimes ended are dropped with it.
            testing::ScopedFakeTestPartResultReporter intercept(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            play();
        }
        if (CountLogLines(game.TraceLog(), "Load GameOver") == endScreens)
        {
            for (int i = 0; i < failures.size(); ++i)
                ADD_FAILURE_AT(failures.GetTestPartResult(i).file_name(),
                               failures.GetTestPartResult(i).line_number())
                    << failures.GetTestPartResult(i).message();
            return;
        }
    }
    FAIL() << "the slimes ended five matches in a row";
}

// Held against each edge of the field, the Tovrin stays in the picture (the camera stops at
// its extent and the Tovrin where the camera still shows it) and walks on the spot: the log
// gains no line while the key is held for 3 s more. (That the walk's frames keep running
// there is checked in process, where the animation can be read.)
TEST(Edge, HeldAgainstEachEdgeTheTovrinWalksOnTheSpotInThePicture)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 600);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    int matches = 1;
    bool fresh = true;
    for (const Edge& edge : edges)
    {
        SCOPED_TRACE(std::string("holding ") + edge.key);
        InAMatchTheSlimesSpare(
            game, window, matches, fresh,
            [&]
            {
                const bool reached = RunIntoEdge(window, edge, folder.Path() / "edge.ppm");
                if (const char* keep = std::getenv("VELM_KEEP_EDGE_SCREENSHOTS"))
                    std::filesystem::copy_file(folder.Path() / "edge.ppm",
                                               std::filesystem::path(keep) /
                                                   (std::string("edge-") + edge.key + ".ppm"),
                                               std::filesystem::copy_options::overwrite_existing);
                const std::vector<std::string> before = LogLinesButFrameRate(game.TraceLog());
                // Slimes gather round it and may cover it in a picture or two.
                bool seen = false;
                const auto end = std::chrono::steady_clock::now() + 3s;
                while (std::chrono::steady_clock::now() < end)
                    seen = TovrinAt(Grab(window, folder.Path() / "held.ppm"), edge) || seen;
                Key(window, "keyup", edge.key);
                ASSERT_TRUE(reached) << "the Tovrin never showed at the edge";
                EXPECT_TRUE(seen) << "the Tovrin left the picture's edge";
                // A change of state would restart the walk and write a line; a Tovrin that
                // bounced off the edge wrote two every few frames. The X server's key repeat
                // may, on a machine too busy to deliver its pairs in one frame, show the game
                // one frame of the key up: with frames near the quarter-second cap that stops
                // the Tovrin on open ground too, so one such pair is let pass.
                const std::vector<std::string> after = LogLinesButFrameRate(game.TraceLog());
                EXPECT_LE(after.size(), before.size() + 2)
                    << "logged at the edge, first: "
                    << (after.size() > before.size() ? after[before.size()] : "");
            });
    }
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

// The time left on the timer in a picture, in seconds: its blue fill shrinks towards the
// middle of the window (x = 720) from 180 pixels either side at 60 s, 3 pixels a second.
double TimeLeftShown(const Screenshot& shot)
{
    int right = 720;
    for (int x = 720; x < 910; ++x)
        if (SlimeBlue(shot.At(x, 855)))
            right = x + 1;
    return (right - 720) / 3.0;
}

// The game stopped for 5 s (Ctrl+Z and fg, a debugger, a suspended machine) while dashing
// at an edge: the next frame is 5 s long. The Tovrin still stands at the edge in the
// picture, and the match clock moves on by the time the game ran, plus at most a quarter
// second for the stopped frame.
TEST(Edge, AFiveSecondStopWhileDashingAtAnEdgeMovesNothingOutOfPlace)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 300);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    int matches = 1;
    bool fresh = true;
    const Edge& edge = edges[0];
    InAMatchTheSlimesSpare(game, window, matches, fresh,
                           [&]
                           {
                               // Shift held: a dash every two seconds, each a tenth of a second at seven
                               // times the speed, so the stop may fall in a dash or between two.
                               Key(window, "keydown", "shift");
                               const bool reached = RunIntoEdge(window, edge, folder.Path() / "edge.ppm");
                               const auto startA = std::chrono::steady_clock::now();
                               const Screenshot a = Grab(window, folder.Path() / "a.ppm");
                               const auto stop = std::chrono::steady_clock::now();
                               ASSERT_TRUE(game.Signal(SIGSTOP));
                               std::this_thread::sleep_for(5s);
                               ASSERT_TRUE(game.Signal(SIGCONT));
                               const auto resume = std::chrono::steady_clock::now();
                               std::this_thread::sleep_for(500ms);
                               const Screenshot b = Grab(window, folder.Path() / "b.ppm");
                               const auto endB = std::chrono::steady_clock::now();
                               Key(window, "keyup", edge.key);
                               Key(window, "keyup", "shift");
                               ASSERT_TRUE(reached) << "the Tovrin never showed at the edge";
                               EXPECT_TRUE(TovrinAt(b, edge))
                                   << "the Tovrin is not at the edge after the stop";

                               using Seconds = std::chrono::duration<double>;
                               const double ran =
                                   Seconds(endB - startA).count() - Seconds(resume - stop).count();
                               const double counted = TimeLeftShown(a) - TimeLeftShown(b);
                               // A pixel of the fill is a third of a second; each picture may round either
                               // way.
                               EXPECT_LE(counted, ran + 0.25 + 0.7) << "ran " << ran << " s";
                               EXPECT_GT(TimeLeftShown(b), 0.0) << "no timer in the picture";
                           });
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

} // namespace
