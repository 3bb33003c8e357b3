/*
 * Builds one heap record per element row that has attack numbers, keyed by attack kind, and frees
 * them with the manager.
 */
#include "game/AttackManager.h"

#include "game/ElementTable.h"

using AttackAttribute::Melee;
using AttackAttribute::Ranged;

AttackManager::AttackManager()
{
    for (const ElementRow& row : ElementRows())
    {
        if (!row.attack)
            continue;
        const AttackNumbers& n = *row.attack;
        const Orvane::Rect size{{0.0f, 0.0f}, {n.length, n.breadth}};
        // A speed other than 0 makes the record Ranged, which the Attack constructor detects by
        // dynamic_cast to set a velocity.
        attributes[row.attackKind] =
            n.speed != 0.0f
                ? new Ranged(n.lifeTime, n.damageFactor, 1, n.colorKey, size, n.offsetAdjust, n.speed)
                : new Melee(n.lifeTime, n.damageFactor, 0, n.colorKey, size, n.offsetAdjust);
    }
}

AttackManager::~AttackManager()
{
    for (auto& [kind, attribute] : attributes)
        delete attribute;
}

const Melee* AttackManager::Find(int kind) const
{
    auto found = attributes.find(kind);
    return found != attributes.end() ? found->second : nullptr;
}
