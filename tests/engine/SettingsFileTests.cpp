#include "engine/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Orvane::Settings;
using Orvane::SettingsFile;

// A file as the game writes it, with every setting away from its default.
const Settings chosen{30, 70, true, true, false};

TEST(SettingsFile, ReadsWhatItWroteAndDefaultsWithoutAFile)
{
    VelmTest::TempDir dir;
    const SettingsFile file((dir.Path() / "velm-tovrin" / "settings.ini").string());
    const SettingsFile::ReadResult none = file.Read();
    EXPECT_EQ(none.settings, Settings{});
    EXPECT_EQ(none.problem, "") << "no file is no fault";

    ASSERT_EQ(file.Write(chosen), "") << "the folder is made when missing";
    const SettingsFile::ReadResult read = file.Read();
    EXPECT_EQ(read.settings, chosen);
    EXPECT_EQ(read.problem, "");
    // Nothing is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path() / "velm-tovrin"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// Each damaged file costs only what is damaged: the rest is read, and the one line names
// the file and the first damaged line.
TEST(SettingsFile, ADamagedFileCostsOnlyTheDamagedSettings)
{
    const std::string good = "[sound]\nmusic_volume = 30\neffects_volume = 70\nmuted = yes\n[window]\n"
                             "fullscreen = true\npause_on_focus_loss = off\n";
    struct Case
    {
        const char* what;
        std::string text;
        Settings expected;
        const char* says; // in the problem line; "" for none
    };
    const Case cases[] = {
        {"a hand-edited file: comments, blanks, spaces, another case",
         "; mine\n\n[sound]\n  music_volume=30 ; quiet\n\teffects_volume = 70  \n# off\nmuted = TRUE\n",
         {30, 70, true, false},
         ""},
        {"an unknown line",
         "[sound]\nmusic_volume = 30\nloudness = 11\neffects_volume = 70\n",
         {30, 70, false, false},
         "line 3: unknown setting sound.loudness"},
        {"a setting in the wrong section",
         "[window]\nmusic_volume = 30\n[sound]\neffects_volume = 70\n",
         {100, 70, false, false},
         "line 2: unknown setting window.music_volume"},
        {"a volume out of range",
         "[sound]\nmusic_volume = 130\neffects_volume = 70\n",
         {100, 70, false, false},
         "line 2: music_volume = 130 is no whole number from 0 to 100"},
        {"a negative volume",
         "[sound]\neffects_volume = -10\nmuted = on\n",
         {100, 100, true, false},
         "line 2: effects_volume = -10"},
        {"a volume that is no number", "[sound]\nmusic_volume = 5O\n", {100, 100, false, false}, "line 2"},
        {"the focus loss no reason to pause",
         "[window]\npause_on_focus_loss = no\n",
         {100, 100, false, false, false},
         ""},
        {"a switch that is neither",
         "[window]\nfullscreen = maybe\n",
         {100, 100, false, false},
         "line 2: fullscreen = maybe is neither true nor false"},
        {"a line that is no setting",
         "[sound]\nmusic_volume = 30\nmuted\neffects_volume = 70\n",
         {30, 70, false, false},
         "line 3: not a setting"},
        {"a section never closed", "[sound\nmusic_volume = 30\n", {100, 100, false, false}, "line 1"},
        {"zero bytes in a line", good + std::string("muted = \0\0\0\0", 12) + "\n", chosen,
         "line 8: binary bytes"},
        {"other binary bytes", "[sound]\nmusic_volume = \x01\xFF\n" + good, chosen,
         "line 2: music_volume = \\x01\\xFF is no whole number"},
        {"a line too long to be a setting", "[sound]\nmusic_volume = " + std::string(400, '5') + "\n" + good,
         chosen, "line 2: a line of 415 bytes"},
        {"several faults: the first named, the others counted",
         "[sound]\nx = 1\nmusic_volume = 30\ny = 2\n",
         {30, 100, false, false},
         "line 2: unknown setting sound.x (and 1 more damaged lines)"},
        {"a file cut short in a line", good + "[sound]\nmusic_vol", chosen, "line 9: not a setting"},
        {"an empty file", "", {}, ""},
        // Read as far as a settings file can sensibly go, up to the last whole line there.
        {"a huge file", good + std::string(SettingsFile::maxSize, '\0'), chosen,
         "line 8: the file goes on past 65536 bytes"},
        {"a huge file with a line cut at the limit",
         std::string(SettingsFile::maxSize - good.size() + 5, '\n') + good, Settings{30, 70, true, true},
         "the file goes on past"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VelmTest::TempDir dir;
        const fs::path path = dir.Write("settings.ini", c.text);
        const SettingsFile::ReadResult read = SettingsFile(path.string()).Read();
        EXPECT_EQ(read.settings, c.expected);
        if (std::string(c.says).empty())
            EXPECT_EQ(read.problem, "");
        else
        {
            EXPECT_NE(read.problem.find(c.says), std::string::npos) << read.problem;
            EXPECT_NE(read.problem.find(path.string()), std::string::npos)
                << "names the file: " << read.problem;
            EXPECT_EQ(read.problem.find('\n'), std::string::npos) << "one line";
        }
    }
}

// Whatever stands in the file's place, nothing is read through it, the game does not wait
// on it, and the line says why.
TEST(SettingsFile, WhatIsNoFileIsNotRead)
{
    VelmTest::TempDir dir;
    const std::string good = SettingsFile::Text(chosen);
    const fs::path real = dir.Write("real.ini", good);
    const struct
    {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"a link to a good file", [&](const fs::path& at) { fs::create_symlink(real, at); }, "it is a link"},
        {"a link to nothing", [](const fs::path& at) { fs::create_symlink("/nowhere/settings.ini", at); },
         "it is a link"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "it is a folder"},
        {"a FIFO nobody writes", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "it is no regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path at = dir.Path() / (std::string(c.what) + ".ini");
        c.make(at);
        const SettingsFile::ReadResult read = SettingsFile(at.string()).Read();
        EXPECT_EQ(read.settings, Settings{});
        EXPECT_NE(read.problem.find(c.says), std::string::npos) << read.problem;
    }
}

// A write that cannot be made says why and leaves the file there as it was.
TEST(SettingsFile, AWriteThatCannotBeMadeLeavesTheOldFile)
{
    VelmTest::TempDir dir;
    // A file where the folder should be: no folder can be made, even by root.
    dir.Write("blocked/velm-tovrin", "not a folder");
    const std::string blocked =
        SettingsFile((dir.Path() / "blocked/velm-tovrin/settings.ini").string()).Write(chosen);
    EXPECT_NE(blocked.find("cannot make the folder"), std::string::npos) << blocked;

    // A folder in the file's place cannot be renamed over.
    fs::create_directories(dir.Path() / "folder/settings.ini");
    const std::string folder = SettingsFile((dir.Path() / "folder/settings.ini").string()).Write(chosen);
    EXPECT_NE(folder.find("cannot write"), std::string::npos) << folder;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder/settings.ini"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path() / "folder"))
        ++entries;
    EXPECT_EQ(entries, 1) << "the new file is not left behind";

    EXPECT_NE(SettingsFile("").Write(chosen), "") << "nowhere to write";
}

// The process is killed at each moment of a write; the file is then the old one or the new
// one, whole, never a mix or a part.
TEST(SettingsFile, AWriteStoppedAtAnyMomentLeavesAWholeFile)
{
    using Step = SettingsFile::WriteStep;
    const Settings old{50, 50, false, false};
    const struct
    {
        Step step;
        bool newExpected;
    } cases[] = {
        {Step::Created, false}, {Step::HalfWritten, false}, {Step::Written, false},
        {Step::Flushed, false}, {Step::Renamed, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.step));
        VelmTest::TempDir dir;
        const SettingsFile file((dir.Path() / "settings.ini").string());
        ASSERT_EQ(file.Write(old), "");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            file.Write(chosen,
                       [&](Step at)
                       {
                           if (at == c.step)
                               _exit(0);
                       });
            _exit(1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stopped at that step";
        const SettingsFile::ReadResult read = file.Read();
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.settings, c.newExpected ? chosen : old);
        EXPECT_EQ(VelmTest::ReadFile(dir.Path() / "settings.ini"),
                  SettingsFile::Text(c.newExpected ? chosen : old));
    }
}

TEST(SettingsFile, LivesUnderTheConfigurationFolder)
{
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptConfig = savedConfig != nullptr ? savedConfig : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keptHome = savedHome != nullptr ? savedHome : "";
    const struct
    {
        const char* config; // nullptr: unset
        const char* home;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/velm-tovrin/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/velm-tovrin/settings.ini"},
        {"", "/home/p", "/home/p/.config/velm-tovrin/settings.ini"},
        {"relative/cfg", "/home/p", "/home/p/.config/velm-tovrin/settings.ini"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const auto set = [](const char* name, const char* value)
        { value != nullptr ? setenv(name, value, 1) : unsetenv(name); };
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        EXPECT_EQ(SettingsFile::DefaultPath(), c.path);
    }
    setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    savedHome != nullptr ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
}

} // namespace
