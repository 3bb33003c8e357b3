#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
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

// What the game's threads have done so far, by thread id: CPU seconds, and how many times
// each went to sleep of its own accord. The main thread, which runs the whole game, and
// the GL driver's rasterizer threads ("llvmpipe-N"), which draw for it, are left out.
struct ThreadUse
{
    std::string name;
    double seconds = 0.0;
    long sleeps = 0;
};

std::map<std::string, ThreadUse> OtherThreads(const std::string& pid)
{
    std::map<std::string, ThreadUse> threads;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", gone))
    {
        const std::string tid = task.path().filename().string();
        // "tid (name) state ... utime stime ...": the times are the 14th and 15th fields.
        const std::string stat = ReadFile(task.path() / "stat");
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (tid == pid || open == std::string::npos || close == std::string::npos)
            continue;
        ThreadUse use;
        use.name = stat.substr(open + 1, close - open - 1);
        if (use.name.rfind("llvmpipe", 0) == 0)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i < 14 && fields >> field; ++i)
        {
        }
        double user = 0.0, system = 0.0;
        fields >> user >> system;
        use.seconds = (user + system) / tick;
        const std::string status = ReadFile(task.path() / "status");
        const std::size_t at = status.find("\nvoluntary_ctxt_switches:");
        if (at != std::string::npos)
            use.sleeps = std::atol(status.c_str() + at + 26);
        threads[tid] = use;
    }
    return threads;
}

// The threads that ran long stretches without sleeping between two looks: a thread that
// spins on failed audio calls never sleeps, while the audio library's mixer and the
// music's stream sleep between short runs. CPU time and sleeps are counted by the kernel,
// so a busy machine changes neither the stretches nor the verdict.
std::string Spinners(const std::map<std::string, ThreadUse>& before,
                     const std::map<std::string, ThreadUse>& after)
{
    std::string found;
    for (const auto& [tid, now] : after)
    {
        const auto then = before.find(tid);
        const double seconds = now.seconds - (then != before.end() ? then->second.seconds : 0.0);
        const long sleeps = now.sleeps - (then != before.end() ? then->second.sleeps : 0);
        // Half a second of the processor, in stretches of 20 ms or more on average.
        if (seconds > 0.5 && seconds / static_cast<double>(sleeps + 1) > 0.02)
            found +=
                now.name + " (" + std::to_string(seconds) + " s, " + std::to_string(sleeps) + " sleeps) ";
    }
    return found;
}

struct Match
{
    double fps = 0.0;
    std::string spinners; // threads that ran without sleeping while the frame rate was counted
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
    const std::map<std::string, ThreadUse> before = OtherThreads(game.GamePid());
    match.fps = FirstFrameRate(game, 60s);
    match.spinners = Spinners(before, OtherThreads(game.GamePid()));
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
    // one can take a core from either run, or slow both below 720 frames in the wait.
    // A thread spinning on failed audio calls would show as a silent rate well below the
    // other, but only where nothing else takes the processor; what it shows everywhere is a
    // thread that runs on without sleeping.
    EXPECT_EQ(silent.spinners, "") << "without a device";
    EXPECT_EQ(heard.spinners, "") << "with the null output";
}

} // namespace
