#pragma once

#include "support/Screenshot.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace VelmTest
{

// Where the Tovrin's hair shows in the game's 1440 x 900 window, in pixels from the top
// left, when it stands against an edge of the field: the camera stops at its extent and the
// Tovrin where the camera still shows all of it.
struct FieldEdge
{
    const char* key; // the key that walks it there on a QWERTY keyboard
    int x0, y0, x1, y1;
};
inline constexpr FieldEdge rightEdge{"d", 1280, 370, 1440, 530};
inline constexpr FieldEdge leftEdge{"a", 0, 370, 160, 530};
inline constexpr FieldEdge topEdge{"w", 672, 0, 790, 170};
inline constexpr FieldEdge bottomEdge{"s", 650, 700, 790, 830};

// Whether the picture is of the game's window and shows the Tovrin against the edge.
bool TovrinAt(const Screenshot& shot, const FieldEdge& edge);

// Holds `key` down in the window until a picture shows the Tovrin against the edge, then a
// second more, so that it has surely stopped advancing; the key stays held. From the middle
// of the field an edge is 2000 units or more away at 400 a second. False when no picture
// showed it there within `limit`, which only ends a walk that never gets there.
bool HoldIntoEdge(const std::string& window, const std::string& key, const FieldEdge& edge,
                  const std::filesystem::path& file, std::chrono::seconds limit);

} // namespace VelmTest
