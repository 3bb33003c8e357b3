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

namespace
{
using Orvane::WindowFrame;

// A window that does not fit the usable area, frame included, is made as large as fits and
// centred; one that fits is left where it is.
TEST(WindowPlace, AWindowThatDoesNotFitIsMadeAsLargeAsFitsInTheUsableArea)
{
    const WindowFrame openbox{23, 1, 5, 1};
    const WindowFrame none{};
    struct Case
    {
        const char* screen;
        SDL_Rect usable;
        WindowFrame frame;
        SDL_Rect place; // where the window manager or SDL put the 1440 x 900 window
        bool inside;
        SDL_Rect fitted;
    };
    const Case cases[] = {
        {"1920x1080, framed", {0, 0, 1920, 1080}, openbox, {240, 90, 1440, 900}, true, {240, 99, 1440, 900}},
        {"1366x768, framed", {0, 0, 1366, 768}, openbox, {0, 23, 1440, 900}, false, {1, 23, 1364, 740}},
        {"1280x800, no frame", {0, 0, 1280, 800}, none, {-80, -50, 1440, 900}, false, {0, 0, 1280, 800}},
        {"1024x768 beside a panel at the top",
         {0, 32, 1024, 736},
         none,
         {0, 0, 1440, 900},
         false,
         {0, 32, 1024, 736}},
        {"wide and low: only the height shrinks",
         {0, 0, 2560, 800},
         openbox,
         {0, 0, 1440, 900},
         false,
         {560, 23, 1440, 772}},
        {"a second display to the right",
         {1920, 0, 1366, 768},
         none,
         {1920, 0, 1440, 900},
         false,
         {1920, 0, 1366, 768}},
        {"fits exactly, frame and all",
         {0, 0, 1442, 928},
         openbox,
         {1, 23, 1440, 900},
         true,
         {1, 23, 1440, 900}},
        {"one pixel over at the bottom",
         {0, 0, 1442, 928},
         openbox,
         {1, 24, 1440, 900},
         false,
         {1, 23, 1440, 900}},
        {"a frame wider than the screen",
         {0, 0, 20, 20},
         {30, 30, 30, 30},
         {0, 0, 1440, 900},
         false,
         {30, 30, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(Orvane::LiesInside(c.place, c.frame, c.usable), c.inside);
        const SDL_Rect fitted = Orvane::FittedPlace(ivec2(1440, 900), c.frame, c.usable);
        EXPECT_EQ(fitted.x, c.fitted.x);
        EXPECT_EQ(fitted.y, c.fitted.y);
        EXPECT_EQ(fitted.w, c.fitted.w);
        EXPECT_EQ(fitted.h, c.fitted.h);
        if (c.usable.w > 62)
        {
            EXPECT_TRUE(Orvane::LiesInside(fitted, c.frame, c.usable)) << "what is fitted fits";
        }
    }
}
} // namespace
