#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The real game started on damaged copies of its data: every fault either stops it with one
// clear line and status 255, or is logged while play goes on.
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using VelmTest::GameProcess;

enum class Change
{
    Remove,   // the file is gone
    KeepHead, // only the first `bytes` bytes are left
    Patch,    // `text` overwrites the file from byte `bytes` on
    Replace,  // the file holds `text` alone
};

struct BadFile
{
    const char* name;
    std::string file;
    Change change;
    std::size_t bytes;
    std::string text;
    // For a fatal fault the exception's text; otherwise an error line the log must hold.
    std::string expected;
};

// A folder like the repository root with its own copies of the data folders, one file of
// them damaged.
void MakeDamagedData(const fs::path& folder, const BadFile& bad)
{
    for (const char* name : {"Assets", "assets"})
        fs::copy(fs::path(VELM_SOURCE_DIR) / name, folder / name, fs::copy_options::recursive);
    const fs::path target = folder / bad.file;
    ASSERT_TRUE(fs::exists(target)) << target;
    switch (bad.change)
    {
    case Change::Remove:
        fs::remove(target);
        break;
    case Change::KeepHead:
        fs::resize_file(target, bad.bytes);
        break;
    case Change::Patch:
    {
        std::fstream file(target, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(bad.bytes));
        file.write(bad.text.data(), static_cast<std::streamsize>(bad.text.size()));
        break;
    }
    case Change::Replace:
        std::ofstream(target, std::ios::binary | std::ios::trunc) << bad.text;
        break;
    }
}

std::string CaseName(const testing::TestParamInfo<BadFile>& info)
{
    return info.param.name;
}

// The game, started on data with the case's one damaged file.
class DamagedData : public testing::TestWithParam<BadFile>
{
protected:
    void SetUp() override
    {
        MakeDamagedData(folder.Path(), GetParam());
        if (!HasFatalFailure())
            game.emplace(folder.Path(), 30);
    }

    VelmTest::TempDir folder;
    std::optional<GameProcess> game;
};

// Faults that end the game at start-up or at the play state's load.
class FatalData : public DamagedData
{
};

TEST_P(FatalData, EndsWithTheMessageAndStatus255)
{
    const BadFile& bad = GetParam();
    EXPECT_EQ(game->WaitForExit(), 255) << game->Stderr() << game->TraceLog();

    // Drivers may print their own lines before it; nothing may follow it.
    const std::string error = game->Stderr();
    const std::size_t at = error.find("Exception Thrown : ");
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_EQ(error.substr(at), "Exception Thrown : " + bad.expected + "\n");
    EXPECT_EQ(game->TraceLog().find("Engine Shutdown"), std::string::npos);
}

// The texture loader's message for every picture it cannot use.
const std::string idleSheet = "Assets/Image/Player/PlayerIdle.png";
const std::string failedIdleSheet = "Failed to load image " + idleSheet;

INSTANTIATE_TEST_SUITE_P(
    BadData, FatalData,
    testing::Values(
        BadFile{"MissingShader", "assets/Shader/animation.frag", Change::Remove, 0, "",
                "Cannot find assets/Shader/animation.frag\n"},
        BadFile{"MissingImage", idleSheet, Change::Remove, 0, "", failedIdleSheet},
        // Signature and part of the header only.
        BadFile{"PngCutInItsHeader", idleSheet, Change::KeepHead, 20, "", failedIdleSheet},
        // The header is whole, the picture data stops half-way.
        BadFile{"PngCutInItsData", idleSheet, Change::KeepHead, 1100, "", failedIdleSheet},
        // A header claiming 4294967295 x 4294967295 pixels must be refused, not allocated.
        BadFile{"PngOfImpossibleSize", idleSheet, Change::Patch, 16,
                std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8), failedIdleSheet},
        BadFile{"PngThatIsText", idleSheet, Change::Replace, 0, "not a picture\n", failedIdleSheet},
        BadFile{"MissingSpriteInfo", "Assets/Sprite/PlayerIdle.spt", Change::Remove, 0, "",
                "Failed to load Assets/Sprite/PlayerIdle.spt"},
        BadFile{"MissingAnimation", "assets/Animation/Player/IdleDown.anm", Change::Remove, 0, "",
                "Failed to load assets/Animation/Player/IdleDown.anm"}),
    CaseName);

// Faults the game reports in its log and plays through; Escape then ends it normally.
class SurvivedData : public DamagedData
{
};

TEST_P(SurvivedData, IsLoggedAndPlayGoesOnUntilEscape)
{
    const BadFile& bad = GetParam();

    ASSERT_TRUE(game->WaitForLogLine("Load Complete", 20s)) << game->Stderr() << game->TraceLog();
    // Some frames drawn and animated from the damaged data before leaving.
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(game->HasExited()) << game->Stderr() << game->TraceLog();
    ASSERT_TRUE(game->PressEscapeUntilExit()) << "no window titled \"Velm Tovrin\"";
    EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();

    const std::string log = game->TraceLog();
    EXPECT_NE(log.find("\tError\t" + bad.expected + "\n"), std::string::npos) << log;
    const std::vector<std::string> lines = VelmTest::Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << log;
}

const std::string idleInfo = "Assets/Sprite/PlayerIdle.spt";
const std::string idleDown = "assets/Animation/Player/IdleDown.anm";
// The Tovrin's first sprite, shown from the first frame, with one line changed.
std::string IdleInfoWith(const std::string& line)
{
    return idleSheet + "\nFrameSize 32 32\n" + line +
           "\nAnim assets/Animation/Player/IdleDown.anm\nAnim assets/Animation/Player/IdleRight.anm\n"
           "Anim assets/Animation/Player/IdleUp.anm\nCollisionRect -0.25 -0.44 0.25 0.3\n";
}

INSTANTIATE_TEST_SUITE_P(
    BadData, SurvivedData,
    testing::Values(
        BadFile{"MissingSound", "Assets/Sound/SFX/Fire.wav", Change::Remove, 0, "",
                "Failed to load the SFX : Assets/Sound/SFX/Fire.wav"},
        BadFile{"SoundCutInItsHeader", "Assets/Sound/SFX/damaged.wav", Change::KeepHead, 20, "",
                "Failed to load the SFX : Assets/Sound/SFX/damaged.wav"},
        BadFile{"MissingMusic", "Assets/Sound/BGM/battleThemeA.ogg", Change::Remove, 0, "",
                "Faile to load the BGM : Assets/Sound/BGM/battleThemeA.ogg"},
        // A stray digit must neither stall the load nor take the memory.
        BadFile{"HugeFrameCount", idleInfo, Change::Replace, 0, IdleInfoWith("NumFrames 999999999"),
                "NumFrames 999999999 goes past 4096 frames in " + idleInfo},
        BadFile{"FrameCountNotANumber", idleInfo, Change::Replace, 0, IdleInfoWith("NumFrames seven"),
                "Bad number seven for NumFrames in " + idleInfo},
        BadFile{"FrameSizeMissingItsArguments", idleInfo, Change::Replace, 0,
                idleSheet + "\nNumFrames 7\nFrameSize 32", "Missing argument for FrameSize in " + idleInfo},
        BadFile{"MisspelledKeyword", idleInfo, Change::Replace, 0, IdleInfoWith("NumFrame 7"),
                "Unknown spt command NumFrame"},
        BadFile{"FrameBeyondTheSheet", idleDown, Change::Replace, 0, "PlayFrame 999999999 0.1\nLoop 0\n",
                "Frame 999999999 of " + idleDown + " is not in " + idleInfo},
        BadFile{"NegativeFrame", idleDown, Change::Replace, 0, "PlayFrame -3 0.1\nLoop 0\n",
                "Frame -3 of " + idleDown + " is not in " + idleInfo},
        BadFile{"LoopBeyondTheEnd", idleDown, Change::Replace, 0, "PlayFrame 0 0.01\nLoop 999999999\n",
                "Loop 999999999 goes past the end of anm file " + idleDown},
        BadFile{"DurationNotANumber", idleDown, Change::Replace, 0, "PlayFrame 0 1e99\nLoop 0\n",
                "Bad number 1e99 for PlayFrame in " + idleDown},
        BadFile{"EmptyAnimation", idleDown, Change::Replace, 0, "", "No command in anm file " + idleDown}),
    CaseName);

} // namespace
