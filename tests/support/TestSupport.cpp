/*
 * Gives tests a private engine log, a window and shaders opened on demand, scratch folders, and
 * ways to run code or a whole test under changed conditions. The log's folder sits in one
 * file-wide path that CreateEngineWithPrivateLog sets, EngineTraceLog reads and
 * RemovePrivateLogFolder deletes; TraceTail follows the log by a remembered byte offset.
 * EnsureWindow and EnsureShaders keep flags for the life of the program, so its tests share one GL
 * context. TempDir and WorkingDirectory undo their work in their destructors.
 */
#include "TestSupport.h"

#include "engine/Engine.h"
#include "support/GameProcess.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VelmTest
{

namespace
{
// Stays empty when the main skips the engine for VELM_TEST_NO_ENGINE; EngineTraceLog then gives
// plain "Trace.log", relative to the current directory.
std::filesystem::path privateLogFolder;
}

void CreateEngineWithPrivateLog()
{
    privateLogFolder = std::filesystem::temp_directory_path() / ("velm-trace-" + std::to_string(getpid()));
    std::filesystem::create_directories(privateLogFolder);
    std::filesystem::current_path(privateLogFolder);
    Orvane::Engine::Instance();
}

std::filesystem::path EngineTraceLog()
{
    return privateLogFolder / "Trace.log";
}

void RemovePrivateLogFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(privateLogFolder, ignored);
}

TraceTail::TraceTail()
{
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(EngineTraceLog(), missing);
    // A log that does not exist yet counts as empty, so the first Take starts at its first line.
    offset = missing ? 0 : size;
}

std::vector<std::string> TraceTail::Take()
{
    const std::string text = ReadFile(EngineTraceLog());
    // The group keeps what follows the stamp: "[12.3456]\tEvent\tLoad Complete" gives "Event\tLoad
    // Complete".
    const std::regex stamp(R"(\[\d+\.\d{4}\]\t(.*))");
    std::vector<std::string> lines;
    // substr throws when the start lies past the end, so the offset is clamped in case the log is
    // now shorter than at the last read.
    std::istringstream rest(text.substr(std::min<std::uintmax_t>(offset, text.size())));
    for (std::string line; std::getline(rest, line);)
    {
        std::smatch match;
        // A line without a stamp is kept whole, so a test comparing lines shows it.
        lines.push_back(std::regex_match(line, match, stamp) ? match[1].str() : line);
    }
    offset = text.size();
    return lines;
}

// Reads through Take, so the offset moves past every new line and those that are not errors cannot
// be taken later.
std::vector<std::string> TraceTail::TakeErrors()
{
    const std::string tag = "Error\t";
    std::vector<std::string> errors;
    for (const std::string& line : Take())
        if (line.compare(0, tag.size(), tag) == 0)
            errors.push_back(line.substr(tag.size()));
    return errors;
}

void EnsureWindow()
{
    static bool opened = false;
    if (opened)
        return;
    Orvane::Engine::Instance().OpenWindow("Velm Tovrin tests");
    opened = true;
}

void EnsureShaders()
{
    static bool loaded = false;
    EnsureWindow();
    if (loaded)
        return;
    Orvane::Engine::GetShaderManager().LoadDefaultShaders();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Set last, so a load that throws is tried again by the next caller.
    loaded = true;
}

Pixel ReadPixel(int x, int y)
{
    Pixel pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TempDir::TempDir()
{
    std::random_device device;
    path = std::filesystem::temp_directory_path() / ("velm-test-" + std::to_string(device()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

void ExpectToPassInAProcessOfItsOwn(const std::string& environment)
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // The shell prints the program's exit status into the captured text, where the last check
    // below looks for it.
    const std::string output = CommandOutput(environment + " '" + program + "' --gtest_filter=" + name +
                                             " 2>&1; echo \"exit status $?\"");
    // The " (" after the name keeps a longer test name that begins the same way from matching.
    EXPECT_NE(output.find("[       OK ] " + name + " ("), std::string::npos) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error:"), std::string::npos) << output;
    EXPECT_NE(output.find("\nexit status 0\n"), std::string::npos) << output;
}

int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: on Linux a command that exits with 3
    // gives 768, which WEXITSTATUS turns back into 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path WritePng(const std::filesystem::path& path, int width, int height, int channels,
                               const std::vector<std::uint8_t>& pixels)
{
    std::filesystem::create_directories(path.parent_path());
    // Rows are packed without padding, so pixels must hold width * height * channels bytes: a 4 x
    // 2 RGB picture has rows of 12 bytes, 24 in all.
    if (stbi_write_png(path.string().c_str(), width, height, channels, pixels.data(), width * channels) == 0)
        throw std::runtime_error("cannot write test image " + path.string());
    return path;
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& path) : saved(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory()
{
    std::filesystem::current_path(saved);
}

void ExpectRuntimeError(const std::function<void()>& action, const std::string& message)
{
    try
    {
        action();
        ADD_FAILURE() << "no error; expected " << message;
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), message);
    }
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void WithoutAFreeDescriptor(const std::function<void()>& action)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The lowest free descriptor becomes the limit, so the next open has none left.
    const int next = dup(0);
    ASSERT_GE(next, 0);
    close(next);
    rlimit none = saved;
    // The limit is one above the highest descriptor allowed. With 0 to 6 open, dup gives 7, and a
    // limit of 7 leaves no number free while the open ones go on working. Only the soft limit
    // drops; the hard one stays, so the old value can be set again without privileges.
    none.rlim_cur = static_cast<rlim_t>(next);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    action();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

} // namespace VelmTest
