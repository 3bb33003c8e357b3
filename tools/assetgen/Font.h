// A 5 x 7 bitmap font of our own, capitals, digits and a little punctuation.
#pragma once

#include <string>

#include "Image.h"

namespace AssetGen
{

// Width in pixels of `text` at the given scale (one pixel of spacing between glyphs).
int TextWidth(const std::string& text, int scale = 1);
constexpr int TextHeight(int scale = 1)
{
    return 7 * scale;
}

// Draws text with its top-left corner at (x, y). Lower-case letters are drawn as capitals.
void DrawText(Image& image, int x, int y, const std::string& text, Rgba colour, int scale = 1);
// The same with a one-(scaled-)pixel rim all round and a drop shadow below: legible on any ground.
void DrawTextBold(Image& image, int x, int y, const std::string& text, Rgba colour, Rgba rim, int scale = 1);
// Centred on cx.
void DrawTextCentred(Image& image, int cx, int y, const std::string& text, Rgba colour, Rgba rim,
                     int scale = 1);

} // namespace AssetGen
