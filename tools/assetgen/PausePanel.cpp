// The pause: a shade over the still match, and a panel with the controls and the two volume
// rows. The panel shares the HUD's 3 screen pixels per texel; the game draws the volume steps,
// the row marker and the muted badge onto it at the places laid out here (game/PausePanel.cpp
// keeps the same numbers).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Art.h"
#include "Font.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
constexpr int PanelW = 216, PanelH = 196;
constexpr int CardW = 264, CardH = 182;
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

// The panels' ground: navy fading to purple inside the gold frame.
Image FramedGround(int w, int h)
{
    Image img(w, h);
    for (int y = 4; y < h - 4; ++y)
    {
        const float t = float(y - 4) / float(h - 8);
        img.FillRect(4, y, w - 8, 1, Mix(Pal::Navy0, Pal::Purple0, t));
    }
    GoldFrame(img);
    return img;
}

struct ControlLine
{
    const char* keys;
    const char* pad;
    const char* action;
};

// Every control of the game, as the card lists them; the pause panel lists the same and its
// own two.
std::vector<ControlLine> Controls()
{
    return {
        {"W A S D", "L STICK", "WALK"},  {"L SHIFT", "SHOULDER", "DASH"},
        {"ARROWS", "R STICK", "STRIKE"}, {"SPACE", "START", "PAUSE/GO ON"},
        {"P", "START, Y", "PLAY AGAIN"}, {"ESC", "BACK", "QUIT"},
        {"M", "", "MUTE ALL"},           {"F11", "", "FULLSCREEN"},
    };
}

// The headings at y, then a line for each control, keys, pad and action at the three x.
void DrawControls(Image& img, int y, const std::array<int, 3>& x, const std::vector<ControlLine>& lines)
{
    DrawText(img, x[0], y, "KEYS", Pal::Grey2);
    DrawText(img, x[1], y, "PAD", Pal::Grey2);
    y += 11;
    for (const ControlLine& line : lines)
    {
        DrawText(img, x[0], y, line.keys, Pal::Gold);
        DrawText(img, x[1], y, line.pad, Pal::Blue3);
        DrawText(img, x[2], y, line.action, Pal::Cream);
        y += 10;
    }
}

Image Panel()
{
    Image img = FramedGround(PanelW, PanelH);
    DrawTextCentred(img, PanelW / 2, 9, "PAUSED", Pal::Gold, Pal::Ink, 2);

    const char* rows[2] = {"MUSIC", "EFFECTS"};
    for (int r = 0; r < 2; ++r)
    {
        DrawText(img, 22, RowY[r] + 2, rows[r], Pal::Cream);
        // The well the ten steps sit in.
        img.FillRect(StepX - 2, RowY[r] - 1, 10 * StepPitch + 2, StepH + 4, Pal::Ink);
    }

    img.FillRect(10, 76, PanelW - 20, 1, Pal::Brown2);
    std::vector<ControlLine> lines = Controls();
    lines.push_back({"UP DOWN", "D-PAD", "CHOOSE"});
    lines.push_back({"LEFT RIGHT", "D-PAD", "VOLUME"});
    DrawControls(img, 81, {14, 80, 136}, lines);
    return img;
}

// The card the first match waits under: what the game is, every control, and how to begin.
Image Card()
{
    Image img = FramedGround(CardW, CardH);
    DrawTextCentred(img, CardW / 2, 9, "VELM TOVRIN", Pal::Gold, Pal::Ink, 2);
    DrawTextCentred(img, CardW / 2, 31, "LAST 60 SECONDS AGAINST THE SLIMES.", Pal::Cream, Pal::Ink);
    DrawTextCentred(img, CardW / 2, 41, "TOUCH A VELM: YOUR NEXT STRIKE", Pal::Cream, Pal::Ink);
    DrawTextCentred(img, CardW / 2, 51, "TAKES ITS ELEMENT.", Pal::Cream, Pal::Ink);
    img.FillRect(10, 63, CardW - 20, 1, Pal::Brown2);
    DrawControls(img, 68, {28, 100, 160}, Controls());
    img.FillRect(10, 159, CardW - 20, 1, Pal::Brown2);
    DrawTextCentred(img, CardW / 2, 165, "PRESS ANY KEY OR BUTTON TO START", Pal::Gold, Pal::Ink);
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
    out.Picture("Assets/Image/Interface/StartCard.png", Card());
    out.Picture("Assets/Image/Interface/VolumeStepOn.png", Step(true));
    out.Picture("Assets/Image/Interface/VolumeStepOff.png", Step(false));
    out.Picture("Assets/Image/Interface/RowMarker.png", Marker());
    out.Picture("Assets/Image/Interface/Muted.png", MutedBadge());
}

} // namespace AssetGen
