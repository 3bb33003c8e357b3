// What the HUD reads out besides its bars: the seconds left as digits on the timer, the
// element the Tovrin holds as an icon beside its health, a mark while the sound is muted;
// and a faded copy of every HUD piece, shown while the Tovrin walks under it.
#include <string>

#include "Art.h"
#include "Font.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// One digit in the font, with its rim and shadow: 7 x 10 texels.
Image Digit(int digit)
{
    Image img(7, 10);
    DrawTextBold(img, 1, 1, std::to_string(digit), Pal::Cream, Pal::Navy0);
    return img;
}

constexpr int IconSize = 13;

// The element icons: a round badge in the element's colour, with a shape of its own in it,
// so the four are told apart without their colours. Rows of 'X' (the shape) over '.'.
const char* const iconShapes[4][9] = {
    // Fire: a flame.
    {"....X....", "...XX....", "...XXX...", "..XXXX...", "..XXXXX..", ".XXX.XXX.", ".XX...XX.", ".XX...XX.",
     "..XXXXX.."},
    // Ice: a six-armed crystal.
    {"....X....", ".X..X..X.", "..X.X.X..", "...XXX...", "XXXXXXXXX", "...XXX...", "..X.X.X..", ".X..X..X.",
     "....X...."},
    // Lightning: a bolt.
    {".....XXX.", "....XXX..", "...XXX...", "..XXXXXX.", ".XXXXXX..", "....XX...", "...XX....", "..XX.....",
     ".X......."},
    // Air: three gusts.
    {".........", "XXXXXX...", "......X..", ".XXXXX...", ".........", "XXXXXXXX.", "........X", ".XXXXXXX.",
     "........."},
};
const Rgba iconColours[4][2] = {
    {Pal::Red1, Pal::Orange},  // fire: badge, its light edge
    {Pal::Blue0, Pal::Blue2},  // ice
    {Pal::Yellow1, Pal::Gold}, // lightning
    {Pal::Green2, Pal::Mint},  // air
};

Image ElementIcon(int element)
{
    Image img(IconSize, IconSize);
    const float c = IconSize / 2.0f;
    img.Disc(c, c, 6.0f, iconColours[element][1]);
    img.Disc(c, c + 0.5f, 5.3f, iconColours[element][0]);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (iconShapes[element][y][x] == 'X')
                img.Set(2 + x, 2 + y, Pal::Cream);
    img.Outline(Pal::Ink);
    return img;
}

// The empty slot beside the health: no element held.
Image EmptySlot()
{
    Image img(IconSize, IconSize);
    const float c = IconSize / 2.0f;
    img.Disc(c, c, 6.0f, Pal::Grey1);
    img.Disc(c, c, 4.8f, WithAlpha(Pal::Ink, 160));
    img.Outline(Pal::Ink);
    return img;
}

// A speaker with a cross beside it.
Image MuteMark()
{
    Image img(15, 11);
    img.FillRect(1, 3, 3, 5, Pal::Cream);
    for (int k = 0; k < 4; ++k)
        img.FillRect(4 + k, 3 - k, 1, 5 + 2 * k, Pal::Cream);
    for (int k = 0; k < 5; ++k)
    {
        img.Set(9 + k, 3 + k, Pal::Red2);
        img.Set(13 - k, 3 + k, Pal::Red2);
    }
    img.Outline(Pal::Ink);
    return img;
}

Image Faded(const Image& image)
{
    Image out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            const Rgba c = image.Get(x, y);
            out.Set(x, y, WithAlpha(c, c.a * 35 / 100));
        }
    return out;
}

const char* const elementNames[4] = {"Fire", "Ice", "Electric", "Air"};
} // namespace

void MakeReadout(Output& out)
{
    const std::string folder = "Assets/Image/Interface/";
    for (int d = 0; d < 10; ++d)
        out.Picture(folder + "Digit" + std::to_string(d) + ".png", Digit(d));
    for (int e = 0; e < 4; ++e)
        out.Picture(folder + "Element" + elementNames[e] + ".png", ElementIcon(e));
    out.Picture(folder + "ElementNone.png", EmptySlot());
    out.Picture(folder + "MuteMark.png", MuteMark());

    // Every piece the play state's HUD draws fades the same way.
    const std::string pieces[] = {
        "Frame",    "HPFrameBack", "HPBar",       "HPFrame",    "TimerFrameBack",  "TimerBar",  "TimerFrame",
        "MuteMark", "ElementNone", "ElementFire", "ElementIce", "ElementElectric", "ElementAir"};
    std::vector<std::string> faded;
    for (const std::string& piece : pieces)
        faded.push_back(folder + piece + ".png");
    for (int d = 0; d < 10; ++d)
        faded.push_back(folder + "Digit" + std::to_string(d) + ".png");
    for (const std::string& path : faded)
        for (const PictureRecord& record : out.Pictures())
            if (record.path == path)
            {
                out.Picture(folder + "Faded/" + path.substr(folder.size()), Faded(record.image));
                break;
            }
}

} // namespace AssetGen
