#include "GameProcess.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace VelmTest
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

GameProcess::GameProcess(const fs::path& folder_, int limitSeconds) : folder(folder_)
{
    const std::string binary = std::string(VELM_BINARY_DIR) + "/velm_tovrin";
    const std::string limit = std::to_string(limitSeconds);
    // Mesa then writes every GL error the game makes to its standard error. The environment
    // is built before the fork: the child of a threaded program may only exec.
    std::vector<std::string> variables{"MESA_DEBUG=1"};
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "MESA_DEBUG=", 11) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const char* arguments[] = {"timeout", "-s", "KILL", limit.c_str(), binary.c_str(), nullptr};

    timeoutPid = fork();
    if (timeoutPid == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        execve("/usr/bin/timeout", const_cast<char* const*>(arguments), environment.data());
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    // timeout leads its own process group, with the game in it.
    if (status < 0)
    {
        kill(-timeoutPid, SIGKILL);
        waitpid(timeoutPid, nullptr, 0);
    }
    // Whatever else the test checked, a GL error or a sanitizer report of the game fails it.
    const std::string error = Stderr();
    std::string faults;
    for (const std::string& line : Lines(error))
        if (line.find("Mesa: User error") != std::string::npos)
            faults += line + '\n';
    if (!faults.empty())
        ADD_FAILURE() << "the game made GL errors:\n" << faults;
    if (error.find("Sanitizer") != std::string::npos || error.find("runtime error:") != std::string::npos)
        ADD_FAILURE() << "the game's sanitizers reported:\n" << error;
}

bool GameProcess::HasExited()
{
    int raw = 0;
    if (status < 0 && waitpid(timeoutPid, &raw, WNOHANG) == timeoutPid)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status >= 0;
}

int GameProcess::WaitForExit()
{
    int raw = 0;
    if (status < 0 && waitpid(timeoutPid, &raw, 0) == timeoutPid)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status;
}

bool GameProcess::WaitForLogLine(const std::string& text, std::chrono::milliseconds limit, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && !HasExited())
    {
        if (CountLogLines(TraceLog(), text) >= count)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return CountLogLines(TraceLog(), text) >= count;
}

std::string GameProcess::GamePid() const
{
    std::ifstream children("/proc/" + std::to_string(timeoutPid) + "/task/" + std::to_string(timeoutPid) +
                           "/children");
    std::string pid;
    children >> pid;
    return pid;
}

std::string GameProcess::Window() const
{
    const std::string found =
        CommandOutput("xdotool search --pid " + GamePid() + " --name '^Velm Tovrin$' | head -n 1");
    return found.substr(0, found.find('\n'));
}

bool GameProcess::PressEscapeUntilExit()
{
    const std::string window = Window();
    if (window.empty())
        return false;
    // A release polled before the play state runs is dropped with the frame that could
    // not use it, so keep pressing until the game goes.
    for (int attempt = 0; attempt < 20 && !HasExited(); ++attempt)
    {
        RunCommand("xdotool key --window " + window + " Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return true;
}

std::string GameProcess::TraceLog() const
{
    return ReadFile(folder / "Trace.log");
}

std::string GameProcess::Stderr() const
{
    return ReadFile(folder / "stderr.txt");
}

int CountLogLines(const std::string& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : Lines(log))
    {
        // "[12.3456]\tEvent\t<text>": the text follows the second tab.
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second != std::string::npos && line.compare(second + 1, std::string::npos, text) == 0)
            ++count;
    }
    return count;
}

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

void LinkDataFolders(const fs::path& folder)
{
    for (const char* name : {"assets", "Assets"})
        if (fs::exists(fs::path(VELM_SOURCE_DIR) / name))
            fs::create_directory_symlink(fs::path(VELM_SOURCE_DIR) / name, folder / name);
}

} // namespace VelmTest
