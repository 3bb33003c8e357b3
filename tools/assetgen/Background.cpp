// The ground: a meadow of soft, dithered grass tones with bare earth, tufts, flowers and
// stones scattered without a repeat, so that walking over it shows movement but no pattern
// pulls the eye. Drawn at 6 world units per pixel.
#include <cmath>

#include "Art.h"
#include "Grid.h"
#include "Palette.h"
#include "Random.h"

namespace AssetGen
{

namespace
{
const Rows tufts[3] = {
    {".l...l", "l.l.l.", ".dl.d.", "..dd.."},
    {"..l..", ".ll.l", "l.dl.", ".dd.."},
    {".l.l.", "d.l.l", ".dld.", ".dd.."},
};

void Stone(Image& img, int x, int y, int w, int h, Rgba ground)
{
    Image s(w + 2, h + 3);
    s.Ellipse((w + 2) / 2.0f, (h + 1) / 2.0f + 0.5f, w / 2.0f, h / 2.0f, Pal::Grey2);
    s.Ellipse((w + 2) / 2.0f - w * 0.12f, (h + 1) / 2.0f, w * 0.32f, h * 0.3f, Pal::Grey3);
    for (int i = 0; i < w + 2; ++i)
    {
        // Darken the lower half for volume.
        for (int j = (h + 1) / 2 + 1; j < h + 3; ++j)
        {
            if (s.Get(i, j).a && s.Get(i, j) == Pal::Grey2)
            {
                s.Set(i, j, Pal::Grey1);
            }
        }
    }
    s.Outline(Mix(ground, Pal::Ink, 0.55f));
    // A shadow on the ground to the lower right.
    img.Ellipse(x + (w + 2) / 2.0f + 1.0f, y + h + 0.5f, w / 2.0f + 1.0f, 1.5f, WithAlpha(Pal::Green0, 160));
    img.Draw(s, x, y);
}
} // namespace

Image GroundPatch(int width, int height, uint64_t seed)
{
    Image img(width, height);
    const ValueNoise broad(seed, 64), medium(seed + 1, 256), earth(seed + 2, 64), fine(seed + 3, 512);
    const Rgba grass[4] = {Pal::Green1, Pal::Green2, Pal::Green3, Pal::Green4};
    const Rgba dirt[3] = {Hex(0x4e4a2e), Pal::Brown1, Hex(0x6e4e36)};
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const float b = float(broad.At(x / 90.0, y / 90.0));
            const float m = float(medium.At(x / 22.0, y / 22.0));
            const float f = float(fine.At(x / 5.0, y / 5.0));
            // Grass tone from 0 to 3 with a dithered fraction.
            float tone = 0.4f + b * 1.9f + (m - 0.5f) * 0.9f + (f - 0.5f) * 0.35f;
            tone = std::min(2.999f, std::max(0.0f, tone));
            int t = int(tone);
            if (tone - t > Dither(x, y))
            {
                ++t;
            }
            Rgba c = grass[std::min(t, 3)];
            // Bare earth where the earth noise peaks.
            const float e = float(earth.At(x / 70.0, y / 70.0)) + (m - 0.5f) * 0.25f + (f - 0.5f) * 0.08f;
            if (e > 0.78f)
            {
                float d = (e - 0.78f) * 12.0f + (f - 0.5f) * 0.6f;
                d = std::min(2.999f, std::max(0.0f, d));
                int k = int(d);
                if (d - k > Dither(x + 1, y + 2))
                {
                    ++k;
                }
                c = dirt[std::min(k, 2)];
            }
            else if (e > 0.755f && Dither(x, y) < (e - 0.755f) / 0.025f)
            {
                c = Hex(0x4e4a2e);
            }
            img.Set(x, y, c);
        }
    }

    Random rnd(seed * 7 + 3);
    const int area = width * height;
    // Grass tufts, lighter blades over darker roots.
    for (int n = 0; n < area / 420; ++n)
    {
        const int x = rnd.Int(0, width - 7), y = rnd.Int(0, height - 5);
        const Rgba under = img.Get(x + 2, y + 2);
        if (under == Hex(0x4e4a2e) || under == Pal::Brown1 || under == Hex(0x6e4e36))
        {
            continue;
        }
        const bool bright = rnd.Chance(0.5);
        DrawGrid(img, x, y, tufts[rnd.Int(0, 2)],
                 {{'l', bright ? Pal::Green5 : Pal::Green4}, {'d', bright ? Pal::Green3 : Pal::Green2}});
    }
    // Pebbles on earth and grass alike.
    for (int n = 0; n < area / 1800; ++n)
    {
        const int x = rnd.Int(1, width - 3), y = rnd.Int(1, height - 3);
        img.Set(x, y, Pal::Grey2);
        img.Set(x + 1, y, Pal::Grey3);
        img.Set(x, y + 1, Pal::Grey1);
        img.Set(x + 1, y + 1, Mix(img.Get(x + 1, y + 2), Pal::Ink, 0.4f));
    }
    // Little flowers, in loose clusters.
    const Rgba petals[3] = {Pal::Cream, Pal::Gold, Pal::Lilac};
    for (int n = 0; n < area / 9000; ++n)
    {
        const int cx = rnd.Int(6, width - 7), cy = rnd.Int(6, height - 7);
        const Rgba petal = petals[rnd.Int(0, 2)];
        for (int k = rnd.Int(2, 5); k > 0; --k)
        {
            const int x = cx + rnd.Int(-6, 6), y = cy + rnd.Int(-5, 5);
            img.Set(x, y + 1, Pal::Green1);
            img.Set(x - 1, y, petal);
            img.Set(x + 1, y, petal);
            img.Set(x, y - 1, petal);
            img.Set(x, y, Pal::Amber);
        }
    }
    // A few stones.
    for (int n = 0; n < area / 14000; ++n)
    {
        const int w = rnd.Int(4, 9), h = std::max(3, w * 2 / 3 + rnd.Int(-1, 1));
        const int x = rnd.Int(2, width - w - 4), y = rnd.Int(2, height - h - 5);
        Stone(img, x, y, w, h, img.Get(x, y));
    }
    return img;
}

void MakeBackground(Output& out)
{
    // 768 x 720 pixels at 6 units each: 4608 x 4320 world units, more than the camera's
    // whole reach (its extent of +-1250 x +-1500 plus half the view, 1029 x 643).
    out.Picture("Assets/Image/Background/Background.png", GroundPatch(768, 720, 2024));
}

} // namespace AssetGen
