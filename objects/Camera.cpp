/*
 * Follows a target one axis at a time, first shifting the position by the target's overshoot past
 * the movable range, then clamping it to the extent.
 */
#include "objects/Camera.h"

#include <cmath>

// up is declared before right and angle, so its default value is already set when they read it.
Camera::Camera(const Orvane::Rect& movableRange_)
    : right(-up.y, up.x), angle(std::atan2(up.y, up.x)), movableRange(movableRange_)
{
}

Camera::~Camera() = default;

void Camera::Update(const Orvane::vec2& target)
{
    // With Left() at -100 and the camera at 0, a target at -150 moves it to -50.
    if (target.x < position.x + movableRange.Left())
        position.x = target.x - movableRange.Left();
    else if (target.x > position.x + movableRange.Right())
        position.x = target.x - movableRange.Right();

    if (target.y < position.y + movableRange.Bottom())
        position.y = target.y - movableRange.Bottom();
    else if (target.y > position.y + movableRange.Top())
        position.y = target.y - movableRange.Top();

    if (position.x < extent.Left())
        position.x = extent.Left();
    else if (position.x > extent.Right())
        position.x = extent.Right();

    if (position.y < extent.Bottom())
        position.y = extent.Bottom();
    else if (position.y > extent.Top())
        position.y = extent.Top();
}
