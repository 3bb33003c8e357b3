/*
 * Counts down to the next wave, then chooses its kinds by the share of match time left and hands
 * the new slimes to the object manager.
 */
#include "game/EnemySpawner.h"

#include "engine/Engine.h"
#include "game/MatchServices.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"

EnemySpawner::EnemySpawner(const MatchServices& match_, float firstWaveIn, Tovrin* player_)
    : spawnTimer(firstWaveIn), player(player_), match(match_)
{
}

void EnemySpawner::Update(float dt)
{
    const Timer* timer = match.timer;
    if (count >= maxCount)
        return;
    spawnTimer -= dt;
    if (spawnTimer > 0.0f)
        return;
    spawnTimer = Orvane::RandomFloat(3.0f, 4.5f);
    // In a 60-second match, waves are all normal slimes until 45 seconds are left; then strong
    // ones join, and under 30 fast ones replace the last normal group.
    const float left = timer->GetTimeLeft() / timer->GetTotalTime();
    // Each count is drawn just before its group is spawned, keeping the draws in order.
    if (left < 0.75f)
    {
        SpawnEnemies(Orvane::RandomInt(4), EnemyType::SlimeNormal);
        SpawnEnemies(Orvane::RandomInt(3), EnemyType::SlimeStrong);
    }
    if (left < 0.5f)
        SpawnEnemies(Orvane::RandomInt(3), EnemyType::SlimeFast);
    else
        SpawnEnemies(Orvane::RandomInt(4), EnemyType::SlimeNormal);
}

void EnemySpawner::SpawnEnemies(int n, EnemyType kind)
{
    auto* objects = match.objects;
    // The cap is tested before each slime: at 99 of 100, a group of three yields one, and no
    // further position is drawn.
    for (int made = 0; made < n && count < maxCount; ++made)
    {
        const Orvane::vec2 position = Orvane::RandomPointOnRing(player->GetPosition(), ringInner, ringOuter);
        objects->Add(new Enemy(match, position, player, StatsOf(kind), kind));
        ++count;
    }
}
