#pragma once

#include "game/Enemy.h"
#include "rendering/Math.h"

class Attack;
class EnemySpawner;

namespace Orvane
{
class GameObjectManager;
class GameState;
} // namespace Orvane

namespace VelmTest
{

Orvane::GameObjectManager& Objects();
EnemySpawner& Enemies();

// One slime made the way the game makes them (through the spawner, so it is counted),
// then moved to where the test needs it.
Enemy& SpawnSlime(EnemyType kind, Orvane::vec2 position);
// An attack of the Tovrin's that hits for `damage` and lives `lifeTime` seconds.
Attack& PlaceAttack(Orvane::vec2 position, float damage, float lifeTime = 5.0f);

} // namespace VelmTest
