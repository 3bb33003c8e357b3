// Pixel art written as rows of characters, one character a pixel.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace AssetGen
{

using Rows = std::vector<std::string>;
using GridPalette = std::map<char, Rgba>;

// Draws every character found in the palette; '.' and unknown characters are left clear.
void DrawGrid(Image& image, int x, int y, const Rows& rows, const GridPalette& palette, bool mirrorX = false);

// A symmetric picture from its left half: each row followed by its own reverse.
Rows MirrorHalf(const Rows& half);

// Light from the upper left: opaque pixels on the lower or right rim of a shape darken,
// those on the upper or left rim lighten. Pixels whose colour is in `keep` are left alone.
void ShadeRims(Image& image, int x, int y, int w, int h, const std::vector<Rgba>& keep = {});

} // namespace AssetGen
