#include "GameProcess.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib defines macros (Status, None, Bool) that clash with names above.
#include <X11/Xlib.h>

namespace VelmTest
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One folder serves as working, output and log folder.
GameProcess::GameProcess(const fs::path& folder, int limitSeconds,
                         const std::vector<std::string>& environment)
    : GameProcess(
          GameLaunch{fs::path(VELM_BINARY_DIR) / "velm_tovrin", folder, folder, folder, environment, {}},
          limitSeconds)
{
}

GameProcess::GameProcess(const GameLaunch& launch, int limitSeconds)
    : outputDir(launch.outputDir), logDir(launch.logDir)
{
    // Everything the child needs is made before the fork: only async-signal-safe calls
    // may follow it in a program with threads.
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v)
        variables.emplace_back(*v);
    // Mesa then writes every GL error the game makes to its standard error. The game keeps
    // its settings, records and replays in the test's folder, never in the player's, unless
    // the test says where.
    std::vector<std::string> changes{"MESA_DEBUG=1", "XDG_CONFIG_HOME=" + (outputDir / "config").string(),
                                     "XDG_DATA_HOME=" + (outputDir / "data").string(),
                                     "XDG_STATE_HOME=" + (outputDir / "state").string()};
    changes.insert(changes.end(), launch.environment.begin(), launch.environment.end());
    for (const std::string& change : changes)
    {
        const std::string name = change.substr(0, change.find('='));
        variables.erase(std::remove_if(variables.begin(), variables.end(),
                                       [&](const std::string& v)
                                       { return v.compare(0, name.size() + 1, name + "=") == 0; }),
                        variables.end());
        if (change.find('=') != std::string::npos)
            variables.push_back(change);
    }
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string limit = std::to_string(limitSeconds);
    const std::string program = launch.program.string();
    std::vector<const char*> argv{"timeout", "-s", "KILL", limit.c_str(), program.c_str()};
    for (const std::string& argument : launch.arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const std::string out = (outputDir / "stdout.txt").string();
    const std::string err = (outputDir / "stderr.txt").string();
    int gonePipe[2] = {-1, -1};
    if (launch.streams == Streams::ErrorToGonePipe && pipe(gonePipe) == 0)
        close(gonePipe[0]);
    timeoutPid = fork();
    if (timeoutPid == 0)
    {
        if (chdir(launch.workingDir.c_str()) != 0)
            _exit(126);
        // A test runner may have set them otherwise; the game starts as from a shell.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        const auto place = [](int opened, int descriptor)
        {
            if (opened >= 0 && opened != descriptor)
            {
                dup2(opened, descriptor);
                close(opened);
            }
        };
        place(open("/dev/null", O_RDONLY), STDIN_FILENO);
        place(launch.streams == Streams::OutputFull ? open("/dev/full", O_WRONLY)
                                                    : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
              STDOUT_FILENO);
        place(launch.streams == Streams::ErrorToGonePipe
                  ? gonePipe[1]
                  : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
              STDERR_FILENO);
        if (launch.streams == Streams::AllClosed)
            close(STDIN_FILENO);
        if (launch.streams == Streams::OnlyOutputClosed)
            close(STDOUT_FILENO);
        if (launch.streams == Streams::OutputClosed || launch.streams == Streams::AllClosed)
        {
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        }
        execve("/usr/bin/timeout", const_cast<char* const*>(argv.data()), envp.data());
        _exit(127);
    }
    if (gonePipe[1] >= 0)
        close(gonePipe[1]);
}

GameProcess::~GameProcess()
{
    // timeout leads its own process group, with the game in it.
    if (status < 0)
    {
        // Done only while the child is not reaped, because afterwards its number could belong to
        // another process. The wait also means the error output is read after timeout has ended.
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
    // WNOHANG returns 0 while the child runs, leaving status below zero. Death by a signal is
    // stored as a shell reports it: SIGKILL, 9, becomes 137.
    if (status < 0 && waitpid(timeoutPid, &raw, WNOHANG) == timeoutPid)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status >= 0;
}

// Blocks without a limit of its own and relies on the one given to timeout. Once the child is
// reaped it returns the stored status.
int GameProcess::WaitForExit()
{
    int raw = 0;
    if (status < 0 && waitpid(timeoutPid, &raw, 0) == timeoutPid)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status;
}

bool GameProcess::WaitForLog(const std::function<bool(const std::string&)>& done,
                             std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && !HasExited())
    {
        if (done(TraceLog()))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last look catches lines written between the previous read and the exit or deadline.
    return done(TraceLog());
}

// The count covers the whole log, not just what follows this call, so waiting for a second
// occurrence needs count 2.
bool GameProcess::WaitForLogLine(const std::string& text, std::chrono::milliseconds limit, int count)
{
    return WaitForLog([&](const std::string& log) { return CountLogLines(log, text) >= count; }, limit);
}

bool GameProcess::WaitForLoaded(const std::string& state, std::chrono::milliseconds limit, int count)
{
    return WaitForLog([&](const std::string& log) { return CountLoads(log, state) >= count; }, limit);
}

bool GameProcess::StartMatch(std::chrono::milliseconds limit)
{
    // The match is the state the game starts with; the game's first waits under the start
    // card for a key. Enter does nothing in a match.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (!WaitForLoaded("GameMode", limit))
        return false;
    if (CountLogLines(TraceLog(), "Start card shown") == 0)
        return true;
    const std::string window = Window();
    while (std::chrono::steady_clock::now() < deadline && !HasExited())
    {
        Key(window, "key", "Return");
        if (WaitForLogLine("Started by the player", 1s))
            return true;
    }
    return false;
}

bool GameProcess::WaitForWindow(std::chrono::milliseconds limit)
{
    // The pid is checked first because the window search puts it into its command line.
    const auto shown = [this] { return !GamePid().empty() && !Window().empty(); };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!shown() && !HasExited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    return shown();
}

std::string GameProcess::GamePid() const
{
    // The kernel lists the children of timeout's main thread here, and the game is its child. The
    // result is empty once the game is gone.
    std::ifstream children("/proc/" + std::to_string(timeoutPid) + "/task/" + std::to_string(timeoutPid) +
                           "/children");
    std::string pid;
    children >> pid;
    return pid;
}

bool GameProcess::Signal(int signal) const
{
    // The signal goes to the game itself, not to timeout.
    const std::string pid = GamePid();
    return !pid.empty() && kill(static_cast<pid_t>(std::stol(pid)), signal) == 0;
}

std::string GameProcess::Window() const
{
    // Both conditions: by default xdotool takes a window that meets either, which is another
    // game's when two run.
    const std::string found =
        CommandOutput("xdotool search --all --pid " + GamePid() + " --name '^Velm Tovrin$' | head -n 1");
    return found.substr(0, found.find('\n'));
}

bool GameProcess::PressEscapeUntilExit()
{
    const std::string window = Window();
    if (window.empty())
        return false;
    // A release polled before the play state runs is dropped with the frame that could
    // not use it, so keep pressing until the game goes. A busy machine can take seconds over
    // a frame; the limit only ends a game that ignores the key.
    // A match ends by itself within the limit, and the end screen quits on Escape too: a game
    // that ignored the key in play would still exit. It must leave from the screen it was on.
    const int endScreens = CountLogLines(TraceLog(), "Load GameOver");
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!HasExited() && std::chrono::steady_clock::now() < limit)
    {
        Key(window, "key", "Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Ended by timeout's SIGKILL at the game's own limit, it ignored the key as well.
    return HasExited() && status != 128 + SIGKILL && CountLogLines(TraceLog(), "Load GameOver") == endScreens;
}

std::string GameProcess::TraceLog() const
{
    // A test may put a pipe where the log goes: opened with no writer, it would never answer.
    std::error_code ignored;
    const std::filesystem::path log = logDir / "Trace.log";
    return std::filesystem::is_regular_file(log, ignored) ? ReadFile(log) : std::string();
}

std::string GameProcess::Stderr() const
{
    return ReadFile(outputDir / "stderr.txt");
}

namespace
{
// "[12.3456]\tEvent\t<text>": the text follows the second tab; "" for a line without one.
std::string LogText(const std::string& line)
{
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    return second == std::string::npos ? std::string() : line.substr(second + 1);
}
} // namespace

int CountLogLines(const std::string& log, const std::string& text)
{
    int count = 0;
    // The text must match in full, so a longer message that contains it does not count.
    for (const std::string& line : Lines(log))
        if (LogText(line) == text)
            ++count;
    return count;
}

int CountLoads(const std::string& log, const std::string& state)
{
    int count = 0;
    std::string loading;
    for (const std::string& line : Lines(log))
    {
        const std::string text = LogText(line);
        // This test has to come first, as "Load Complete" also begins with "Load ". The lines
        // "Load GameMode" and then "Load Complete" count one load of GameMode.
        if (text == "Load Complete")
            count += loading == state ? 1 : 0;
        else if (text.rfind("Load ", 0) == 0)
            loading = text.substr(5);
    }
    return count;
}

void Key(const std::string& window, const std::string& action, const std::string& key)
{
    RunCommand("xdotool " + action + " --window " + window + " " + key);
}

// times is the running total of walks in this log: 1 for the first call, 2 for the second. The
// checks do not abort, so the key is released even when the first one fails.
void ExpectTheTovrinToWalkAndStop(GameProcess& game, const std::string& window,
                                  std::chrono::milliseconds limit, int times)
{
    Key(window, "keydown", "d");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Idle to Moving", limit, times)) << game.TraceLog();
    Key(window, "keyup", "d");
    EXPECT_TRUE(game.WaitForLogLine("Tovrin State Changed Moving to Idle", limit, times)) << game.TraceLog();
}

std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        // Lines longer than the buffer arrive in pieces and are joined again by appending.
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
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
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

namespace
{
// Rewrites each line of a sprite file that begins with the keyword (to nothing: drops it).
void ChangeSpriteLines(const fs::path& file, const std::string& keyword, const std::string& line)
{
    std::string text;
    bool changed = false;
    for (const std::string& old : Lines(ReadFile(file)))
    {
        // The space after the keyword makes it match as a whole word at the start of the line.
        if (old.compare(0, keyword.size() + 1, keyword + " ") != 0)
            text += old + "\n";
        else
        {
            changed = true;
            if (!line.empty())
                text += line + "\n";
        }
    }
    // A file without the keyword is an error, so a test cannot run on data it believes was
    // changed.
    if (!changed)
        throw std::runtime_error("no " + keyword + " line in " + file.string());
    std::ofstream(file) << text;
}
} // namespace

// Links the data except the sprite folder, which is copied because its files are edited below;
// through a link the edits would reach the source tree.
void LinkDataFoldersWithAHarmlessField(const fs::path& folder)
{
    const fs::path source(VELM_SOURCE_DIR);
    fs::create_directory_symlink(source / "assets", folder / "assets");
    fs::create_directory(folder / "Assets");
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Assets"))
        if (entry.path().filename() != "Sprite")
            fs::create_directory_symlink(entry.path(), folder / "Assets" / entry.path().filename());
    const fs::path sprites = folder / "Assets" / "Sprite";
    fs::copy(source / "Assets" / "Sprite", sprites, fs::copy_options::recursive);
    // Each file in this folder needs a DrawFrameSize line, or the call throws.
    for (const fs::directory_entry& slime : fs::directory_iterator(sprites / "Enemy"))
        ChangeSpriteLines(slime.path(), "DrawFrameSize", "DrawFrameSize 0 0");
    ChangeSpriteLines(sprites / "VelmIdle.spt", "DrawFrameSize", "DrawFrameSize 0 0");
    ChangeSpriteLines(sprites / "PlayerIdle.spt", "CollisionRect", "");
}

bool SendCloseRequest(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display); // flushes the request
    return sent;
}

} // namespace VelmTest
