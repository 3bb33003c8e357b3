#pragma once

#include "rendering/Math.h"

#include <string>

namespace Orvane
{
class Texture;
} // namespace Orvane

// Text in the game's own pixel font: the atlas tools/assetgen draws, every printable ASCII
// character a cell of white letters in a dark rim, tinted as it is drawn. Lower-case letters
// show as capitals; a character outside ASCII shows as "?". Positions are in the pixels of
// the game's logical picture (1440 x 900, y down from the top), so text stays where it is
// put whatever the window's size.
class PixelText
{
public:
    enum class Align
    {
        Left,
        Centre,
        Right
    };

    // Loads the atlas through the texture manager; throws when it is missing.
    PixelText();

    // Draws one line with its top at y and its left edge, middle or right edge at x, each
    // texel of the font `scale` pixels wide and high, the letters tinted by colour.
    void Draw(const std::string& text, Orvane::vec2 at, float scale, Orvane::vec3 colour,
              Align align = Align::Left) const;

    // The width of a line in pixels at that scale (the last letter's rim included).
    static float Width(const std::string& text, float scale);
    static constexpr float lineHeight = 10.0f; // texels, shadow included

private:
    Orvane::Texture* atlas; // owned by the texture manager; valid while the state is loaded
};
