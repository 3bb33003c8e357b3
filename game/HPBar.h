#pragma once

#include "game/HudBar.h"

class Tovrin;

// The Tovrin's health at the top of the screen, the fill shrinking towards the centre.
class HPBar : public HudBar
{
public:
    HPBar(const std::string& back, const std::string& fill, const std::string& frame,
          Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor, const Tovrin* player);

    // 90 % of the frame's width at full health, 0 at or below 0 health.
    Orvane::vec2 FillSize(const Orvane::vec2& windowSize) const override;

private:
    const Tovrin* player; // not owned; lives as long as the match
};
