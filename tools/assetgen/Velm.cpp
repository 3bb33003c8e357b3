// The Velm, a small floating spirit drawn in white and pale greys so that the game's tint
// (its element's colour) colours it, and the aura, a soft oval glow under the Tovrin.
#include <cmath>
#include <string>

#include "Art.h"
#include "Grid.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// Paints the Velm from a text grid and the aura from a distance formula, then hands the sheets to
// the Output along with their sprite and animation data. A Velm frame is built in layers: wings,
// body grid and ink outline go on one image, which is laid over a halo, and the emblem variant
// stamps its mark on the finished frame. The same bob offset moves all these layers together.
// Frame numbers index the small tables unchecked, so they must stay within 0 to 3.
constexpr int VelmSize = 20;

const GridPalette& VelmPalette()
{
    // Built on the first call and kept, so the returned reference stays valid and later frames
    // reuse it.
    static const GridPalette p = {
        {'W', Pal::White}, {'G', Pal::Grey3},   {'g', Pal::Grey2}, {'E', Pal::Ink},
        {'e', Pal::White}, {'m', Pal::InkSoft}, {'P', Pal::Grey4},
    };
    return p;
}

// Half the spirit, ten characters to a row, so that mirroring gives the full VelmSize of 20. The
// numbered rows are offsets from a frame's `top`: the wings hang at row 10 and the emblem starts
// at row 11, so a row added or removed above those means changing both offsets.
const Rows& VelmBody()
{
    static const Rows rows = MirrorHalf({
        ".........W", //  0 flame tuft
        "........WW", //  1
        "........WP", //  2
        "......WWWW", //  3
        ".....WWWWW", //  4
        "....WWWWWW", //  5
        "....WWWWWW", //  6
        "...WWEEWWW", //  7 eyes
        "...WWEeWWW", //  8
        "...WWEEWWW", //  9
        "...GWWWWWm", // 10 mouth
        "...GPWWWWW", // 11
        "....GWWWWW", // 12
        "....GGWWWW", // 13
        "......GWWW", // 14 tail
        ".......GWW", // 15
        "........GW", // 16
        ".........G", // 17
    });
    return rows;
}

// Little fins at the sides, three beats of a flap.
void Wings(Image& img, int top, int beat)
{
    const int lift[4] = {-2, 0, 2, 0};
    for (int side = 0; side < 2; ++side)
    {
        const int dir = side == 0 ? -1 : 1;
        const int bx = side == 0 ? 3 : VelmSize - 4;
        const int by = top + 10;
        for (int k = 0; k < 4; ++k)
        {
            const int x = bx + dir * k;
            // Integer division bends the fin in whole texels and truncates towards zero. A lift of
            // 2 raises k = 0 to 3 by 0, 0, 1 and 2 texels; a lift of -2 lowers them by the same
            // amounts. The root therefore stays put on every beat.
            const int y = by - (lift[beat] * k) / 3;
            img.Set(x, y, k == 3 ? Pal::Grey3 : Pal::Grey4);
            if (k < 3)
            {
                img.Set(x, y + 1, Pal::Grey3);
            }
        }
    }
}
} // namespace

namespace
{
// Each element's emblem, worn on the belly: a flame, a crystal, a bolt, gusts. 5 x 5 texels.
const char* const emblems[4][5] = {
    {"..X..", ".XX..", ".XXX.", "XXXXX", ".XXX."},
    {"X.X.X", ".XXX.", "XXXXX", ".XXX.", "X.X.X"},
    {"...XX", "..XX.", ".XXXX", "..XX.", ".XX.."},
    {"XXXX.", "....X", ".XXX.", ".....", "XXX.."},
};
} // namespace

Image VelmFrame(int frame, int emblem)
{
    Image img = VelmFrame(frame);
    const int bob[4] = {0, 1, 2, 1};
    // The bob must match the plain frame's table, or the emblem would slide over the belly. In
    // frame 2 this gives 1 + 2 + 11 = 14, so the emblem covers rows 14 to 18.
    const int top = 1 + bob[frame] + 11;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (emblems[emblem][y][x] == 'X')
                img.Set(8 + x, top + y, Pal::Grey0);
    return img;
}

Image VelmFrame(int frame)
{
    const int bob[4] = {0, 1, 2, 1};
    const int top = 1 + bob[frame];
    Image body(VelmSize, VelmSize);
    // Wings first, so that the body covers their roots; the outline comes last and takes in both.
    Wings(body, top, frame);
    DrawGrid(body, 0, top, VelmBody(), VelmPalette());
    body.Outline(1, 0, VelmSize - 2, VelmSize, Pal::Ink);

    // A faint halo behind, which the tint turns into the element's glow.
    Image img(VelmSize, VelmSize);
    // The halo has an image of its own because the outline must follow the spirit alone. Its
    // centre is tied to `top`, so it bobs along.
    img.Ellipse(VelmSize / 2.0f, top + 9.0f, 9.0f, 9.5f, WithAlpha(Pal::White, 40));
    img.Ellipse(VelmSize / 2.0f, top + 9.0f, 7.5f, 8.0f, WithAlpha(Pal::White, 50));
    img.Draw(body, 0, 0);
    for (int j = 0; j < VelmSize; ++j)
    {
        // Runs after all the drawing, so the outermost columns end up blank even where the halo
        // reached them.
        img.Set(0, j, Rgba{});
        img.Set(VelmSize - 1, j, Rgba{});
    }
    return img;
}

void MakeVelmAndAura(Output& out)
{
    {
        const Image sheet = Strip({VelmFrame(0), VelmFrame(1), VelmFrame(2), VelmFrame(3)});
        SpriteSpec s;
        s.sptPath = "Assets/Sprite/VelmIdle.spt";
        s.imagePath = "Assets/Image/Velm/VelmIdle.png";
        s.frameWidth = s.frameHeight = VelmSize;
        s.drawWidth = s.drawHeight = 120;
        s.numFrames = 4;
        AnimSpec a;
        a.path = "assets/Animation/Velm/VelmIdle.anm";
        a.label = "float";
        a.steps = {{0, 0.14}, {1, 0.14}, {2, 0.14}, {3, 0.14}};
        s.anims.push_back(a);
        s.collision = {true, -0.3f, -0.35f, 0.3f, 0.35f};
        s.tints = {Preview("fire", Pal::FireTint), Preview("ice", Pal::IceTint),
                   Preview("electric", Pal::ElectricTint), Preview("air", Pal::AirTint)};
        s.note = "Velm: drawn 96 x 96 (0.8 x 120), tinted by its element.";
        out.Sprite(s, sheet);
        // The same sheet with each element's emblem, which the game draws instead.
        const char* const names[4] = {"Fire", "Ice", "Electric", "Air"};
        // `e` picks both the file name and the emblem, so `names` and `emblems` must keep the same
        // order. Frame size and order match the plain sheet, so the same animation steps fit.
        for (int e = 0; e < 4; ++e)
            out.Picture(std::string("Assets/Image/Velm/VelmIdle") + names[e] + ".png",
                        Strip({VelmFrame(0, e), VelmFrame(1, e), VelmFrame(2, e), VelmFrame(3, e)}));
    }
    {
        // Square texels on screen: 0.8 x 208 over 32 texels and 0.3 x 200 over 12.
        const int W = 32, H = 12;
        Image sheet(W * 3, H);
        const float pulse[3] = {1.0f, 0.92f, 0.85f};
        for (int f = 0; f < 3; ++f)
        {
            for (int y = 0; y < H; ++y)
            {
                for (int x = 0; x < W; ++x)
                {
                    // Half a texel is added to measure from texel centres, which keeps the oval
                    // symmetric. Dividing by the pulse shrinks it: the horizontal radius is 15
                    // texels at 1.0 and 12.75 at 0.85.
                    const float u = (x + 0.5f - W / 2.0f) / (W / 2.0f - 1.0f) / pulse[f];
                    const float v = (y + 0.5f - H / 2.0f) / (H / 2.0f - 0.5f) / pulse[f];
                    const float d = std::sqrt(u * u + v * v);
                    if (d >= 1.0f)
                    {
                        continue;
                    }
                    // Quantised rings with a dithered step between them.
                    const float glow = 1.0f - d;
                    // Odd texels of the checkerboard reach the next ring a little earlier. A glow
                    // of 0.45 gives 1.8, level 1, on an even texel and 2.05, level 2, on an odd
                    // one.
                    int level = int(glow * 4.0f + ((x + y) % 2 ? 0.25f : 0.0f));
                    const int alpha[5] = {90, 140, 190, 225, 245};
                    sheet.Set(f * W + x, y,
                              WithAlpha(level >= 3 ? Pal::White : Pal::Grey4, alpha[std::min(level, 4)]));
                }
            }
        }
        SpriteSpec s;
        s.sptPath = "Assets/Sprite/Aura.spt";
        s.imagePath = "Assets/Image/Velm/Aura.png";
        s.frameWidth = W;
        s.frameHeight = H;
        s.drawWidth = 208;
        s.drawHeight = 200;
        s.numFrames = 3;
        AnimSpec a;
        a.path = "assets/Animation/Velm/Aura.anm";
        a.label = "pulse";
        // Frame 1 is shown again on the way back, so the oval swells as gradually as it shrinks.
        a.steps = {{0, 0.2}, {1, 0.2}, {2, 0.2}, {1, 0.2}};
        s.anims.push_back(a);
        s.tints = {Preview("fire", Pal::FireTint), Preview("ice", Pal::IceTint)};
        s.note = "Aura: drawn 166 x 60 (0.8w x 0.3h of 208 x 200) under the Tovrin, tinted.";
        out.Sprite(s, sheet);
    }
}

} // namespace AssetGen
