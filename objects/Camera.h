#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

// The point of the world shown at the centre of the screen. It follows a target with a
// dead zone (the movable range) and never leaves its extent. A component of the play state.
class Camera : public Orvane::Component
{
public:
    // movableRange is relative to the camera position, in world units. The camera starts at
    // (0, 0) with an empty extent; set the extent before the first Update.
    explicit Camera(const Orvane::Rect& movableRange);
    ~Camera() override;

    // Per-frame updates come through Update(target); the inherited Update(dt) does nothing.
    using Orvane::Component::Update;
    // Moves only as far as needed to bring target (world units) back to the edge of the
    // movable range, then clamps to the extent; the clamp wins, so near the border the
    // target may leave the movable range.
    void Update(const Orvane::vec2& target);

    // extent in world coordinates: the range the camera position stays within.
    void SetExtent(const Orvane::Rect& newExtent) { extent = newExtent; }

    const Orvane::vec2& GetPosition() const { return position; }
    const Orvane::Rect& GetMovableRange() const { return movableRange; }
    const Orvane::Rect& GetExtent() const { return extent; }

private:
    Orvane::vec2 position{0.0f, 0.0f};
    // Orientation, kept for completeness: the view never rotates, so no matrix reads these.
    Orvane::vec2 up{0.0f, 1.0f};
    Orvane::vec2 right;
    float angle = 0.0f;
    Orvane::Rect movableRange;
    Orvane::Rect extent;
};
