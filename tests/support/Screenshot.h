#pragma once

#include "support/Picture.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <string>

namespace VelmTest
{

// A picture of a window as the X server shows it.
struct Screenshot : Picture
{
    Pixel At(int x, int y) const;
    // The share of the pixels in [x0, x1) x [y0, y1) that pass the test.
    double Share(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) const;
};

// Pure black, the bands around the letterboxed picture.
bool Black(Pixel p);
// The Tovrin's hair and the red of the health bar.
bool Red(Pixel p);
// The normal slime's body, which shares its blue with the timer's fill. The Tovrin's tunic
// is a darker blue and an ice Velm a greener one.
bool SlimeBlue(Pixel p);

// Raises the X window (an id as xdotool gives it) above the others and grabs it through the
// X server with ImageMagick, keeping a copy in `file`; an empty picture when that fails.
Screenshot Grab(const std::string& window, const std::filesystem::path& file);
// Grabs the window until the picture passes the test, for at most ten seconds: the window
// manager and the game's next frames take their time on a busy machine.
bool ShowsWithin(const std::string& window, const std::filesystem::path& file,
                 const std::function<bool(const Screenshot&)>& test);

} // namespace VelmTest
