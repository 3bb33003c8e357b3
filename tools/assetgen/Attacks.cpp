// The five attacks. Each sheet is stretched over the attack's length x breadth and drawn
// mirrored along its direction, so the leading edge is on the LEFT of every frame. All but
// fire are multiplied by their element colour in the game, so they are drawn in white and
// pale greys and their shapes carry the look; fire carries its own colours.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Art.h"
#include "Palette.h"
#include "Random.h"

namespace AssetGen
{

namespace
{
constexpr float Pi = 3.14159265358979f;

struct Point
{
    float x, y;
};

bool InPolygon(const std::vector<Point>& poly, float x, float y)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
        {
            inside = !inside;
        }
    }
    return inside;
}

void FillPolygon(Image& img, const std::vector<Point>& poly, Rgba c)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : poly)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
    {
        for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x)
        {
            if (InPolygon(poly, x + 0.5f, y + 0.5f))
            {
                img.Blend(x, y, c);
            }
        }
    }
}

// A crescent whose outer (convex) edge faces left: centre (cx, cy), outer radius r, at most
// `thick` wide in the middle and tapering to points at both ends; `a0`..`a1` its angular span
// measured from the leftward direction (0) towards up (negative) and down (positive).
void Crescent(Image& img, float cx, float cy, float r, float thick, float a0, float a1, Rgba core, Rgba rim)
{
    for (int y = 0; y < img.Height(); ++y)
    {
        for (int x = 0; x < img.Width(); ++x)
        {
            const float dx = cx - (x + 0.5f), dy = (y + 0.5f) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx); // 0 to the left
            if (a < a0 || a > a1)
            {
                continue;
            }
            const float t = (a - a0) / (a1 - a0);
            const float w = thick * std::sin(t * Pi);
            const float inner = r - w;
            if (d <= r && d >= inner)
            {
                img.Blend(x, y, d > r - w * 0.45f ? core : rim);
            }
        }
    }
}

// ---- Normal: a slash arc --------------------------------------------------------------------
std::vector<Image> NormalFrames()
{
    const int S = 48;
    std::vector<Image> frames;
    const Rgba core = Pal::White, rim = WithAlpha(Pal::Grey3, 220), faint = WithAlpha(Pal::Grey3, 120);
    {
        Image f(S, S);
        Crescent(f, 34, 24, 22, 7, -1.35f, 0.2f, core, rim);
        frames.push_back(f);
    }
    {
        Image f(S, S);
        Crescent(f, 38, 24, 27, 6, -1.5f, 1.5f, faint, faint);
        Crescent(f, 34, 24, 22, 13, -1.4f, 1.4f, core, rim);
        // Speed lines in the arc's wake.
        for (int k = -2; k <= 2; ++k)
        {
            const int y = 24 + k * 7;
            for (int x = 30 - std::abs(k) * 3; x < 44 - std::abs(k) * 4; ++x)
            {
                f.Blend(x, y, WithAlpha(Pal::Grey4, 200 - (x - 30) * 10));
            }
        }
        frames.push_back(f);
    }
    {
        Image f(S, S);
        Crescent(f, 32, 24, 22, 5, -0.9f, 1.45f, WithAlpha(Pal::White, 200), faint);
        for (Point p : {Point{10, 12}, Point{6, 30}, Point{14, 40}})
        {
            f.Set(int(p.x), int(p.y), Pal::White);
            f.Set(int(p.x) - 1, int(p.y), faint);
            f.Set(int(p.x) + 1, int(p.y), faint);
            f.Set(int(p.x), int(p.y) - 1, faint);
            f.Set(int(p.x), int(p.y) + 1, faint);
        }
        frames.push_back(f);
    }
    return frames;
}

// ---- Fire: a nova of flame round the Tovrin, its tongues licking forward (left) ---------------
Rgba FireColour(float heat)
{
    if (heat > 0.86f)
    {
        return Pal::Cream;
    }
    if (heat > 0.7f)
    {
        return Pal::Gold;
    }
    if (heat > 0.52f)
    {
        return Pal::Amber;
    }
    if (heat > 0.36f)
    {
        return Pal::Orange;
    }
    if (heat > 0.22f)
    {
        return Pal::Red2;
    }
    if (heat > 0.12f)
    {
        return WithAlpha(Pal::Red1, 220);
    }
    if (heat > 0.06f)
    {
        return WithAlpha(Pal::Red0, 150);
    }
    return Rgba{};
}

std::vector<Image> FireFrames()
{
    const int S = 112;
    const ValueNoise noise(11, 16);
    std::vector<Image> frames;
    const float radius[5] = {12, 24, 35, 42, 47};
    const float width[5] = {12, 14, 13, 10, 6};
    const float core[5] = {1.0f, 0.75f, 0.0f, 0.0f, 0.0f};
    const float fade[5] = {1.0f, 1.0f, 0.95f, 0.75f, 0.45f};
    for (int f = 0; f < 5; ++f)
    {
        Image img(S, S);
        for (int y = 0; y < S; ++y)
        {
            for (int x = 0; x < S; ++x)
            {
                const float dx = (x + 0.5f) - S / 2.0f, dy = (y + 0.5f) - S / 2.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::atan2(dy, dx);
                // Flames reach further on the leading (left) side.
                const float lead = 0.5f - 0.5f * std::cos(a); // 1 on the left, 0 on the right
                const float n = float(noise.At((a + Pi) / (2 * Pi) * 16.0f, d * 0.09f - f * 0.9f));
                const float n2 =
                    float(noise.At((a + Pi) / (2 * Pi) * 16.0f * 2.0f + 5.0f, d * 0.2f + f * 1.3f));
                const float r = radius[f] * (1.0f + 0.18f * lead);
                const float w = width[f] * (0.7f + 0.8f * n) * (1.0f + 0.3f * lead);
                float heat = 1.0f - std::fabs(d - r) / w;
                heat = heat * (0.75f + 0.45f * n2);
                // The inner blaze that fills the middle early on, fading to nothing (not to
                // a dark smudge) as the ring moves out.
                const float inner = core[f] * (1.0f - d / (radius[f] + 6.0f)) * (0.8f + 0.4f * n);
                heat = std::max(heat, inner > 0.3f ? inner : 0.0f);
                heat *= fade[f];
                const Rgba c = FireColour(heat);
                if (c.a)
                {
                    img.Set(x, y, c);
                }
            }
        }
        // Embers thrown off the ring.
        Random rnd(100 + f);
        for (int k = 0; k < 10 + f * 6; ++k)
        {
            const float a = float(rnd.Range(-Pi, Pi));
            const float d = radius[f] + width[f] * 0.5f + float(rnd.Range(2, 10));
            const int ex = int(S / 2.0f + std::cos(a) * d), ey = int(S / 2.0f + std::sin(a) * d);
            img.Set(ex, ey, rnd.Chance(0.5) ? Pal::Gold : Pal::Orange);
        }
        img.ClearBorder();
        frames.push_back(img);
    }
    return frames;
}

// ---- Ice: a burst of crystal shards, the longest thrust forward (left) --------------------------
void Shard(Image& img, float cx, float cy, float angle, float length, float width)
{
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float px = -uy, py = ux;
    const Point base{cx, cy};
    const Point tip{cx + ux * length, cy + uy * length};
    const Point left{cx + ux * length * 0.35f + px * width, cy + uy * length * 0.35f + py * width};
    const Point right{cx + ux * length * 0.35f - px * width, cy + uy * length * 0.35f - py * width};
    // Outline first, one pixel larger, then the two facets.
    const float g = 1.3f;
    FillPolygon(img,
                {Point{base.x - ux * g, base.y - uy * g}, Point{left.x + px * g, left.y + py * g},
                 Point{tip.x + ux * g, tip.y + uy * g}, Point{right.x - px * g, right.y - py * g}},
                Pal::Grey1);
    FillPolygon(img, {base, left, tip}, Pal::White);
    FillPolygon(img, {base, tip, right}, Pal::Grey3);
    img.Line(int(base.x), int(base.y), int(tip.x), int(tip.y), Pal::Grey4);
}

std::vector<Image> IceFrames()
{
    const int S = 96;
    std::vector<Image> frames;
    struct ShardDef
    {
        float angle, length, width;
    };
    // Angles measured from the leftward direction (pi), so the burst leans forward.
    const std::vector<ShardDef> shards = {
        {Pi, 44, 7},         {Pi - 0.45f, 36, 6}, {Pi + 0.45f, 36, 6}, {Pi - 0.95f, 28, 5},
        {Pi + 0.95f, 28, 5}, {Pi - 1.5f, 22, 5},  {Pi + 1.5f, 22, 5},  {Pi - 2.1f, 18, 4},
        {Pi + 2.1f, 18, 4},  {0.0f, 16, 4},       {Pi - 0.22f, 26, 4}, {Pi + 0.25f, 24, 4},
    };
    const float grow[4] = {0.45f, 1.0f, 1.0f, 0.8f};
    const float cx = 58, cy = 48;
    for (int f = 0; f < 4; ++f)
    {
        Image img(S, S);
        if (f < 3)
        {
            // A frosty disc at the root.
            img.Disc(cx, cy, 9.0f * grow[f], WithAlpha(Pal::Grey3, 140));
            for (const ShardDef& s : shards)
            {
                Shard(img, cx, cy, s.angle, s.length * grow[f], s.width * std::min(1.0f, grow[f] + 0.3f));
            }
            img.Disc(cx, cy, 4.0f * grow[f], Pal::White);
        }
        else
        {
            // Shattering: the shards fly apart as small fragments.
            Random rnd(7);
            for (const ShardDef& s : shards)
            {
                for (int k = 0; k < 3; ++k)
                {
                    const float d = s.length * float(rnd.Range(0.5, 1.2));
                    const float a = s.angle + float(rnd.Range(-0.15, 0.15));
                    // One draw per statement: the order of a call's arguments is unspecified.
                    const float turn = float(rnd.Range(-1, 1));
                    const float len = float(rnd.Range(4, 8));
                    Shard(img, cx + std::cos(a) * d, cy + std::sin(a) * d, a + turn, len, 2.0f);
                }
            }
        }
        if (f >= 1)
        {
            // Glints.
            Random rnd(40 + f);
            for (int k = 0; k < 8; ++k)
            {
                const int x = rnd.Int(6, S - 7), y = rnd.Int(6, S - 7);
                img.Set(x, y, Pal::White);
                img.Blend(x - 1, y, WithAlpha(Pal::White, 140));
                img.Blend(x + 1, y, WithAlpha(Pal::White, 140));
                img.Blend(x, y - 1, WithAlpha(Pal::White, 140));
                img.Blend(x, y + 1, WithAlpha(Pal::White, 140));
            }
        }
        frames.push_back(img);
    }
    return frames;
}

// ---- Electric: a lightning beam from the Tovrin (right) to the strike (left) ---------------------
// Midpoint displacement: each halving moves the middle up or down by half as much as before,
// which gives the crooked, never-repeating line of a real bolt.
void Displace(std::vector<Point>& path, Random& rnd, Point a, Point b, float offset, int depth, float lo,
              float hi)
{
    if (depth == 0)
    {
        path.push_back(b);
        return;
    }
    Point m{(a.x + b.x) / 2, (a.y + b.y) / 2 + float(rnd.Range(-offset, offset))};
    m.y = std::clamp(m.y, lo, hi);
    Displace(path, rnd, a, m, offset * 0.72f, depth - 1, lo, hi);
    Displace(path, rnd, m, b, offset * 0.72f, depth - 1, lo, hi);
}

// Draws a polyline with a soft glow of `glow` pixels round a white core `core` pixels thick.
void Bolt(Image& img, const std::vector<Point>& path, int core, int glow)
{
    for (int pass = 0; pass < 3; ++pass)
    {
        const int half = pass == 0 ? core + glow : (pass == 1 ? core : core / 2);
        const Rgba c = pass == 0 ? WithAlpha(Pal::Grey3, 110) : (pass == 1 ? Pal::Grey4 : Pal::White);
        for (size_t i = 1; i < path.size(); ++i)
        {
            for (int k = -half; k <= half; ++k)
            {
                img.Line(int(path[i - 1].x), int(path[i - 1].y) + k, int(path[i].x), int(path[i].y) + k, c);
            }
        }
    }
}

std::vector<Image> ElectricFrames()
{
    const int W = 224, H = 56;
    std::vector<Image> frames;
    for (int f = 0; f < 3; ++f)
    {
        Image img(W, H);
        Random rnd(300 + f);
        std::vector<Point> path{{W - 4.0f, H / 2.0f}};
        Displace(path, rnd, path[0], {14.0f, H / 2.0f}, 16.0f, 6, 6.0f, H - 7.0f);
        // Branches forking off the main bolt towards the front, thinner and fainter.
        for (int b = 0; b < 6; ++b)
        {
            const Point from = path[size_t(rnd.Int(6, int(path.size()) - 10))];
            const float len = float(rnd.Range(18, 40));
            const float dir = rnd.Chance(0.5) ? 1.0f : -1.0f;
            std::vector<Point> branch{from};
            Displace(branch, rnd, from, {from.x - len, from.y + dir * float(rnd.Range(8, 18))}, 6.0f, 4, 3.0f,
                     H - 4.0f);
            Bolt(img, branch, 0, 1);
        }
        Bolt(img, path, 2, 2);
        // The strike at the leading end.
        const float sx = 12, sy = H / 2.0f;
        img.Disc(sx, sy, 9.0f + f, WithAlpha(Pal::Grey3, 110));
        img.Disc(sx, sy, 5.0f + (f % 2), Pal::White);
        for (int k = 0; k < 8; ++k)
        {
            const float a = k * Pi / 4 + f * 0.4f;
            img.Line(int(sx), int(sy), int(sx + std::cos(a) * (11 + (k % 2) * 3)),
                     int(sy + std::sin(a) * (11 + (k % 2) * 3)), Pal::Grey4);
        }
        img.ClearBorder();
        frames.push_back(img);
    }
    return frames;
}

// ---- Wind: a spinning blade of air, its edge ahead (left) and its wake behind --------------------
std::vector<Image> WindFrames()
{
    const int W = 80, H = 40;
    std::vector<Image> frames;
    for (int f = 0; f < 3; ++f)
    {
        Image img(W, H);
        // Wake: streaks trailing to the right.
        Random rnd(500 + f);
        for (int k = 0; k < 7; ++k)
        {
            const int y = 8 + k * 4 + rnd.Int(-1, 1);
            const int x0 = 30 + rnd.Int(0, 10) + (k % 2) * 4;
            const int len = 14 + rnd.Int(0, 20) - std::abs(k - 3) * 3;
            for (int x = x0; x < std::min(W - 2, x0 + len); ++x)
            {
                const int alpha = 200 - (x - x0) * 200 / std::max(1, len);
                img.Blend(x, y, WithAlpha(Pal::Grey4, alpha));
            }
        }
        // Swirls inside the blade.
        Crescent(img, 46, 20, 22, 4, -1.25f, 1.25f, WithAlpha(Pal::Grey3, 170), WithAlpha(Pal::Grey3, 170));
        Crescent(img, 40, 20, 30, 14, -1.05f, 1.05f, Pal::White, Pal::Grey3);
        Crescent(img, 44 + f, 20 + (f - 1), 18, 3, -0.9f, 0.9f, WithAlpha(Pal::White, 200),
                 WithAlpha(Pal::White, 200));
        frames.push_back(img);
    }
    return frames;
}

void WriteAttack(Output& out, const std::string& name, const std::vector<Image>& frames,
                 const std::vector<double>& seconds, bool loop, const PreviewTint& tint,
                 const std::string& note)
{
    SpriteSpec s;
    s.sptPath = "Assets/Sprite/Attack/" + name + ".spt";
    s.imagePath = "Assets/Image/Attack/" + name + ".png";
    s.frameWidth = frames[0].Width();
    s.frameHeight = frames[0].Height();
    s.drawWidth = s.frameWidth;
    s.drawHeight = s.frameHeight;
    s.numFrames = int(frames.size());
    AnimSpec a;
    a.path = "assets/Animation/Attack/" + name + ".anm";
    a.label = loop ? "loop" : "once";
    for (size_t i = 0; i < seconds.size(); ++i)
    {
        a.steps.push_back({int(i), seconds[i]});
    }
    a.loop = loop;
    s.anims.push_back(a);
    s.tints.push_back(tint);
    s.note = note;
    out.Sprite(s, Strip(frames));
}
} // namespace

void MakeAttacks(Output& out)
{
    WriteAttack(out, "NormalAttack", NormalFrames(), {0.03, 0.04, 0.05}, false, {"grey", 0.5f, 0.5f, 0.5f},
                "Slash arc, 250 x 250 in play, leading edge left, tinted grey.");
    WriteAttack(out, "FireAttack", FireFrames(), {0.06, 0.08, 0.09, 0.09, 0.1}, false, {"untinted", 1, 1, 1},
                "Fire nova, 600 x 600 round the Tovrin, its own colours.");
    WriteAttack(out, "IceAttack", IceFrames(), {0.07, 0.15, 0.2, 0.2}, false, Preview("ice", Pal::IceTint),
                "Ice burst, 500 x 500, tinted cyan.");
    WriteAttack(out, "ElectricAttack", ElectricFrames(), {0.05, 0.05, 0.05}, true,
                Preview("electric", Pal::ElectricTint),
                "Lightning beam, 1200 x 300, flickering, tinted yellow.");
    WriteAttack(out, "WindAttack", WindFrames(), {0.06, 0.06, 0.06}, true, Preview("wind", Pal::AirTint),
                "Wind blade, 400 x 200, flies forward, tinted mint.");
}

} // namespace AssetGen
