#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace VelmTest
{

// What the game's standard streams are when it starts. Standard input is /dev/null unless
// it is closed.
enum class Streams
{
    Files,            // output and error go to files in the output folder
    OutputClosed,     // descriptors 1 and 2 closed, as a launcher or a script may leave them
    AllClosed,        // descriptors 0, 1 and 2 closed
    ErrorToGonePipe,  // output to its file; error into a pipe whose reader has gone
    OutputFull,       // output to /dev/full, where every write fails; error to its file
    OnlyOutputClosed, // descriptor 1 closed; error to its file
};

// How to start the game when the folder it runs in is not where its output should go: the
// program (the game's binary, or a launcher that runs it), where it starts, where its
// standard output and error go, where it writes "Trace.log", the environment it gets
// ("NAME=VALUE" sets a variable, "NAME" alone removes it), the words on its command line and
// its standard streams.
struct GameLaunch
{
    std::filesystem::path program;
    std::filesystem::path workingDir;
    std::filesystem::path outputDir;
    std::filesystem::path logDir;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    Streams streams = Streams::Files;
};

// The game's binary, started in a folder of the test's own under `timeout -s KILL`: a game
// that hangs does not end on SIGTERM, so only SIGKILL is sure to stop it. Its standard
// output and error go to files in that folder, and so does its "Trace.log". It runs with
// MESA_DEBUG=1, SIGPIPE and SIGHUP at their defaults, and the test fails when its standard
// error holds a GL error ("Mesa: User error") or a sanitizer report. Its settings live in
// "config" in the output folder (XDG_CONFIG_HOME) and its replays under "state"
// (XDG_STATE_HOME), unless the environment given says otherwise.
class GameProcess
{
public:
    // environment: as GameLaunch's, for the game alone.
    GameProcess(const std::filesystem::path& folder, int limitSeconds,
                const std::vector<std::string>& environment = {});
    GameProcess(const GameLaunch& launch, int limitSeconds);
    // A test that gave up early must not leave the game running. Checks the game's standard
    // error for GL errors and sanitizer reports.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool HasExited();
    // The game's exit status; 137 when timeout had to kill it.
    int WaitForExit();
    // Waits until the game's log holds the line text (after its time stamp) at least `count`
    // times, or the game has exited, or the time is up.
    bool WaitForLogLine(const std::string& text, std::chrono::milliseconds limit, int count = 1);
    // Waits until the state named `state` ("GameMode", "GameOver") has completed `count`
    // loads (see CountLoads), or the game has exited, or the time is up.
    bool WaitForLoaded(const std::string& state, std::chrono::milliseconds limit, int count = 1);
    // Takes the game from its start into its first match and waits until the match runs:
    // the one place that knows what comes before a match (the start card, which Enter
    // takes away). False when no match came up in
    // time, or the game exited.
    bool StartMatch(std::chrono::milliseconds limit);
    // Waits until the game shows its window, or has exited, or the time is up: the sign that
    // it is up when it writes no log.
    bool WaitForWindow(std::chrono::milliseconds limit);
    // The game's process id: the only child of timeout.
    std::string GamePid() const;
    // Sends the signal to the game itself; false when there is no game to send it to.
    bool Signal(int signal) const;
    // The X window titled "Velm Tovrin" that belongs to the game; "" when there is none.
    std::string Window() const;
    // Presses Escape in the game's window until the game exits (a minute at most).
    // False when the game has no window, or is still running after that minute, or was
    // killed at its time limit meanwhile, or went to the end screen before it exited (the
    // key ended no match).
    bool PressEscapeUntilExit();

    // The game's log as it stands; "" when there is none or it is no regular file.
    std::string TraceLog() const;
    std::string Stderr() const;

private:
    // Reads the game's log until done says yes, the game has exited, or the time is up.
    bool WaitForLog(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds limit);

    std::filesystem::path outputDir;
    std::filesystem::path logDir;
    pid_t timeoutPid = -1;
    int status = -1;
};

// How many log lines read exactly `text` after their time stamp.
int CountLogLines(const std::string& log, const std::string& text);
// How many loads of the state named `state` the log shows completed: "Load <state>" followed
// by "Load Complete". Other states' loads do not count, so a test that counts matches is
// not thrown off by a state shown before or between them.
int CountLoads(const std::string& log, const std::string& state);
std::string CommandOutput(const std::string& command);
std::vector<std::string> Lines(const std::string& text);
// Sends a key action ("key", "keydown", "keyup") to the window. xdotool types through the
// keyboard itself while that window has the focus, and any window SDL shows takes it, so a
// program that types needs the display to itself (tests/CMakeLists.txt gives `app` one).
void Key(const std::string& window, const std::string& action, const std::string& key);

// Sends the window (its X id, as GameProcess::Window gives it) the close request a window
// manager sends when its close button is pressed; false when the display or the window
// cannot be reached.
bool SendCloseRequest(const std::string& window);
// Holds and releases D on the window and expects the game to answer within limit each time:
// the Tovrin starts and stops walking, the times-th time in this run of the game.
void ExpectTheTovrinToWalkAndStop(GameProcess& game, const std::string& window,
                                  std::chrono::milliseconds limit, int times = 1);
// Makes a folder look like the repository root to the game: its data folders, linked.
void LinkDataFolders(const std::filesystem::path& folder);
// As LinkDataFolders, but with a sprite folder of its own in which nothing can catch or hide
// the Tovrin: the slimes and Velms are drawn at no size (a slime's health bars take their
// height from its picture), and the Tovrin has no collision rectangle, so no slime touches
// it and no Velm gives it an aura. A test of the real binary can then hold the Tovrin
// anywhere in the picture for the whole match. Throws when the sprite files no longer hold
// the lines it changes.
void LinkDataFoldersWithAHarmlessField(const std::filesystem::path& folder);

} // namespace VelmTest
