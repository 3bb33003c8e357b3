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
    // windowSize in pixels; an element is drawn faded while the Tovrin's figure (NDC) lies
    // under it.
    void Draw(const Orvane::vec2& windowSize, const Orvane::Rect& tovrin = {}) const;

    const std::vector<InterfaceElement>& GetElements() const { return elements; }

private:
    std::vector<InterfaceElement> elements;
};

// The NDC placement shared by the HUD: centre = window * positionFactor.
Orvane::vec2 HudCentre(const Orvane::vec2& windowSize, const Orvane::vec2& positionFactor);
// The NDC box of a HUD piece centred at `centre`, `size` wide and high.
Orvane::Rect HudBox(const Orvane::vec2& centre, const Orvane::vec2& size);
