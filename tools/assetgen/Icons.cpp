// The application icons: the Tovrin's head and shoulders on a round dusk-sky badge with a
// golden rim, in the sizes the desktop's icon theme asks for. The sprite is scaled by whole
// factors only, so every size keeps the pixel art's hard edges.
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// The source square of the standing, front-facing frame: from the ear tips to the cloak.
constexpr int BustX = 4, BustY = 0, Bust = 24;

Image Icon(int size)
{
    Image img(size, size);
    const float centre = float(size) / 2.0f;
    const float outer = centre - std::max(1.0f, float(size) / 32.0f);
    const float rim = std::max(1.0f, float(size) / 24.0f);
    const float inner = outer - rim;
    // About four fifths of the badge, so the ear tips show above the face at most sizes.
    const int factor = std::max(1, int(float(size) * 0.8f / float(Bust) + 0.5f));
    const Image bust = TovrinStanding(0).Crop(BustX, BustY, Bust, Bust).Scaled(factor);
    const int left = (size - bust.Width()) / 2;
    const int top = size - bust.Height() - int(float(size) - outer - centre);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float d = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            if (d >= outer)
            {
                continue;
            }
            if (d >= inner)
            {
                img.Set(x, y, d >= outer - rim / 3.0f ? Pal::Amber : Pal::Gold);
                continue;
            }
            const float t = float(y) / float(size);
            img.Set(x, y, Mix(Pal::Navy1, Pal::Purple1, t));
            img.Blend(x, y, bust.Get(x - left, y - top));
        }
    }
    img.Outline(Pal::Ink);
    return img;
}
} // namespace

void MakeIcons(Output& out)
{
    for (int size : {32, 48, 64, 128, 256})
    {
        out.Picture("packaging/icons/" + std::to_string(size) + ".png", Icon(size), false);
    }
}

} // namespace AssetGen
