#include "game/AttackManager.h"

using AttackAttribute::Melee;
using AttackAttribute::Ranged;

AttackManager::AttackManager()
{
    //                       lifeTime damage flag colour size (length x breadth)   offsetAdjust
    attributes[0] = new Melee(0.1f, 0.3f, 0, 0, {{0, 0}, {250, 250}}, 0.0f);              // normal
    attributes[1] = new Melee(0.4f, 1.5f, 0, 6, {{0, 0}, {600, 600}}, -650.0f);           // fire, untinted
    attributes[2] = new Melee(0.6f, 2.0f, 0, 2, {{0, 0}, {500, 500}}, -300.0f);           // ice
    attributes[3] = new Melee(0.3f, 1.0f, 0, 3, {{0, 0}, {1200, 300}}, -200.0f);          // electric
    attributes[5] = new Ranged(1.0f, 0.9f, 1, 4, {{0, 0}, {400, 200}}, -200.0f, 1800.0f); // wind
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
