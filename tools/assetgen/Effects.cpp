// The match's feedback, drawn over the field and never part of it: the Tovrin's silhouette
// where something covers it, the puff a defeated slime bursts in, the sparkle a Velm leaves
// when it is taken (white, tinted by its element), and the mark where a slime appears.
#include <cmath>
#include <string>

#include "Art.h"
#include "Palette.h"

namespace AssetGen
{

namespace
{
// Every opaque texel of the sheet: its rim (next to a see-through one) solid, its inside
// faint, so the shape reads over a crowd without hiding what it crosses.
Image Silhouette(const Image& sheet)
{
    Image out(sheet.Width(), sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
        {
            if (sheet.Get(x, y).a == 0)
                continue;
            const bool rim = sheet.Get(x - 1, y).a == 0 || sheet.Get(x + 1, y).a == 0 ||
                             sheet.Get(x, y - 1).a == 0 || sheet.Get(x, y + 1).a == 0;
            out.Set(x, y, rim ? Pal::Cream : WithAlpha(Pal::Cream, 96));
        }
    return out;
}

constexpr int PuffSize = 22;

// A ring of little clouds that grows and thins: rest, open, wide, last wisps.
Image PuffFrame(int frame)
{
    Image img(PuffSize, PuffSize);
    const float c = PuffSize / 2.0f;
    const float ring[4] = {3.0f, 5.0f, 7.0f, 8.5f};
    const float blob[4] = {4.0f, 3.5f, 2.6f, 1.6f};
    if (frame == 0)
        img.Disc(c, c, 6.0f, Pal::Grey4);
    for (int k = 0; k < 6; ++k)
    {
        const float angle = 6.2831853f * k / 6.0f + 0.3f * frame;
        const float x = c + ring[frame] * std::cos(angle);
        const float y = c + ring[frame] * std::sin(angle);
        img.Disc(x, y, blob[frame], frame < 2 ? Pal::White : Pal::Grey3);
        if (frame < 3)
            img.Disc(x - 0.5f, y - 0.5f, blob[frame] * 0.5f, Pal::Grey4);
    }
    img.Outline(Pal::Grey1);
    img.ClearBorder();
    return img;
}

constexpr int SparkleSize = 12;

// Four-pointed stars in white, for the tint: a burst, the star at its widest, two stars
// scattering, a last glint.
Image SparkleFrame(int frame)
{
    Image img(SparkleSize, SparkleSize);
    auto star = [&](int cx, int cy, int arm, Rgba centre)
    {
        for (int d = -arm; d <= arm; ++d)
        {
            img.Set(cx + d, cy, Pal::Grey4);
            img.Set(cx, cy + d, Pal::Grey4);
        }
        img.Set(cx, cy, centre);
        if (arm >= 2)
        {
            img.Set(cx - 1, cy, Pal::White);
            img.Set(cx + 1, cy, Pal::White);
            img.Set(cx, cy - 1, Pal::White);
            img.Set(cx, cy + 1, Pal::White);
        }
    };
    switch (frame)
    {
    case 0:
        star(6, 6, 2, Pal::White);
        break;
    case 1:
        star(6, 6, 4, Pal::White);
        star(2, 2, 1, Pal::White);
        break;
    case 2:
        star(3, 4, 2, Pal::White);
        star(8, 7, 2, Pal::White);
        star(9, 2, 1, Pal::White);
        break;
    default:
        star(2, 7, 1, Pal::White);
        star(9, 4, 1, Pal::White);
        break;
    }
    img.ClearBorder();
    return img;
}

constexpr int MarkSize = 26;

// Where a slime is about to stand: a dark ring on the ground that closes in.
Image SpawnMarkFrame(int frame)
{
    Image img(MarkSize, MarkSize);
    const float c = MarkSize / 2.0f;
    const float radius[3] = {11.0f, 8.5f, 6.0f};
    for (int y = 0; y < MarkSize; ++y)
        for (int x = 0; x < MarkSize; ++x)
        {
            const float d = std::hypot(x + 0.5f - c, (y + 0.5f - c) * 1.6f);
            if (std::fabs(d - radius[frame]) < 0.8f)
                img.Set(x, y, WithAlpha(Pal::Ink, 200));
            else if (d < radius[frame] - 0.8f)
                img.Set(x, y, WithAlpha(Pal::Ink, 60));
        }
    img.ClearBorder();
    return img;
}

SpriteSpec EffectSpec(const std::string& name, int size, int frames, const std::vector<double>& seconds)
{
    SpriteSpec s;
    s.sptPath = "Assets/Sprite/Effects/" + name + ".spt";
    s.imagePath = "Assets/Image/Effects/" + name + ".png";
    s.frameWidth = s.frameHeight = size;
    s.drawWidth = s.drawHeight = size * 5;
    s.numFrames = frames;
    AnimSpec a;
    a.path = "assets/Animation/Effects/" + name + ".anm";
    a.label = "once";
    for (int f = 0; f < frames; ++f)
        a.steps.push_back({f, seconds[static_cast<std::size_t>(f)]});
    a.loop = false;
    s.anims.push_back(a);
    return s;
}
} // namespace

void MakeEffects(Output& out)
{
    // The Tovrin's three sheets, frame for frame, as silhouettes.
    for (const char* name : {"PlayerIdle", "PlayerWalk", "PlayerAttack"})
        for (const SheetRecord& record : out.Sheets())
            if (record.spec.imagePath == std::string("Assets/Image/Player/") + name + ".png")
            {
                out.Picture(std::string("Assets/Image/Player/") + name + "Silhouette.png",
                            Silhouette(record.sheet));
                break;
            }

    {
        SpriteSpec s = EffectSpec("Puff", PuffSize, 4, {0.06, 0.06, 0.07, 0.08});
        s.note = "Puff: a defeated slime bursts in it, 0.27 s, drawn 110 x 110.";
        out.Sprite(s, Strip({PuffFrame(0), PuffFrame(1), PuffFrame(2), PuffFrame(3)}));
    }
    {
        SpriteSpec s = EffectSpec("Sparkle", SparkleSize, 4, {0.06, 0.08, 0.08, 0.08});
        s.tints = {Preview("fire", Pal::FireTint), Preview("ice", Pal::IceTint),
                   Preview("electric", Pal::ElectricTint), Preview("air", Pal::AirTint)};
        s.note = "Sparkle: where a Velm was taken, 0.3 s, tinted by its element, drawn 60 x 60.";
        out.Sprite(s, Strip({SparkleFrame(0), SparkleFrame(1), SparkleFrame(2), SparkleFrame(3)}));
    }
    {
        SpriteSpec s = EffectSpec("SpawnMark", MarkSize, 3, {0.1, 0.1, 0.1});
        s.note = "Spawn mark: where a slime appears, 0.3 s, drawn 130 x 130 round it.";
        out.Sprite(s, Strip({SpawnMarkFrame(0), SpawnMarkFrame(1), SpawnMarkFrame(2)}));
    }
}

} // namespace AssetGen
