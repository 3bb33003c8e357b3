#include "game/HudImage.h"

#include "engine/Engine.h"

HudImage::HudImage(const std::string& imagePath)
    : texture(Orvane::Engine::GetTextureManager().Load(imagePath))
{
}

HudImage::~HudImage() = default;
HudImage::HudImage(HudImage&&) noexcept = default;
HudImage& HudImage::operator=(HudImage&&) noexcept = default;

void HudImage::Draw(const Orvane::vec2& centre, const Orvane::vec2& size) const
{
    Orvane::Engine::GetSpriteBatch().Draw(*texture, Orvane::Translate(centre) * Orvane::Scale(size));
}
