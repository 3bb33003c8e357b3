#include "engine/Window.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvane
{
// Lets a failed comparison show the rectangle.
void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}
} // namespace Orvane

namespace
{
using Orvane::ivec2;
using Orvane::PixelRect;

TEST(Letterbox, FitsTheLargestCentredPictureOfTheGamesShape)
{
    struct Case
    {
        ivec2 drawable;
        PixelRect viewport;
    };
    const Case cases[] = {
        // Exact 16:10, at the game's size, half of it, and a high-density double.
        {{1440, 900}, {0, 0, 1440, 900}},
        {{720, 450}, {0, 0, 720, 450}},
        {{2880, 1800}, {0, 0, 2880, 1800}},
        // Wider: bands left and right.
        {{1600, 900}, {80, 0, 1440, 900}},
        {{1920, 1080}, {96, 0, 1728, 1080}},
        {{1366, 768}, {68, 0, 1229, 768}}, // 1228.8 rounds up; the odd pixel goes right
        // Taller: bands above and below.
        {{1000, 900}, {0, 137, 1000, 625}},
        {{1280, 1024}, {0, 112, 1280, 800}},
        {{900, 1440}, {0, 438, 900, 563}}, // 562.5 rounds up
        // Odd sizes.
        {{1001, 627}, {0, 0, 1001, 626}},
        {{1441, 901}, {0, 0, 1441, 901}}, // 1441.6 would not fit; 900.6 rounds to 901
        {{333, 777}, {0, 284, 333, 208}},
        // The smallest drawables keep a pixel of picture.
        {{1, 1}, {0, 0, 1, 1}},
        {{1, 2}, {0, 0, 1, 1}},
        {{3, 1}, {0, 0, 2, 1}},
        {{1, 1000}, {0, 499, 1, 1}},
        // No drawable, no picture.
        {{0, 0}, {0, 0, 0, 0}},
        {{0, 900}, {0, 0, 0, 0}},
        {{1440, -1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "drawable " << c.drawable.x << " x " << c.drawable.y);
        const PixelRect fit = Orvane::Letterbox(c.drawable, {1440, 900});
        EXPECT_EQ(fit, c.viewport);
        // Whatever the rounding, the picture stays inside the drawable.
        EXPECT_GE(fit.x, 0);
        EXPECT_GE(fit.y, 0);
        EXPECT_LE(fit.x + fit.width, c.drawable.x > 0 ? c.drawable.x : 0);
        EXPECT_LE(fit.y + fit.height, c.drawable.y > 0 ? c.drawable.y : 0);
    }
}

} // namespace
