#include "engine/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
    // This read has to come before the write, while neither the folder nor the file exists.
    const SettingsFile::ReadResult none = file.Read();
    EXPECT_EQ(none.settings, Settings{});
    EXPECT_EQ(none.problem, "") << "no file is no fault";

    ASSERT_EQ(file.Write(chosen), "") << "the folder is made when missing";
    const SettingsFile::ReadResult read = file.Read();
    EXPECT_EQ(read.settings, chosen);
    EXPECT_EQ(read.problem, "");
    // Nothing is left beside it.
    int entries = 0;
    // The count covers whatever a write may leave in the folder, so only settings.ini itself may
    // be found.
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
        {"the bounds of a volume, and each word of a switch",
         "[sound]\nmusic_volume = 0\neffects_volume = 100\nmuted = 1\n[window]\nfullscreen = on\n",
         {0, 100, true, true},
         ""},
        {"each word of a switch that says no",
         "[sound]\nmuted = no\nmuted = 0\n[window]\nfullscreen = off\nfullscreen = false\n",
         {100, 100, false, false},
         ""},
        {"a volume just past 100",
         "[sound]\nmusic_volume = 101\n",
         {100, 100, false, false},
         "line 2: music_volume = 101 is no whole number from 0 to 100"},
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
        // Lines as other editors end them are lines all the same.
        {"lines that end in CR alone",
         "[sound]\rmusic_volume = 30\reffects_volume = 70\r",
         {30, 70, false, false},
         ""},
        {"lines that end in CR LF",
         "[sound]\r\nmuted = yes\r\nloudness = 1\r\n",
         {100, 100, true, false},
         "line 3: unknown setting sound.loudness"},
        {"a comment after a section's name",
         "[sound] ; mine\nmusic_volume = 30\n",
         {30, 100, false, false},
         ""},
        {"a setting on a section's line",
         "[sound] music_volume = 30\neffects_volume = 70\n",
         {100, 70, false, false},
         "line 1: [sound] music_volume = 30 has more than a section's name"},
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

// Drops the file-permission powers root has, in this process, so that a file of mode 000 is
// unreadable to it as to anyone.
void DropFilePowers()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header, data);
}

// Whatever stands in the file's place that the game cannot read, nothing is read through it,
// the game does not wait on it, the line says why, and no write replaces it.
TEST(SettingsFile, WhatCannotBeReadIsNeitherReadNorWrittenOver)
{
    VelmTest::TempDir dir;
    const fs::path real = dir.Write("real.ini", SettingsFile::Text(chosen));
    const struct
    {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"a link to nothing", [](const fs::path& at) { fs::create_symlink("/nowhere/settings.ini", at); },
         "it is a link to nothing"},
        {"a link to a folder", [&](const fs::path& at) { fs::create_symlink(dir.Path(), at); },
         "which is no regular file"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "it is a folder"},
        {"a FIFO nobody writes", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "it is no regular file"},
        {"a file of mode 000",
         [&](const fs::path& at)
         {
             fs::copy_file(real, at);
             fs::permissions(at, fs::perms::none);
         },
         "Permission denied"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path at = dir.Path() / (std::string(c.what) + ".ini");
        c.make(at);
        const auto before = fs::symlink_status(at).type();
        // In a child, which may drop root's powers over file permissions.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            DropFilePowers();
            const SettingsFile file(at.string());
            const SettingsFile::ReadResult read = file.Read();
            const std::string written = file.Write(Settings{});
            const bool right =
                read.settings == Settings{} && read.problem.find(c.says) != std::string::npos &&
                read.refused.find(c.says) != std::string::npos && written.find(c.says) != std::string::npos;
            if (!right)
                std::fprintf(stderr, "read: %s\nwrite: %s\n", read.problem.c_str(), written.c_str());
            _exit(right ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(fs::symlink_status(at).type(), before) << "replaced";
    }
    EXPECT_EQ(VelmTest::ReadFile(real), SettingsFile::Text(chosen));
    fs::permissions(dir.Path() / "a file of mode 000.ini", fs::perms::owner_all);
    EXPECT_EQ(VelmTest::ReadFile(dir.Path() / "a file of mode 000.ini"), SettingsFile::Text(chosen));
}

// A dotfile manager keeps the file elsewhere and a link in its place: the file is read
// through it, and a write replaces that file, in its own folder, and keeps the link.
TEST(SettingsFile, ALinkToAFileIsReadAndKept)
{
    VelmTest::TempDir dir;
    const fs::path real = dir.Write("dotfiles/settings.ini", SettingsFile::Text(chosen));
    fs::create_directories(dir.Path() / "config");
    const fs::path link = dir.Path() / "config" / "settings.ini";
    fs::create_symlink("../dotfiles/settings.ini", link);
    const SettingsFile file(link.string());
    const SettingsFile::ReadResult read = file.Read();
    EXPECT_EQ(read.settings, chosen);
    EXPECT_EQ(read.problem, "");

    ASSERT_EQ(file.Write(Settings{}), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../dotfiles/settings.ini");
    EXPECT_EQ(VelmTest::ReadFile(real), SettingsFile::Text(Settings{}));
    for (const char* folder : {"config", "dotfiles"})
    {
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path() / folder))
            ++entries;
        EXPECT_EQ(entries, 1) << "nothing left beside it in " << folder;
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
    // Here the folder can be used and only the last step, putting the new file in place, is
    // refused.
    const std::string folder = SettingsFile((dir.Path() / "folder/settings.ini").string()).Write(chosen);
    EXPECT_NE(folder.find("cannot write"), std::string::npos) << folder;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder/settings.ini"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path() / "folder"))
        ++entries;
    // The one entry is the folder named settings.ini.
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
        // What the killed write left beside the file goes at the next start.
        file.RemoveLeftovers();
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path()))
            ++entries;
        EXPECT_EQ(entries, 1);
    }
}

// A temporary file is removed only while no other game can be writing it: every write
// holds the folder's lock from its start to its end. One that holds it for seconds (a game
// stopped in a debugger) makes a write fail, not wait for ever.
TEST(SettingsFile, TemporaryFilesGoOnlyWhenNoGameWritesThem)
{
    VelmTest::TempDir dir;
    const SettingsFile file((dir.Path() / "settings.ini").string());
    const fs::path leftover = dir.Write(".settings.ini.Ab12Cd", "music_vol");
    const fs::path others[] = {dir.Write(".records.ini.Ab12Cd", ""), dir.Write(".settings.ini.mine", ""),
                               dir.Write("settings.ini.Ab12Cd", "")};

    const int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(flock(folder, LOCK_EX), 0) << "as another game writing";
    file.RemoveLeftovers();
    EXPECT_TRUE(fs::exists(leftover));
    const std::string busy = file.Write(chosen);
    EXPECT_NE(busy.find("another game has been writing it"), std::string::npos) << busy;
    EXPECT_FALSE(fs::exists(file.GetPath()));
    close(folder);

    file.RemoveLeftovers();
    EXPECT_FALSE(fs::exists(leftover));
    dir.Write(".settings.ini.Xy34Zw", "");
    ASSERT_EQ(file.Write(chosen), "");
    EXPECT_FALSE(fs::exists(dir.Path() / ".settings.ini.Xy34Zw")) << "a write removes them too";
    for (const fs::path& other : others)
        EXPECT_TRUE(fs::exists(other)) << "not this file's: " << other;
}

// Two games share the file: each writes only what it changed over what the file holds at
// that moment, so neither undoes the other.
TEST(SettingsFile, EachGameWritesOnlyItsOwnChanges)
{
    VelmTest::TempDir dir;
    const SettingsFile first((dir.Path() / "settings.ini").string());
    const SettingsFile second(first.GetPath());
    const Settings start{};
    ASSERT_EQ(first.WriteChanges(start, Settings{30, 100, false, false}), "");
    ASSERT_EQ(second.WriteChanges(start, Settings{100, 100, true, true}), "");
    EXPECT_EQ(first.Read().settings, (Settings{30, 100, true, true}));
    ASSERT_EQ(first.WriteChanges(Settings{30, 100, false, false}, Settings{30, 100, false, false}), "");
    EXPECT_EQ(first.Read().settings, (Settings{30, 100, true, true})) << "nothing changed";
    ASSERT_EQ(second.WriteChanges(Settings{100, 100, true, true}, Settings{100, 100, false, true}), "");
    EXPECT_EQ(first.Read().settings, (Settings{30, 100, false, true}));
    // The focus setting merges like the rest: a change of it is written, a game that did not
    // change it keeps what the other wrote.
    ASSERT_EQ(first.WriteChanges(Settings{30, 100, false, true}, Settings{30, 100, false, true, false}), "");
    EXPECT_EQ(first.Read().settings, (Settings{30, 100, false, true, false}));
    ASSERT_EQ(second.WriteChanges(Settings{100, 100, false, true}, Settings{60, 100, false, true}), "");
    EXPECT_EQ(first.Read().settings, (Settings{60, 100, false, true, false}));
}

TEST(SettingsFile, LivesUnderTheConfigurationFolder)
{
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before the loop, since setenv and unsetenv may invalidate the text getenv pointed to.
    // Later savedHome is only compared with nullptr.
    const std::string keptConfig = savedConfig != nullptr ? savedConfig : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keptHome = savedHome != nullptr ? savedHome : "";
    // Only an absolute XDG_CONFIG_HOME counts. Unset, empty or relative, it gives way to .config
    // under HOME, and with neither variable set there is no path.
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
        // A nullptr has to go to unsetenv, as setenv needs a real string. The final 1 makes setenv
        // replace the value left by the previous row.
        const auto set = [](const char* name, const char* value)
        { value != nullptr ? setenv(name, value, 1) : unsetenv(name); };
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        // The path must be worked out from the environment on each call: one remembered from the
        // first row would fail the second.
        EXPECT_EQ(SettingsFile::DefaultPath(), c.path);
    }
    // A variable that was unset comes back empty, which DefaultPath treats the same way, as the
    // second and third rows show.
    setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    // HOME has no row for an empty value, so an unset HOME is really unset again. The checks above
    // are all EXPECTs, so a failed one does not skip this.
    savedHome != nullptr ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
}

} // namespace
