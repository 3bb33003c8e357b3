#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

namespace Orvane
{

class GameObject;

// A collision shape attached to a game object, placed by the owner's object matrix.
// Find one with GetComponent<Collision>(); the rectangle is the only shape.
class Collision : public Component
{
public:
    enum class ShapeKind : int
    {
        Rect = 0
    };

    ~Collision() override = default;

    // Draws the shape's outline; worldToNDC as built from the state's camera.
    virtual void Draw(const mat3& worldToNDC) const = 0;
    virtual ShapeKind Shape() const = 0;
    // Strictly inside: a point on the edge is outside. point in world units.
    virtual bool IsCollidingWith(vec2 point) const = 0;
    // Overlap with other's shape of the same kind; strict, so shared edges do not count.
    virtual bool IsCollidingWith(GameObject* other) const = 0;
};

} // namespace Orvane
