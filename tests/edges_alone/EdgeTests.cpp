#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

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

// The game runs only while Run lets it, and is stopped otherwise, so the match's clock moves
// by what the test allows however slowly the test's own steps (the grabs above all) go on a
// busy machine. Each match a test plays is fresh and lasts about five seconds of its clock,
// too short for the slimes to end it: the first wave comes at 2 s, 400 units or more away,
// three slimes at most, each touch of that band takes 10 of the Tovrin's 100 points, and
// after a touch the Tovrin is spared for half a second, so ten touches take 4.5 s. Passing
// through slimes on the way touches each about once; only at the edge can they stay on it,
// from the fourth second at the soonest, so the match lasts six and a half at least. (The
// in-process tests hold those rules.)
class PacedGame
{
public:
    explicit PacedGame(GameProcess& game_) : game(game_) {}
    ~PacedGame() { game.Signal(SIGCONT); }
    PacedGame(const PacedGame&) = delete;
    PacedGame& operator=(const PacedGame&) = delete;

    // Starts a fresh match with P and stops the game as soon as it runs.
    bool FreshMatch()
    {
        game.Signal(SIGCONT);
        Key(window, "key", "p");
        ++matches;
        const bool loaded = game.WaitForLoaded("GameMode", 60s, matches);
        game.Signal(SIGSTOP);
        return loaded;
    }
    // Lets the game run for about `slice` of the wall clock. Its clock moves by as much at
    // most, and by the quarter second the first frame after a stop may count.
    void Run(std::chrono::milliseconds slice)
    {
        const auto start = std::chrono::steady_clock::now();
        game.Signal(SIGCONT);
        std::this_thread::sleep_for(slice);
        game.Signal(SIGSTOP);
        ran += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++starts;
    }
    // The most the match's clock can have moved since `ran` and `starts` were `ranBefore`
    // and `startsBefore`.
    double ClockMovedAtMost(double ranBefore, int startsBefore) const
    {
        return ran - ranBefore + 0.25 * (starts - startsBefore);
    }
    // Runs the game in slices until a picture passes; the last picture, or an empty one
    // after `limit` of the wall clock, which only ends a game that never gets there.
    Screenshot RunUntil(const std::function<bool(const Screenshot&)>& test, const std::filesystem::path& file,
                        std::chrono::milliseconds slice = 100ms, std::chrono::seconds limit = 180s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end)
        {
            Run(slice);
            const Screenshot shot = Grab(window, file);
            if (test(shot))
                return shot;
        }
        return Screenshot{};
    }

    GameProcess& game;
    std::string window = game.Window();
    int matches = 1;
    double ran = 0.0; // seconds of the wall clock the game was let run
    int starts = 0;   // times it was let run after a stop
};

// Holds the edge's key (and any others) in a fresh match until a picture shows the Tovrin
// against that edge. False when it never got there.
bool RunIntoEdge(PacedGame& paced, const Edge& edge, const std::filesystem::path& file)
{
    Key(paced.window, "keydown", edge.key);
    // From the middle it is 2000 units or more at 400 a second.
    return paced.RunUntil([&](const Screenshot& shot) { return TovrinAt(shot, edge); }, file).width > 0;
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

// The time left on the timer in a picture, in seconds: its blue fill shrinks towards the
// middle of the window (x = 720) from 180 pixels either side at 60 s, 3 pixels a second.
double TimeLeftShown(const Screenshot& shot)
{
    if (shot.width != 1440)
        return -1.0;
    int right = 720;
    for (int x = 720; x < 910; ++x)
        if (SlimeBlue(shot.At(x, 855)))
            right = x + 1;
    return (right - 720) / 3.0;
}

// Held against each edge of the field, the Tovrin stays in the picture (the camera stops at
// its extent and the Tovrin where the camera still shows it) and walks on the spot: the log
// gains no line while the key is held for two thirds of a second and more of the match's
// clock. (That the
// walk's frames keep running there is checked in process, where the animation can be read.)
TEST(Edge, HeldAgainstEachEdgeTheTovrinWalksOnTheSpotInThePicture)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 900);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    PacedGame paced(game);
    ASSERT_FALSE(paced.window.empty()) << "no window titled \"Velm Tovrin\"";
    for (const Edge& edge : edges)
    {
        SCOPED_TRACE(std::string("holding ") + edge.key);
        ASSERT_TRUE(paced.FreshMatch()) << game.TraceLog();
        // Shift makes the way shorter: a dash every two seconds.
        Key(paced.window, "keydown", "shift");
        const bool reached = RunIntoEdge(paced, edge, folder.Path() / "edge.ppm");
        Key(paced.window, "keyup", "shift");
        if (const char* keep = std::getenv("VELM_KEEP_EDGE_SCREENSHOTS"))
            std::filesystem::copy_file(folder.Path() / "edge.ppm",
                                       std::filesystem::path(keep) /
                                           (std::string("edge-") + edge.key + ".ppm"),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(reached) << "the Tovrin never showed at the edge";
        const std::vector<std::string> before = LogLinesButFrameRate(game.TraceLog());
        const double arrived = TimeLeftShown(Grab(paced.window, folder.Path() / "held.ppm"));
        ASSERT_GT(arrived, 0.0) << "no timer in the picture";
        // Slimes may come near and cover it in a picture or two.
        bool seen = false;
        const Screenshot last = paced.RunUntil(
            [&](const Screenshot& shot)
            {
                seen = TovrinAt(shot, edge) || seen;
                // Two pixels of the fill, two thirds of a second or more.
                return TimeLeftShown(shot) <= arrived - 0.6;
            },
            folder.Path() / "held.ppm");
        Key(paced.window, "keyup", edge.key);
        EXPECT_GT(last.width, 0) << "the match's clock stopped at the edge";
        EXPECT_TRUE(seen) << "the Tovrin left the picture's edge";
        // A change of state would restart the walk and write a line; a Tovrin that bounced
        // off the edge wrote two every few frames. The X server's key repeat may, in frames
        // of the quarter-second cap after a stop, show the game one frame of the key up,
        // which stops the Tovrin on open ground too, so one such pair is let pass.
        const std::vector<std::string> after = LogLinesButFrameRate(game.TraceLog());
        EXPECT_LE(after.size(), before.size() + 2)
            << "logged at the edge, first: " << (after.size() > before.size() ? after[before.size()] : "");
        EXPECT_EQ(CountLogLines(game.TraceLog(), "Load GameOver"), 0) << "the match ended";
    }
    game.Signal(SIGCONT);
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

// The game stopped for 5 s (Ctrl+Z and fg, a debugger, a suspended machine) while dashing
// at an edge: the next frame is 5 s long. The Tovrin still stands at the edge in the
// picture, and the match clock moves on, by no more than the time the game ran, plus at
// most a quarter second for each frame after a stop.
TEST(Edge, AFiveSecondStopWhileDashingAtAnEdgeMovesNothingOutOfPlace)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 600);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    PacedGame paced(game);
    ASSERT_FALSE(paced.window.empty()) << "no window titled \"Velm Tovrin\"";
    ASSERT_TRUE(paced.FreshMatch()) << game.TraceLog();
    const Edge& edge = edges[0];
    // Shift held: a dash every two seconds, each a tenth of a second at seven times the
    // speed, so the stop may fall in a dash or between two.
    Key(paced.window, "keydown", "shift");
    ASSERT_TRUE(RunIntoEdge(paced, edge, folder.Path() / "edge.ppm"))
        << "the Tovrin never showed at the edge";
    const Screenshot a = Grab(paced.window, folder.Path() / "a.ppm");
    ASSERT_GT(TimeLeftShown(a), 0.0) << "no timer in the picture";
    const double ranBefore = paced.ran;
    const int startsBefore = paced.starts;
    paced.Run(200ms);
    std::this_thread::sleep_for(5s);
    // A clock that froze never gets there. Slimes come near by now and may cover the Tovrin
    // in a picture or two.
    bool seen = false;
    const Screenshot b = paced.RunUntil(
        [&](const Screenshot& shot)
        {
            seen = TovrinAt(shot, edge) || seen;
            return TimeLeftShown(shot) <= TimeLeftShown(a) - 1.0;
        },
        folder.Path() / "b.ppm");
    Key(paced.window, "keyup", edge.key);
    Key(paced.window, "keyup", "shift");
    ASSERT_GT(b.width, 0) << "the match's clock stopped after the stop";
    EXPECT_TRUE(seen) << "the Tovrin is not at the edge after the stop";
    const double counted = TimeLeftShown(a) - TimeLeftShown(b);
    const double atMost = paced.ClockMovedAtMost(ranBefore, startsBefore);
    // A pixel of the fill is a third of a second; each picture may round either way.
    EXPECT_LE(counted, atMost + 0.7) << "the clock may have moved " << atMost << " s";
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Load GameOver"), 0) << "the match ended";
    game.Signal(SIGCONT);
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

} // namespace
