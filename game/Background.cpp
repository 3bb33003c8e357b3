/*
 * Draws one image, borrowed from the texture manager, at a whole-number zoom.
 */
#include "game/Background.h"

#include "engine/Engine.h"

Background::Background(const std::string& imagePath)
    : texture(Orvane::Engine::GetTextureManager().Load(imagePath))
{
}

Background::~Background() = default;

void Background::Draw(const Orvane::mat3& worldToNDC, int k)
{
    // An 800 x 600 image with k = 2 covers 1600 x 1200 world units.
    const Orvane::mat3 model = Orvane::Scale(static_cast<float>(k * texture->GetWidth()),
                                             static_cast<float>(k * texture->GetHeight()));
    Orvane::Engine::GetSpriteBatch().Draw(*texture, worldToNDC * model);
}
