/*
 * Turns window-relative factors into NDC centres and boxes, and draws the fixed images from them,
 * fading each one on its own.
 */
#include "game/InterfaceManager.h"
#include "game/ScreenCover.h"

Orvane::vec2 HudCentre(const Orvane::vec2& windowSize, const Orvane::vec2& positionFactor)
{
    // For a window 1000 pixels wide, a factor of 0.0005 gives an x of 0.5 NDC.
    return {windowSize.x * positionFactor.x, windowSize.y * positionFactor.y};
}

void InterfaceManager::AddElement(const std::string& imagePath, Orvane::vec2 positionFactor,
                                  Orvane::vec2 sizeFactor)
{
    elements.push_back({HudImage::Fading(imagePath), positionFactor, sizeFactor});
}

Orvane::Rect HudBox(const Orvane::vec2& centre, const Orvane::vec2& size)
{
    return {centre - size * 0.5f, centre + size * 0.5f};
}

void InterfaceManager::Draw(const Orvane::vec2& windowSize, const Orvane::Rect& tovrin) const
{
    for (const InterfaceElement& element : elements)
    {
        // Worked out anew on each draw, so the images follow a change of window size.
        const Orvane::vec2 centre = HudCentre(windowSize, element.positionFactor);
        const Orvane::vec2 size{windowSize.x * element.sizeFactor.x, windowSize.y * element.sizeFactor.y};
        element.image.Draw(centre, size, Overlap(HudBox(centre, size), tovrin));
    }
}
