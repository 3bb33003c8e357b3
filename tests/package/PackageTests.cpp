// The packages as a player gets them: scripts/package builds the .deb and the tarball, the
// .deb is unpacked with dpkg-deb and moved, and the moved launcher starts the real game from
// an unrelated folder with a home of the test's own.
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace VelmTest;

const std::string AppId = "org.velmtovrin.VelmTovrin";

// Every entry below a folder with what a write would change: type, size, time, mode, target.
using Entries = std::map<std::string, std::string>;

Entries Snapshot(const fs::path& root)
{
    Entries entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        struct stat info
        {
        };
        lstat(entry.path().c_str(), &info);
        std::string facts = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        if (entry.is_symlink())
            facts += " -> " + fs::read_symlink(entry.path()).string();
        entries[fs::relative(entry.path(), root).string()] = facts;
    }
    return entries;
}

// The package names of a Depends field, without versions and alternatives' bars.
std::vector<std::string> PackageNames(const std::string& field)
{
    std::vector<std::string> names;
    std::string word;
    bool inName = true;
    for (char c : field + ",")
    {
        if (c == ',' || c == '|')
        {
            if (!word.empty())
                names.push_back(word);
            word.clear();
            inName = true;
        }
        else if (c == ' ' || c == '(' || c == '\n')
            inName = word.empty();
        else if (inName)
            word += c;
    }
    return names;
}

// The entries that a write changed between two snapshots, one a line; "" when none did.
std::string Changes(const Entries& before, const Entries& after)
{
    std::string changes;
    for (const auto& [path, facts] : after)
        if (before.count(path) == 0 || before.at(path) != facts)
            changes += path + "\n";
    for (const auto& [path, facts] : before)
        if (after.count(path) == 0)
            changes += path + " (gone)\n";
    return changes;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The packages are built once for the whole program: a Release build of the game.
class Package : public ::testing::Test
{
protected:
    struct Built
    {
        TempDir folder;
        fs::path deb, tarball;
        fs::path unpackedAt; // where dpkg-deb put the tree, gone after the move
        fs::path usr;        // the moved tree's usr folder
        std::string log;
    };
    static inline std::unique_ptr<Built> built;

    static void SetUpTestSuite()
    {
        built = std::make_unique<Built>();
        const fs::path logFile = built->folder.Path() / "package.log";
        RunCommand("VELM_PACKAGE_BUILD=" + Quoted(built->folder.Path() / "build") + " " +
                   Quoted(fs::path(VELM_SOURCE_DIR) / "scripts/package") + " >" + Quoted(logFile) +
                   " 2>&1 </dev/null");
        built->log = ReadFile(logFile);
        const std::vector<std::string> lines = Lines(built->log);
        if (lines.size() < 2)
            return;
        built->deb = lines[lines.size() - 2];
        built->tarball = lines.back();
        built->unpackedAt = built->folder.Path() / "unpacked";
        const fs::path moved = built->folder.Path() / "moved" / "elsewhere";
        fs::create_directories(moved.parent_path());
        if (RunCommand("dpkg-deb -x " + Quoted(built->deb) + " " + Quoted(built->unpackedAt)) == 0)
        {
            fs::rename(built->unpackedAt, moved);
            built->usr = moved / "usr";
        }
    }

    static void TearDownTestSuite() { built.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(built->deb.is_absolute() && fs::is_regular_file(built->deb) &&
                    built->deb.extension() == ".deb")
            << built->log;
        ASSERT_TRUE(built->tarball.is_absolute() && fs::is_regular_file(built->tarball)) << built->log;
        ASSERT_TRUE(fs::is_directory(built->usr)) << "dpkg-deb -x failed on " << built->deb;
    }

    static fs::path Launcher() { return built->usr / "games/velm-tovrin"; }
};

TEST_F(Package, DebianFieldsAndTheValidatorsAgree)
{
    const std::string deb = Quoted(built->deb);
    EXPECT_EQ(CommandOutput("dpkg-deb -f " + deb + " Package Version Section Priority"),
              "Package: velm-tovrin\nVersion: 1.0.0\nSection: games\nPriority: optional\n");
    EXPECT_NE(CommandOutput("dpkg-deb -f " + deb + " Maintainer"), "");

    // Depends comes from the binary's libraries, so it names the runtime packages of the
    // libraries the game links, whatever their sonames are on the building system.
    const std::string depends = CommandOutput("dpkg-deb -f " + deb + " Depends");
    const std::vector<std::string> names = PackageNames(depends);
    for (const std::string prefix : {"libsdl2-2.0", "libglew", "libsfml-audio"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }))
            << prefix << " is not in " << depends;

    const fs::path share = built->usr / "share";
    EXPECT_EQ(RunCommand("lintian --fail-on error " + deb + " </dev/null >/dev/null 2>&1"), 0)
        << CommandOutput("lintian " + deb + " 2>&1");
    EXPECT_EQ(CommandOutput("desktop-file-validate " + Quoted(share / "applications" / (AppId + ".desktop")) +
                            " 2>&1; echo $?"),
              "0\n");
    const std::string metainfo = Quoted(share / "metainfo" / (AppId + ".metainfo.xml"));
    EXPECT_EQ(RunCommand("appstreamcli validate --no-net " + metainfo + " >/dev/null 2>&1"), 0)
        << CommandOutput("appstreamcli validate --no-net " + metainfo + " 2>&1");
    // man's own warnings, as Debian's checks ask for them; a clean page prints none.
    EXPECT_EQ(CommandOutput("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
                            Quoted(share / "man/man6/velm-tovrin.6.gz") + " 2>&1 >/dev/null; echo $?"),
              "0\n");
    for (int size : {32, 48, 64, 128, 256})
    {
        const std::string n = std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor" / (n + "x" + n) / "apps" / (AppId + ".png")))
            << n;
    }

    // The tarball holds the same tree under one folder of its own, without the /usr.
    const std::string listing = CommandOutput("tar -tzf " + Quoted(built->tarball));
    EXPECT_NE(listing.find("/games/velm-tovrin\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("/lib/games/velm-tovrin/velm_tovrin\n"), std::string::npos);
    EXPECT_NE(listing.find("/share/games/velm-tovrin/Assets/"), std::string::npos);
    EXPECT_EQ(listing.find("usr/"), std::string::npos);
}

// A moved tree, started through a link from a folder that has nothing to do with the game:
// the links an earlier installation left in the player's folder lead to a place that is
// gone, and the launcher must replace them.
TEST_F(Package, MovedLauncherPlaysFromThePlayersFolder)
{
    TempDir home, elsewhere, output;
    fs::create_directories(home.Path() / "bin");
    fs::create_symlink(Launcher(), home.Path() / "bin/velm-tovrin");
    const fs::path state = home.Path() / ".local/state/velm-tovrin";
    fs::create_directories(state);
    fs::create_directory_symlink(built->unpackedAt / "usr/share/games/velm-tovrin/Assets", state / "Assets");
    fs::create_directory_symlink(built->unpackedAt / "usr/share/games/velm-tovrin/assets", state / "assets");
    elsewhere.Write("notes.txt", "the player's own file\n");
    const auto workingBefore = Snapshot(elsewhere.Path());
    const auto treeBefore = Snapshot(built->usr.parent_path());

    GameProcess game(GameLaunch{home.Path() / "bin/velm-tovrin",
                                elsewhere.Path(),
                                output.Path(),
                                state,
                                {"HOME=" + home.Path().string(), "XDG_STATE_HOME"},
                                {}},
                     60);
    ASSERT_TRUE(game.StartMatch(30s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    ExpectTheTovrinToWalkAndStop(game, window, 5s);
    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();

    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_FALSE(lines.empty()) << "no Trace.log in " << state;
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << lines.back();
    const fs::path data = fs::canonical(built->usr / "share/games/velm-tovrin");
    EXPECT_EQ(fs::read_symlink(state / "Assets"), data / "Assets");
    EXPECT_EQ(fs::read_symlink(state / "assets"), data / "assets");
    EXPECT_EQ(Changes(workingBefore, Snapshot(elsewhere.Path())), "");
    EXPECT_EQ(Changes(treeBefore, Snapshot(built->usr.parent_path())), "");
}

TEST_F(Package, LauncherPassesItsArgumentsOnToTheGame)
{
    TempDir home;
    EXPECT_NE(CommandOutput("env -u XDG_STATE_HOME HOME=" + Quoted(home.Path()) + " " + Quoted(Launcher()) +
                            " --help 2>&1")
                  .find("Usage: velm-tovrin [--fullscreen | --windowed] [--replay FILE] [--help]"),
              std::string::npos);
}

TEST_F(Package, LauncherWithoutAPlayerFolderSaysSoAndFails)
{
    TempDir home;
    const fs::path file = home.Write("file", "not a folder\n");
    const fs::path readOnly = home.Path() / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case
    {
        const char* name;
        std::string environment;
        std::string folder;
    };
    std::vector<Case> cases = {
        {"home below a file", "HOME=" + (file / "home").string(),
         (file / "home/.local/state/velm-tovrin").string()},
        {"no home", "-u HOME", "$HOME/.local/state/velm-tovrin"},
    };
    // Root writes into a read-only folder all the same.
    if (geteuid() != 0)
        cases.push_back({"read-only home", "HOME=" + readOnly.string(),
                         (readOnly / ".local/state/velm-tovrin").string()});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string output = CommandOutput("cd " + Quoted(home.Path()) + " && env -u XDG_STATE_HOME " +
                                                 c.environment + " " + Quoted(Launcher()) + " 2>&1; echo $?");
        const std::vector<std::string> lines = Lines(output);
        ASSERT_EQ(lines.size(), 2u) << output;
        EXPECT_EQ(lines[0].rfind("velm-tovrin: cannot make the player folder " + c.folder, 0), 0u) << output;
        EXPECT_EQ(lines[1], "1");
    }
    fs::permissions(readOnly, fs::perms::owner_all);
}

} // namespace
