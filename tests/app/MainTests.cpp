#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's binary, started in a folder of the test's own under `timeout -s KILL`: the game
// turns SIGTERM into a quit event it ignores, so only SIGKILL is sure to stop it. Its
// standard output and error go to files in that folder, and so does its "Trace.log".
class GameProcess
{
public:
    GameProcess(const fs::path& folder_, int limitSeconds) : folder(folder_)
    {
        const std::string binary = std::string(VELM_BINARY_DIR) + "/velm_tovrin";
        const std::string limit = std::to_string(limitSeconds);
        timeoutPid = fork();
        if (timeoutPid == 0)
        {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            dup2(open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            dup2(open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
            execl("/usr/bin/timeout", "timeout", "-s", "KILL", limit.c_str(), binary.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~GameProcess()
    {
        // A test that gave up early must not leave the game spinning: timeout leads its own
        // process group, with the game in it.
        if (status < 0)
        {
            kill(-timeoutPid, SIGKILL);
            waitpid(timeoutPid, nullptr, 0);
        }
    }

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool HasExited()
    {
        int raw = 0;
        if (status < 0 && waitpid(timeoutPid, &raw, WNOHANG) == timeoutPid)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status >= 0;
    }

    // The game's exit status; 137 when timeout had to kill it.
    int WaitForExit()
    {
        int raw = 0;
        if (status < 0 && waitpid(timeoutPid, &raw, 0) == timeoutPid)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }

    // Waits until the game's log holds the line text, or the game has exited, or the time
    // is up.
    bool WaitForLogLine(const std::string& text, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline && !HasExited())
        {
            if (TraceLog().find("\t" + text + "\n") != std::string::npos)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The game's process id: the only child of timeout.
    std::string GamePid() const
    {
        std::ifstream children("/proc/" + std::to_string(timeoutPid) + "/task/" + std::to_string(timeoutPid) +
                               "/children");
        std::string pid;
        children >> pid;
        return pid;
    }

    std::string TraceLog() const { return VelmTest::ReadFile(folder / "Trace.log"); }
    std::string Stderr() const { return VelmTest::ReadFile(folder / "stderr.txt"); }

private:
    fs::path folder;
    pid_t timeoutPid = -1;
    int status = -1;
};

std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::string stamp = R"(\[\d+\.\d{4}\]\t)";

// A folder that looks like the repository root to the game: its data folders, linked.
void LinkDataFolders(const fs::path& folder)
{
    for (const char* name : {"assets", "Assets"})
        if (fs::exists(fs::path(VELM_SOURCE_DIR) / name))
            fs::create_directory_symlink(fs::path(VELM_SOURCE_DIR) / name, folder / name);
}

TEST(Game, StartsLogsItsSeedAndEndsCleanlyOnEscape)
{
    VelmTest::TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 30);

    // The release must reach a running play state: a release polled before it runs is
    // dropped with the frame that could not use it, so wait for the load, then keep
    // pressing until the game goes.
    ASSERT_TRUE(game.WaitForLogLine("Load Complete", 20s)) << game.Stderr() << game.TraceLog();
    const std::string window =
        CommandOutput("xdotool search --pid " + game.GamePid() + " --name '^Velm Tovrin$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "no window titled \"Velm Tovrin\"";
    for (int attempt = 0; attempt < 20 && !game.HasExited(); ++attempt)
    {
        VelmTest::RunCommand("xdotool key --window " + window.substr(0, window.find('\n')) + " Escape");
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();

    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_GE(lines.size(), 3u) << game.TraceLog();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "Event\tEngine Init"))) << lines[0];
    std::smatch seed;
    ASSERT_TRUE(std::regex_match(lines[1], seed, std::regex(stamp + "Event\tSeed = (0|[1-9]\\d{0,9})")))
        << lines[1];
    EXPECT_LE(std::stoull(seed[1]), std::numeric_limits<std::uint32_t>::max());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(stamp + "Event\tEngine Shutdown"))) << lines.back();
}

TEST(Game, WithoutItsDataEndsWithTheShaderErrorAndStatusMinusOne)
{
    VelmTest::TempDir folder;
    GameProcess game(folder.Path(), 20);
    EXPECT_EQ(game.WaitForExit(), 255);

    // The shader's message carries its own newline and the handler adds one. Drivers may
    // print their own lines before it; nothing may follow it.
    const std::string error = game.Stderr();
    const std::size_t at = error.find("Exception Thrown : ");
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_EQ(error.substr(at), "Exception Thrown : Cannot find assets/Shader/default.vert\n\n");

    // What was logged before the failure stays in the file.
    const std::vector<std::string> lines = Lines(game.TraceLog());
    ASSERT_EQ(lines.size(), 2u) << game.TraceLog();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "Event\tEngine Init"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "Event\tSeed = \\d+"))) << lines[1];
}

} // namespace
