#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

// Held against each edge of the field, the Tovrin stays in the picture: the camera stops at
// its extent and invisible walls stop the Tovrin where the camera still shows it. Every edge
// gets a fresh match (P), so the slimes have no time to catch it.
//
// The walls stop only a Tovrin that moves less than its own width in a frame, and the frame
// time is the real one, so this holds at the frame rate of an idle machine and not on one
// so busy that frames come a few a second: there the Tovrin runs through the wall and out of
// the picture, as the game does. So this program runs alone.
TEST(PlayAlone, RunningIntoEachEdgeLeavesTheTovrinInThePictureWhenFramesComeQuickly)
{
    const struct
    {
        const char* key;
        const char* touch;  // the wall's side the Tovrin touches
        int x0, y0, x1, y1; // where its hair shows, in window pixels from the top left
    } edges[] = {
        {"d", "Wall Left Touch", 1280, 370, 1440, 530},
        {"a", "Wall Right Touch", 0, 370, 160, 530},
        {"w", "Wall Bottom Touch", 672, 0, 790, 170},
        {"s", "Wall Top Touch", 650, 700, 790, 830},
    };
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 420);
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    int matches = 1;
    bool fresh = true; // the match the game started with
    for (const auto& edge : edges)
    {
        SCOPED_TRACE(std::string("holding ") + edge.key);
        // The slimes catch the Tovrin on its way in about one match in four (seen in the
        // sanitizer build and beside other test programs); that match says nothing about the
        // edge, so the edge gets another one.
        Screenshot shot;
        bool caught = true;
        for (int attempt = 0; attempt < 5 && caught; ++attempt)
        {
            if (!fresh)
            {
                Key(window, "key", "p");
                ++matches;
                ASSERT_TRUE(game.WaitForLoaded("GameMode", 20s, matches)) << game.TraceLog();
            }
            fresh = false;
            const int endScreens = CountLogLines(game.TraceLog(), "Load GameOver");
            const int touches = CountLogLines(game.TraceLog(), edge.touch);
            Key(window, "keydown", edge.key);
            // From the middle it is 2000 units or more at 400 a second.
            const bool reached = game.WaitForLogLine(edge.touch, 15s, touches + 1);
            std::this_thread::sleep_for(1s); // pressed against it
            shot = Grab(window, folder.Path() / "edge.ppm");
            Key(window, "keyup", edge.key);
            caught = CountLogLines(game.TraceLog(), "Load GameOver") > endScreens;
            if (!caught)
            {
                EXPECT_TRUE(reached) << "never reached the edge";
            }
        }
        ASSERT_FALSE(caught) << "the slimes ended five matches in a row";
        ASSERT_EQ(shot.width, 1440) << "no picture of the window";
        if (const char* keep = std::getenv("VELM_KEEP_EDGE_SCREENSHOTS"))
            std::filesystem::copy_file(folder.Path() / "edge.ppm",
                                       std::filesystem::path(keep) /
                                           (std::string("edge-") + edge.key + ".ppm"),
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_GT(shot.Share(edge.x0, edge.y0, edge.x1, edge.y1, Red), 0.03) << "no Tovrin at the edge";
    }
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
}

} // namespace
