#include "tests/sprites/SpriteTestSupport.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace VelmTest
{

std::filesystem::path WriteSheet(const TempDir& dir, const std::string& name, int width, int height,
                                 const std::function<Pixel(int x, int y)>& colorAt)
{
    std::vector<Pixel> texels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels.push_back(colorAt(x, y));
    const std::filesystem::path path = dir.Path() / name;
    stbi_write_png(path.string().c_str(), width, height, 4, texels.data(), width * 4);
    return path;
}

std::string ReplaceAll(std::string text, const std::string& mark, const std::string& value)
{
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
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

namespace
{
std::filesystem::path LogPath()
{
    return EngineTraceLog();
}
} // namespace
TraceMark::TraceMark()
{
    Orvane::Engine::Instance();
    std::error_code ignored;
    offset = std::filesystem::file_size(LogPath(), ignored);
    if (offset == static_cast<std::uintmax_t>(-1))
        offset = 0;
}

std::vector<std::string> TraceMark::Errors() const
{
    const std::string text = ReadFile(LogPath());
    std::istringstream lines(offset < text.size() ? text.substr(offset) : std::string());
    std::vector<std::string> errors;
    const std::string tag = "\tError\t";
    for (std::string line; std::getline(lines, line);)
    {
        // Another test program starting in the same folder truncates the shared log; its
        // gap shows up as NUL bytes before our next line.
        line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
        if (const auto at = line.find(tag); at != std::string::npos)
            errors.push_back(line.substr(at + tag.size()));
    }
    return errors;
}

} // namespace VelmTest
