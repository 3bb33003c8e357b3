#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

// The portrait in the HUD's top-left corner, in pixels of the 1440 x 900 picture, from the
// top: it is drawn over everything and does not change during a match.
constexpr int portraitLeft = 40;
constexpr int portraitTop = 30;
constexpr int portraitRight = 220;
constexpr int portraitBottom = 220;

// The timer's blue fill.
bool TimerBlue(Pixel p)
{
    return p.b > 200 && p.b > p.r + 120;
}

// A picture of the window's own shape drawn all over: nothing black above the bottom band of
// the HUD.
bool DrawnAllOver(const Screenshot& shot)
{
    return shot.Share(0, 0, shot.width, shot.height * 8 / 9, Black) == 0.0;
}

// Grabs the window until the picture is ready by the test's measure: a busy machine can take
// seconds to draw the next frame, so how long is not assumed; a game that never draws it
// leaves the last grab to fail the checks.
Screenshot GrabWhen(const std::string& window, const std::filesystem::path& file,
                    const std::function<bool(const Screenshot&)>& ready)
{
    Screenshot shot = Grab(window, file);
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!ready(shot) && std::chrono::steady_clock::now() < limit)
    {
        std::this_thread::sleep_for(50ms);
        shot = Grab(window, file);
    }
    return shot;
}

// Resizes the game's window as a window manager would and grabs it once the X server shows
// it at that size and the game has drawn the picture `drawn` recognises.
Screenshot ResizeAndGrab(const std::string& window, int width, int height, const std::filesystem::path& file,
                         const std::function<bool(const Screenshot&)>& drawn)
{
    RunCommand("xdotool windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height));
    return GrabWhen(window, file,
                    [&](const Screenshot& shot)
                    { return shot.width == width && shot.height == height && drawn(shot); });
}

// The mean difference per channel between the portrait at half size and the same region
// of the full picture, each 2 x 2 block of it averaged.
double PortraitDifferenceAtHalfSize(const Screenshot& half, const Screenshot& full)
{
    long total = 0;
    int count = 0;
    for (int y = portraitTop / 2; y < portraitBottom / 2; ++y)
        for (int x = portraitLeft / 2; x < portraitRight / 2; ++x)
        {
            const Pixel small = half.At(x, y);
            const Pixel block[4] = {full.At(2 * x, 2 * y), full.At(2 * x + 1, 2 * y),
                                    full.At(2 * x, 2 * y + 1), full.At(2 * x + 1, 2 * y + 1)};
            const int mean[3] = {(block[0].r + block[1].r + block[2].r + block[3].r) / 4,
                                 (block[0].g + block[1].g + block[2].g + block[3].g) / 4,
                                 (block[0].b + block[1].b + block[2].b + block[3].b) / 4};
            total += std::abs(small.r - mean[0]) + std::abs(small.g - mean[1]) + std::abs(small.b - mean[2]);
            count += 3;
        }
    return static_cast<double>(total) / count;
}

int DifferentPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1)
{
    int different = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const Pixel p = a.At(x, y);
            const Pixel q = b.At(x, y);
            different += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    return different;
}

TEST(Window, ScalesTheWholePictureToItsSizeWithBlackBands)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 240);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    const Screenshot before = GrabWhen(window, folder.Path() / "before.ppm", DrawnAllOver);
    ASSERT_EQ(before.width, 1440) << "no picture of the window";
    ASSERT_EQ(before.height, 900);

    {
        SCOPED_TRACE("720 x 450: the whole picture at half its size");
        // Until the game draws at the new size, the window shows the old picture's corner.
        const auto timerShown = [](const Screenshot& shot)
        { return shot.Share(315, 423, 360, 432, TimerBlue) > 0.8; };
        const Screenshot half = ResizeAndGrab(window, 720, 450, folder.Path() / "half.ppm", timerShown);
        ASSERT_EQ(half.width, 720);
        ASSERT_EQ(half.height, 450);
        EXPECT_LT(PortraitDifferenceAtHalfSize(half, before), 12.0);
        // The timer's blue fill at the bottom middle is there too.
        EXPECT_TRUE(timerShown(half));
        EXPECT_EQ(half.Share(0, 0, 720, 400, Black), 0.0) << "bands in a window of the picture's shape";
    }
    {
        SCOPED_TRACE("1000 x 900: a 1000 x 625 picture between black bands above and below");
        const Screenshot tall =
            ResizeAndGrab(window, 1000, 900, folder.Path() / "tall.ppm",
                          [](const Screenshot& shot) { return shot.Share(0, 0, 1000, 138, Black) == 1.0; });
        ASSERT_EQ(tall.width, 1000);
        ASSERT_EQ(tall.height, 900);
        // 275 rows of band: 138 above, 137 below.
        EXPECT_EQ(tall.Share(0, 0, 1000, 138, Black), 1.0);
        EXPECT_EQ(tall.Share(0, 763, 1000, 900, Black), 1.0);
        EXPECT_LT(tall.Share(0, 138, 1000, 139, Black), 0.1);
        EXPECT_LT(tall.Share(0, 762, 1000, 763, Black), 0.1);
        EXPECT_LT(tall.Share(0, 138, 1, 763, Black), 0.1) << "a band at the left";
        EXPECT_LT(tall.Share(999, 138, 1000, 763, Black), 0.1) << "a band at the right";
    }
    {
        SCOPED_TRACE("back at 1440 x 900: the picture as before");
        const Screenshot after = ResizeAndGrab(window, 1440, 900, folder.Path() / "after.ppm", DrawnAllOver);
        ASSERT_EQ(after.width, 1440);
        ASSERT_EQ(after.height, 900);
        EXPECT_EQ(DifferentPixels(after, before, portraitLeft, portraitTop, portraitRight, portraitBottom),
                  0);
        EXPECT_TRUE(DrawnAllOver(after)) << "parts of the window were left undrawn";
    }
    if (const char* keep = std::getenv("VELM_KEEP_SCREENSHOT"))
        for (const char* name : {"before.ppm", "half.ppm", "tall.ppm", "after.ppm"})
            std::filesystem::copy_file(folder.Path() / name, std::string(keep) + "-" + name,
                                       std::filesystem::copy_options::overwrite_existing);

    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

} // namespace
