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

// The tint for a colour key: keys 0..5 are elements, 6 is white (untinted), anything else
// is black.
Orvane::vec3 ElementColor(int key);
// "None", "Fire", ... for the known elements, "Unknown" for any other value.
std::string ElementName(int element);
