#include "support/FieldEdge.h"
#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

// A walk into an edge is given this long. With the key held against the edge a few seconds
// after it, a match lasts well under the minute of its clock, which never runs ahead of the
// wall clock: only the game itself can end the match the test plays in.
constexpr auto walkLimit = 40s;

// The log's lines but the frame-rate reports, which come when they come.
std::vector<std::string> LogLinesButFrameRate(const std::string& log)
{
    std::vector<std::string> kept;
    for (const std::string& line : Lines(log))
        if (line.find("\tFPS:") == std::string::npos)
            kept.push_back(line);
    return kept;
}

// Nothing in the field can catch the Tovrin, so the match must still be on, with nothing
// gone wrong since the log was `before`: no error line (a fault in the data, or a Tovrin a
// slime caught, would say so), no end screen.
void ExpectTheMatchStillOn(const GameProcess& game, const std::string& before)
{
    const std::string since = game.TraceLog().substr(before.size());
    EXPECT_EQ(since.find("\tError\t"), std::string::npos) << since;
    EXPECT_EQ(CountLogLines(since, "Load GameOver"), 0) << "the match ended";
}

// Held against each edge of the field, in a fresh match each, the Tovrin stays in every
// picture of the 3 s the key is held there (the camera stops at its extent and the Tovrin
// where the camera still shows it) and walks on the spot: the log gains no line meanwhile.
// (That the walk's frames keep running there is checked in process, where the animation can
// be read.)
TEST(Edge, HeldAgainstEachEdgeTheTovrinWalksOnTheSpotInThePicture)
{
    TempDir folder;
    LinkDataFoldersWithAHarmlessField(folder.Path());
    GameProcess game(folder.Path(), 600);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    int matches = 1;
    // The log before the match the edge is held in; the first edge is held in the first.
    std::string atStart;
    for (const FieldEdge& edge : {rightEdge, leftEdge, topEdge, bottomEdge})
    {
        SCOPED_TRACE(std::string("holding ") + edge.key);
        if (matches > 1)
        {
            atStart = game.TraceLog();
            Key(window, "key", "p");
            ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s, matches)) << game.TraceLog();
        }
        ++matches;
        const bool reached = HoldIntoEdge(window, edge.key, edge, folder.Path() / "edge.ppm", walkLimit);
        if (const char* keep = std::getenv("VELM_KEEP_EDGE_SCREENSHOTS"))
            std::filesystem::copy_file(folder.Path() / "edge.ppm",
                                       std::filesystem::path(keep) /
                                           (std::string("edge-") + edge.key + ".ppm"),
                                       std::filesystem::copy_options::overwrite_existing);
        const std::vector<std::string> before = LogLinesButFrameRate(game.TraceLog());
        int pictures = 0, shown = 0;
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < end)
        {
            ++pictures;
            shown += TovrinAt(Grab(window, folder.Path() / "held.ppm"), edge) ? 1 : 0;
        }
        Key(window, "keyup", edge.key);
        ASSERT_TRUE(reached) << "the Tovrin never showed at the edge";
        EXPECT_EQ(shown, pictures) << "the Tovrin left the picture's edge";
        // A change of state would restart the walk and write a line; a Tovrin that bounced
        // off the edge wrote two every few frames. The X server's key repeat may, on a
        // machine too busy to deliver its pairs in one frame, show the game one frame of the
        // key up: with frames near the quarter-second cap that stops the Tovrin on open
        // ground too, so one such pair is let pass.
        const std::vector<std::string> after = LogLinesButFrameRate(game.TraceLog());
        EXPECT_LE(after.size(), before.size() + 2)
            << "logged at the edge, first: " << (after.size() > before.size() ? after[before.size()] : "");
        ExpectTheMatchStillOn(game, atStart);
    }
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

// The timer's blue fill shrinks towards the middle of the window (x = 720) from 180 pixels
// either side at 60 s, 3 pixels a second. The pixels of it right of the middle in a picture.
int TimerFillShown(const Screenshot& shot)
{
    int right = 720;
    for (int x = 720; x < 910; ++x)
        if (SlimeBlue(shot.At(x, 855)))
            right = x + 1;
    return right - 720;
}

// The game stopped for 5 s (Ctrl+Z and fg, a debugger, a suspended machine) while dashing
// at an edge: the next frame is 5 s long. Afterwards the Tovrin still stands at the edge in
// the picture, and the match clock goes on, having moved by no more than the time the game
// ran, plus at most a quarter second for the stopped frame.
TEST(Edge, AFiveSecondStopWhileDashingAtAnEdgeMovesNothingOutOfPlace)
{
    TempDir folder;
    LinkDataFoldersWithAHarmlessField(folder.Path());
    GameProcess game(folder.Path(), 300);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    const FieldEdge& edge = rightEdge;
    // Shift held: a dash every two seconds, each a tenth of a second at seven times the
    // speed, so the stop may fall in a dash or between two.
    Key(window, "keydown", "shift");
    const bool reached = HoldIntoEdge(window, edge.key, edge, folder.Path() / "edge.ppm", walkLimit);
    const auto startA = std::chrono::steady_clock::now();
    const Screenshot a = Grab(window, folder.Path() / "a.ppm");
    const auto stop = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.Signal(SIGSTOP));
    std::this_thread::sleep_for(5s);
    ASSERT_TRUE(game.Signal(SIGCONT));
    const auto resume = std::chrono::steady_clock::now();
    // A second of the clock, three pixels of the fill, shows that it goes on; a game that
    // draws slowly takes its time to count it.
    Screenshot b;
    const auto limit = resume + 60s;
    do
        b = Grab(window, folder.Path() / "b.ppm");
    while (TimerFillShown(b) > TimerFillShown(a) - 3 && std::chrono::steady_clock::now() < limit);
    const auto endB = std::chrono::steady_clock::now();
    Key(window, "keyup", edge.key);
    Key(window, "keyup", "shift");
    ExpectTheMatchStillOn(game, "");
    ASSERT_TRUE(reached) << "the Tovrin never showed at the edge";
    ASSERT_GT(TimerFillShown(a), 3) << "no timer in the picture";
    EXPECT_TRUE(TovrinAt(b, edge)) << "the Tovrin is not at the edge after the stop";

    using Seconds = std::chrono::duration<double>;
    const double ran = Seconds(endB - startA).count() - Seconds(resume - stop).count();
    const double counted = (TimerFillShown(a) - TimerFillShown(b)) / 3.0;
    EXPECT_GE(TimerFillShown(a) - TimerFillShown(b), 3)
        << "the match clock stood still after the stop, for " << Seconds(endB - resume).count() << " s";
    // The stopped frame counts a quarter second at most; picture a may show the frame before
    // the one the game was at when the grab began, a quarter second at most; a pixel of the
    // fill is a third of a second, and each picture may round either way.
    EXPECT_LE(counted, ran + 0.25 + 0.25 + 0.7) << "ran " << ran << " s";
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

} // namespace
