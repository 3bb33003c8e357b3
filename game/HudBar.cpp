/*
 * Loads a bar's three pictures and draws them on one centre, asking the subclass for the fill's
 * size at each draw.
 */
#include "game/HudBar.h"

#include "game/InterfaceManager.h"

HudBar::HudBar(const std::string& back, const std::string& fill, const std::string& frame,
               Orvane::vec2 positionFactor_, Orvane::vec2 sizeFactor_)
    : sizeFactor(sizeFactor_), positionFactor(positionFactor_)
{
    // This order fixes the indices Draw uses.
    for (const std::string* path : {&back, &fill, &frame})
        images.emplace_back(*path);
}

Orvane::vec2 HudBar::Centre(const Orvane::vec2& windowSize) const
{
    return HudCentre(windowSize, positionFactor);
}

Orvane::vec2 HudBar::FrameSize(const Orvane::vec2& windowSize) const
{
    return {windowSize.x * sizeFactor.x, windowSize.y * sizeFactor.y};
}

void HudBar::Draw(const Orvane::vec2& windowSize) const
{
    const Orvane::vec2 centre = Centre(windowSize);
    images[0].Draw(centre, FrameSize(windowSize));
    // Sharing the centre makes a narrower fill shrink from both ends, not from one side.
    images[1].Draw(centre, FillSize(windowSize));
    images[2].Draw(centre, FrameSize(windowSize));
}
