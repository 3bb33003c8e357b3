#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

#include <unordered_map>

namespace AttackAttribute
{

// What one kind of attack is: how long it lives, how hard it hits, its size and placement.
struct Melee
{
    Melee(float lifeTime_, float damageFactor_, int kindFlag_, int colorKey_, Orvane::Rect size_,
          float offsetAdjust_)
        : lifeTime(lifeTime_), damageFactor(damageFactor_), kindFlag(kindFlag_), colorKey(colorKey_),
          size(size_), offsetAdjust(offsetAdjust_)
    {
    }
    virtual ~Melee() = default;

    float lifeTime;     // seconds
    float damageFactor; // times the owner's attackPower
    int kindFlag;       // 0 melee, 1 ranged; carried into the attack, read by nothing
    int colorKey;       // ElementColor key tinting the sprite
    Orvane::Rect size;  // (0, 0) to (length, breadth); the length lies along the direction
    float offsetAdjust; // added at half weight to the distance from the owner
};

// A melee record that also flies.
struct Ranged : Melee
{
    Ranged(float lifeTime_, float damageFactor_, int kindFlag_, int colorKey_, Orvane::Rect size_,
           float offsetAdjust_, float speed_)
        : Melee(lifeTime_, damageFactor_, kindFlag_, colorKey_, size_, offsetAdjust_), speed(speed_)
    {
    }

    float speed;        // world units per second along the direction
    bool ranged = true; // carried into the attack, read by nothing
};

} // namespace AttackAttribute

// The Tovrin's table of attack kinds, made from the elements' rows (ElementTable.h). Kind 4
// (Nature) has no record.
class AttackManager : public Orvane::Component
{
public:
    AttackManager();
    ~AttackManager() override;
    AttackManager(const AttackManager&) = delete;
    AttackManager& operator=(const AttackManager&) = delete;

    // The record of a kind, or null when the kind has none. Owned by the manager.
    const AttackAttribute::Melee* Find(int kind) const;

private:
    std::unordered_map<int, AttackAttribute::Melee*> attributes;
};
