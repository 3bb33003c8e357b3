#pragma once

#include <cstdint>
#include <vector>

namespace VelmTest
{

// A picture as a viewer shows it: RGB, rows from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// What the current draw left in the back buffer of the engine's window, the window's size.
// GL's rows run from the bottom; the picture's are turned the viewer's way.
Picture ReadBackBuffer();

} // namespace VelmTest
