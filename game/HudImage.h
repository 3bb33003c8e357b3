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
    ~HudImage();
    HudImage(HudImage&&) noexcept;
    HudImage& operator=(HudImage&&) noexcept;

    // Draws the image centred at `centre` (NDC), `size` wide and high (NDC).
    void Draw(const Orvane::vec2& centre, const Orvane::vec2& size) const;

    Orvane::Texture* texture; // owned by the texture manager
};
