// The Tovrin: a small hooded wanderer in a red cloak with fox-eared hood and a short sword.
// Three sheets (idle, walk, attack) of 32 x 32 frames, each with the three facings.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Grid.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// The side of a square frame in pixels. The grids, leg offsets and sword points below are placed
// by hand for 32, so they do not follow a change here.
constexpr int Frame = 32;

// Maps the letters of the grids below to colours, built once on the first call. Some letters share
// a colour, such as 'V' and 'Y' or 'r' and 'o', so a part can be recoloured without touching the
// other. The '.' of the empty cells has no entry.
const GridPalette& TovrinPalette()
{
    static const GridPalette p = {
        {'Q', Pal::Orange},    {'R', Pal::Red2},   {'r', Pal::Red1},   {'d', Pal::Red0},  {'S', Pal::Skin},
        {'s', Pal::SkinShade}, {'p', Pal::Blush},  {'o', Pal::Red1},   {'E', Pal::Ink},   {'w', Pal::White},
        {'W', Pal::Cream},     {'V', Pal::Gold},   {'N', Pal::Navy2},  {'n', Pal::Navy1}, {'T', Pal::Brown1},
        {'Y', Pal::Gold},      {'B', Pal::Brown2}, {'b', Pal::Brown1}, {'M', Pal::Grey4}, {'m', Pal::Grey2},
    };
    return p;
}

// Facing the viewer (walking down the screen). Left halves, mirrored.
// Both eyes catch the light on the same side, so the mirrored right eye gets its shine moved.
Rows ShineLeft(Rows rows, int row)
{
    std::string& r = rows[size_t(row)];
    // Starting at the middle leaves the left eye alone. In the right half, row 10 reads "Ew" after
    // mirroring and becomes "wE", which puts the shine on the left of the pupil as in the other
    // eye.
    for (size_t i = r.size() / 2; i + 1 < r.size(); ++i)
    {
        if (r[i] == 'E' && r[i + 1] == 'w')
        {
            std::swap(r[i], r[i + 1]);
            break;
        }
    }
    return rows;
}

// Only the left half is spelled out. The 10 passed to ShineLeft is the row that holds the shine
// 'w', and FrontBlink covers rows 10 to 12, so moving the eyes up or down means changing that
// number, the blink rows and their offset in DrawFrame together.
const Rows& FrontBody()
{
    static const Rows rows = ShineLeft(MirrorHalf({
                                           "...Q.......", //  0 ear tips
                                           "...QQ......", //  1
                                           "...RQR.....", //  2
                                           "...RRRRRRRR", //  3 hood dome
                                           "..RRRQQRRRR", //  4
                                           "..RRQQRRRRR", //  5
                                           ".RRRRRRRRRR", //  6
                                           ".RRRRrrrrrr", //  7 rim over the face
                                           ".RRRrSSSSSS", //  8
                                           ".RRrSSSSSSS", //  9
                                           ".RRrSSwESSS", // 10 eyes
                                           ".RRrSSEESSS", // 11
                                           ".RrrSpEESSS", // 12 blush
                                           ".rrrrsSSSSo", // 13 chin and mouth
                                           "...rrWWWWWW", // 14 scarf
                                           "...RRWVWWWW", // 15
                                           "..RRRrNNNNN", // 16 cloak over the tunic
                                           "..RRRrNNNNN", // 17
                                           "..RRRrNnNNN", // 18
                                           "..RRRrTTTTY", // 19 belt and buckle
                                           "..SRRrNNNNN", // 20 hands out of the cloak
                                           "..sRRrnNNNN", // 21
                                           "..YYYYnnnnn", // 22 golden hem
                                       }),
                                       10);
    return rows;
}

// These rows replace whole rows of the face, so the hood, rim and blush letters have to match
// those of FrontBody, or they would jump during the blink.
const Rows& FrontBlink()
{
    // Closed eyes over the open ones (rows 10 to 12 of the front).
    static const Rows rows = MirrorHalf({
        ".RRrSSSSSSS",
        ".RRrSSssSSS",
        ".RrrSpEESSS",
    });
    return rows;
}

// Keeps the outline and the 23 rows of FrontBody, so both views share one position and one leg
// placement in DrawFrame. It has no eyes, hence no ShineLeft.
const Rows& BackBody()
{
    static const Rows rows = MirrorHalf({
        "...Q.......", //  0
        "...QQ......", //  1
        "...RQR.....", //  2
        "...RRRRRRRR", //  3
        "..RRRQQRRRR", //  4
        "..RRQQRRRRR", //  5
        ".RRRRRRRRRR", //  6
        ".RRRRRRRRRR", //  7
        ".RRRRRRRRRR", //  8
        ".RRRRRRRRRR", //  9
        ".rRRRRRRRRR", // 10
        ".rRRRRRRRRR", // 11
        ".rrRRRRRRRR", // 12
        ".rrrRRRRRRR", // 13
        "...rrrrrrrr", // 14 hood's lower edge
        "...rrRRRRRR", // 15 the hood's shadow on the cloak
        "..RRRRRRRRR", // 16 cloak
        "..RRRRRRRRR", // 17
        "..RRRRRRRRY", // 18 clasp
        "..RRRrRRRRR", // 19 folds
        "..SRRrRRrRR", // 20 hands
        "..sRRrRRrRR", // 21
        "..YYYYYYYYY", // 22 hem
    });
    return rows;
}

// Facing right, 18 wide.
const Rows& SideBody()
{
    // A profile has no matching halves, so each row is written out in full. The near hand is not
    // in the grid: DrawFrame adds it, or Sword does during an attack.
    static const Rows rows = {
        "......Q...........", //  0
        "......QQ..........", //  1
        "......RQR.........", //  2
        "......RRRRRRR.....", //  3
        ".....RRRQQRRRR....", //  4
        "....RRRQQRRRRRR...", //  5
        "...RRRRRRRRRRRRR..", //  6
        "...RRRRRRRRRrrrrr.", //  7
        "...RRRRRRRRrSSSSS.", //  8
        "...RRRRRRRrSSSSSS.", //  9
        "...RRRRRRRrSSSwES.", // 10
        "...rRRRRRRrSSSEES.", // 11
        "...rRRRRRRrSpSEESS", // 12
        "...rrRRRRrrrsSSSs.", // 13
        "..WWrrRRRrWWWWWW..", // 14 scarf, its tail flying back
        ".WVW.rRRRWWVWWWW..", // 15
        "....RRRRrNNNNNN...", // 16
        "...RRRRRrNNNNNN...", // 17
        "...RRRRRrNNNnNN...", // 18
        "...RRRRRrTTTTYT...", // 19
        "...RRRRRrNNNNNN...", // 20
        "...rRRRRrnNNNN....", // 21
        "....YYYYYnnnnn....", // 22
    };
    return rows;
}

// One grid serves both legs, which DrawFrame places in columns 11 to 14 and 17 to 20, evenly about
// the middle of the frame. Its five rows start at row 25 and end at row 29 when the leg is not
// lifted.
const Rows& FrontLeg()
{
    static const Rows rows = {
        "NNN.", "NNn.", "BBBB", "BBBB", "bbbb",
    };
    return rows;
}

// Wider than the front leg because the foot reaches out to the right, the way SideBody faces.
const Rows& SideLeg()
{
    static const Rows rows = {
        "NNN...", "NNn...", "BBBB..", "BBBBB.", "bbbbbb",
    };
    return rows;
}

// A short sword from the hand at (hx, hy) to the tip at (tx, ty), with a golden guard.
void Sword(Image& img, int hx, int hy, int tx, int ty)
{
    const float dx = float(tx - hx), dy = float(ty - hy);
    const float len = std::sqrt(dx * dx + dy * dy);
    // The unit direction from hand to tip; the two must be different points, as their distance is
    // the divisor.
    const float ux = dx / len, uy = dy / len;
    // Guard across the blade, two pixels beyond the hand.
    const int gx = hx + int(std::lround(ux * 2)), gy = hy + int(std::lround(uy * 2));
    // The direction turned by a quarter and doubled, which gives half of the guard. For a hand at
    // (21, 20) and a tip at (29, 20) the direction is (1, 0), the guard's centre (23, 20) and this
    // offset (0, 2), so the guard runs from (23, 18) to (23, 22).
    const int px = int(std::lround(-uy * 2)), py = int(std::lround(ux * 2));
    // Blade: a light edge beside a darker one.
    img.Line(gx, gy, tx, ty, Pal::Grey4);
    // Starts one pixel to the side of the light edge but ends at the same tip, so the blade
    // narrows to a point.
    img.Line(gx + (px != 0 ? (px > 0 ? 1 : -1) : 0), gy + (py != 0 ? (py > 0 ? 1 : -1) : 0), tx, ty,
             Pal::Grey2);
    img.Line(gx - px, gy - py, gx + px, gy + py, Pal::Gold);
    img.Set(hx - int(std::lround(ux)), hy - int(std::lround(uy)), Pal::Brown1);
    // The hand comes with the sword, so a pose that swings needs no other hand drawn for it.
    img.FillRect(hx, hy, 2, 2, Pal::Skin);
    img.Set(hx + 1, hy + 1, Pal::SkinShade);
}

// A pale arc behind a swing: the eye reads the motion from it.
void Smear(Image& img, float cx, float cy, float r, float a0, float a1)
{
    // Over the widest sweep used here, 2.5 radians, forty steps at the outer radius of 13.5 are
    // about 0.84 pixels apart, so the arc shows no gaps. A wider or larger arc would need more
    // steps.
    for (int k = 0; k <= 40; ++k)
    {
        const float a = a0 + (a1 - a0) * float(k) / 40.0f;
        // Five rings half a pixel apart; a radius of 13 covers 11.5 to 13.5.
        for (float rr = r - 1.5f; rr <= r + 0.5f; rr += 0.5f)
        {
            const int x = int(std::lround(cx + std::cos(a) * rr)),
                      y = int(std::lround(cy + std::sin(a) * rr));
            // Alpha climbs from 150 at a0 to 230 at a1, so a1 must be the end the blade has
            // reached. Neighbouring steps often round to the same pixel, which is then blended
            // more than once.
            img.Blend(x, y, WithAlpha(Pal::White, 150 + int(80 * float(k) / 40.0f)));
        }
    }
}

// The order down, right, up is repeated by the arrays in MakeTovrin, TovrinStanding and
// TovrinSwing. There is no left: the right view is mirrored for it.
enum class Facing
{
    Down,
    Right,
    Up
};

// What differs between two frames of the same facing; the defaults give the standing figure.
struct Pose
{
    int bob = 0;                  // body moved down by this many pixels
    // The side view uses these lifts too, with A as the near leg and B as the far one.
    int legA = 0, legB = 0;       // legs lifted by this many pixels (front/back views)
    // Negative values move a leg back; the front and back views ignore both.
    int strideA = 0, strideB = 0; // legs moved forward (side view)
    // Set this for Facing::Down only: the side view ignores it, but the back view would get the
    // closed eyes painted over the hood.
    bool blink = false;
    // Any value from 0 up also removes the resting hand of the side view, as Sword draws its own.
    int swing = -1; // attack frame 0..2, or -1
};

// Paints one frame from back to front: legs, body, closed eyes, then the smear and the sword, and
// last the shading and the outline over the joined figure. The body is drawn after the legs so
// that its hem covers their tops when it sinks by a pixel. Only the body, the hands and the sword
// follow the bob; the legs keep to the ground unless the pose lifts them.
Image DrawFrame(Facing facing, const Pose& pose)
{
    Image img(Frame, Frame);
    const GridPalette& pal = TovrinPalette();
    // Free rows above the ears at rest: the body fills rows 2 to 24 and the legs begin at top + 23
    // = 25.
    const int top = 2;
    if (facing == Facing::Right)
    {
        const int x = 7;
        // The far leg first, a shade darker.
        Image far(Frame, Frame);
        // Drawn on an image of its own so that the darkening below touches this leg and nothing
        // else.
        DrawGrid(far, x + 7 + pose.strideB, top + 23 - pose.legB, SideLeg(), pal);
        for (int j = 0; j < Frame; ++j)
        {
            for (int i = 0; i < Frame; ++i)
            {
                // Empty pixels are skipped, or mixing ink into them could make the background
                // visible.
                if (far.Get(i, j).a)
                {
                    far.Set(i, j, Mix(far.Get(i, j), Pal::Ink, 0.35f));
                }
            }
        }
        img.Draw(far, 0, 0);
        // One pixel ahead of the far leg even at rest, so that both can be seen.
        DrawGrid(img, x + 8 + pose.strideA, top + 23 - pose.legA, SideLeg(), pal);
        DrawGrid(img, x, top + pose.bob, SideBody(), pal);
        if (pose.swing < 0)
        {
            img.FillRect(x + 12, top + pose.bob + 19, 2, 2, Pal::Skin);
        }
    }
    else
    {
        const int x = 5;
        DrawGrid(img, x + 6, top + 23 - pose.legA, FrontLeg(), pal);
        DrawGrid(img, x + 12, top + 23 - pose.legB, FrontLeg(), pal, true);
        DrawGrid(img, x, top + pose.bob, facing == Facing::Down ? FrontBody() : BackBody(), pal);
        if (pose.blink)
        {
            // The 10 is the row of FrontBody where the eyes begin; adding the bob keeps the lids
            // on the face.
            DrawGrid(img, x, top + pose.bob + 10, FrontBlink(), pal);
        }
    }

    // Sword and smear heights are counted from here, so they move with the body; their x positions
    // are plain frame columns.
    const int b = pose.bob + top;
    switch (facing)
    {
    case Facing::Down:
        if (pose.swing == 0)
        {
            Sword(img, 5, b + 15, 1, b + 6);
        }
        else if (pose.swing == 1)
        {
            // Angles are in radians and y points down, so they grow clockwise on the screen: 3.4
            // is left and a little up, 1.3 is almost straight down, and the arc passes through the
            // lower left.
            Smear(img, 16, b + 14, 13, 3.4f, 1.3f);
            Sword(img, 14, b + 21, 9, b + 28);
        }
        else if (pose.swing == 2)
        {
            Sword(img, 23, b + 19, 29, b + 25);
        }
        break;
    case Facing::Right:
        if (pose.swing == 0)
        {
            Sword(img, 8, b + 12, 2, b + 3);
        }
        else if (pose.swing == 1)
        {
            // From straight above, through the right, to the lower right.
            Smear(img, 14, b + 15, 13, -1.6f, 0.9f);
            Sword(img, 21, b + 17, 29, b + 17);
        }
        else if (pose.swing == 2)
        {
            Sword(img, 20, b + 20, 27, b + 27);
        }
        break;
    case Facing::Up:
        if (pose.swing == 0)
        {
            Sword(img, 23, b + 18, 29, b + 25);
        }
        else if (pose.swing == 1)
        {
            // Falling angles run anticlockwise: from the right, over the head, to the left.
            Smear(img, 16, b + 14, 13, -0.3f, -2.8f);
            Sword(img, 22, b + 6, 16, b + 0);
        }
        else if (pose.swing == 2)
        {
            Sword(img, 7, b + 12, 2, b + 5);
        }
        break;
    }
    // Shading comes before the outline, so the ink line is not yet there when the rims are worked
    // out. The colours listed are those of the eyes, their shine and the blade.
    ShadeRims(img, 0, 0, Frame, Frame, {Pal::Ink, Pal::White, Pal::Grey4, Pal::Grey2});
    img.Outline(1, 1, Frame - 2, Frame - 2, Pal::Ink);
    return img;
}

// Fills in what the three sheets have in common. MakeTovrin passes 0 frames and sets the real
// count once the sheet's frames are drawn.
SpriteSpec TovrinSpec(const std::string& name, int frames)
{
    SpriteSpec s;
    s.sptPath = "Assets/Sprite/Player" + name + ".spt";
    s.imagePath = "Assets/Image/Player/Player" + name + ".png";
    s.frameWidth = s.frameHeight = Frame;
    s.drawWidth = s.drawHeight = Frame;
    s.numFrames = frames;
    return s;
}
} // namespace

// Builds each sheet the same way: the frames of all facings go into one list, each facing gets an
// animation that points into it, and the list is joined into a strip at the end. Animations are
// added in the order down, right, up, so their index equals that of the facing.
void MakeTovrin(Output& out)
{
    const Facing facings[3] = {Facing::Down, Facing::Right, Facing::Up};
    const char* names[3] = {"Down", "Right", "Up"};

    // Idle: breathing (the body sinks a pixel), with a blink where the face shows.
    {
        std::vector<Image> frames;
        SpriteSpec s = TovrinSpec("Idle", 0);
        for (int d = 0; d < 3; ++d)
        {
            // Steps hold frame numbers within the whole sheet, so each facing counts from here.
            // The blink gives down three frames, so the facings start at 0, 3 and 5.
            const int first = int(frames.size());
            Pose rest, breathe, blink;
            breathe.bob = 1;
            blink.blink = true;
            frames.push_back(DrawFrame(facings[d], rest));
            frames.push_back(DrawFrame(facings[d], breathe));
            AnimSpec a;
            a.path = std::string("assets/Animation/Player/Idle") + names[d] + ".anm";
            a.label = std::string("idle ") + names[d];
            a.steps = {{first, 0.5}, {first + 1, 0.5}, {first, 0.5}, {first + 1, 0.5}};
            if (facings[d] == Facing::Down)
            {
                frames.push_back(DrawFrame(facings[d], blink));
                // The extra steps make the blink rare: the loop for down lasts 3.22 seconds with
                // 0.12 of them blinking, while the other two last 2 seconds.
                a.steps.push_back({first, 0.4});
                a.steps.push_back({first + 2, 0.12});
                a.steps.push_back({first, 0.2});
                a.steps.push_back({first + 1, 0.5});
            }
            s.anims.push_back(a);
        }
        // Seven frames: three for down and two each for right and up.
        s.numFrames = int(frames.size());
        // Object space of the unit quad: the hooded head and body, from the boots to the brow.
        s.collision = {true, -0.25f, -0.44f, 0.25f, 0.3f};
        s.note = "Tovrin idle: anim 0 down, 1 right (mirrored for left), 2 up. Drawn 160 x 160.";
        out.Sprite(s, Strip(frames));
    }

    // Walk: contact, passing, contact, passing.
    {
        std::vector<Image> frames;
        SpriteSpec s = TovrinSpec("Walk", 0);
        for (int d = 0; d < 3; ++d)
        {
            const int first = int(frames.size());
            Pose p[4];
            if (facings[d] == Facing::Right)
            {
                // The legs are furthest apart in frames 0 and 2 with their roles swapped; in
                // between, the body rises a pixel while one leg is lifted past the other.
                p[0].strideA = 3;
                p[0].strideB = -3;
                p[1].bob = -1;
                p[1].legB = 2;
                p[2].strideA = -3;
                p[2].strideB = 3;
                p[3].bob = -1;
                p[3].legA = 2;
            }
            else
            {
                // Seen from the front or back a stride has no width, so the step is shown by
                // lifting one leg and then the other.
                p[0].legA = 0;
                p[0].legB = 2;
                p[1].bob = -1;
                p[2].legA = 2;
                p[2].legB = 0;
                p[3].bob = -1;
            }
            for (const Pose& pose : p)
            {
                frames.push_back(DrawFrame(facings[d], pose));
            }
            AnimSpec a;
            a.path = std::string("assets/Animation/Player/Walk") + names[d] + ".anm";
            a.label = std::string("walk ") + names[d];
            // Four equal steps make a loop of 0.48 seconds.
            a.steps = {{first, 0.12}, {first + 1, 0.12}, {first + 2, 0.12}, {first + 3, 0.12}};
            s.anims.push_back(a);
        }
        s.numFrames = int(frames.size());
        s.note = "Tovrin walk: four steps per facing.";
        out.Sprite(s, Strip(frames));
    }

    // Attack: wind-up, strike, follow-through; the last frame holds.
    {
        std::vector<Image> frames;
        SpriteSpec s = TovrinSpec("Attack", 0);
        for (int d = 0; d < 3; ++d)
        {
            const int first = int(frames.size());
            for (int k = 0; k < 3; ++k)
            {
                Pose pose;
                pose.swing = k;
                // The body sinks a pixel on the strike, and the sword and smear sink with it.
                pose.bob = k == 1 ? 1 : 0;
                frames.push_back(DrawFrame(facings[d], pose));
            }
            AnimSpec a;
            a.path = std::string("assets/Animation/Player/Attack") + names[d] + ".anm";
            a.label = std::string("attack ") + names[d];
            // The strike comes after 0.05 seconds and the whole swing takes 0.35; changing these
            // times shifts when the blow is seen.
            a.steps = {{first, 0.05}, {first + 1, 0.1}, {first + 2, 0.2}};
            a.loop = false;
            s.anims.push_back(a);
        }
        s.numFrames = int(frames.size());
        s.note = "Tovrin attack swing, played once when an attack is released.";
        out.Sprite(s, Strip(frames));
    }
}

} // namespace AssetGen

namespace AssetGen
{

// Draws a single resting frame without building a sheet. The facing is an index, 0 down, 1 right,
// 2 up, and is not checked, so it must lie in that range.
Image TovrinStanding(int facing)
{
    const Facing f[3] = {Facing::Down, Facing::Right, Facing::Up};
    return DrawFrame(f[facing], Pose{});
}

// Takes the same facing index as TovrinStanding and a frame from 0 to 2. The bob stays 0 here,
// while the attack sheet lowers frame 1 by a pixel.
Image TovrinSwing(int facing, int frame)
{
    const Facing f[3] = {Facing::Down, Facing::Right, Facing::Up};
    Pose pose;
    pose.swing = frame;
    return DrawFrame(f[facing], pose);
}

} // namespace AssetGen
