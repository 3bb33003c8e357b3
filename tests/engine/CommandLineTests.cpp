#include "engine/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(ReadCommandLine, KnowsFullscreenAndHelpAndNamesAnythingElse)
{
    struct Case
    {
        std::vector<const char*> words; // after the program's name
        bool fullscreen;
        bool help;
        const char* error;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--fullscreen"}, true, false, ""},
        {{"-f", "--fullscreen"}, true, false, ""},
        {{"--help", "-f"}, true, true, ""},
        {{"-h"}, false, true, ""},
        {{"--fullscreen", "--windowed", "--help"}, true, false, "unknown option '--windowed'"},
        {{"fullscreen"}, false, false, "unknown option 'fullscreen'"},
        {{"--fullscreen=yes"}, false, false, "unknown option '--fullscreen=yes'"},
        {{""}, false, false, "unknown option ''"},
    };
    for (const Case& c : cases)
    {
        std::vector<const char*> argv{"velm_tovrin"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const Orvane::CommandLine line = Orvane::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string words = ::testing::PrintToString(c.words);
        EXPECT_EQ(line.fullscreen, c.fullscreen) << words;
        EXPECT_EQ(line.help, c.help) << words;
        EXPECT_EQ(line.error, c.error) << words;
    }
}

} // namespace
