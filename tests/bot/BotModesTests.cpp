#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace VelmTest;

// One run of the scripted player in a folder of its own: its standard output (the result
// line), its exit status and its standard error.
struct BotRun
{
    std::string output;
    int status;
    std::string errors;
};

BotRun Play(unsigned seed, const std::string& options)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    const std::string output =
        CommandOutput("cd '" + folder.Path().string() + "' && timeout -s KILL 300 '" VELM_BOT "' --seed " +
                      std::to_string(seed) + " " + options + " 2>stderr.txt; echo \"status $?\"");
    const std::size_t last = output.rfind("status ");
    if (last == std::string::npos)
        return {output, -1, ReadFile(folder.Path() / "stderr.txt")};
    return {output.substr(0, last), std::atoi(output.c_str() + last + 7),
            ReadFile(folder.Path() / "stderr.txt")};
}

// A sanitizer report at the bot's exit changes nothing it prints on standard output.
void ExpectNoSanitizerReport(const std::string& errors)
{
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
}

// The batch mode, which measures the player on hundreds of matches, must play the very
// match the drawn game plays: after the same frames, the same health, kills and position.
// A run cut by --seconds ends with status 2, and nothing on standard error.
TEST(ScriptedPlayer, PlaysTheSameMatchWithAndWithoutDrawing)
{
    for (unsigned seed : {3u, 1004u})
    {
        const BotRun drawn = Play(seed, "--seconds 15");
        const BotRun batch = Play(seed, "--seconds 15 --batch");
        ASSERT_EQ(drawn.output.rfind("seed " + std::to_string(seed) + " cut time 15.0", 0), 0u)
            << drawn.output;
        EXPECT_EQ(batch.output, drawn.output);
        for (const BotRun& run : {drawn, batch})
        {
            EXPECT_EQ(run.status, 2) << run.output << run.errors;
            ExpectNoSanitizerReport(run.errors);
        }
    }
}

// How many pixels of the PNG look like the strong slime's purple body; -1 when it cannot be
// read.
int PurplePixels(const std::filesystem::path& file)
{
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (rgb == nullptr)
        return -1;
    int purple = 0;
    for (int i = 0; i < width * height; ++i)
    {
        const int r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        purple += b > g + 50 && r > g + 30 ? 1 : 0;
    }
    stbi_image_free(rgb);
    return purple;
}

// --spawn shows a kind at once, which is how a new kind is first looked at; --shot keeps
// the picture. A number that is no kind ends the run with the game's lookup message.
TEST(ScriptedPlayer, SpawnsAKindInSightAndPhotographsIt)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    const auto run = [&](const std::string& options)
    {
        return CommandOutput("cd '" + folder.Path().string() +
                             "' && timeout -s KILL 300 '" VELM_BOT "' --seed 5 --seconds 0.5 " + options +
                             " 2>stderr.txt; echo status $?");
    };
    const std::string plain = run("--shot plain.png");
    ExpectNoSanitizerReport(ReadFile(folder.Path() / "stderr.txt"));
    const std::string spawned = run("--spawn 3 --shot strong.png");
    ExpectNoSanitizerReport(ReadFile(folder.Path() / "stderr.txt"));
    EXPECT_NE(plain.find("status 2"), std::string::npos) << plain;
    EXPECT_NE(spawned.find("status 2"), std::string::npos) << spawned;
    // No slime comes in the first half second of a match by itself.
    const int before = PurplePixels(folder.Path() / "plain.png");
    const int after = PurplePixels(folder.Path() / "strong.png");
    ASSERT_GE(before, 0) << "no picture written";
    EXPECT_GT(after, before + 2000) << "no strong slime in sight";

    EXPECT_NE(run("--batch --spawn 9").find("status 3"), std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "stderr.txt").find("velm_bot: No stats for enemy kind 9"),
              std::string::npos)
        << ReadFile(folder.Path() / "stderr.txt");
}

} // namespace
