/*
 * Turns sprite specs, pictures, text and raw bytes into files below one root folder. Each write
 * gets its location from Prepare, which creates missing folders first, and failures surface as
 * exceptions. Sprite and Picture also keep copies of what they wrote, in call order, so the
 * contact sheet can be built only after them.
 */
#include "Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace AssetGen
{

// Keeps four significant digits, not four decimals: 0.083333 gives "0.08333", 0.5 gives "0.5", and
// 12346 switches to "1.235e+04".
std::string FormatNumber(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

Output::Output(std::string r) : root(std::move(r)) {}

std::string Output::Prepare(const std::string& path) const
{
    // An absolute path here would replace the root instead of extending it, so callers pass
    // relative ones.
    const std::filesystem::path full = std::filesystem::path(root) / path;
    std::filesystem::create_directories(full.parent_path());
    return full.string();
}

void Output::Text(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\n" as one byte on Windows too, so output is identical across platforms.
    std::ofstream out(Prepare(path), std::ios::binary);
    out << text;
    if (!out)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

void Output::Binary(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(Prepare(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

void Output::Picture(const std::string& path, const Image& image, bool onContactSheet)
{
    WritePng(Prepare(path), image);
    if (onContactSheet)
    {
        pictures.push_back({path, image});
    }
}

void Output::Animation(const AnimSpec& anim)
{
    std::ostringstream anm;
    for (const AnimStep& step : anim.steps)
    {
        anm << "PlayFrame " << step.frame << ' ' << FormatNumber(step.seconds) << '\n';
    }
    anm << (anim.loop ? "Loop 0\n" : "End\n");
    Text(anim.path, anm.str());
}

void Output::Sprite(const SpriteSpec& spec, const Image& sheet)
{
    // Checked before anything is written, so a mismatch leaves no files behind. Four 32 x 48
    // frames need a sheet of exactly 128 x 48.
    if (sheet.Width() != spec.frameWidth * spec.numFrames || sheet.Height() != spec.frameHeight)
    {
        throw std::runtime_error("sheet of " + spec.sptPath + " does not match its frames");
    }
    WritePng(Prepare(spec.imagePath), sheet);

    std::ostringstream spt;
    spt << spec.imagePath << '\n';
    spt << "FrameSize " << spec.frameWidth << ' ' << spec.frameHeight << '\n';
    // A draw size left at 0 also differs and is written as zeros; repeat the frame size to omit
    // the line.
    if (spec.drawWidth != spec.frameWidth || spec.drawHeight != spec.frameHeight)
    {
        spt << "DrawFrameSize " << spec.drawWidth << ' ' << spec.drawHeight << '\n';
    }
    spt << "NumFrames " << spec.numFrames << '\n';
    for (const AnimSpec& anim : spec.anims)
    {
        spt << "Anim " << anim.path << '\n';
        Animation(anim);
    }
    if (spec.collision.present)
    {
        spt << "CollisionRect " << FormatNumber(spec.collision.x1) << ' ' << FormatNumber(spec.collision.y1)
            << ' ' << FormatNumber(spec.collision.x2) << ' ' << FormatNumber(spec.collision.y2) << '\n';
    }
    Text(spec.sptPath, spt.str());
    sheets.push_back({spec, sheet});
}

} // namespace AssetGen
