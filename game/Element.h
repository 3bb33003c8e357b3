#pragma once

#include "rendering/Math.h"

#include <string>

// The elements a Velm grants and an attack carries.
enum class Element : int
{
    None,
    Fire,
    Ice,
    Electric,
    Air,
    Nature
};

// The colour key that leaves a sprite as it is.
constexpr int untintedKey = 6;
// The tint for a colour key: keys 0..5 are elements (their rows' tints, ElementTable.h),
// 6 is white (untinted), anything else is black.
Orvane::vec3 ElementColor(int key);
// The attack record an element turns the next attack into (its row's kind): 0 the plain
// slash, 1 fire, 2 ice, 3 lightning, 4 nature (which has no record), 5 wind.
int AttackKindOf(Element element);
// "None", "Fire", ... for the known elements, "Unknown" for any other value.
std::string ElementName(int element);
