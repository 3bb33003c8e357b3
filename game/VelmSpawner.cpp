#include "game/VelmSpawner.h"

#include "engine/Engine.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"

VelmSpawner::VelmSpawner(float firstSpawnIn, Tovrin* player_) : spawnTimer(firstSpawnIn), player(player_) {}

void VelmSpawner::Update(float dt)
{
    if (count >= maxCount)
        return;
    spawnTimer -= dt;
    if (spawnTimer > 0.0f)
        return;
    ++count;
    // The draws of one spawn: timer, angle, radius, element, in that order.
    spawnTimer = Orvane::RandomFloat(2.0f, 3.0f);
    SpawnVelm();
}

void VelmSpawner::SpawnVelm()
{
    const Orvane::vec2 position = Orvane::RandomPointOnRing(player->GetPosition(), ringInner, ringOuter);
    const int element = Orvane::RandomInt(5);
    Orvane::GetGSComponent<Orvane::GameObjectManager>()->Add(new Velm(position, element));
}
