#pragma once

#include "objects/Collision.h"

#include <cstdint>
#include <vector>

namespace Orvane
{

// An axis-aligned rectangle in the owner's object space, following the owner's transform.
// The constructor does not attach it: the creator hands it to owner->AddComponent.
class RectCollision : public Collision
{
public:
    // What an attack remembers about an enemy it has already hurt: the enemy's own serial
    // number, unique for the whole run, so enemies made in the same instant stay apart.
    using HitId = std::uint64_t;

    // rect in owner's object space, corners in either order; owner is not owned and must
    // outlive the component (it does: the component lives in the owner's list).
    RectCollision(const Rect& rect, GameObject* owner);
    ~RectCollision() override;

    // Both corners through the owner's current object matrix, in the order given (not
    // re-sorted; Left/Right/Bottom/Top sort them).
    Rect WorldBoundary() const;
    // Overlap with other's first RectCollision; an object without one never overlaps.
    bool IsCollidingWith(GameObject* other) const override;
    bool IsCollidingWith(vec2 point) const override;
    // A red outline, 3 pixels wide, of the world-aligned box around the two transformed
    // corners; for an unrotated owner exactly the rectangle. The quad's two triangles are
    // drawn in line mode, so the diagonal shows as well.
    void Draw(const mat3& worldToNDC) const override;
    ShapeKind Shape() const override { return ShapeKind::Rect; }

    const Rect& GetRect() const { return rect; }
    GameObject* GetOwner() const { return owner; }

    // The hit list: which enemies this rectangle's owner has already damaged. The rectangle
    // itself never reads it.
    bool HasHit(HitId id) const;
    void RecordHit(HitId id) { hitList.push_back(id); }
    const std::vector<HitId>& GetHitList() const { return hitList; }

private:
    GameObject* owner;
    Rect rect;
    std::vector<HitId> hitList;
};

} // namespace Orvane
