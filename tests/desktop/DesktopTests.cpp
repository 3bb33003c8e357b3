// The real game on a desktop with a window manager, in a 16:9 display of this program's own
// (tests/CMakeLists.txt): fullscreen is the window manager's part, and the keyboard layout
// changed here must not reach the displays of other programs.

#include "support/FieldEdge.h"
#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;
namespace fs = std::filesystem;

// The display's size, and the 16:10 picture's place in it between two bands.
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int band = 96; // (1920 - 1080 x 16 / 10) / 2

// openbox, started on this program's display for its whole run; a test that stops it starts
// it again.
class WindowManager : public ::testing::Environment
{
public:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start()
    {
        pid = fork();
        if (pid == 0)
        {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It is up once the root window names a window of its own that names itself: one
        // that quit before leaves the root's word behind, to a window that is gone.
        const std::string named = "xprop -id $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                                  "sed -n 's/.*window id # //p') _NET_SUPPORTING_WM_CHECK 2>/dev/null";
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            if (CommandOutput(named).find("window id") != std::string::npos)
                return;
            std::this_thread::sleep_for(100ms);
        }
        throw std::runtime_error("openbox did not come up on " + std::string(std::getenv("DISPLAY")));
    }
    void Stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
};

auto* const windowManager =
    static_cast<WindowManager*>(::testing::AddGlobalTestEnvironment(new WindowManager));

struct Geometry
{
    int x = -1, y = -1, width = 0, height = 0;
};

// Where the window manager shows the window, from xdotool's "Position: X,Y" and
// "Geometry: WxH" lines.
Geometry WindowGeometry(const std::string& window)
{
    const std::string text = CommandOutput("xdotool getwindowgeometry " + window);
    Geometry g;
    const std::size_t position = text.find("Position: ");
    const std::size_t geometry = text.find("Geometry: ");
    if (position != std::string::npos)
        std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
    if (geometry != std::string::npos)
        std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.width, &g.height);
    return g;
}

// The whole screen, with the picture drawn across its height between black bands.
bool Letterboxed(const Screenshot& shot)
{
    return shot.width == screenWidth && shot.height == screenHeight &&
           shot.Share(0, 0, band, screenHeight, Black) == 1.0 &&
           shot.Share(screenWidth - band, 0, screenWidth, screenHeight, Black) == 1.0 &&
           shot.Share(band, 0, screenWidth - band, screenHeight, Black) < 0.1;
}

bool InAWindow(const Screenshot& shot)
{
    return shot.width == 1440 && shot.height == 900 && shot.Share(0, 0, 1440, 900, Black) < 0.1;
}

// A plain X window of its own, which openbox gives the focus as it maps it; -1 when it
// cannot be started.
pid_t ShowAWindowInFront()
{
    const pid_t other = fork();
    if (other == 0)
    {
        execlp("xmessage", "xmessage", "-geometry", "+50+50", "in front", static_cast<char*>(nullptr));
        _exit(127);
    }
    return other;
}

// The game started in a folder of its own, up to its first match.
class Desktop : public ::testing::Test
{
protected:
    // The game's window, or "" (with a failure) when it did not come up.
    // wrapper: a program and its words that start the game's binary, given as their last word.
    std::string StartGame(const std::vector<std::string>& arguments = {},
                          const std::vector<std::string>& wrapper = {})
    {
        // A test may start the game more than once in its folder: the log of the run before
        // must not pass for the new game's.
        if (!fs::exists(folder.Path() / "Assets"))
            LinkDataFolders(folder.Path());
        fs::remove(folder.Path() / "Trace.log");
        GameLaunch launch{fs::path(VELM_BINARY_DIR) / "velm_tovrin",
                          folder.Path(),
                          folder.Path(),
                          folder.Path(),
                          {},
                          arguments};
        if (!wrapper.empty())
        {
            launch.arguments = std::vector<std::string>(wrapper.begin() + 1, wrapper.end());
            launch.arguments.push_back(launch.program.string());
            launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
            launch.program = wrapper.front();
        }
        // Only ends a game that hangs: the keyboard test walks the Tovrin across four
        // matches, a minute or more in the sanitizer build.
        game = std::make_unique<GameProcess>(launch, 300);
        if (!game->StartMatch(30s))
        {
            ADD_FAILURE() << "no match: " << game->Stderr() << game->TraceLog();
            return "";
        }
        const std::string window = game->Window();
        if (window.empty())
            ADD_FAILURE() << "no window titled \"Velm Tovrin\"";
        return window;
    }
    void Quit()
    {
        ASSERT_TRUE(game->PressEscapeUntilExit());
        EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();
    }

    TempDir folder;
    std::unique_ptr<GameProcess> game;
};

using Fullscreen = Desktop;

TEST_F(Fullscreen, F11AndAltEnterFillTheScreenAndGiveTheWindowBack)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    const Geometry before = WindowGeometry(window);
    ASSERT_EQ(before.width, 1440);

    for (const char* key : {"F11", "alt+Return"})
    {
        SCOPED_TRACE(key);
        Key(window, "key", key);
        EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
        Key(window, "key", key);
        EXPECT_TRUE(ShowsWithin(window, folder.Path() / "back.ppm", InAWindow));
        const Geometry after = WindowGeometry(window);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.width, 1440);
        EXPECT_EQ(after.height, 900);
    }
    Quit();
}

TEST_F(Fullscreen, TheOptionStartsTheGameFullscreen)
{
    const std::string window = StartGame({"--fullscreen"});
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "back.ppm", InAWindow)) << "the window's own size";
    Quit();
}

// The window manager quits while the game is fullscreen, and comes back while the game
// covers the display by itself: F11 and Alt+Enter go on switching, fullscreen always shows
// the whole picture, and the window comes back where it was. Without a window manager, the focus stays where
// the pointer is; the window is given it, as a player's click would.
TEST_F(Fullscreen, FollowsF11WhenTheWindowManagerGoesAndComes)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    const Geometry before = WindowGeometry(window);
    Key(window, "key", "F11");
    ASSERT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
    windowManager->Stop();
    EXPECT_TRUE(game->WaitForLogLine("The window manager has gone: the game covers the display itself", 20s))
        << game->TraceLog();
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "covered.ppm", Letterboxed));
    RunCommand("xdotool windowfocus --sync " + window);
    for (const char* key : {"F11", "alt+Return"})
    {
        SCOPED_TRACE(key);
        Key(window, "key", key);
        EXPECT_TRUE(ShowsWithin(window, folder.Path() / "back.ppm", InAWindow));
        // Where it was, less the frame the window manager took away with it.
        const Geometry back = WindowGeometry(window);
        EXPECT_NEAR(back.x, before.x, 40);
        EXPECT_NEAR(back.y, before.y, 40);
        Key(window, "key", key);
        EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
    }
    windowManager->Start();
    EXPECT_TRUE(game->WaitForLogLine("A window manager has come: it keeps the window fullscreen", 20s))
        << game->TraceLog();
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "managed.ppm", Letterboxed));
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    Quit();
    EXPECT_NE(
        ReadFile(folder.Path() / "config" / "velm-tovrin" / "settings.ini").find("fullscreen = false\n"),
        std::string::npos);
}

// The settings the game keeps for the player, where GameProcess points it: in the test's
// folder.
class Remembered : public Desktop
{
protected:
    fs::path SettingsFolder() const { return folder.Path() / "config" / "velm-tovrin"; }
    fs::path SettingsPath() const { return SettingsFolder() / "settings.ini"; }
    void WriteSettings(const std::string& text) const
    {
        fs::create_directories(SettingsFolder());
        std::ofstream(SettingsPath()) << text;
    }
    // Waits up to twenty seconds for the settings file to hold the line.
    bool SettingsSay(const std::string& line) const
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            if (ReadFile(SettingsPath()).find(line + "\n") != std::string::npos)
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }
    bool StartsFullscreen(const std::string& window) const
    {
        return ShowsWithin(window, folder.Path() / "start.ppm", Letterboxed);
    }
};

// The volumes and mute are set by writing the file (the game's own controls for them change
// the same sound manager); fullscreen by F11, as a player does.
TEST_F(Remembered, TheSettingsComeBackAtTheNextStart)
{
    WriteSettings("[sound]\nmusic_volume = 30\neffects_volume = 70\nmuted = true\n");
    std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    Key(window, "key", "F11");
    // Written at the change, with the volumes the game was given at its start.
    ASSERT_TRUE(SettingsSay("fullscreen = true")) << ReadFile(SettingsPath());
    EXPECT_TRUE(SettingsSay("music_volume = 30"));
    EXPECT_TRUE(SettingsSay("effects_volume = 70"));
    EXPECT_TRUE(SettingsSay("muted = true"));
    Quit();

    window = StartGame();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(StartsFullscreen(window)) << "as it was left";
    Quit();

    // The command line decides for one run; the file keeps the player's choice.
    window = StartGame({"--windowed"});
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "windowed.ppm", InAWindow));
    Quit();
    EXPECT_TRUE(SettingsSay("fullscreen = true"));
    EXPECT_EQ(game->TraceLog().find("\tError\tSettings"), std::string::npos) << game->TraceLog();
}

// The window manager's close (its button, Alt+F4, a logout) ends the game as Escape does:
// a clean end, and what the player changed kept.
TEST_F(Remembered, TheWindowManagersCloseEndsTheGameAndKeepsTheSettings)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    Key(window, "key", "m");
    ASSERT_TRUE(SettingsSay("muted = true")) << ReadFile(SettingsPath());
    // wmctrl asks openbox, which sends the window its close request.
    ASSERT_EQ(RunCommand("wmctrl -i -c " + window), 0);
    EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();
    const std::vector<std::string> lines = Lines(game->TraceLog());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << game->TraceLog();
    EXPECT_TRUE(SettingsSay("muted = true"));
}

// A file of binary bytes around one good line: the game starts with that line's setting and
// says once where the file is damaged.
TEST_F(Remembered, ADamagedFileCostsOnlyWhatIsDamaged)
{
    WriteSettings(std::string("\x7F"
                              "ELF\x02\x01\x01",
                              7) +
                  std::string(3, '\0') + "\n[window]\nfullscreen = yes\nfullscreen\xFF\n");
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(StartsFullscreen(window));
    Quit();
    const std::vector<std::string> lines = Lines(game->TraceLog());
    int damage = 0;
    for (const std::string& line : lines)
        if (line.find("Error\tSettings " + SettingsPath().string() + " line 1: binary bytes") !=
            std::string::npos)
            ++damage;
    EXPECT_EQ(damage, 1) << game->TraceLog();
}

// A settings folder the game cannot write in: it reads the settings there, plays, and says
// once that it cannot keep a change. Root writes through file permissions, so for root the
// folder is a read-only mount in a mount namespace of the game's own.
TEST_F(Remembered, AReadOnlySettingsFolderPlays)
{
    WriteSettings("[window]\nfullscreen = true\n");
    std::vector<std::string> wrapper;
    if (geteuid() != 0)
        fs::permissions(SettingsFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    else
        wrapper = {"/usr/bin/unshare",
                   "-m",
                   "sh",
                   "-c",
                   "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\" && exec \"$@\"",
                   SettingsFolder().string()};
    const std::string window = StartGame({}, wrapper);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(StartsFullscreen(window));
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
    ExpectTheTovrinToWalkAndStop(*game, window, 30s);
    Quit();
    int said = 0;
    for (const std::string& line : Lines(game->TraceLog()))
        if (line.find("Error\tSettings not saved, the game plays on without them: ") != std::string::npos)
            ++said;
    EXPECT_EQ(said, 1) << "once, for two changes: " << game->TraceLog();
    EXPECT_EQ(ReadFile(SettingsPath()), "[window]\nfullscreen = true\n");
    fs::permissions(SettingsFolder(), fs::perms::owner_all);
}

// A file the game cannot read (mode 000, for a player who is not root) is never written
// over: the game plays on its defaults and says once why no change is kept. Root reads
// through file permissions, so root runs the game without those powers.
TEST_F(Remembered, AFileTheGameCannotReadIsKeptAsItIs)
{
    const std::string text = "[sound]\nmusic_volume = 30\neffects_volume = 40\n";
    WriteSettings(text);
    fs::permissions(SettingsPath(), fs::perms::none);
    std::vector<std::string> wrapper;
    if (geteuid() == 0)
        wrapper = {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    const std::string window = StartGame({}, wrapper);
    ASSERT_FALSE(window.empty());
    for (int change = 0; change < 2; ++change)
        Key(window, "key", "m");
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm", Letterboxed));
    Quit();
    const std::string log = game->TraceLog();
    EXPECT_NE(log.find("Error\tSettings " + SettingsPath().string() + " not read: Permission denied"),
              std::string::npos)
        << log;
    int said = 0;
    for (const std::string& line : Lines(log))
        if (line.find("Error\tSettings not saved, the game plays on without them: cannot write " +
                      SettingsPath().string() + ", which the game could not read (Permission denied)") !=
            std::string::npos)
            ++said;
    EXPECT_EQ(said, 1) << "once, for three changes: " << log;
    fs::permissions(SettingsPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(SettingsPath()), text);
}

// A write that failed is tried again at the end: a folder that could not be made (a file in
// its place, as a full disk refuses one) that can be made by then gets the change.
TEST_F(Remembered, AChangeThatCouldNotBeWrittenIsWrittenAtTheEnd)
{
    fs::create_directories(SettingsFolder().parent_path());
    std::ofstream(SettingsFolder()) << "in the way\n";
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    Key(window, "key", "F11");
    ASSERT_TRUE(
        game->WaitForLogLine("Settings not saved, the game plays on without them: cannot make the folder " +
                                 SettingsFolder().string() + ": Not a directory",
                             20s))
        << game->TraceLog();
    fs::remove(SettingsFolder());
    Quit();
    EXPECT_NE(ReadFile(SettingsPath()).find("fullscreen = true\n"), std::string::npos) << game->TraceLog();
}

// A dotfile manager's link to a file written with CR line ends, and a temporary file a
// killed write left: the game reads the settings through the link, removes what the write
// left, and at a change replaces the file the link points at and keeps the link.
TEST_F(Remembered, ALinkedFileIsReadAndKeptAndLeftoversGo)
{
    const fs::path dotfile = folder.Path() / "dotfiles" / "settings.ini";
    fs::create_directories(dotfile.parent_path());
    std::ofstream(dotfile) << "[sound]\rmusic_volume = 30\r[window]\rfullscreen = true\r";
    fs::create_directories(SettingsFolder());
    fs::create_symlink(dotfile, SettingsPath());
    const fs::path leftover = SettingsFolder() / ".settings.ini.Ab12Cd";
    std::ofstream(leftover) << "[sound]\nmusic_vol";
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(StartsFullscreen(window));
    EXPECT_FALSE(fs::exists(leftover));
    Key(window, "key", "F11");
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm", InAWindow));
    Quit();
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    const std::string kept = ReadFile(dotfile);
    EXPECT_NE(kept.find("music_volume = 30\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("fullscreen = false\n"), std::string::npos) << kept;
    EXPECT_EQ(game->TraceLog().find("\tError\tSettings"), std::string::npos) << game->TraceLog();
}

// The game started twice in one folder, as the installed game always starts in the same
// one: the second runs without a log and says so, the first one's log stays whole, and each
// game's change of the settings they share stays.
TEST_F(Remembered, TwoGamesInOneFolderKeepTheFirstLogAndBothChanges)
{
    const std::string first = StartGame();
    ASSERT_FALSE(first.empty());
    fs::create_directories(folder.Path() / "second");
    GameProcess second(GameLaunch{fs::path(VELM_BINARY_DIR) / "velm_tovrin",
                                  folder.Path(),
                                  folder.Path() / "second",
                                  folder.Path(),
                                  {"XDG_CONFIG_HOME=" + (folder.Path() / "config").string()},
                                  {}},
                       300);
    ASSERT_TRUE(second.WaitForWindow(30s)) << second.Stderr();
    EXPECT_NE(second.Stderr().find("velm-tovrin: Trace.log is the log of another game running here; this one "
                                   "runs without a log\n"),
              std::string::npos)
        << second.Stderr();
    const std::string secondWindow = second.Window();
    ASSERT_FALSE(secondWindow.empty());
    ASSERT_NE(secondWindow, first);

    RunCommand("xdotool windowactivate --sync " + first);
    Key(first, "key", "m");
    ASSERT_TRUE(SettingsSay("muted = true"));
    RunCommand("xdotool windowactivate --sync " + secondWindow);
    Key(secondWindow, "key", "F11");
    ASSERT_TRUE(SettingsSay("fullscreen = true")) << ReadFile(SettingsPath());
    EXPECT_TRUE(SettingsSay("muted = true")) << "undone by the second game";
    ASSERT_TRUE(second.PressEscapeUntilExit());
    EXPECT_EQ(second.WaitForExit(), 0);

    // The first game paused when the second took the focus.
    RunCommand("xdotool windowactivate --sync " + first);
    Key(first, "key", "space");
    ASSERT_TRUE(game->WaitForLogLine("Resumed: key", 20s)) << game->TraceLog();
    ExpectTheTovrinToWalkAndStop(*game, first, 30s);
    Quit();
    const std::vector<std::string> lines = Lines(game->TraceLog());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("\tEvent\tEngine Init"), std::string::npos) << game->TraceLog();
    EXPECT_EQ(CountLogLines(game->TraceLog(), "Engine Init"), 1) << game->TraceLog();
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << game->TraceLog();
    EXPECT_TRUE(SettingsSay("muted = true"));
    EXPECT_TRUE(SettingsSay("fullscreen = true"));
}

TEST(CommandLine, HelpAndUnknownWordsAnswerWithoutAWindow)
{
    struct Case
    {
        const char* word;
        Streams streams;
        int status;
        const char* output; // where the answer goes
        const char* says;
    };
    const Case cases[] = {
        {"--help", Streams::Files, 0, "stdout.txt",
         "Usage: velm-tovrin [--fullscreen | --windowed] [--replay FILE] [--help]"},
        {"--frameless", Streams::Files, 2, "stderr.txt",
         "velm-tovrin: unknown option '--frameless'\nUsage: velm-tovrin"},
        // A usage that reaches nobody is a failure a script can see.
        {"--help", Streams::OutputFull, 1, "stderr.txt",
         "velm-tovrin: cannot write the usage to standard output: No space left on device"},
        {"--help", Streams::OnlyOutputClosed, 1, "stderr.txt",
         "velm-tovrin: cannot write the usage to standard output: it is closed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.word) + " " + c.output + " " +
                     std::to_string(static_cast<int>(c.streams)));
        TempDir folder;
        GameProcess game(GameLaunch{fs::path(VELM_BINARY_DIR) / "velm_tovrin",
                                    folder.Path(),
                                    folder.Path(),
                                    folder.Path(),
                                    {},
                                    {c.word},
                                    c.streams},
                         30);
        EXPECT_EQ(game.WaitForExit(), c.status);
        EXPECT_NE(ReadFile(folder.Path() / c.output).find(c.says), std::string::npos)
            << ReadFile(folder.Path() / c.output);
        EXPECT_FALSE(fs::exists(folder.Path() / "Trace.log")) << "the game did not start";
    }
}

// Sets the display's keyboard layout, and puts the one before back when it goes.
class KeyboardLayout
{
public:
    explicit KeyboardLayout(const std::string& layout)
    {
        const std::string query = CommandOutput("setxkbmap -query");
        const std::size_t at = query.find("layout:");
        if (at != std::string::npos)
        {
            const std::size_t start = query.find_first_not_of(' ', at + 7);
            previous = query.substr(start, query.find('\n', start) - start);
        }
        if (RunCommand("setxkbmap " + layout) != 0)
            throw std::runtime_error("setxkbmap " + layout + " failed");
    }
    ~KeyboardLayout()
    {
        RunCommand("setxkbmap -variant '' -layout " + (previous.empty() ? std::string("us") : previous));
    }
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

private:
    std::string previous;
};

using Keyboard = Desktop;

// The walking keys go by their place, where QWERTY has W, A, S and D, whatever their labels;
// a key there walks one way only, even when its label is another walking key's (Colemak's S
// in D's place, Workman's D in W's). Each key, held in a fresh match of a field where nothing
// can catch or hide the Tovrin, walks it against the middle of its edge, which a walk two ways
// at once would miss for a corner, and letting go stops the walk.
TEST_F(Keyboard, EveryLayoutsWalkingKeysWalkOneWayEach)
{
    const KeyboardLayout layout("us");
    LinkDataFoldersWithAHarmlessField(folder.Path());
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    struct Walk
    {
        const char* layout; // setxkbmap's words
        const char* key;    // the label xdotool presses
        FieldEdge edge;
    };
    const Walk walks[] = {
        {"fr", "z", topEdge},
        {"fr", "q", leftEdge},
        {"fr", "s", bottomEdge},
        {"fr", "d", rightEdge},
        {"de", "w", topEdge},
        {"-layout us -variant dvorak", "e", rightEdge},
        {"-layout us -variant colemak", "s", rightEdge},
        {"-layout us -variant colemak", "r", bottomEdge},
        {"-layout us -variant workman", "d", topEdge},
        {"-layout us -variant workman", "h", rightEdge},
    };
    int matches = 1;
    for (const Walk& walk : walks)
    {
        SCOPED_TRACE(std::string(walk.layout) + " " + walk.key);
        ASSERT_EQ(RunCommand("setxkbmap " + std::string(walk.layout)), 0);
        if (matches > 1)
        {
            Key(window, "key", "p");
            ASSERT_TRUE(game->WaitForLoaded("GameMode", 20s, matches)) << game->TraceLog();
        }
        EXPECT_TRUE(HoldIntoEdge(window, walk.key, walk.edge, folder.Path() / "edge.ppm", 40s))
            << "the Tovrin never showed against the middle of the edge that way";
        Key(window, "keyup", walk.key);
        EXPECT_TRUE(game->WaitForLogLine("Tovrin State Changed Moving to Idle", 10s, matches))
            << game->TraceLog();
        ++matches;
    }
    Quit();
}

// The layout switched while a walking key is held: its release comes under the new layout's
// label (A let go as Q, W as Z), and still lets the Tovrin stop.
TEST_F(Keyboard, AKeyLetGoAfterALayoutSwitchStillStopsTheWalk)
{
    const KeyboardLayout qwerty("us");
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    int walks = 0;
    for (const auto& [pressed, released] : {std::pair{"a", "q"}, {"w", "z"}})
    {
        SCOPED_TRACE(pressed);
        ASSERT_EQ(RunCommand("setxkbmap us"), 0);
        ++walks;
        Key(window, "keydown", pressed);
        ASSERT_TRUE(game->WaitForLogLine("Tovrin State Changed Idle to Moving", 10s, walks))
            << game->TraceLog();
        ASSERT_EQ(RunCommand("setxkbmap fr"), 0);
        Key(window, "keyup", released);
        EXPECT_TRUE(game->WaitForLogLine("Tovrin State Changed Moving to Idle", 10s, walks))
            << game->TraceLog();
    }
    ASSERT_EQ(RunCommand("setxkbmap us"), 0);
    Quit();
}

// A window the window manager puts in front takes the focus: the match pauses, Escape and P
// held at that moment neither quit nor play again, and coming back does not resume.
TEST_F(Desktop, AnotherWindowTakingTheFocusPausesAndNothingHeldActs)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    for (const char* key : {"Escape", "p", "d"})
        Key(window, "keydown", key);
    ASSERT_TRUE(game->WaitForLogLine("Tovrin State Changed Idle to Moving", 10s)) << game->TraceLog();

    const pid_t other = ShowAWindowInFront();
    ASSERT_GE(other, 0);
    EXPECT_TRUE(game->WaitForLogLine("Paused: focus", 20s)) << game->TraceLog();
    for (const char* key : {"Escape", "p", "d"})
        Key(window, "keyup", key);
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    RunCommand("xdotool windowactivate --sync " + window);
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(game->HasExited()) << "Escape held at the focus loss quit";
    const std::string log = game->TraceLog();
    EXPECT_EQ(CountLogLines(log, "Unload GameMode"), 0) << "P held at the focus loss played again";
    EXPECT_EQ(CountLogLines(log, "Resumed: key"), 0) << "coming back resumed";
    EXPECT_EQ(CountLogLines(log, "Tovrin State Changed Moving to Idle"), 0) << "the match moved while paused";

    Key(window, "key", "space");
    EXPECT_TRUE(game->WaitForLogLine("Resumed: key", 10s)) << game->TraceLog();
    // D was let go at the focus loss: the walk stops.
    EXPECT_TRUE(game->WaitForLogLine("Tovrin State Changed Moving to Idle", 10s)) << game->TraceLog();
    Quit();
}

// With pause_on_focus_loss off, a window in front takes the focus and the match plays on:
// the walk held at that moment stops, as its key was let go, and nothing pauses.
TEST_F(Remembered, WithoutPauseOnFocusLossTheMatchPlaysOnBehindAnotherWindow)
{
    WriteSettings("[window]\npause_on_focus_loss = false\n");
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    Key(window, "keydown", "d");
    ASSERT_TRUE(game->WaitForLogLine("Tovrin State Changed Idle to Moving", 10s)) << game->TraceLog();
    const pid_t other = ShowAWindowInFront();
    ASSERT_GE(other, 0);
    EXPECT_TRUE(game->WaitForLogLine("Tovrin State Changed Moving to Idle", 20s)) << game->TraceLog();
    Key(window, "keyup", "d");
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(CountLogLines(game->TraceLog(), "Paused: focus"), 0) << game->TraceLog();
    RunCommand("xdotool windowactivate --sync " + window);
    Quit();
}

// Space pauses: the picture then stays exactly as it was, dimmed under the panel, over
// seconds in which the slimes would have moved, and the log gains no event line. Space again
// and the match goes on.
TEST_F(Desktop, SpacePausesAndThePictureStandsStill)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    // Into the waves, so that there is something to stand still.
    std::this_thread::sleep_for(3s);

    Key(window, "key", "space");
    ASSERT_TRUE(game->WaitForLogLine("Paused: key", 10s)) << game->TraceLog();
    // The panel's navy ground in the middle of the picture: the paused frame is on screen.
    const auto panel = [](Pixel p) { return p.b > p.g + 20 && p.b > p.r + 20; };
    // An empty picture (a failed grab) has no panel either.
    const auto panelShown = [&panel](const Screenshot& shot)
    { return shot.width == 1440 && shot.height == 900 && shot.Share(600, 420, 840, 440, panel) > 0.8; };
    Screenshot first = Grab(window, folder.Path() / "paused.ppm");
    for (int attempt = 0; attempt < 40 && !panelShown(first); ++attempt)
    {
        std::this_thread::sleep_for(250ms);
        first = Grab(window, folder.Path() / "paused.ppm");
    }
    ASSERT_TRUE(panelShown(first)) << "no pause panel in the middle";
    const std::string logAtPause = game->TraceLog();
    std::this_thread::sleep_for(3s);
    const Screenshot later = Grab(window, folder.Path() / "later.ppm");
    ASSERT_EQ(later.width, first.width);
    ASSERT_EQ(later.height, first.height);
    EXPECT_TRUE(later.rgb == first.rgb) << "the paused picture changed";
    for (const std::string& line : Lines(game->TraceLog().substr(logAtPause.size())))
        EXPECT_NE(line.find("\tEvent\tFPS:"), std::string::npos) << "logged while paused: " << line;

    Key(window, "key", "space");
    EXPECT_TRUE(game->WaitForLogLine("Resumed: key", 10s)) << game->TraceLog();
    ExpectTheTovrinToWalkAndStop(*game, window, 10s);
    Quit();
}

// Going on from a pause counts the player in: the match stands through the count, under its
// numbers, and moves after it. D held through the pause and let go during the count stops
// the walk only once the count is over.
TEST_F(Desktop, TheCountHoldsTheMatchAndThenLetsItGo)
{
    const std::string window = StartGame();
    ASSERT_FALSE(window.empty());
    Key(window, "keydown", "d");
    ASSERT_TRUE(game->WaitForLogLine("Tovrin State Changed Idle to Moving", 10s)) << game->TraceLog();
    Key(window, "key", "space");
    ASSERT_TRUE(game->WaitForLogLine("Paused: key", 10s)) << game->TraceLog();
    Key(window, "key", "space");
    ASSERT_TRUE(game->WaitForLogLine("Counting in: key", 10s)) << game->TraceLog();
    Key(window, "keyup", "d");
    // The count's numbers over the match, a gold figure above the middle, are on the screen
    // for several frames however slow the machine: each frame takes at most a quarter
    // second of the count.
    const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 140; };
    bool seen = false;
    while (!seen && game->TraceLog().find("\tResumed: key") == std::string::npos)
        seen = Grab(window, folder.Path() / "count.ppm").Share(690, 165, 750, 215, gold) > 0.05;
    EXPECT_TRUE(seen) << "no count in the picture";
    ASSERT_TRUE(game->WaitForLogLine("Resumed: key", 10s)) << game->TraceLog();
    ASSERT_TRUE(game->WaitForLogLine("Tovrin State Changed Moving to Idle", 10s)) << game->TraceLog();
    const std::string log = game->TraceLog();
    EXPECT_LT(log.find("\tResumed: key"), log.find("Tovrin State Changed Moving to Idle"))
        << "the match moved during the count: " << log;
    Quit();
}

} // namespace
