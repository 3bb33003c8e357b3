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
    // Faded while the Tovrin's figure (NDC) lies under the frame.
    void Draw(const Orvane::vec2& windowSize, const Orvane::Rect& tovrin = {}) const;
    // The frame's place on the screen, in NDC.
    Orvane::Rect Box(const Orvane::vec2& windowSize) const;
    // The frame's picture, whose texels are the HUD's pixels; owned by the texture manager.
    const Orvane::Texture* FrameTexture() const { return images[2].texture; }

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
