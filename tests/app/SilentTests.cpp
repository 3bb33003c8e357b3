#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

// The first frame rate the game's log reports (after 720 frames); 0 when none came within the
// limit, as on a machine busy enough to draw fewer than 720 frames in it.
double FirstFrameRate(GameProcess& game, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !game.HasExited())
    {
        for (const std::string& line : Lines(game.TraceLog()))
            if (const std::size_t at = line.find("\tEvent\tFPS:\t"); at != std::string::npos)
                return std::stod(line.substr(at + 12));
        std::this_thread::sleep_for(250ms);
    }
    return 0.0;
}

struct Match
{
    double fps = 0.0;
    int status = -1;
    std::string log;
    std::string error;
};

// Plays a match in a fresh folder with the given audio backend (walking, one attack, which
// plays an effect, then walking again to show the frames still come), waits a while for the
// first frame rate and ends the game with Escape.
Match PlayWithAudioDrivers(const std::string& drivers)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 150, {"ALSOFT_DRIVERS=" + drivers});
    Match match;
    if (!game.StartMatch(20s))
    {
        ADD_FAILURE() << "the match did not start\n" << game.Stderr() << game.TraceLog();
        return match;
    }
    const std::string window = game.Window();
    if (window.empty())
    {
        ADD_FAILURE() << "no window titled \"Velm Tovrin\"";
        return match;
    }
    ExpectTheTovrinToWalkAndStop(game, window, 10s);
    Key(window, "keydown", "Right");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Idle to Attacking", 10s)) << game.TraceLog();
    Key(window, "keyup", "Right");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Attacking to Idle", 10s)) << game.TraceLog();
    ExpectTheTovrinToWalkAndStop(game, window, 10s, 2);
    match.fps = FirstFrameRate(game, 60s);
    EXPECT_TRUE(game.PressEscapeUntilExit());
    match.status = game.WaitForExit();
    match.log = game.TraceLog();
    match.error = game.Stderr();
    return match;
}

// A machine without a sound card, or whose audio library finds no usable backend: the game
// says so once in its log and plays on silent, leaving standard error to the single line
// the audio library writes when its device does not open.
TEST(Game, WithoutAnAudioDeviceRunsSilentAndQuiet)
{
    const Match silent = PlayWithAudioDrivers("no-such-backend");
    EXPECT_EQ(silent.status, 0) << silent.error.substr(0, 2000);
    EXPECT_EQ(CountLogLines(silent.log, "No audio device: the game runs silent"), 1) << silent.log;
    EXPECT_LT(silent.error.size(), 2048u) << silent.error.substr(0, 2000);
    EXPECT_EQ(silent.log.find("Failed to load the SFX"), std::string::npos) << silent.log;

    const Match heard = PlayWithAudioDrivers("null");
    EXPECT_EQ(heard.status, 0) << heard.error.substr(0, 2000);
    EXPECT_EQ(CountLogLines(heard.log, "No audio device: the game runs silent"), 0) << heard.log;
    std::cout << "[ measured ] first frame rate without a device " << silent.fps
              << " fps, with the null output " << heard.fps << " fps; standard error without a device "
              << silent.error.size() << " bytes\n";
    // The frame rates are shown, neither compared nor required: a program running beside this
    // one can take a core from either run, or slow both below 720 frames in the wait. A
    // thread spinning on failed audio calls shows as a silent rate well below the other.
}

} // namespace
