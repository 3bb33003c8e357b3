/*
 * Colour arithmetic and a pixel canvas stored row by row. Shapes and copies mostly end in one of
 * two writes: Set replaces a pixel, Blend lays a colour over it. Both ignore coordinates outside
 * the image, so shapes may hang over an edge without checks of their own. Crop, Scaled, MirroredX
 * and Tinted return new images and leave their source unchanged, while the drawing methods alter
 * the image in place.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace AssetGen
{

namespace
{
// Clamping comes before the cast, which would otherwise wrap: 300 becomes 255, not 44.
uint8_t Clamp8(float v)
{
    return uint8_t(std::lround(std::min(255.0f, std::max(0.0f, v))));
}
} // namespace

Rgba WithAlpha(Rgba c, int alpha)
{
    c.a = uint8_t(std::min(255, std::max(0, alpha)));
    return c;
}

// Alpha is mixed like the colours. A t of 0 gives a, 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t)
{
    return Rgba{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
                Clamp8(a.a + (b.a - a.a) * t)};
}

Rgba Tint(Rgba c, float r, float g, float b)
{
    return Rgba{Clamp8(c.r * r), Clamp8(c.g * g), Clamp8(c.b * b), c.a};
}

// The 16 thresholds run from 1/32 to 31/32, each once per 4 x 4 tile. A fraction of 0.5 exceeds 8
// of them, so half the pixels take the next tone; a fraction of 0 exceeds none.
float Dither(int x, int y)
{
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (Bayer[y & 3][x & 3] + 0.5f) / 16.0f;
}

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

Rgba Image::Get(int x, int y) const
{
    return Inside(x, y) ? pixels[size_t(y) * width + x] : Rgba{};
}

void Image::Set(int x, int y, Rgba c)
{
    if (Inside(x, y))
    {
        pixels[size_t(y) * width + x] = c;
    }
}

void Image::Blend(int x, int y, Rgba c)
{
    if (!Inside(x, y) || c.a == 0)
    {
        return;
    }
    Rgba& d = pixels[size_t(y) * width + x];
    // A clear destination takes the source whole, alpha included, so its hidden colour never
    // bleeds in.
    if (c.a == 255 || d.a == 0)
    {
        d = c;
        return;
    }
    // Integer "over" so that the result does not depend on floating-point rounding.
    const int sa = c.a;
    const int da = d.a * (255 - sa) / 255;
    const int oa = sa + da;
    // Adding oa / 2 rounds to nearest. Red 200 at alpha 128 over an opaque 100 gives (25600 +
    // 12700 + 127) / 255 = 150. The divisor is at least sa, which is not zero here.
    d.r = uint8_t((c.r * sa + d.r * da + oa / 2) / oa);
    d.g = uint8_t((c.g * sa + d.g * da + oa / 2) / oa);
    d.b = uint8_t((c.b * sa + d.b * da + oa / 2) / oa);
    d.a = uint8_t(oa);
}

void Image::Fill(Rgba c)
{
    std::fill(pixels.begin(), pixels.end(), c);
}

void Image::FillRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            Set(i, j, c);
        }
    }
}

void Image::BlendRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            Blend(i, j, c);
        }
    }
}

// Bresenham's line with both ends included. The two tests can both pass in one round, which makes
// a diagonal step; equal end points give one pixel.
void Image::Line(int x0, int y0, int x1, int y1, Rgba c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;)
    {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
        {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::Disc(float cx, float cy, float r, Rgba c)
{
    Ellipse(cx, cy, r, r, c);
}

void Image::Ellipse(float cx, float cy, float rx, float ry, Rgba c)
{
    if (rx <= 0 || ry <= 0)
    {
        return;
    }
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x)
        {
            // Pixel centres are tested, so a centre of 16 is the exact middle of a 32-pixel image.
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f)
            {
                Blend(x, y, c);
            }
        }
    }
}

void Image::Draw(const Image& src, int x, int y, bool mirrorX)
{
    for (int j = 0; j < src.height; ++j)
    {
        for (int i = 0; i < src.width; ++i)
        {
            Blend(x + i, y + j, src.Get(mirrorX ? src.width - 1 - i : i, j));
        }
    }
}

// Clear pixels are copied too and erase what was there, unlike in Draw.
void Image::Paste(const Image& src, int x, int y)
{
    for (int j = 0; j < src.height; ++j)
    {
        for (int i = 0; i < src.width; ++i)
        {
            Set(x + i, y + j, src.Get(i, j));
        }
    }
}

// The area may reach past the edges; Get fills that part with the default colour.
Image Image::Crop(int x, int y, int w, int h) const
{
    Image out(w, h);
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            out.Set(i, j, Get(x + i, y + j));
        }
    }
    return out;
}

Image Image::Scaled(int factor) const
{
    Image out(width * factor, height * factor);
    for (int j = 0; j < out.height; ++j)
    {
        for (int i = 0; i < out.width; ++i)
        {
            out.pixels[size_t(j) * out.width + i] = Get(i / factor, j / factor);
        }
    }
    return out;
}

Image Image::MirroredX() const
{
    Image out(width, height);
    out.Draw(*this, 0, 0, true);
    return out;
}

Image Image::Tinted(float r, float g, float b) const
{
    Image out(width, height);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        out.pixels[i] = Tint(pixels[i], r, g, b);
    }
    return out;
}

void Image::ClearBorder()
{
    for (int i = 0; i < width; ++i)
    {
        Set(i, 0, Rgba{});
        Set(i, height - 1, Rgba{});
    }
    for (int j = 0; j < height; ++j)
    {
        Set(0, j, Rgba{});
        Set(width - 1, j, Rgba{});
    }
}

// Only fully clear pixels beside an opaque one, not diagonally, are coloured. The rim stays inside
// the rectangle, so a shape needs a clear pixel around it to be outlined on every side.
void Image::Outline(int x, int y, int w, int h, Rgba colour)
{
    auto opaque = [&](int i, int j)
    { return i >= x && j >= y && i < x + w && j < y + h && Get(i, j).a >= 128; };
    std::vector<std::pair<int, int>> rim;
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            if (Get(i, j).a == 0 &&
                (opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1)))
            {
                rim.emplace_back(i, j);
            }
        }
    }
    // Colouring waits until the scan is over, or new rim pixels would count as opaque and the
    // outline would spread.
    for (const auto& p : rim)
    {
        Set(p.first, p.second, colour);
    }
}

// Needs at least one frame. The first sets the cell size, so the others should match it.
Image Strip(const std::vector<Image>& frames)
{
    Image sheet(frames[0].Width() * int(frames.size()), frames[0].Height());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        sheet.Paste(frames[i], int(i) * frames[0].Width(), 0);
    }
    return sheet;
}

void WritePng(const std::string& path, const Image& image)
{
    // The row stride of width * 4 relies on Rgba being four packed bytes.
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, image.Pixels().data(),
                        image.Width() * 4))
    {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace AssetGen
