/*
 * Maps element numbers to tints, attack kinds and names, with fallbacks for numbers outside the
 * enum.
 */
#include "game/Element.h"

#include "game/ElementTable.h"

#include <iterator>

Orvane::vec3 ElementColor(int key)
{
    // Tested before the range check, which would turn 6 into black.
    if (key == untintedKey)
        return {1.0f, 1.0f, 1.0f};
    if (key < static_cast<int>(Element::None) || key > static_cast<int>(Element::Nature))
        return {0.0f, 0.0f, 0.0f};
    return ElementRowOf(static_cast<Element>(key)).color;
}

int AttackKindOf(Element element)
{
    return ElementRowOf(element).attackKind;
}

std::string ElementName(int element)
{
    // Indexed by the enum's value, so the order must match Element.
    static const char* const names[] = {"None", "Fire", "Ice", "Electric", "Air", "Nature"};
    if (element < 0 || element >= static_cast<int>(std::size(names)))
        return "Unknown";
    return names[element];
}
