#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

namespace Orvane
{

// Stand-in for the sprite component until the real one lands: just the three things a game
// object asks of its sprite (that it exists, its drawn size, its draw set-up), so objects
// can be built and tested now. Replaced whole by the real class at merge.
class Sprite : public Component
{
public:
    Sprite() = default;
    // drawFrameSize in world units, as the sprite info file's "DrawFrameSize" would give it.
    explicit Sprite(ivec2 drawFrameSize);

    // The size the owner scales its unit quad by, in world units.
    ivec2 GetDrawFrameSize() const { return drawFrameSize; }
    // The real sprite sets up the animation shader here; the stand-in draws nothing of its own.
    void Draw(const mat3& model_to_ndc, const vec3& color);

private:
    ivec2 drawFrameSize;
};

} // namespace Orvane
