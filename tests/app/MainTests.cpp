#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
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

    // The release must reach a running play state: wait for the load first.
    ASSERT_TRUE(game.WaitForLogLine("Load Complete", 20s)) << game.Stderr() << game.TraceLog();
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

TEST(Game, WithoutItsDataEndsWithTheShaderErrorAndStatusMinusOne)
{
    VelmTest::TempDir folder;
    GameProcess game(folder.Path(), 20);
    EXPECT_EQ(game.WaitForExit(), 255);

    // The shader's message carries its own newline and the handler adds one. Drivers may
    // print their own lines before it; nothing may follow it.
    const std::string error = game.Stderr();
    const std::size_t at = error.find("Exception Thrown : ");
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_EQ(error.substr(at), "Exception Thrown : Cannot find assets/Shader/default.vert\n\n");

    // What was logged before the failure stays in the file.
    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_EQ(lines.size(), 2u) << game.TraceLog();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "Event\tEngine Init"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "Event\tSeed = \\d+"))) << lines[1];
}

} // namespace
