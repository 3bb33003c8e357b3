#pragma once

#include "rendering/Math.h"

#include <list>

namespace Orvane
{
class GameObject;
}
class Tovrin;

// Where drawn things lie on the screen, for what the picture does when one covers another:
// the Tovrin's silhouette over a crowd, a HUD piece fading while the Tovrin is under it.
// Everything in NDC, from the matrices of the last update; nothing of the match is read
// but where its objects were drawn.

// The box a unit quad drawn with modelToNDC covers, shrunk about its centre to `share` of
// its width and height: a sprite's frame has see-through margins round its figure.
Orvane::Rect ScreenBox(const Orvane::mat3& modelToNDC, float share = 1.0f);
// Whether the two share a point inside both; a box of no area overlaps nothing.
bool Overlap(const Orvane::Rect& a, const Orvane::Rect& b);
// The Tovrin's figure on the screen.
Orvane::Rect TovrinBox(const Tovrin& player);
// Whether an object drawn after the Tovrin (a slime, a Velm; not its own attacks) lies over
// its figure.
bool IsCovered(const std::list<Orvane::GameObject*>& objects, const Tovrin& player);
