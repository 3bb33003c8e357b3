#pragma once

#include "game/HudImage.h"
#include "objects/Component.h"

#include <string>
#include <vector>

// A HUD bar: back, fill and frame drawn on one centre, the fill sized by the subclass.
// Centre and frame size are factors per window pixel, giving NDC.
class HudBar : public Orvane::Component
{
public:
    void Draw(const Orvane::vec2& windowSize) const;

    Orvane::vec2 Centre(const Orvane::vec2& windowSize) const;
    Orvane::vec2 FrameSize(const Orvane::vec2& windowSize) const;
    virtual Orvane::vec2 FillSize(const Orvane::vec2& windowSize) const = 0;

protected:
    HudBar(const std::string& back, const std::string& fill, const std::string& frame,
           Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor);

    Orvane::vec2 sizeFactor;

private:
    std::vector<HudImage> images; // back, fill, frame
    Orvane::vec2 positionFactor;
};
