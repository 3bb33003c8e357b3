// The pause: a shade over the still match, and a panel with the controls and the two volume
// rows. The panel shares the HUD's 3 screen pixels per texel; the game draws the volume steps,
// the row marker and the muted badge onto it at the places laid out here (game/PausePanel.cpp
// keeps the same numbers).
#include <algorithm>
#include <string>

#include "Art.h"
#include "Font.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
constexpr int PanelW = 216, PanelH = 156;
constexpr int RowY[2] = {34, 48};
constexpr int StepX = 96, StepPitch = 10, StepW = 8, StepH = 9;

// A frame of the HUD's gold, bevelled: light on the upper-left edges, dark on the lower-right.
void GoldFrame(Image& img)
{
    const int w = img.Width(), h = img.Height();
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            const int d = std::min(std::min(i, w - 1 - i), std::min(j, h - 1 - j));
            if (d >= 4)
            {
                continue;
            }
            Rgba c = Pal::Amber;
            if (d == 0 || d == 3)
            {
                c = Pal::Ink;
            }
            else if (d == 1)
            {
                c = (i == d || j == d) ? Pal::Gold : Pal::Brown2;
            }
            img.Set(i, j, c);
        }
    }
}

Image Panel()
{
    Image img(PanelW, PanelH);
    for (int y = 4; y < PanelH - 4; ++y)
    {
        const float t = float(y - 4) / float(PanelH - 8);
        img.FillRect(4, y, PanelW - 8, 1, Mix(Pal::Navy0, Pal::Purple0, t));
    }
    GoldFrame(img);
    DrawTextCentred(img, PanelW / 2, 9, "PAUSED", Pal::Gold, Pal::Ink, 2);

    const char* rows[2] = {"MUSIC", "EFFECTS"};
    for (int r = 0; r < 2; ++r)
    {
        DrawText(img, 22, RowY[r] + 2, rows[r], Pal::Cream);
        // The well the ten steps sit in.
        img.FillRect(StepX - 2, RowY[r] - 1, 10 * StepPitch + 2, StepH + 4, Pal::Ink);
    }

    img.FillRect(10, 76, PanelW - 20, 1, Pal::Brown2);
    DrawText(img, 14, 81, "KEYS", Pal::Grey2);
    DrawText(img, 84, 81, "PAD", Pal::Grey2);
    struct Line
    {
        const char* keys;
        const char* pad;
        const char* action;
    };
    const Line lines[] = {
        {"SPACE", "START", "RESUME"},   {"P", "Y", "PLAY AGAIN"},          {"ESC", "BACK", "QUIT"},
        {"UP DOWN", "D-PAD", "CHOOSE"}, {"LEFT RIGHT", "D-PAD", "VOLUME"}, {"M", "", "MUTE ALL"},
    };
    int y = 92;
    for (const Line& line : lines)
    {
        DrawText(img, 14, y, line.keys, Pal::Gold);
        DrawText(img, 84, y, line.pad, Pal::Blue3);
        DrawText(img, 136, y, line.action, Pal::Cream);
        y += 10;
    }
    return img;
}

Image Step(bool on)
{
    Image img(StepW, StepH);
    if (!on)
    {
        img.FillRect(0, 0, StepW, StepH, Pal::InkSoft);
        img.FillRect(0, StepH - 1, StepW, 1, Pal::Grey0);
        return img;
    }
    img.FillRect(0, 0, StepW, StepH, Pal::Blue1);
    img.FillRect(0, 0, StepW, 3, Pal::Blue2);
    img.FillRect(0, 1, StepW, 1, Pal::Blue3);
    img.FillRect(0, StepH - 2, StepW, 2, Pal::Blue0);
    return img;
}

// A small arrowhead pointing right, at the picked row.
Image Marker()
{
    Image img(7, StepH);
    for (int x = 0; x < 5; ++x)
    {
        img.FillRect(x + 1, x, 1, StepH - 2 * x, Pal::Gold);
    }
    img.Outline(Pal::Ink);
    return img;
}

Image MutedBadge()
{
    const int w = 10 * StepPitch + 2, h = 11;
    Image img(w, h);
    img.FillRect(0, 0, w, h, Pal::Ink);
    img.FillRect(1, 1, w - 2, h - 2, Pal::Red1);
    img.FillRect(1, 1, w - 2, 1, Pal::Red2);
    DrawTextCentred(img, w / 2, 2, "MUTED", Pal::Cream, Pal::Red0);
    return img;
}
} // namespace

void MakeFont(Output& out)
{
    // Every printable ASCII character in its cell, 16 to a row from the space on; lower-case
    // letters as capitals. White letters in a dark rim with a drop shadow, so the game tints
    // the letters and the rim stays legible on any ground (game/PixelText.cpp keeps the same
    // layout).
    constexpr int cellW = 8, cellH = 10, perRow = 16, rows = 6;
    Image atlas(cellW * perRow, cellH * rows);
    for (int code = 32; code < 128; ++code)
    {
        const int cell = code - 32;
        DrawTextBold(atlas, (cell % perRow) * cellW + 1, (cell / perRow) * cellH + 1,
                     std::string(1, code == 127 ? ' ' : char(code)), Hex(0xffffff), Pal::Ink);
    }
    out.Picture("Assets/Image/Interface/Font.png", atlas, false);
}

void MakePausePanel(Output& out)
{
    // The shade darkens the still match behind the panel; the game stretches it over the
    // whole picture.
    Image shade(4, 4, WithAlpha(Pal::Ink, 150));
    out.Picture("Assets/Image/Interface/PauseShade.png", shade);
    out.Picture("Assets/Image/Interface/PausePanel.png", Panel());
    out.Picture("Assets/Image/Interface/VolumeStepOn.png", Step(true));
    out.Picture("Assets/Image/Interface/VolumeStepOff.png", Step(false));
    out.Picture("Assets/Image/Interface/RowMarker.png", Marker());
    out.Picture("Assets/Image/Interface/Muted.png", MutedBadge());
}

} // namespace AssetGen
