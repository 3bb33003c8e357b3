#pragma once

#include "rendering/Math.h"

#include <memory>
#include <string>

namespace Orvane
{
class Mesh;
class Texture;
} // namespace Orvane

// One image of the HUD with its own quad. HUD pieces are placed in NDC from factors per
// window pixel, so they ignore the camera.
struct HudImage
{
    explicit HudImage(const std::string& imagePath);
    ~HudImage();
    HudImage(HudImage&&) noexcept;
    HudImage& operator=(HudImage&&) noexcept;

    // Draws the image centred at `centre` (NDC), `size` wide and high (NDC).
    void Draw(const Orvane::vec2& centre, const Orvane::vec2& size) const;

    std::unique_ptr<Orvane::Mesh> mesh;
    Orvane::Texture* texture; // owned by the texture manager
};
