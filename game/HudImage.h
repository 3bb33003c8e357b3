#pragma once

#include "rendering/Math.h"

#include <string>

namespace Orvane
{
class Texture;
} // namespace Orvane

// One image of the HUD, drawn with the shared unit quad. HUD pieces are placed in NDC from factors per
// window pixel, so they ignore the camera.
struct HudImage
{
    explicit HudImage(const std::string& imagePath);
    // An image with a faded copy beside it: the same picture, its alpha at a third, in the
    // folder "Faded" next to it. The HUD shows it while the Tovrin is under the piece.
    static HudImage Fading(const std::string& imagePath);
    ~HudImage();
    HudImage(HudImage&&) noexcept;
    HudImage& operator=(HudImage&&) noexcept;

    // Draws the image centred at `centre` (NDC), `size` wide and high (NDC).
    // Faded, the faded copy when the image has one.
    void Draw(const Orvane::vec2& centre, const Orvane::vec2& size, bool faded = false) const;

    Orvane::Texture* texture;         // owned by the texture manager
    Orvane::Texture* faded = nullptr; // owned by the texture manager; null: the image never fades
};
