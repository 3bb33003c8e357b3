/*
 * Scales a bar's placement factors by the window size and draws its three pictures on one centre,
 * leaving only the fill's size to the subclass.
 */
#include "game/HudBar.h"
#include "game/ScreenCover.h"

#include "game/InterfaceManager.h"

HudBar::HudBar(const std::string& back, const std::string& fill, const std::string& frame,
               Orvane::vec2 positionFactor_, Orvane::vec2 sizeFactor_)
    : sizeFactor(sizeFactor_), positionFactor(positionFactor_)
{
    // Draw and FrameTexture pick the pictures by index, so this loading order must stay back,
    // fill, frame.
    for (const std::string* path : {&back, &fill, &frame})
        images.push_back(HudImage::Fading(*path));
}

Orvane::vec2 HudBar::Centre(const Orvane::vec2& windowSize) const
{
    return HudCentre(windowSize, positionFactor);
}

Orvane::vec2 HudBar::FrameSize(const Orvane::vec2& windowSize) const
{
    return {windowSize.x * sizeFactor.x, windowSize.y * sizeFactor.y};
}

Orvane::Rect HudBar::Box(const Orvane::vec2& windowSize) const
{
    return HudBox(Centre(windowSize), FrameSize(windowSize));
}

void HudBar::Draw(const Orvane::vec2& windowSize, const Orvane::Rect& tovrin) const
{
    const Orvane::vec2 centre = Centre(windowSize);
    // The frame's box decides for all three layers, so the bar fades as a whole even where the
    // fill is narrower.
    const bool faded = Overlap(Box(windowSize), tovrin);
    images[0].Draw(centre, FrameSize(windowSize), faded);
    images[1].Draw(centre, FillSize(windowSize), faded);
    images[2].Draw(centre, FrameSize(windowSize), faded);
}
