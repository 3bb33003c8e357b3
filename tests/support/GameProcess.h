#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace VelmTest
{

// The game's binary, started in a folder of the test's own under `timeout -s KILL`: the game
// turns SIGTERM into a quit event it ignores, so only SIGKILL is sure to stop it. Its
// standard output and error go to files in that folder, and so does its "Trace.log".
class GameProcess
{
public:
    GameProcess(const std::filesystem::path& folder, int limitSeconds);
    // Kills the game if the test gave up before it exited.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool HasExited();
    // The game's exit status; 137 when timeout had to kill it.
    int WaitForExit();
    // Waits until the game's log holds the line text, or the game has exited, or the time
    // is up.
    bool WaitForLogLine(const std::string& text, std::chrono::seconds limit);
    // Presses Escape in the game's window until the game exits (a few seconds at most).
    // False when no window titled "Velm Tovrin" belongs to the game.
    bool PressEscapeUntilExit();

    // The game's process id: the only child of timeout.
    std::string GamePid() const;
    std::string TraceLog() const;
    std::string Stderr() const;

private:
    std::filesystem::path folder;
    pid_t timeoutPid = -1;
    int status = -1;
};

// A folder that looks like the repository root to the game: its data folders, linked.
void LinkDataFolders(const std::filesystem::path& folder);

// What a shell command wrote to its standard output.
std::string CommandOutput(const std::string& command);

} // namespace VelmTest
