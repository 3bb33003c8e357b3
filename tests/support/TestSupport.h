#pragma once

#include "rendering/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace VelmTest
{

// Creates the engine while the working directory is a folder of this test program's own,
// so its "Trace.log" lands there: ctest runs programs side by side, and each would
// otherwise truncate and overwrite the others' log in the repository root. The main calls it
// first; it leaves the working directory in that folder.
void CreateEngineWithPrivateLog();
// The engine's log file of this program; tests read the lines their steps append.
std::filesystem::path EngineTraceLog();
// Called by the main after the run; the engine may go on writing to the unlinked file.
void RemovePrivateLogFolder();

// The lines the engine's log gains after construction, each without its time stamp
// ("Event\tLoad Complete"). Take returns the lines written since the last Take;
// TakeErrors does the same but keeps only the Error lines, without their tag.
class TraceTail
{
public:
    TraceTail();
    std::vector<std::string> Take();
    std::vector<std::string> TakeErrors();

private:
    std::uintmax_t offset;
};

// Opens the engine's real window and GL context once per test program.
void EnsureWindow();
// EnsureWindow, then the game's three shader programs and alpha blending, once.
void EnsureShaders();

struct Pixel
{
    std::uint8_t r, g, b, a;
};

// Reads the back buffer's pixel at (x, y), counted from the bottom-left corner.
Pixel ReadPixel(int x, int y);

// The whole text of a file ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// A fresh empty directory under the system's temporary folder, removed by the destructor.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Writes text to a file below the directory and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path;
};

// Runs a shell command and returns its exit status (-1 when it did not exit normally).
int RunCommand(const std::string& command);

// Runs this test program again, with `environment` ("NAME=VALUE ...") set and only the test
// now running, for a test that ends the engine for good. Expects the second run to report
// that very test run and passed (a filter that matches nothing also exits 0) and to exit
// 0 with nothing from the sanitizers.
void ExpectToPassInAProcessOfItsOwn(const std::string& environment);

// Writes an 8-bit PNG with 3 (RGB) or 4 (RGBA) channels, making its folder first. The pixels
// run row by row from the top of the picture, as an image viewer shows it.
std::filesystem::path WritePng(const std::filesystem::path& path, int width, int height, int channels,
                               const std::vector<std::uint8_t>& pixels);

// Runs a scope in another working directory, so that the game's relative data paths
// resolve to a prepared copy; the old directory comes back even when an assertion fails.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::filesystem::path& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path saved;
};

// Runs action and expects it to throw std::runtime_error with exactly message.
void ExpectRuntimeError(const std::function<void()>& action, const std::string& message);

// Whether one of the lines is exactly `line`.
bool Contains(const std::vector<std::string>& lines, const std::string& line);

// Runs action with no file descriptor left to open (the limit set to the lowest free one),
// then puts the limit back: every open in it is refused with EMFILE.
void WithoutAFreeDescriptor(const std::function<void()>& action);

} // namespace VelmTest
