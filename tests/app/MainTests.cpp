#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;

const std::string stamp = R"(\[\d+\.\d{4}\]\t)";

TEST(Game, StartsLogsItsSeedAndEndsCleanlyOnEscape)
{
    VelmTest::TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 30);

    // The release must reach a running match.
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    ASSERT_TRUE(game.PressEscapeUntilExit()) << "no window titled \"Velm Tovrin\"";
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();

    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_GE(lines.size(), 3u) << game.TraceLog();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "Event\tEngine Init"))) << lines[0];
    std::smatch seed;
    ASSERT_TRUE(std::regex_match(lines[1], seed, std::regex(stamp + "Event\tSeed = (0|[1-9]\\d{0,9})")))
        << lines[1];
    EXPECT_LE(std::stoull(seed[1]), std::numeric_limits<std::uint32_t>::max());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(stamp + "Event\tEngine Shutdown"))) << lines.back();
}

// SIGINT (Ctrl+C where the game was started), SIGTERM (kill, a desktop logout) and the
// window's close request (its close button, Alt+F4) end the game the way releasing Escape
// does, in a match and on the end screen.
TEST(Game, TerminationSignalsAndTheCloseRequestEndItAsEscapeDoes)
{
    constexpr int closeRequest = 0;
    const struct
    {
        int signal;        // or closeRequest
        const char* state; // the state running when the request comes
        bool paused;       // the match paused, the loop waiting for events
    } cases[] = {{closeRequest, "GameMode", false},
                 {SIGINT, "GameMode", false},
                 {SIGTERM, "GameMode", true},
                 {closeRequest, "GameMode", true},
                 {SIGTERM, "GameOver", false}};
    for (const auto& c : cases)
    {
        const std::string how = c.signal == closeRequest ? "the close request" : strsignal(c.signal);
        SCOPED_TRACE(how + " in " + c.state + (c.paused ? ", paused" : ""));
        VelmTest::TempDir folder;
        LinkDataFolders(folder.Path());
        GameProcess game(folder.Path(), 150);
        ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
        const std::string window = game.Window();
        ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
        // Standing still, the Tovrin is caught by the slimes, or survives the minute.
        if (std::string(c.state) == "GameOver")
        {
            ASSERT_TRUE(game.WaitForLoaded("GameOver", 120s)) << game.TraceLog();
        }
        if (c.paused)
        {
            Key(window, "key", "space");
            ASSERT_TRUE(game.WaitForLogLine("Paused: key", 10s)) << game.TraceLog();
        }

        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(c.signal == closeRequest ? SendCloseRequest(window) : game.Signal(c.signal));
        EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        std::cout << "[ measured ] " << how << " in " << c.state << (c.paused ? ", paused" : "") << ": ended "
                  << seconds << " s after it\n";

        const std::vector<std::string> lines = Lines(game.TraceLog());
        EXPECT_EQ(CountLogLines(game.TraceLog(), std::string("Unload ") + c.state), 1) << game.TraceLog();
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(std::regex_match(lines.back(), std::regex(stamp + "Event\tEngine Shutdown")))
            << lines.back();
    }
}

// The wall clock set back an hour while the game runs: frames keep coming, so keys still
// act and Escape still ends the game. libfaketime moves the wall clock alone; the clock it
// reads its offset from is a file the test rewrites.
TEST(Game, KeysStillActAfterTheClockGoesBackAnHour)
{
    const std::string library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    ASSERT_TRUE(std::filesystem::exists(library)) << "libfaketime is missing: run scripts/setup";
    VelmTest::TempDir folder;
    LinkDataFolders(folder.Path());
    const std::filesystem::path offset = folder.Write("faketime.rc", "+0\n");
    // Under libfaketime, OpenAL Soft's null output keeps mixing after the jump and holds up
    // the exit; the clock is the game's concern here, so it runs without an audio device.
    GameProcess game(folder.Path(), 90,
                     {"LD_PRELOAD=" + library, "FAKETIME_TIMESTAMP_FILE=" + offset.string(),
                      "FAKETIME_DONT_FAKE_MONOTONIC=1", "FAKETIME_CACHE_DURATION=1",
                      "ALSOFT_DRIVERS=no-device"});
    ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    ExpectTheTovrinToWalkAndStop(game, window, 10s);

    std::ofstream(offset) << "-1h\n";
    // The offset file is read again at most a second later.
    std::this_thread::sleep_for(2s);
    ExpectTheTovrinToWalkAndStop(game, window, 10s, 2);
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(stamp + "Event\tEngine Shutdown"))) << lines.back();
}

} // namespace
