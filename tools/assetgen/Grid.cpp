/*
 * Turns rows of characters into pixels by palette lookup, completes symmetric art from its left
 * half, and shades the rims of finished shapes in place.
 */
#include "Grid.h"

#include <algorithm>

#include "Palette.h"

namespace AssetGen
{

void DrawGrid(Image& image, int x, int y, const Rows& rows, const GridPalette& palette, bool mirrorX)
{
    for (size_t j = 0; j < rows.size(); ++j)
    {
        const std::string& row = rows[j];
        for (size_t i = 0; i < row.size(); ++i)
        {
            const auto it = palette.find(row[i]);
            if (it == palette.end())
            {
                continue;
            }
            // Each row flips within its own length, so mirrored rows should be equally long: in a
            // row of 6, character 0 lands at x + 5.
            const int px = mirrorX ? x + int(row.size()) - 1 - int(i) : x + int(i);
            image.Blend(px, y + int(j), it->second);
        }
    }
}

Rows MirrorHalf(const Rows& half)
{
    Rows full;
    for (const std::string& row : half)
    {
        full.push_back(row + std::string(row.rbegin(), row.rend()));
    }
    return full;
}

void ShadeRims(Image& image, int x, int y, int w, int h, const std::vector<Rgba>& keep)
{
    const Image before = image;
    // Anything outside the rectangle counts as clear, so a neighbouring sprite never hides a rim.
    auto clear = [&](int i, int j)
    { return i < x || j < y || i >= x + w || j >= y + h || before.Get(i, j).a < 128; };
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            const Rgba c = before.Get(i, j);
            if (c.a < 128 || std::find(keep.begin(), keep.end(), c) != keep.end())
            {
                continue;
            }
            // Dark wins where both apply, so a line one pixel thick darkens.
            if (clear(i + 1, j) || clear(i, j + 1))
            {
                image.Set(i, j, Mix(c, Pal::Ink, 0.3f));
            }
            else if (clear(i - 1, j) || clear(i, j - 1))
            {
                image.Set(i, j, Mix(c, Pal::White, 0.18f));
            }
        }
    }
}

} // namespace AssetGen
