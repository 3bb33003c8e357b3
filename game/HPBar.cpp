/*
 * Sizes the health bar's fill from the Tovrin's current health.
 */
#include "game/HPBar.h"

#include "game/Tovrin.h"

HPBar::HPBar(const std::string& back, const std::string& fill, const std::string& frame,
             Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor, const Tovrin* player_)
    : HudBar(back, fill, frame, positionFactor, sizeFactor), player(player_)
{
}

Orvane::vec2 HPBar::FillSize(const Orvane::vec2& windowSize) const
{
    // Health of 75 out of 100 fills 0.675 of the frame's width; negative health gives 0, not a
    // negative width.
    const float fraction = player->health > 0.0f ? player->health / player->maxHealth : 0.0f;
    return {windowSize.x * sizeFactor.x * fraction * 0.9f, windowSize.y * sizeFactor.y};
}
