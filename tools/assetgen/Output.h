// Where the generator writes: every file goes below one root folder, and every sprite
// sheet is remembered for the contact sheet.
#pragma once

#include <string>
#include <vector>

#include "Image.h"
#include "Palette.h"

namespace AssetGen
{

// One step of an animation file: show a frame for so many seconds.
struct AnimStep
{
    int frame;
    double seconds;
};

// An animation file: its steps, then a loop back to the first step or an end.
struct AnimSpec
{
    std::string path;  // "assets/Animation/...anm"
    std::string label; // shown on the contact sheet
    std::vector<AnimStep> steps;
    bool loop = true;
};

struct CollisionSpec
{
    bool present = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A tint to preview on the contact sheet (the game multiplies texels by it).
struct PreviewTint
{
    std::string label;
    float r = 1, g = 1, b = 1;
};

// An element's tint shown under the caller's own label.
inline PreviewTint Preview(const std::string& label, Pal::ElementTint t)
{
    return PreviewTint{label, t.r, t.g, t.b};
}

// Everything a sprite info file says, plus the sheet it names.
struct SpriteSpec
{
    std::string sptPath;   // "Assets/Sprite/....spt"
    std::string imagePath; // "Assets/Image/....png"
    int frameWidth = 0, frameHeight = 0;
    int drawWidth = 0, drawHeight = 0;
    int numFrames = 0;
    std::vector<AnimSpec> anims;
    CollisionSpec collision;
    std::vector<PreviewTint> tints; // empty: shown untinted
    std::string note;               // one line of explanation on the contact sheet
};

struct SheetRecord
{
    SpriteSpec spec;
    Image sheet;
};

struct PictureRecord
{
    std::string path;
    Image image;
};

class Output
{
public:
    explicit Output(std::string root);

    // Writes the sheet, the ".spt" and every ".anm" it names.
    void Sprite(const SpriteSpec& spec, const Image& sheet);
    void Picture(const std::string& path, const Image& image, bool onContactSheet = true);
    void Text(const std::string& path, const std::string& text);
    void Binary(const std::string& path, const std::vector<unsigned char>& bytes);
    // An animation file on its own (the default one that sprites without "Anim" fall back on).
    void Animation(const AnimSpec& anim);

    const std::vector<SheetRecord>& Sheets() const { return sheets; }
    const std::vector<PictureRecord>& Pictures() const { return pictures; }

private:
    std::string root;
    std::vector<SheetRecord> sheets;
    std::vector<PictureRecord> pictures;

    std::string Prepare(const std::string& path) const;
};

// Numbers in data files: shortest decimal text, the same on every run.
std::string FormatNumber(double value);

} // namespace AssetGen
