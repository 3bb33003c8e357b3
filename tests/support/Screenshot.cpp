/*
 * Grabs a window through external commands and a PPM file, then answers questions about its
 * pixels. ShowsWithin repeats Grab until the caller's test passes, and such a test can combine
 * Share with the colour predicates below. A failed grab gives a picture of zero size, so a test
 * has to check the size before it reads pixels.
 */
#include "Screenshot.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace VelmTest
{

Pixel Screenshot::At(int x, int y) const
{
    // Three bytes a pixel, row by row: at width 640, At(2, 1) starts at byte 3 * (640 + 2) = 1926.
    // x and y must lie inside the picture.
    const std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {rgb[at], rgb[at + 1], rgb[at + 2], 255};
}

double Screenshot::Share(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) const
{
    int passed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            passed += test(At(x, y)) ? 1 : 0;
    // The rectangle must not be empty, or this is 0/0, which gives NaN.
    return static_cast<double>(passed) / static_cast<double>((x1 - x0) * (y1 - y0));
}

Screenshot Grab(const std::string& window, const std::filesystem::path& file)
{
    // The X server keeps no hidden content: a window that another test program's window
    // covers shows that window's pixels. So raise the game's first and give it a frame to
    // draw itself again.
    RunCommand("xdotool windowraise " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A binary PPM is simple to read.
    Screenshot shot;
    if (RunCommand("import -window " + window + " -depth 8 ppm:" + file.string()) != 0)
        return shot;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> shot.width >> shot.height >> maximum;
    // Takes the single whitespace byte after the maximum, which >> leaves behind; otherwise every
    // colour value would be shifted by one byte.
    in.get();
    if (magic != "P6" || maximum != 255 || shot.width <= 0 || shot.height <= 0)
        return Screenshot{};
    shot.rgb.resize(3 * static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    // A file cut short sets the stream's fail state, so a partial picture is never returned.
    return in ? shot : Screenshot{};
}

bool ShowsWithin(const std::string& window, const std::filesystem::path& file,
                 const std::function<bool(const Screenshot&)>& test)
{
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        if (test(Grab(window, file)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

bool Black(Pixel p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}

bool Red(Pixel p)
{
    const int r = p.r, g = p.g, b = p.b;
    // (200, 100, 120) passes; (200, 140, 120) does not, as 200 is not above 140 + 70.
    return r > 150 && r > g + 70 && r > b + 50;
}

bool SlimeBlue(Pixel p)
{
    const int r = p.r, g = p.g, b = p.b;
    // Green must stay under three quarters of blue, in whole numbers: with b = 240, g = 179 passes
    // and 180 does not.
    return b > 200 && b > r + 120 && 4 * g < 3 * b;
}

} // namespace VelmTest
