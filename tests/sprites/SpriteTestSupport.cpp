#include "tests/sprites/SpriteTestSupport.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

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

} // namespace VelmTest
