#pragma once

#include "game/HudImage.h"
#include "objects/Component.h"

#include <vector>

// A fixed screen image: centre and size are factors per window pixel, in NDC.
struct InterfaceElement
{
    HudImage image;
    Orvane::vec2 positionFactor;
    Orvane::vec2 sizeFactor;
};

// The fixed screen images of a state, drawn in the order they were added.
class InterfaceManager : public Orvane::Component
{
public:
    void AddElement(const std::string& imagePath, Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor);
    // windowSize in pixels.
    void Draw(const Orvane::vec2& windowSize) const;

    const std::vector<InterfaceElement>& GetElements() const { return elements; }

private:
    std::vector<InterfaceElement> elements;
};

// The NDC placement shared by the HUD: centre = window * positionFactor.
Orvane::vec2 HudCentre(const Orvane::vec2& windowSize, const Orvane::vec2& positionFactor);
