/*
 * Fetches HUD pictures through the texture manager and hands either the normal or the faded one to
 * the sprite batch.
 */
#include "game/HudImage.h"

#include "engine/Engine.h"

#include <filesystem>

HudImage::HudImage(const std::string& imagePath)
    : texture(Orvane::Engine::GetTextureManager().Load(imagePath))
{
}

HudImage HudImage::Fading(const std::string& imagePath)
{
    HudImage image(imagePath);
    const std::filesystem::path path(imagePath);
    // "Interface/Digit0.png" is looked up as "Interface/Faded/Digit0.png".
    image.faded =
        Orvane::Engine::GetTextureManager().Load((path.parent_path() / "Faded" / path.filename()).string());
    return image;
}

HudImage::~HudImage() = default;
HudImage::HudImage(HudImage&&) noexcept = default;
HudImage& HudImage::operator=(HudImage&&) noexcept = default;

void HudImage::Draw(const Orvane::vec2& centre, const Orvane::vec2& size, bool fade) const
{
    // An image built by the plain constructor has no faded copy, so a request to fade it still
    // draws the normal picture.
    const Orvane::Texture& shown = fade && faded != nullptr ? *faded : *texture;
    Orvane::Engine::GetSpriteBatch().Draw(shown, Orvane::Translate(centre) * Orvane::Scale(size));
}
