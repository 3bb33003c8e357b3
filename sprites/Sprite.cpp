#include "sprites/Sprite.h"

namespace Orvane
{

Sprite::Sprite(ivec2 drawFrameSize_) : drawFrameSize(drawFrameSize_)
{
}

void Sprite::Draw(const mat3& /*model_to_ndc*/, const vec3& /*color*/)
{
}

} // namespace Orvane
