// docs/assets.png: every sprite sheet with its frames numbered and its animations spelled
// out, tinted the way the game tints it, over the game's ground; then the interface pieces
// and the end pictures. One look at it reviews the whole game.
#include <algorithm>
#include <sstream>

#include "Art.h"
#include "Font.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// Text, frames and pictures start at Margin, and rows break before they cross SheetWidth - Margin,
// which is column 1264.
constexpr int SheetWidth = 1280;
constexpr int Margin = 16;

// Shrinks by an integer factor, keeping every n-th pixel (enough for previews of pixel art).
Image Shrunk(const Image& src, int factor)
{
    // Integer division drops a leftover column or row, so x * factor stays inside the source: 769
    // pixels at factor 2 give 384.
    Image out(src.Width() / factor, src.Height() / factor);
    for (int y = 0; y < out.Height(); ++y)
    {
        for (int x = 0; x < out.Width(); ++x)
        {
            out.Set(x, y, src.Get(x * factor, y * factor));
        }
    }
    return out;
}

// A cursor that runs down a tall canvas: each item is drawn at y, which then moves to the next
// free row, so the order of calls is the order on the page. All content has to fit in 9000 rows,
// because Image drops pixels written below its edge.
class Layout
{
public:
    Layout() : canvas(SheetWidth, 9000, Pal::Ink) {}

    void Title(const std::string& text)
    {
        y += 6;
        canvas.FillRect(Margin, y + 20, SheetWidth - 2 * Margin, 1, Pal::Grey1);
        DrawText(canvas, Margin, y, text, Pal::Gold, 2);
        y += 26;
    }

    // Seven pixels of text and four of spacing make the step of 11. Long text is not wrapped here.
    void Line(const std::string& text, Rgba colour = Pal::Grey3)
    {
        DrawText(canvas, Margin, y, text, colour, 1);
        y += 11;
    }

    // A row of frames, each on its own patch of ground, numbered below.
    void Frames(const Image& sheet, int frameW, int frameH, int count, int scale, const PreviewTint* tint)
    {
        // Four pixels of ground show on each side of the scaled frame. A 32-pixel frame at scale 3
        // gives a cell of 104 and a step of 110, so a row holds 11 frames, or 10 after the 70
        // pixels kept for a tint label.
        const int cellW = frameW * scale + 8, cellH = frameH * scale + 8;
        int x = Margin;
        if (tint)
        {
            DrawText(canvas, x, y + cellH / 2 - 3, tint->label, Pal::Grey3, 1);
            x += 70;
        }
        const Image ground = GroundPatch(cellW, cellH, 5);
        for (int i = 0; i < count; ++i)
        {
            if (x + cellW > SheetWidth - Margin)
            {
                // A continued row keeps the label's indent. The 16 extra pixels hold the frame
                // number, which begins 3 below the cell and is 7 high.
                x = Margin + (tint ? 70 : 0);
                y += cellH + 16;
            }
            Image frame = sheet.Crop(i * frameW, 0, frameW, frameH);
            if (tint)
            {
                frame = frame.Tinted(tint->r, tint->g, tint->b);
            }
            // The ground is pasted and the frame blended over it, so the ground shows through the
            // frame's clear pixels.
            canvas.Paste(ground, x, y);
            canvas.Draw(frame.Scaled(scale), x + 4, y + 4);
            const std::string label = std::to_string(i);
            DrawText(canvas, x + cellW / 2 - TextWidth(label) / 2, y + cellH + 3, label, Pal::Cream, 1);
            x += cellW + 6;
        }
        y += cellH + 16;
    }

    // Places pictures left to right. The caller owns x and rowHeight and passes the same two to
    // each call; y moves only when a row breaks, so the caller must step past the last row itself.
    void Picture(const Image& image, const std::string& label, int& x, int& rowHeight)
    {
        if (x + image.Width() > SheetWidth - Margin)
        {
            x = Margin;
            y += rowHeight + 20;
            rowHeight = 0;
        }
        // A checkerboard shows what is transparent.
        for (int j = 0; j < image.Height(); ++j)
        {
            for (int i = 0; i < image.Width(); ++i)
            {
                canvas.Set(x + i, y + j, ((i / 8 + j / 8) % 2) ? Pal::Grey1 : Pal::Grey0);
            }
        }
        canvas.Draw(image, x, y);
        DrawText(canvas, x, y + image.Height() + 4, label, Pal::Grey3, 1);
        // A label wider than its picture pushes the next one further right, so the two don't
        // overlap.
        x += std::max(image.Width(), TextWidth(label)) + 20;
        rowHeight = std::max(rowHeight, image.Height());
    }

    void Space(int h) { y += h; }

    Image Result() const { return canvas.Crop(0, 0, SheetWidth, y + Margin); }

    int y = Margin;

private:
    Image canvas;
};

// Steps with frames 0, 1 and 2 in a looping animation read as the label, a colon, then "0 1 2
// (loops)".
std::string Describe(const AnimSpec& a)
{
    std::ostringstream s;
    s << a.label << ":";
    for (const AnimStep& step : a.steps)
    {
        s << ' ' << step.frame;
    }
    s << (a.loop ? "  (loops)" : "  (once)");
    return s.str();
}
} // namespace

// Shows what the output holds at the time of the call, so the sheets and pictures that should
// appear must be made before it.
void MakeContactSheet(Output& out)
{
    Layout l;
    l.Title("VELM TOVRIN - GAME ASSETS");
    l.Line("EVERY FILE HERE IS WRITTEN BY TOOLS/ASSETGEN. FRAMES ARE SHOWN OVER THE GAME'S GROUND, TINTED AS "
           "THE GAME TINTS THEM.");
    l.Space(6);
    for (const SheetRecord& r : out.Sheets())
    {
        const SpriteSpec& s = r.spec;
        l.Title(s.sptPath);
        std::ostringstream info;
        info << "SHEET " << s.imagePath << "   FRAME " << s.frameWidth << " x " << s.frameHeight
             << "   DRAWN " << s.drawWidth << " x " << s.drawHeight << "   FRAMES " << s.numFrames;
        if (s.collision.present)
        {
            info << "   COLLISION " << FormatNumber(s.collision.x1) << " " << FormatNumber(s.collision.y1)
                 << " " << FormatNumber(s.collision.x2) << " " << FormatNumber(s.collision.y2);
        }
        l.Line(info.str());
        if (!s.note.empty())
        {
            l.Line(s.note, Pal::Cream);
        }
        for (size_t i = 0; i < s.anims.size(); ++i)
        {
            l.Line("ANIM " + std::to_string(i) + " " + s.anims[i].path + "  " + Describe(s.anims[i]));
        }
        l.Space(4);
        const int biggest = std::max(s.frameWidth, s.frameHeight);
        // Whole factors keep pixels square: 24 gives 4, 32 gives 3, and 128 divides to 0 and is
        // raised to 1. The larger frame side must not be zero.
        const int scale = std::clamp(112 / biggest, 1, 4);
        if (s.tints.empty())
        {
            l.Frames(r.sheet, s.frameWidth, s.frameHeight, s.numFrames, scale, nullptr);
        }
        for (const PreviewTint& t : s.tints)
        {
            l.Frames(r.sheet, s.frameWidth, s.frameHeight, s.numFrames, scale, &t);
        }
    }

    l.Title("INTERFACE AND PICTURES");
    int x = Margin, rowHeight = 0;
    for (const PictureRecord& p : out.Pictures())
    {
        Image shown = p.image;
        // Tested by name ahead of the widths, since at 768 pixels the background would match none
        // of them and be shown at full size.
        if (p.path.find("Background.png") != std::string::npos)
        {
            shown = Shrunk(shown, 2);
        }
        else if (shown.Width() >= 1000)
        {
            shown = Shrunk(shown, 4);
        }
        else if (shown.Width() <= 16)
        {
            // This test has to come before the one for 160, which would also catch these tiny
            // pictures and enlarge them only three times.
            shown = shown.Scaled(8);
        }
        else if (shown.Width() <= 160)
        {
            shown = shown.Scaled(3);
        }
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the label.
        const size_t slash = p.path.find_last_of('/');
        l.Picture(shown, p.path.substr(slash + 1), x, rowHeight);
    }
    // Picture leaves its last row open; this steps past it and the labels below.
    l.Space(rowHeight + 30);
    out.Picture("docs/assets.png", l.Result(), false);
}

} // namespace AssetGen
