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
// PrepareTexturedDraw, then the mesh's draw.
void DrawTextured(const Mesh& mesh, const Texture& texture, const mat3& modelToNDC);

} // namespace Orvane
