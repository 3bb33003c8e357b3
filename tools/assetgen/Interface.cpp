// The HUD: the portrait frame, the health bar, the timer bar and the slimes' small bars.
// Interface pictures use 3 screen pixels per texel (the frame is shown 207 x 219, the bars
// 415 x 61), so they share the chunky look of the world.
#include <cmath>

#include "Art.h"
#include "Font.h"
#include "Grid.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
constexpr int BarW = 138, BarH = 20;

// A bevelled metal band: light on the upper-left edges, dark on the lower-right.
void Band(Image& img, int x, int y, int w, int h, int thickness, Rgba dark, Rgba mid, Rgba light)
{
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            const int dl = i - x, dr = x + w - 1 - i, dt = j - y, db = y + h - 1 - j;
            const int d = std::min(std::min(dl, dr), std::min(dt, db));
            if (d >= thickness)
            {
                continue;
            }
            Rgba c = mid;
            if (d == 0)
            {
                c = Pal::Ink;
            }
            else if (d == thickness - 1)
            {
                c = Pal::Ink;
            }
            else if (dt == d || dl == d)
            {
                c = d == 1 ? light : mid;
            }
            else
            {
                c = d == 1 ? dark : mid;
            }
            img.Set(i, j, c);
        }
    }
}

// The bar's back: a dark well with a shadow under its top edge.
Image BarBack()
{
    Image img(BarW, BarH);
    img.FillRect(2, 2, BarW - 4, BarH - 4, Pal::InkSoft);
    img.FillRect(2, 2, BarW - 4, 2, Pal::Ink);
    return img;
}

// The fill, stretched by the game to the health or the time left: only horizontal bands.
Image BarFill(Rgba dark, Rgba mid, Rgba light, Rgba shine)
{
    Image img(BarW, BarH);
    for (int y = 0; y < BarH; ++y)
    {
        Rgba c = mid;
        if (y <= 5)
        {
            c = light;
        }
        if (y == 5)
        {
            c = shine;
        }
        if (y >= 13)
        {
            c = dark;
        }
        img.FillRect(0, y, BarW, 1, c);
    }
    return img;
}

void Heart(Image& img, int x, int y)
{
    static const Rows heart = {
        ".RR.RR.", "RWRRRRR", "RRRRRRR", "RRRRRRr", ".RRRRr.", "..RRr..", "...r...",
    };
    DrawGrid(img, x, y, heart, {{'R', Pal::Red2}, {'r', Pal::Red1}, {'W', Pal::Cream}});
}

void Clock(Image& img, int cx, int cy)
{
    img.Disc(cx + 0.5f, cy + 0.5f, 5.0f, Pal::Cream);
    img.Set(cx, cy - 4, Pal::Ink);
    img.Set(cx + 4, cy, Pal::Ink);
    img.Set(cx, cy + 4, Pal::Ink);
    img.Set(cx - 4, cy, Pal::Ink);
    img.Line(cx, cy, cx, cy - 3, Pal::Ink);
    img.Line(cx, cy, cx + 2, cy, Pal::Red1);
    // The winder on top.
    img.FillRect(cx - 1, cy - 7, 3, 1, Pal::Grey3);
}

// The frame over the bar: a band round the edge, clear inside, a badge on the left end.
Image BarFrame(bool timer)
{
    Image img(BarW, BarH);
    const Rgba dark = timer ? Pal::Grey1 : Pal::Brown2;
    const Rgba mid = timer ? Pal::Grey3 : Pal::Amber;
    const Rgba light = timer ? Pal::Grey4 : Pal::Gold;
    Band(img, 8, 0, BarW - 8, BarH, 4, dark, mid, light);
    // Notches every tenth of the inside, so a glance can count what is left.
    for (int k = 1; k < 10; ++k)
    {
        const int x = 10 + (BarW - 12) * k / 10;
        img.Set(x, 4, Pal::Ink);
        img.Set(x, BarH - 5, Pal::Ink);
    }
    // The badge: a round plate with the icon.
    Image badge(BarH + 2, BarH);
    badge.Disc(BarH / 2.0f + 1, BarH / 2.0f, BarH / 2.0f - 0.5f, dark);
    badge.Disc(BarH / 2.0f + 0.5f, BarH / 2.0f - 0.5f, BarH / 2.0f - 2.0f, mid);
    badge.Disc(BarH / 2.0f + 1, BarH / 2.0f, BarH / 2.0f - 3.5f, Pal::Navy0);
    img.Draw(badge, 0, 0);
    img.Outline(0, 0, BarH + 2, BarH, Pal::Ink);
    if (timer)
    {
        Clock(img, BarH / 2, BarH / 2);
    }
    else
    {
        Heart(img, BarH / 2 - 3, BarH / 2 - 3);
    }
    return img;
}

// The portrait in the top-left corner: the Tovrin's face in a golden frame, its name below.
Image PortraitFrame()
{
    const int W = 69, H = 73;
    Image img(W, H);
    // The window: a dusk sky behind the portrait.
    for (int y = 4; y < H - 4; ++y)
    {
        const float t = float(y - 4) / float(H - 8);
        img.FillRect(4, y, W - 8, 1, Mix(Pal::Navy1, Pal::Purple1, t));
    }
    for (int k = 0; k < 12; ++k)
    {
        img.Set(8 + (k * 37) % (W - 16), 7 + (k * 23) % 30, Mix(Pal::Navy2, Pal::White, 0.5f));
    }
    // The Tovrin's head and shoulders at twice the sprite's size.
    const Image tovrin = TovrinStanding(0).Scaled(2);
    img.Draw(tovrin.Crop(4, 0, 56, 52), 6, 8);
    // The name plate across the bottom.
    img.FillRect(4, H - 17, W - 8, 13, Pal::Ink);
    img.FillRect(5, H - 16, W - 10, 11, Pal::Red1);
    img.FillRect(5, H - 16, W - 10, 1, Pal::Red2);
    DrawText(img, W / 2 - TextWidth("TOVRIN") / 2, H - 14, "TOVRIN", Pal::Cream);
    Band(img, 0, 0, W, H, 5, Pal::Brown2, Pal::Amber, Pal::Gold);
    // Corner studs.
    for (int cx : {2, W - 3})
    {
        for (int cy : {2, H - 3})
        {
            img.Set(cx, cy, Pal::Cream);
        }
    }
    return img;
}
} // namespace

void MakeInterface(Output& out)
{
    out.Picture("Assets/Image/Interface/Frame.png", PortraitFrame());
    out.Picture("Assets/Image/Interface/HPFrameBack.png", BarBack());
    out.Picture("Assets/Image/Interface/HPBar.png",
                BarFill(Pal::Red1, Pal::Red2, Hex(0xf0605a), Hex(0xff9a90)));
    out.Picture("Assets/Image/Interface/HPFrame.png", BarFrame(false));
    out.Picture("Assets/Image/Interface/TimerFrameBack.png", BarBack());
    out.Picture("Assets/Image/Interface/TimerBar.png",
                BarFill(Pal::Blue0, Pal::Blue1, Pal::Blue2, Pal::Blue3));
    out.Picture("Assets/Image/Interface/TimerFrame.png", BarFrame(true));

    // The slimes' bars: stretched to any width, so horizontal bands only.
    Image back(4, 4), fill(4, 4);
    back.FillRect(0, 0, 4, 4, Pal::Ink);
    back.FillRect(0, 1, 4, 2, Pal::InkSoft);
    fill.FillRect(0, 0, 4, 4, Pal::Red1);
    fill.FillRect(0, 0, 4, 2, Pal::Orange);
    fill.FillRect(0, 0, 4, 1, Pal::Ink);
    fill.FillRect(0, 3, 4, 1, Pal::Ink);
    out.Picture("Assets/Image/maxHP.png", back);
    out.Picture("Assets/Image/HP.png", fill);
}

} // namespace AssetGen
