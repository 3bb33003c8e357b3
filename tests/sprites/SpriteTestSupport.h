#pragma once

#include "tests/support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace VelmTest
{

// Writes a width x height PNG into dir; colorAt gives each texel, with (0, 0) the image's
// top-left corner as the file stores it.
std::filesystem::path WriteSheet(const TempDir& dir, const std::string& name, int width, int height,
                                 const std::function<Pixel(int x, int y)>& colorAt);

// A file a reader must refuse, with the text it refuses it with.
struct RefusedFile
{
    std::filesystem::path path;
    std::string message;
};

// text with every occurrence of mark replaced by value.
std::string ReplaceAll(std::string text, const std::string& mark, const std::string& value);

} // namespace VelmTest
