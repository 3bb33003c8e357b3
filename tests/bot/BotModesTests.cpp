#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace VelmTest;

// One run of the scripted player in a folder of its own; its result line.
std::string Play(unsigned seed, const std::string& options)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    return CommandOutput("cd '" + folder.Path().string() + "' && timeout -s KILL 300 '" VELM_BOT "' --seed " +
                         std::to_string(seed) + " " + options + " 2>stderr.txt");
}

// The batch mode, which measures the player on hundreds of matches, must play the very
// match the drawn game plays: after the same frames, the same health, kills and position.
TEST(ScriptedPlayer, PlaysTheSameMatchWithAndWithoutDrawing)
{
    for (unsigned seed : {3u, 1004u})
    {
        const std::string drawn = Play(seed, "--seconds 15");
        const std::string batch = Play(seed, "--seconds 15 --batch");
        ASSERT_EQ(drawn.rfind("seed " + std::to_string(seed) + " cut time 15.0", 0), 0u) << drawn;
        EXPECT_EQ(batch, drawn);
    }
}

} // namespace
