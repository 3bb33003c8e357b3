#pragma once

#include "engine/Input.h"
#include "game/Enemy.h"
#include "rendering/Math.h"

#include <string>
#include <vector>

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

// The name of the state the game state manager is running now ("" while none is).
std::string RunningState();
// Frames of dt until the named state runs, at most `limit` frames; false if it never did.
bool RunUntilState(const std::string& name, float dt = 1e-6f, int limit = 8);

} // namespace VelmTest
