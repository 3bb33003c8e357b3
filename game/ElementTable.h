#pragma once

#include "engine/Engine.h"
#include "game/Element.h"
#include "rendering/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

// The numbers of the attack an element turns the next attack into.
struct AttackNumbers
{
    float lifeTime;     // seconds
    float damageFactor; // times the Tovrin's attackPower
    int colorKey;       // ElementColor key tinting the attack's sprite
    float length;       // along the attack's direction, world units
    float breadth;      // across it
    float offsetAdjust; // added at half weight to the distance from the Tovrin
    float speed;        // world units per second; 0 for an attack that stays where it appears
};

// Everything one element decides, in one place: its tint, the attack it gives (kind,
// sprite, sound and numbers). The attack manager, the attack sprite manager, the tints and
// the attacking state all read their part from here.
struct ElementRow
{
    Element element;
    Orvane::vec3 color; // the tint of its Velms and of the Tovrin's aura
    int attackKind;     // key of the attack record and of the attack's prototype sprite
    const char* attackSprite;
    // The effect played when the attack is released; null for none.
    const std::uint8_t Orvane::SoundManager::*attackSound;
    std::optional<AttackNumbers> attack; // none: the release spawns nothing
};

// The game's rows, one per element, in the order of the Element values.
const std::vector<ElementRow>& ElementRows();
// The row of element. Throws std::out_of_range naming the element when there is none.
const ElementRow& ElementRowOf(Element element);
// Throws std::runtime_error "No row for element <name>" for the first element, from None
// to Nature, that rows lacks, and "Two rows for element <name>" for one it holds twice.
// The match's load checks the game's rows with it, so a missing row stops the game at
// once instead of when that element is first used.
void CheckElementRows(const std::vector<ElementRow>& rows);
