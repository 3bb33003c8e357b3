/*
 * Builds test images texel by texel and fills in marks in text templates.
 */
#include "tests/sprites/SpriteTestSupport.h"

namespace VelmTest
{

std::filesystem::path WriteSheet(const TempDir& dir, const std::string& name, int width, int height,
                                 const std::function<Pixel(int x, int y)>& colorAt)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Pixel texel = colorAt(x, y);
            bytes.insert(bytes.end(), {texel.r, texel.g, texel.b, texel.a});
        }
    return WritePng(dir.Path() / name, width, height, 4, bytes);
}

std::string ReplaceAll(std::string text, const std::string& mark, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the mark is not
    // replaced again: "aXb" with X as "XX" gives "aXXb" and ends.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace VelmTest
