// An RGBA picture in memory with the few drawing operations the art needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen
{

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// 0xRRGGBB, opaque.
constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255)
{
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

Rgba WithAlpha(Rgba c, int alpha);
// Linear blend: t = 0 gives a, t = 1 gives b (alpha blended too).
Rgba Mix(Rgba a, Rgba b, float t);
// Multiplies the colour channels, as the game's sprite shader does with its tint.
Rgba Tint(Rgba c, float r, float g, float b);
// The threshold of a 4 x 4 ordered dither at (x, y), in (0, 1): a tone between two
// colours takes the upper one where its fraction is above this.
float Dither(int x, int y);

// A grid of pixels, row 0 at the top as in an image viewer.
class Image
{
public:
    Image() = default;
    Image(int width, int height, Rgba fill = Rgba{});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Rgba Get(int x, int y) const;     // transparent outside the picture
    void Set(int x, int y, Rgba c);   // ignored outside the picture
    void Blend(int x, int y, Rgba c); // "over" composition
    void Fill(Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);
    void BlendRect(int x, int y, int w, int h, Rgba c);
    void Line(int x0, int y0, int x1, int y1, Rgba c);
    void Disc(float cx, float cy, float r, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);

    // Copies src with its top-left corner at (x, y), composited over what is there.
    void Draw(const Image& src, int x, int y, bool mirrorX = false);
    // Copies src unchanged, alpha included.
    void Paste(const Image& src, int x, int y);
    Image Crop(int x, int y, int w, int h) const;
    Image Scaled(int factor) const;
    Image MirroredX() const;
    // Every texel multiplied by (r, g, b), as the game's sprite shader tints.
    Image Tinted(float r, float g, float b) const;
    // Clears the outermost ring of texels, so that a frame never bleeds into its neighbours.
    void ClearBorder();

    // Every transparent pixel of the rectangle that touches an opaque one (4-neighbourhood,
    // inside the same rectangle) becomes `colour`: the dark rim that keeps sprites readable.
    void Outline(int x, int y, int w, int h, Rgba colour);
    void Outline(Rgba colour) { Outline(0, 0, width, height, colour); }

    const std::vector<Rgba>& Pixels() const { return pixels; }

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

// The frames side by side, left to right, each copied unchanged: a sprite sheet of one row.
// Every frame has the first one's size.
Image Strip(const std::vector<Image>& frames);

// Writes a PNG (RGBA) through stb_image_write; throws on failure.
void WritePng(const std::string& path, const Image& image);

} // namespace AssetGen
