// The two end pictures: a sunrise victory and a night-time defeat, each with a headline
// and the keys that play again or quit. Drawn at 360 x 225 with the sprites' pixel size;
// the loss picture is shown at 1 unit per pixel and so is written four times as large.
#include <cmath>

#include "Art.h"
#include "Font.h"
#include "Palette.h"
#include "Random.h"

namespace AssetGen
{

namespace
{
constexpr int W = 360, H = 225;

// A vertical gradient through the given colours, banded with an ordered dither.
void Sky(Image& img, const std::vector<Rgba>& bands, int height)
{
    for (int y = 0; y < height; ++y)
    {
        const float t = float(y) / float(height) * float(bands.size() - 1);
        for (int x = 0; x < W; ++x)
        {
            int i = int(t);
            if (t - i > Dither(x, y))
            {
                ++i;
            }
            img.Set(x, y, bands[std::min<size_t>(size_t(i), bands.size() - 1)]);
        }
    }
}

void Hills(Image& img, int base, float amp, float freq, float phase, Rgba c)
{
    for (int x = 0; x < W; ++x)
    {
        const float h =
            amp * (0.6f * std::sin(x * freq + phase) + 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f));
        for (int y = int(base - h); y < H; ++y)
        {
            img.Set(x, y, c);
        }
    }
}

void KeyCap(Image& img, int x, int y, const std::string& key)
{
    const int w = TextWidth(key) + 6;
    img.FillRect(x, y, w, 11, Pal::Ink);
    img.FillRect(x + 1, y + 1, w - 2, 9, Pal::Grey4);
    img.FillRect(x + 1, y + 8, w - 2, 2, Pal::Grey2);
    DrawText(img, x + 3, y + 2, key, Pal::Ink);
}

// "[P] PLAY AGAIN   [ESC] QUIT" on a dark band along the bottom.
void Hint(Image& img, const std::string& again)
{
    img.BlendRect(0, H - 27, W, 27, WithAlpha(Pal::Ink, 200));
    img.FillRect(0, H - 27, W, 1, Pal::Gold);
    const std::string quit = "QUIT";
    const int total =
        (TextWidth("P") + 6) + 4 + TextWidth(again) + 24 + (TextWidth("ESC") + 6) + 4 + TextWidth(quit);
    int x = W / 2 - total / 2;
    const int y = H - 19;
    KeyCap(img, x, y - 2, "P");
    x += TextWidth("P") + 6 + 4;
    DrawText(img, x, y, again, Pal::Cream);
    x += TextWidth(again) + 24;
    KeyCap(img, x, y - 2, "ESC");
    x += TextWidth("ESC") + 6 + 4;
    DrawText(img, x, y, quit, Pal::Cream);
}

Image Victory()
{
    Image img(W, H);
    Sky(img, {Pal::Navy1, Pal::Navy2, Pal::Blue1, Pal::Blue2, Hex(0xf2b26b), Pal::Gold, Pal::Cream}, 150);
    // The rising sun and its rays.
    for (int k = 0; k < 12; ++k)
    {
        const float a = 3.14159265f * (1.0f + float(k) / 11.0f);
        for (int r = 30; r < 220; ++r)
        {
            const int x = int(W / 2 + std::cos(a) * r), y = int(140 + std::sin(a) * r * 0.8f);
            if ((r / 3) % 2 == 0)
            {
                img.Blend(x, y, WithAlpha(Pal::Cream, 60));
            }
        }
    }
    img.Disc(W / 2.0f, 140, 28, Pal::Gold);
    img.Disc(W / 2.0f, 140, 24, Pal::Cream);
    Hills(img, 150, 9, 0.025f, 1.0f, Pal::Green2);
    Hills(img, 165, 6, 0.04f, 2.5f, Pal::Green1);
    img.Paste(GroundPatch(W, H - 170, 77), 0, 170);

    // The Tovrin in the middle, sword held high, with the four kinds of Velm round it.
    const Image hero = TovrinSwing(0, 0).Scaled(3);
    img.Ellipse(W / 2.0f, 196, 30, 5, WithAlpha(Pal::Ink, 110));
    img.Draw(hero, W / 2 - 48, 104);
    const int vx[4] = {70, 110, 230, 270}, vy[4] = {112, 88, 88, 112};
    for (int k = 0; k < 4; ++k)
    {
        const Pal::ElementTint& tint = Pal::ElementTints[k];
        img.Draw(VelmFrame(k).Tinted(tint.r, tint.g, tint.b).Scaled(2), vx[k], vy[k]);
    }
    // Sparkles.
    Random rnd(9);
    for (int k = 0; k < 26; ++k)
    {
        const int x = rnd.Int(10, W - 10), y = rnd.Int(62, 140);
        img.Set(x, y, Pal::White);
        img.Blend(x - 1, y, WithAlpha(Pal::Cream, 150));
        img.Blend(x + 1, y, WithAlpha(Pal::Cream, 150));
        img.Blend(x, y - 1, WithAlpha(Pal::Cream, 150));
        img.Blend(x, y + 1, WithAlpha(Pal::Cream, 150));
    }

    DrawTextCentred(img, W / 2, 12, "VICTORY!", Pal::Gold, Pal::Ink, 5);
    DrawTextCentred(img, W / 2, 58, "YOU HELD OUT TILL THE LAST SECOND", Pal::Cream, Pal::Ink, 1);
    Hint(img, "PLAY AGAIN");
    return img;
}

Image Defeat()
{
    Image img(W, H);
    Sky(img, {Hex(0x0e0818), Pal::Purple0, Pal::Purple1, Hex(0x5a2a5e), Pal::Red0}, 150);
    Random rnd(13);
    for (int k = 0; k < 60; ++k)
    {
        const int x = rnd.Int(0, W - 1), y = rnd.Int(0, 110);
        img.Set(x, y, rnd.Chance(0.3) ? Pal::Cream : Pal::Grey2);
    }
    img.Disc(326, 84, 12, Pal::Cream);
    img.Disc(331, 80, 10, Pal::Purple0);
    Hills(img, 150, 10, 0.03f, 0.4f, Hex(0x1f2a2c));
    Hills(img, 166, 6, 0.05f, 3.0f, Hex(0x16201f));
    // The meadow, darkened by night.
    Image ground = GroundPatch(W, H - 170, 78);
    for (int y = 0; y < ground.Height(); ++y)
    {
        for (int x = 0; x < ground.Width(); ++x)
        {
            ground.Set(x, y, Mix(ground.Get(x, y), Pal::Purple0, 0.55f));
        }
    }
    img.Paste(ground, 0, 170);

    // The Tovrin, dazed, ringed by the slimes that won.
    const Image hero = TovrinStanding(0).Scaled(3);
    img.Ellipse(W / 2.0f, 200, 30, 5, WithAlpha(Pal::Ink, 140));
    img.Draw(hero, W / 2 - 48, 110);
    for (int k = 0; k < 5; ++k)
    {
        const float a = k * 1.2566f;
        const int x = int(W / 2 + std::cos(a) * 16), y = int(118 + std::sin(a) * 5);
        img.Set(x, y, Pal::Gold);
        img.Set(x + 1, y, Pal::Gold);
        img.Set(x, y - 1, Pal::Cream);
    }
    img.Draw(SlimeFrame(SlimeKind::Strong, 0).Scaled(3), 28, 122);
    img.Draw(SlimeFrame(SlimeKind::Normal, 1).Scaled(3), 226, 150);
    img.Draw(SlimeFrame(SlimeKind::Fast, 2).Scaled(3), 280, 112);
    img.Draw(SlimeFrame(SlimeKind::Normal, 0).Scaled(2), 110, 168);

    DrawTextCentred(img, W / 2, 12, "DEFEATED", Pal::Red2, Pal::Ink, 5);
    DrawTextCentred(img, W / 2, 58, "THE SLIMES OVERRAN YOU...", Pal::Lilac, Pal::Ink, 1);
    Hint(img, "TRY AGAIN");
    return img;
}
} // namespace

void MakeEndPictures(Output& out)
{
    out.Picture("Assets/Image/Background/gamewin.png", Victory());
    out.Picture("Assets/Image/Background/GameLose.png", Defeat().Scaled(4));
}

} // namespace AssetGen
