#pragma once

#include "rendering/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace VelmTest
{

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

} // namespace VelmTest
