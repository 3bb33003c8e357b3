#include "Scene.h"

#include "support/GameSupport.h"

#include "engine/Engine.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"

#include <cstdint>

namespace VelmBench
{

using Orvane::GameObject;
using Orvane::GameObjectTypes;

Orvane::GameObjectManager& Objects()
{
    return *Orvane::GetGSComponent<Orvane::GameObjectManager>();
}

GameMode& StartMatch()
{
    GameMode& match = VelmTest::FreshMatch();
    match.GetPlayer()->health = 1e30f;
    match.GetPlayer()->maxHealth = 1e30f;
    return match;
}

namespace
{
// A fixed scatter, so every run and every benchmark sees the same field.
struct Scatter
{
    std::uint32_t state = 12345u;
    float Next(float low, float high)
    {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    Orvane::vec2 InField()
    {
        // Inside the camera's extent, where the Tovrin can follow.
        const float x = Next(-1200.0f, 1200.0f);
        const float y = Next(-1400.0f, 1400.0f);
        return {x, y};
    }
};

void RemoveAllButPlayer(GameMode& match)
{
    for (GameObject* object : Objects().GetObjects())
        if (object != match.GetPlayer() && object->Type() != GameObjectTypes::Aura)
            object->Destroy();
    // The removal pass runs inside the manager's update; a zero step moves nothing.
    Objects().UpdateAll(0.0f, match.WorldToNDC());
}
} // namespace

void FillScene(GameMode& match, int slimes, int velms, int attacks)
{
    RemoveAllButPlayer(match);
    Tovrin& player = *match.GetPlayer();
    player.SetPosition({0.0f, 0.0f});
    player.SetVelocity({0.0f, 0.0f});

    Scatter scatter;
    for (int i = 0; i < slimes; ++i)
    {
        const auto kind = static_cast<EnemyType>(1 + i % 3);
        Objects().Add(new Enemy(match.Services(), scatter.InField(), &player, StatsOf(kind), kind));
    }
    for (int i = 0; i < velms; ++i)
        Objects().Add(new Velm(match.Services(), scatter.InField(), 1 + i % 4));

    // Ice and wind: the two kinds that outlive half a second, so a short stretch of frames
    // keeps them all in play.
    const Orvane::ivec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < attacks; ++i)
    {
        player.attackDirection = directions[i % 4];
        player.SpawnAttack(player.GetPosition(), i % 2 == 0 ? 2 : 5);
    }
    Objects().UpdateAll(0.0f, match.WorldToNDC());
    // Slimes placed on the Tovrin or an attack have just hurt or been hurt. The scene shows
    // everyone whole and unlit: a hit's flash brightens past white, which the peers' colours
    // (0 to 1) cannot show.
    player.hurtCooldown = 0.0f;
    for (GameObject* object : Objects().GetObjects())
        if (object->Type() == GameObjectTypes::Enemy)
        {
            Enemy& slime = static_cast<Enemy&>(*object);
            slime.health = slime.maxHealth;
        }
}

void FillSceneOf(GameMode& match, int objects)
{
    const int others = objects - 2 - peakAttacks;
    const int velms = others * peakVelms / (peakSlimes + peakVelms);
    FillScene(match, others - velms, velms, peakAttacks);
}

} // namespace VelmBench
