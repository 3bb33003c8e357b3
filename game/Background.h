#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

#include <string>

namespace Orvane
{
class Texture;
} // namespace Orvane

// One large image laid on the world, centred on the origin and seen through the camera.
class Background : public Orvane::Component
{
public:
    // Loads the image through the texture manager (which owns it); throws when it is missing.
    explicit Background(const std::string& imagePath);
    ~Background() override;

    // Draws the image at k world units per image pixel, seen through the camera's worldToNDC.
    void Draw(const Orvane::mat3& worldToNDC, int k);

    const Orvane::Texture* GetTexture() const { return texture; }

private:
    Orvane::Texture* texture;
};
