#include "engine/DataFile.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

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
    Prepend,  // `text` comes before the file's own bytes
    // In place of the file, something that is no regular file: none may be opened or read.
    Directory, // an empty directory
    Fifo,      // a FIFO no one writes to: opening it waits for ever
    DevZero,   // a symbolic link to /dev/zero: reading it never ends
    // A symbolic link to a file of the player's, notes.txt, holding playersNotes.
    LinkToNotes,
};

const std::string playersNotes = "the player's own notes\n";

struct BadFile
{
    std::string name;
    std::string file;
    Change change;
    std::size_t bytes;
    std::string text;
    // For a fatal fault the exception's text; otherwise an error line the log must hold.
    std::string expected;
    // A fatal fault met while the engine starts, before any state loads: the log holds
    // what was written before it, the start and the seed, and nothing after.
    bool atStart = false;
};

// A folder like the repository root with its own copies of the data folders, one file of
// them damaged.
void MakeDamagedData(const fs::path& folder, const BadFile& bad)
{
    for (const char* name : {"Assets", "assets"})
        fs::copy(fs::path(VELM_SOURCE_DIR) / name, folder / name, fs::copy_options::recursive);
    const fs::path target = folder / bad.file;
    // The trace log is the one file the game writes, so it is not there before the start.
    ASSERT_TRUE(fs::exists(target) || bad.file == "Trace.log") << target;
    if (bad.change >= Change::Directory)
        fs::remove(target);
    switch (bad.change)
    {
    case Change::Remove:
        fs::remove_all(target);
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
    case Change::Prepend:
    {
        const std::string own = VelmTest::ReadFile(target);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << bad.text << own;
        break;
    }
    case Change::Directory:
        fs::create_directory(target);
        break;
    case Change::Fifo:
        ASSERT_EQ(mkfifo(target.c_str(), 0644), 0) << target;
        break;
    case Change::DevZero:
        fs::create_symlink("/dev/zero", target);
        break;
    case Change::LinkToNotes:
        std::ofstream(folder / "notes.txt") << playersNotes;
        fs::create_symlink("notes.txt", target);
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
            game.emplace(folder.Path(), 90);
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
    // Data of the match stops the game when a match loads; start one in case one is not
    // the first thing the game shows.
    game->StartMatch(20s);
    EXPECT_EQ(game->WaitForExit(), 255) << game->Stderr() << game->TraceLog();

    // Drivers may print their own lines before it; nothing may follow it.
    const std::string error = game->Stderr();
    const std::size_t at = error.find("Exception Thrown : ");
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_EQ(error.substr(at), "Exception Thrown : " + bad.expected + "\n");
    EXPECT_EQ(game->TraceLog().find("Engine Shutdown"), std::string::npos);
    if (bad.atStart)
    {
        // What was logged before the failure stays in the file.
        const std::string stamp = R"(\[\d+\.\d{4}\]\t)";
        const std::vector<std::string> lines = VelmTest::Lines(game->TraceLog());
        ASSERT_EQ(lines.size(), 2u) << game->TraceLog();
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "Event\tEngine Init"))) << lines[0];
        EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "Event\tSeed = \\d+"))) << lines[1];
    }
}

// The texture loader's message for every picture it cannot use.
const std::string idleSheet = "Assets/Image/Player/PlayerIdle.png";
const std::string idleInfo = "Assets/Sprite/PlayerIdle.spt";
// Every image a sprite names is refused with the sprite file that named it.
const std::string namedInIdleInfo = " (named in " + idleInfo + ")";
const std::string failedIdleSheet = "Failed to load image " + idleSheet + namedInIdleInfo;
const std::string idleDown = "assets/Animation/Player/IdleDown.anm";
const std::string animationFrag = "assets/Shader/animation.frag";

// The bytes of a grey PNG of that size.
std::string PngBytes(int width, int height)
{
    const VelmTest::TempDir dir;
    const auto pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return VelmTest::ReadFile(VelmTest::WritePng(dir.Path() / "grey.png", width, height, 1, pixels));
}

// The Tovrin's first sprite, shown from the first frame, with one line changed.
std::string IdleInfoWith(const std::string& line)
{
    return idleSheet + "\nFrameSize 32 32\n" + line +
           "\nAnim assets/Animation/Player/IdleDown.anm\nAnim assets/Animation/Player/IdleRight.anm\n"
           "Anim assets/Animation/Player/IdleUp.anm\nCollisionRect -0.25 -0.44 0.25 0.3\n";
}

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    all.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// One row for each thing that is no regular file, in place of `file`.
std::vector<BadFile> NoRegularFile(const std::string& name, const std::string& file,
                                   const std::string& expected)
{
    return {BadFile{name + "IsADirectory", file, Change::Directory, 0, "", expected},
            BadFile{name + "IsAFifo", file, Change::Fifo, 0, "", expected},
            BadFile{name + "IsDevZero", file, Change::DevZero, 0, "", expected}};
}

std::vector<BadFile> Join(std::vector<std::vector<BadFile>> groups)
{
    std::vector<BadFile> all;
    for (auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// A 16-bit mono PCM WAV header at 44100 Hz with the given chunks after it.
std::string Wave(const std::string& chunks)
{
    const auto size = static_cast<std::uint32_t>(4 + chunks.size());
    return "RIFF" + std::string{char(size), char(size >> 8), char(size >> 16), char(size >> 24)} + "WAVE" +
           chunks;
}
const std::string pcmFormat("fmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 24);
const std::string nul("\0", 1);

INSTANTIATE_TEST_SUITE_P(
    BadData, FatalData,
    testing::Values(
        // The shaders are the first data read. Their message carries its own newline, and
        // the handler adds one.
        BadFile{"WithoutTheShaderFolder", "assets", Change::Remove, 0, "",
                "Cannot find assets/Shader/default.vert\n", true},
        BadFile{"MissingVertexShader", "assets/Shader/model_to_ndc_pos2d_clr.vert", Change::Remove, 0, "",
                "Cannot find assets/Shader/model_to_ndc_pos2d_clr.vert\n", true},
        BadFile{"MissingShader", "assets/Shader/animation.frag", Change::Remove, 0, "",
                "Cannot find assets/Shader/animation.frag\n", true},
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
                "Failed to load assets/Animation/Player/IdleDown.anm"},
        // A header claiming 20000 x 20000 pixels, more than the GL takes: refused before
        // anything is decoded (by the decoder itself, which takes no RGBA picture past 1 GB).
        BadFile{"PngOverTheTextureLimit", idleSheet, Change::Patch, 16,
                std::string("\0\0\x4e\x20\0\0\x4e\x20", 8), failedIdleSheet},
        // 16384 x 16384, just what the software driver takes, but a gigabyte decoded: refused
        // from its header too.
        BadFile{"PngOverTheDecodingBudget", idleSheet, Change::Patch, 16,
                std::string("\0\0\x40\0\0\0\x40\0", 8),
                "Failed to load image " + idleSheet +
                    ": 16384 x 16384 pixels, more than the 64 MB a picture may take" + namedInIdleInfo},
        // A real picture the GL cannot hold: decoded, it would reach the GL and draw black.
        BadFile{"PngWiderThanAnyTexture", idleSheet, Change::Replace, 0, PngBytes(65536, 1),
                "Failed to load image " + idleSheet +
                    ": 65536 x 1 pixels, wider or higher than the driver's textures" + namedInIdleInfo},
        // Messages name the file at fault, and show bytes that are no text as escapes.
        BadFile{"SpriteInfoWithoutImagePath", idleInfo, Change::Replace, 0, "\n",
                "Failed to load image (no image path in " + idleInfo + ")"},
        BadFile{"SpriteInfoThatIsAPicture", idleInfo, Change::Replace, 0,
                std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                "Failed to load image \\x89PNG" + namedInIdleInfo}),
    CaseName);

// Shaders the GL refuses: the message is the driver's log, after the files it came from.
class RefusedShader : public DamagedData
{
};

TEST_P(RefusedShader, EndsWithTheFilesAndTheDriversLog)
{
    const BadFile& bad = GetParam();
    EXPECT_EQ(game->WaitForExit(), 255) << game->Stderr() << game->TraceLog();
    const std::string error = game->Stderr();
    const std::string start = "Exception Thrown : " + bad.expected;
    const std::size_t at = error.find(start);
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_NE(error.find("error", at + start.size()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadData, RefusedShader,
    testing::Values(BadFile{"ShaderThatDoesNotCompile", animationFrag, Change::Replace, 0,
                            "#version 450 core\nout vec4 fColor;\nvoid main() { fColor = ; }\n",
                            animationFrag + ": "},
                    // Compiles alone, but reads an output the vertex stage does not write.
                    BadFile{"ShadersThatDoNotLink", animationFrag, Change::Replace, 0,
                            "#version 450 core\nin vec3 vNeverWritten;\nout vec4 fColor;\n"
                            "void main() { fColor = vec4(vNeverWritten, 1.0); }\n",
                            "assets/Shader/animation.vert and " + animationFrag + ": "}),
    CaseName);

// Whatever stands in place of a data file of these kinds, the start ends with the message
// of a missing one, at once: nothing is opened that could block or never end.
INSTANTIATE_TEST_SUITE_P(NoRegularFile, FatalData,
                         testing::ValuesIn(Join({
                             NoRegularFile("Shader", animationFrag, "Cannot open " + animationFrag + "\n"),
                             NoRegularFile("Image", idleSheet, failedIdleSheet),
                             NoRegularFile("SpriteInfo", idleInfo, "Failed to load " + idleInfo),
                             NoRegularFile("Animation", idleDown, "Failed to load " + idleDown),
                             // A name read up to a zero byte would load a file other than the one it
                             // spells. The message shows the whole name, the zero byte escaped.
                             {BadFile{"ZeroByteInTheImagePath", idleInfo, Change::Replace, 0,
                                      IdleInfoWith("").replace(idleSheet.size(), 0, nul + "x"),
                                      "Failed to load image " + idleSheet + "\\x00x" + namedInIdleInfo}},
                         })),
                         CaseName);

// Faults the game reports in its log and plays through; Escape then ends it normally.
class SurvivedData : public DamagedData
{
};

TEST_P(SurvivedData, IsLoggedAndPlayGoesOnUntilEscape)
{
    const BadFile& bad = GetParam();

    ASSERT_TRUE(game->StartMatch(20s)) << game->Stderr() << game->TraceLog();
    // Some frames drawn and animated from the damaged data before leaving.
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(game->HasExited()) << game->Stderr() << game->TraceLog();
    ASSERT_TRUE(game->PressEscapeUntilExit()) << "no window titled \"Velm Tovrin\"";
    EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();

    const std::string log = game->TraceLog();
    // Without an expected line, nothing at all is wrong.
    if (bad.expected.empty())
        EXPECT_EQ(log.find("\tError\t"), std::string::npos) << log;
    else
        EXPECT_NE(log.find("\tError\t" + bad.expected + "\n"), std::string::npos) << log;
    const std::vector<std::string> lines = VelmTest::Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << log;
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
        BadFile{"EmptyAnimation", idleDown, Change::Replace, 0, "", "No command in anm file " + idleDown},
        // Each rectangle would be a component with a mesh: gigabytes and a frozen load.
        BadFile{"ManyCollisionRectangles", idleInfo, Change::Replace, 0,
                IdleInfoWith(Repeat("CollisionRect -0.25 -0.44 0.25 0.3\n", 20000)),
                "CollisionRect goes past 64 collision rectangles in " + idleInfo},
        // A word of ten megabytes is quoted cut: one short line, not a line of megabytes.
        BadFile{"HugeUnknownWord", idleInfo, Change::Replace, 0, IdleInfoWith(std::string(10 << 20, 'w')),
                "Unknown spt command " + std::string(Orvane::maxShownWord, 'w') + "... (cut)"},
        // One line per bad word would be a log of hundreds of megabytes.
        BadFile{"ThousandsOfUnknownWords", idleInfo, Change::Replace, 0, IdleInfoWith(Repeat("Hue ", 200000)),
                "199900 more error lines for " + idleInfo + " left out"}),
    CaseName);

const std::string fireSound = "Assets/Sound/SFX/Fire.wav";
const std::string byteOrderMark = "\xEF\xBB\xBF";

// Sounds the audio library must not be given, and files an editor may well write.
INSTANTIATE_TEST_SUITE_P(
    NoRegularFile, SurvivedData,
    testing::ValuesIn(Join({
        NoRegularFile("Sound", fireSound, "Failed to load the SFX : " + fireSound),
        {BadFile{"MusicIsAFifo", "Assets/Sound/BGM/battleThemeA.ogg", Change::Fifo, 0, "",
                 "Faile to load the BGM : Assets/Sound/BGM/battleThemeA.ogg"},
         // The header promises four gigabytes of samples in a 44-byte file.
         BadFile{"SoundHeaderLiesAboutItsSize", fireSound, Change::Replace, 0,
                 Wave(pcmFormat + std::string("data\xf0\xff\xff\xff", 8)),
                 "Failed to load the SFX : " + fireSound},
         // The samples come before their format, whose sample size is then still zero.
         BadFile{"SoundSamplesBeforeTheirFormat", fireSound, Change::Replace, 0,
                 Wave(std::string("data\x02\0\0\0\0\0", 10) + pcmFormat),
                 "Failed to load the SFX : " + fireSound},
         BadFile{"SpriteInfoWithByteOrderMark", idleInfo, Change::Prepend, 0, byteOrderMark, ""},
         BadFile{"AnimationWithByteOrderMark", idleDown, Change::Prepend, 0, byteOrderMark, ""}},
    })),
    CaseName);

// A trace log that cannot be a regular file of the game's own: the game runs without one
// and says nothing. A log that is a link is not written through, and the file it points
// to is left as it was.
class UnloggedData : public DamagedData
{
};

TEST_P(UnloggedData, PlaysWithoutALogUntilEscape)
{
    // No log line tells that the game is up; its window does, once the game has a process.
    const auto shown = [this] { return !game->GamePid().empty() && !game->Window().empty(); };
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!shown() && !game->HasExited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(game->PressEscapeUntilExit()) << game->Stderr();
    EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();
    EXPECT_NE(fs::symlink_status(folder.Path() / "Trace.log").type(), fs::file_type::regular);
    if (GetParam().change == Change::LinkToNotes)
    {
        EXPECT_TRUE(fs::is_symlink(folder.Path() / "Trace.log"));
        EXPECT_EQ(VelmTest::ReadFile(folder.Path() / "notes.txt"), playersNotes);
    }
}

INSTANTIATE_TEST_SUITE_P(NoRegularFile, UnloggedData,
                         testing::ValuesIn(Join({NoRegularFile("TraceLog", "Trace.log", ""),
                                                 {BadFile{"TraceLogIsALinkToAFile", "Trace.log",
                                                          Change::LinkToNotes, 0, "", ""}}})),
                         CaseName);

// A sprite file of random bytes names an image of random bytes: whatever they are, the one
// line names the sprite file they came from.
TEST(RandomSpriteInfo, TheMessageNamesTheSpriteFile)
{
    for (const unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 generator(seed);
        std::string bytes(4096, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(generator() & 0xFF);
        VelmTest::TempDir folder;
        MakeDamagedData(folder.Path(), BadFile{"", idleInfo, Change::Replace, 0, bytes, ""});
        GameProcess game(folder.Path(), 90);
        game.StartMatch(20s);
        EXPECT_EQ(game.WaitForExit(), 255) << game.Stderr();
        const std::string error = game.Stderr();
        const std::size_t at = error.find("Exception Thrown : Failed to load image ");
        ASSERT_NE(at, std::string::npos) << error;
        const std::string line = error.substr(at);
        const std::string end = namedInIdleInfo + "\n";
        ASSERT_GE(line.size(), end.size());
        EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    }
}

} // namespace
