#include "game/Element.h"

#include <iterator>

Orvane::vec3 ElementColor(int key)
{
    static constexpr Orvane::vec3 colors[] = {
        {0.5f, 0.5f, 0.5f},   // None
        {1.0f, 0.2f, 0.1f},   // Fire
        {0.1f, 0.83f, 1.0f},  // Ice
        {1.0f, 0.8f, 0.2f},   // Electric
        {0.55f, 0.95f, 0.7f}, // Air
        {0.1f, 1.0f, 0.1f},   // Nature
        {1.0f, 1.0f, 1.0f},   // untinted
    };
    if (key < 0 || key >= static_cast<int>(std::size(colors)))
        return {0.0f, 0.0f, 0.0f};
    return colors[key];
}

int AttackKindOf(Element element)
{
    switch (element)
    {
    case Element::Fire:
        return 1;
    case Element::Ice:
        return 2;
    case Element::Electric:
        return 3;
    case Element::Nature:
        return 4;
    case Element::Air:
        return 5;
    case Element::None:
        break;
    }
    return 0;
}

std::string ElementName(int element)
{
    static const char* const names[] = {"None", "Fire", "Ice", "Electric", "Air", "Nature"};
    if (element < 0 || element >= static_cast<int>(std::size(names)))
        return "Unknown";
    return names[element];
}
