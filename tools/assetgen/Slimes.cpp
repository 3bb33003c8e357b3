// The slimes, one row of `looks` each: drawn from a shaded body shape, a face and a ground
// shadow, animated by squash and stretch. Told apart by colour, size and outline.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Art.h"
#include "Grid.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
using Kind = SlimeKind;

struct SlimeLook
{
    Kind kind;
    int frameW, frameH;
    float rx, ry; // body half-size in texels at rest
    Rgba dark, mid, light, shine;
    const char* name;
    double frameSeconds;
};

// Inside test of the body in its own units: u across, v down, both -1..1 over the body's
// ellipse; the bottom is cut flat where the slime sits on the ground.
bool InsideBody(Kind kind, float u, float v)
{
    if (v > 0.62f)
    {
        return false;
    }
    switch (kind)
    {
    case Kind::Normal:
        return u * u + v * v <= 1.0f;
    case Kind::Fast:
    {
        // A drop whose tip sweeps backwards (to the left): it looks in a hurry.
        if (v >= -0.2f)
        {
            return u * u + v * v <= 1.0f;
        }
        const float t = (-0.2f - v) / 1.15f; // 0 at the shoulder, 1 at the tip
        if (t > 1.0f)
        {
            return false;
        }
        const float centre = -0.35f * t * t;
        const float half = 0.98f * (1.0f - t) * (1.0f - 0.2f * t);
        return std::fabs(u - centre) <= half;
    }
    case Kind::Strong:
    {
        // Broad and heavy: a squarer dome.
        const float au = std::fabs(u), av = std::fabs(v);
        return std::pow(au, 3.0f) + std::pow(av, 2.4f) <= 1.0f;
    }
    }
    return false;
}

Image DrawSlime(const SlimeLook& look, float squashX, float squashY, int lift, int frameIndex)
{
    Image img(look.frameW, look.frameH);
    const float rx = look.rx * squashX, ry = look.ry * squashY;
    // The slime sits at 68 % of the frame's height: the game draws its health bar from 70 %
    // to 80 % (0.25 of the drawn height below the centre), just under the body.
    const float ground = 0.68f * float(look.frameH);
    const float cx = float(look.frameW) / 2.0f;
    const float cy = ground - 0.62f * ry - float(lift);

    // Shadow on the ground, smaller while the slime is in the air.
    const float shadowW = look.rx * (1.0f - 0.08f * float(lift));
    img.Ellipse(cx, ground - 0.2f, shadowW, 1.6f, WithAlpha(Pal::Ink, 110));

    Image body(look.frameW, look.frameH);
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f; // light from the upper left, towards the viewer
    for (int y = 0; y < look.frameH; ++y)
    {
        for (int x = 0; x < look.frameW; ++x)
        {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (!InsideBody(look.kind, u, v))
            {
                continue;
            }
            const float nz2 = std::max(0.0f, 1.0f - u * u - v * v);
            const float nz = std::sqrt(nz2);
            const float l = u * lx + v * ly + nz * lz;
            Rgba c = look.mid;
            if (l > 0.62f)
            {
                c = look.light;
            }
            else if (l < 0.05f)
            {
                c = look.dark;
            }
            else if (l < 0.2f && ((x + y) % 2 == 0))
            {
                c = look.dark; // a dithered step between the two darker tones
            }
            // The lower rim catches light bounced off the ground.
            if (v > 0.45f && std::fabs(u) < 0.6f)
            {
                c = look.dark;
            }
            body.Set(x, y, c);
        }
    }
    // Specular glints, upper left.
    const int gx = int(cx - rx * 0.5f), gy = int(cy - ry * 0.55f);
    body.FillRect(gx, gy, 2, 2, look.shine);
    body.Set(gx + 2, gy - 1, look.shine);
    if (look.kind == Kind::Fast)
    {
        body.Set(gx - 1, gy + 3, look.shine);
    }

    // Face.
    const int ey = int(cy + ry * 0.02f);
    const int eyeGap = std::max(2, int(rx * 0.38f));
    const bool blink = frameIndex == 3 && look.kind == Kind::Normal;
    auto eye = [&](int x, bool left)
    {
        if (blink)
        {
            body.FillRect(x, ey + 1, 2, 1, Pal::Ink);
            return;
        }
        switch (look.kind)
        {
        case Kind::Normal:
            body.FillRect(x, ey - 1, 2, 3, Pal::Ink);
            body.Set(x + (left ? 0 : 1), ey - 1, Pal::White);
            break;
        case Kind::Fast:
            // Big eager eyes.
            body.FillRect(x, ey - 1, 2, 3, Pal::Ink);
            body.Set(x, ey - 1, Pal::White);
            break;
        case Kind::Strong:
            // Angry brows over heavy eyes.
            body.FillRect(x, ey, 3, 3, Pal::Ink);
            body.Set(x + 1, ey + 1, Pal::Gold);
            body.Line(left ? x - 1 : x + 3, ey - 3, left ? x + 3 : x - 1, ey - 1, Pal::Ink);
            break;
        }
    };
    const int ex = int(cx);
    // A switch, not an if chain: a new kind without a face is a compiler warning rather than
    // a copy of the normal slime's smile.
    switch (look.kind)
    {
    case Kind::Normal:
        eye(ex - eyeGap - 1, true);
        eye(ex + eyeGap - 1, false);
        // A small smile and rosy cheeks.
        body.Set(ex - 1, ey + 3, Pal::Ink);
        body.Set(ex, ey + 3, Pal::Ink);
        body.Set(ex - 2, ey + 2, Pal::Ink);
        body.Set(ex + 1, ey + 2, Pal::Ink);
        body.Set(ex - eyeGap - 2, ey + 2, Pal::Blush);
        body.Set(ex + eyeGap + 1, ey + 2, Pal::Blush);
        break;
    case Kind::Fast:
        eye(ex - eyeGap, true);
        eye(ex + eyeGap - 1, false);
        body.Line(ex - 1, ey + 3, ex + 1, ey + 3, Pal::Ink);
        break;
    case Kind::Strong:
    {
        eye(ex - eyeGap - 2, true);
        eye(ex + eyeGap - 1, false);
        // A grim mouth with two fangs.
        const int my = ey + 4;
        body.FillRect(ex - 3, my, 6, 1, Pal::Ink);
        body.Set(ex - 2, my + 1, Pal::White);
        body.Set(ex + 1, my + 1, Pal::White);
        break;
    }
    }

    if (look.kind == Kind::Strong)
    {
        // Two stubby horns of bone.
        const int hy = int(cy - ry * 0.78f);
        for (int side = -1; side <= 1; side += 2)
        {
            const int hx = int(cx + side * rx * 0.55f);
            body.FillRect(hx - 1, hy - 1, 3, 2, Pal::Grey3);
            body.Set(hx + (side < 0 ? -1 : 1), hy - 2, Pal::Grey4);
            body.Set(hx + (side < 0 ? -2 : 2), hy - 3, Pal::Grey4);
            body.Set(hx, hy - 2, Pal::Grey3);
        }
    }

    body.Outline(1, 0, look.frameW - 2, look.frameH, Pal::Ink);
    img.Draw(body, 0, 0);
    return img;
}

// One row per kind, in the order the files are written and shown on the contact sheet.
const SlimeLook looks[] = {
    {Kind::Normal, 24, 24, 9.5f, 8.0f, Pal::Blue0, Pal::Blue1, Pal::Blue2, Pal::Blue3, "SlimeNormal", 0.16},
    {Kind::Fast, 20, 22, 7.0f, 6.0f, Pal::Pink0, Pal::Pink1, Pal::Pink2, Pal::White, "SlimeFast", 0.08},
    {Kind::Strong, 32, 34, 13.5f, 10.5f, Pal::Purple0, Pal::Purple1, Pal::Purple2, Pal::Lilac, "SlimeStrong",
     0.22},
};

const SlimeLook& Look(Kind kind)
{
    for (const SlimeLook& look : looks)
    {
        if (look.kind == kind)
        {
            return look;
        }
    }
    throw std::runtime_error("no row in looks for slime kind " + std::to_string(int(kind)));
}
} // namespace

// Frames: rest, squash, jump, land.
Image SlimeFrame(SlimeKind kind, int frame)
{
    const float sx[4] = {1.0f, 1.14f, 0.9f, 1.06f};
    const float sy[4] = {1.0f, 0.84f, 1.12f, 0.94f};
    const int lift[4] = {0, 0, 2, 0};
    return DrawSlime(Look(kind), sx[frame], sy[frame], lift[frame], frame);
}

void MakeSlimes(Output& out)
{
    for (const SlimeLook& look : looks)
    {
        const Kind kind = look.kind;
        const Image sheet =
            Strip({SlimeFrame(kind, 0), SlimeFrame(kind, 1), SlimeFrame(kind, 2), SlimeFrame(kind, 3)});
        SpriteSpec s;
        s.sptPath = std::string("Assets/Sprite/Enemy/") + look.name + ".spt";
        s.imagePath = std::string("Assets/Image/Enemy/") + look.name + ".png";
        s.frameWidth = look.frameW;
        s.frameHeight = look.frameH;
        s.drawWidth = look.frameW * 5;
        s.drawHeight = look.frameH * 5;
        s.numFrames = 4;
        AnimSpec a;
        a.path = std::string("assets/Animation/Enemy/") + look.name + ".anm";
        a.label = "bounce";
        const double t = look.frameSeconds;
        a.steps = {{0, t * 1.5}, {1, t}, {2, t}, {3, t}};
        s.anims.push_back(a);
        s.note = std::string(look.name) + ": drawn " + std::to_string(s.drawWidth) + " x " +
                 std::to_string(s.drawHeight) + " world units.";
        out.Sprite(s, sheet);
    }
}

} // namespace AssetGen
