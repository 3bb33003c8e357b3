/*
 * Helpers that look up the running match's object manager and spawner on every call, so a match
 * must be loaded first, and that add slimes and attacks to it.
 */
#include "MatchSupport.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/EnemySpawner.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "tests/support/GameSupport.h"

namespace VelmTest
{

Orvane::GameObjectManager& Objects()
{
    return *Orvane::GetGSComponent<Orvane::GameObjectManager>();
}

EnemySpawner& Enemies()
{
    return *Orvane::GetGSComponent<EnemySpawner>();
}

Enemy& SpawnSlime(EnemyType kind, Orvane::vec2 position)
{
    Enemies().SpawnEnemies(1, kind);
    // Relies on the spawner appending the new slime last; an object of another type there gives
    // null and the throw below.
    auto* enemy = dynamic_cast<Enemy*>(Objects().GetObjects().back());
    if (enemy == nullptr)
        throw std::runtime_error("the spawner made no slime");
    enemy->SetPosition(position);
    return *enemy;
}

// Dividing by the attack power cancels it out: for 50 damage at power 20 the factor is 2.5, so the
// power must not be zero.
Attack& PlaceAttack(Orvane::vec2 position, float damage, float lifeTime)
{
    // The damage is the Tovrin's attack power times the record's factor.
    const AttackAttribute::Melee record(lifeTime, damage / Player().attackPower, 0, 0, {{0, 0}, {250, 250}},
                                        0.0f);
    auto* attack = new Attack(PlayState().Services(), &Player(), position, {1, 0}, &record, 0);
    Objects().Add(attack);
    return *attack;
}

} // namespace VelmTest
