#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

int I(std::uint8_t v)
{
    return static_cast<int>(v);
}

// The grass of the ground picture.
bool Grass(Pixel p)
{
    return I(p.g) > I(p.r) + 15 && I(p.g) > I(p.b) + 15;
}

// Slime-blue pixels anywhere but on the timer, the portrait and the Tovrin standing near
// the middle.
double SlimeShare(const Screenshot& shot)
{
    auto elsewhere = [](int x, int y)
    { return y < 800 && !(x < 240 && y < 240) && !(x >= 620 && x < 820 && y >= 360 && y < 540); };
    int blue = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            blue += elsewhere(x, y) && SlimeBlue(shot.At(x, y)) ? 1 : 0;
    return static_cast<double>(blue) / static_cast<double>(shot.width * shot.height);
}

TEST(Play, AMatchDrivenByRealKeyEvents)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 150);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const auto matchStart = std::chrono::steady_clock::now();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";

    ExpectTheTovrinToWalkAndStop(game, window, 10s);

    // Holding the key charges; only the release resolves the attack and lets the state end.
    Key(window, "keydown", "Right");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Idle to Attacking", 10s)) << game.TraceLog();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Tovrin State Changed Attacking to Idle"), 0);
    Key(window, "keyup", "Right");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Attacking to Idle", 10s)) << game.TraceLog();

    // The first slimes come 2 s into the match and need a moment to walk into view; grabbing
    // the window takes seconds on a busy machine, so the wait is generous.
    Screenshot shot;
    double slimes = 0.0;
    while (std::chrono::steady_clock::now() - matchStart < 30s && slimes < 0.0005)
    {
        std::this_thread::sleep_for(250ms);
        shot = Grab(window, folder.Path() / "match.ppm");
        ASSERT_EQ(shot.width, 1440) << "no picture of the window";
        ASSERT_EQ(shot.height, 900);
        slimes = SlimeShare(shot);
    }
    if (const char* keep = std::getenv("VELM_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(folder.Path() / "match.ppm", keep,
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(slimes, 0.0005) << "no slime in sight";

    // The ground fills the field; the portrait frame covers it top left, the health bar's
    // red fill sits to its right, the timer's blue fill in the bottom middle, and the Tovrin
    // (a step to the right of where it started) stands near the middle.
    EXPECT_GT(shot.Share(900, 100, 1400, 350, Grass), 0.5);
    EXPECT_LT(shot.Share(40, 30, 220, 220, Grass), 0.05);
    EXPECT_GT(shot.Share(360, 95, 560, 115, Red), 0.8);
    EXPECT_GT(shot.Share(620, 845, 820, 865, SlimeBlue), 0.8);
    EXPECT_GT(shot.Share(640, 380, 800, 520, Red), 0.02);
    EXPECT_EQ(shot.Share(0, 0, 1440, 800, [](Pixel p) { return I(p.r) + I(p.g) + I(p.b) == 0; }), 0.0)
        << "parts of the window were left undrawn";

    // P starts the match over without dropping the textures both matches use.
    const int clears = CountLogLines(game.TraceLog(), "Clear Textures");
    Key(window, "key", "p");
    EXPECT_TRUE(game.WaitForLogLine("Load GameMode", 20s, 2)) << game.TraceLog();
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Unload GameMode"), 1);
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Clear Textures"), clears);

    // Escape must reach the reloaded, running match; repeat it until the game is gone.
    ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s, 2));
    ASSERT_TRUE(game.PressEscapeUntilExit()) << "no window titled \"Velm Tovrin\"";
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << lines.back();
}

// The game's first match waits under the start card: the picture stands still (no slime
// comes, the clock does not run), Escape would still quit, and the first key takes the card
// away and starts the clock. The key that did it does nothing in the match; the next press
// walks. A match played again begins at once.
TEST(StartCard, TheFirstKeyStartsTheMatch)
{
    VelmTest::TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 120);
    ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s)) << game.Stderr() << game.TraceLog();
    ASSERT_EQ(CountLogLines(game.TraceLog(), "Start card shown"), 1) << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty());
    // The card's navy ground in the middle, its gold title above.
    const auto navy = [](Pixel p) { return p.b > p.g + 20 && p.b > p.r + 20; };
    const auto cardShown = [&navy](const Screenshot& shot)
    { return shot.width == 1440 && shot.Share(1020, 400, 1080, 500, navy) > 0.8; };
    ASSERT_TRUE(ShowsWithin(window, folder.Path() / "card.ppm", cardShown)) << "no start card";
    const Screenshot first = Grab(window, folder.Path() / "card.ppm");
    // Longer than the slimes' first wait (2 s): in a running match they would be in the picture.
    std::this_thread::sleep_for(3s);
    const Screenshot later = Grab(window, folder.Path() / "later.ppm");
    EXPECT_TRUE(later.rgb == first.rgb) << "the match moved under the card";

    Key(window, "key", "d");
    ASSERT_TRUE(game.WaitForLogLine("Started by the player", 10s)) << game.TraceLog();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Tovrin State Changed Idle to Moving"), 0)
        << "the key that started the match walked";
    ExpectTheTovrinToWalkAndStop(game, window, 10s);
    ASSERT_TRUE(ShowsWithin(window, folder.Path() / "play.ppm",
                            [&cardShown](const Screenshot& shot)
                            { return shot.width == 1440 && !cardShown(shot); }))
        << "the card stayed";

    Key(window, "key", "p");
    ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s, 2)) << game.TraceLog();
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Start card shown"), 1) << "a match played again waits";
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

// Escape on the card ends the game, cleanly.
TEST(StartCard, EscapeQuitsFromTheCard)
{
    VelmTest::TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 60);
    ASSERT_TRUE(game.WaitForLogLine("Start card shown", 20s)) << game.Stderr() << game.TraceLog();
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
    EXPECT_EQ(CountLogLines(game.TraceLog(), "Started by the player"), 0) << game.TraceLog();
    EXPECT_NE(Lines(game.TraceLog()).back().find("Engine Shutdown"), std::string::npos);
}

} // namespace
