/*
 * Runs a table of command lines through ReadCommandLine and compares every field of the result, so
 * flags, error text and replay file are checked together for each row.
 */
#include "engine/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(ReadCommandLine, KnowsTheWindowModesAndHelpAndNamesAnythingElse)
{
    struct Case
    {
        std::vector<const char*> words; // after the program's name
        bool fullscreen;
        bool windowed;
        bool help;
        const char* error;
        const char* replay = "";
    };
    // Words read before an error keep their effect: "--windowed", "--frameless" still gives
    // windowed. The word after --replay is taken as it stands, so in "--replay", "a", "--replay",
    // "--help" the last word replaces "a" and help stays false.
    const Case cases[] = {
        {{}, false, false, false, ""},
        {{"--fullscreen"}, true, false, false, ""},
        {{"-f", "--fullscreen"}, true, false, false, ""},
        {{"--help", "-f"}, true, false, true, ""},
        {{"-h"}, false, false, true, ""},
        {{"--windowed"}, false, true, false, ""},
        // Of the two modes, the last one given counts, as a later word overrides an alias.
        {{"--fullscreen", "--windowed", "--help"}, false, true, true, ""},
        {{"-w", "-f"}, true, false, false, ""},
        {{"--windowed", "--frameless"}, false, true, false, "unknown option '--frameless'"},
        {{"fullscreen"}, false, false, false, "unknown option 'fullscreen'"},
        {{"--fullscreen=yes"}, false, false, false, "unknown option '--fullscreen=yes'"},
        {{""}, false, false, false, "unknown option ''"},
        {{"--replay", "a.velmreplay", "-f"}, true, false, false, "", "a.velmreplay"},
        {{"--replay", "a", "--replay", "--help"}, false, false, false, "", "--help"},
        {{"-w", "--replay"}, false, true, false, "--replay needs the file of a match"},
    };
    for (const Case& c : cases)
    {
        // The first element stands for the program's name, so a row without words gives a count of
        // 1. Unlike main's argv, no null pointer follows the last word, so the reader must go by
        // the count.
        std::vector<const char*> argv{"velm_tovrin"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const Orvane::CommandLine line = Orvane::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string words = ::testing::PrintToString(c.words);
        EXPECT_EQ(line.fullscreen, c.fullscreen) << words;
        EXPECT_EQ(line.windowed, c.windowed) << words;
        EXPECT_EQ(line.help, c.help) << words;
        EXPECT_EQ(line.error, c.error) << words;
        EXPECT_EQ(line.replay, c.replay) << words;
    }
}

} // namespace
