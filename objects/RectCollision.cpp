/*
 * Tests and draws a rectangle held in its owner's object space. Both overlap tests and the outline
 * start from WorldBoundary, which reads the owner's object matrix afresh at each call, so they
 * follow the transform as last built into that matrix, not a position set since. The hit list
 * plays no part in them.
 */
#include "objects/RectCollision.h"

#include "engine/Engine.h"
#include "objects/GameObject.h"
#include "rendering/Mesh.h"

#include <algorithm>

namespace Orvane
{

RectCollision::RectCollision(const Rect& rect_, GameObject* owner_) : owner(owner_), rect(rect_) {}

RectCollision::~RectCollision() = default;

Rect RectCollision::WorldBoundary() const
{
    const mat3& objectMatrix = owner->GetObjectMatrix();
    return Rect{objectMatrix * rect.point_1, objectMatrix * rect.point_2};
}

bool RectCollision::IsCollidingWith(GameObject* other) const
{
    const RectCollision* otherRect = other->GetComponent<RectCollision>();
    if (otherRect == nullptr)
        return false;
    const Rect a = WorldBoundary();
    const Rect b = otherRect->WorldBoundary();
    // Strict comparisons, so boxes that only share an edge do not overlap: with a spanning x from
    // 0 to 2 and b from 2 to 4, b.Left() < a.Right() is 2 < 2, false.
    return b.Right() > a.Left() && b.Left() < a.Right() && b.Top() > a.Bottom() && b.Bottom() < a.Top();
}

bool RectCollision::IsCollidingWith(vec2 point) const
{
    const Rect a = WorldBoundary();
    return a.Left() < point.x && point.x < a.Right() && a.Bottom() < point.y && point.y < a.Top();
}

void RectCollision::Draw(const mat3& worldToNDC) const
{
    GLShader* shader = Engine::GetShaderManager().Find(1);
    if (shader == nullptr)
    {
        Engine::GetLogger().LogError("ShaderPtr is nullptr : RectCollision Draw");
        return;
    }

    const Rect a = WorldBoundary();
    const float width = a.Right() - a.Left();
    const float height = a.Top() - a.Bottom();
    const vec2 centre(a.Left() + width * 0.5f, a.Bottom() + height * 0.5f);
    const mat3 modelToNDC = worldToNDC * Translate(centre) * Scale(width, height);

    static UniformLocations<1> uniforms({"uModelToNDC"});
    // Drawn through GL itself, over the batched quads drawn before it.
    Engine::GetSpriteBatch().Flush();
    shader->Use();
    glUniformMatrix3fv(uniforms.In(*shader)[0], 1, GL_FALSE, modelToNDC.data());
    glLineWidth(3.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Engine::GetUnitQuads().Outline().Draw();
    // Polygon mode is GL state that outlasts this call; left at GL_LINE, later quads would be
    // drawn as outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

bool RectCollision::HasHit(HitId id) const
{
    return std::find(hitList.begin(), hitList.end(), id) != hitList.end();
}

} // namespace Orvane
