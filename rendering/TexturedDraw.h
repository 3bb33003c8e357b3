#pragma once

#include "rendering/Math.h"

namespace Orvane
{

class Mesh;
class Texture;

// Makes program 0 ("Default Shader") current, sets "uModelToNDC" and "uTex2d" and binds
// the texture to unit 0; the caller then draws its quad. While a QuadBatch gathers, it
// only tells the batch what the next quad shows.
void PrepareTexturedDraw(const Texture& texture, const mat3& modelToNDC);
// Makes the sprite program current for one frame of a sheet, tinted: texture coordinate
// (0, 0) of the quad samples frameFrom and (1, 1) frameTo (swap their x to mirror). Gathered
// like PrepareTexturedDraw while a QuadBatch is open.
void PrepareFrameDraw(const Texture& texture, const mat3& modelToNDC, vec2 frameFrom, vec2 frameTo,
                      vec3 colour);
// PrepareTexturedDraw, then the mesh's draw.
void DrawTextured(const Mesh& mesh, const Texture& texture, const mat3& modelToNDC);

} // namespace Orvane
