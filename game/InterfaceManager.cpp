/*
 * Keeps fixed pictures in a list and works out their NDC placement from the window size at each
 * draw, so nothing is cached between sizes.
 */
#include "game/InterfaceManager.h"

Orvane::vec2 HudCentre(const Orvane::vec2& windowSize, const Orvane::vec2& positionFactor)
{
    // A 1280 pixel wide window with a factor of 0.0005 gives x = 0.64.
    return {windowSize.x * positionFactor.x, windowSize.y * positionFactor.y};
}

void InterfaceManager::AddElement(const std::string& imagePath, Orvane::vec2 positionFactor,
                                  Orvane::vec2 sizeFactor)
{
    elements.push_back({HudImage(imagePath), positionFactor, sizeFactor});
}

void InterfaceManager::Draw(const Orvane::vec2& windowSize) const
{
    for (const InterfaceElement& element : elements)
        element.image.Draw(HudCentre(windowSize, element.positionFactor),
                           {windowSize.x * element.sizeFactor.x, windowSize.y * element.sizeFactor.y});
}
