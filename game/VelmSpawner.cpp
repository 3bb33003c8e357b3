#include "game/VelmSpawner.h"

#include "engine/Engine.h"
#include "game/MatchServices.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"

#include <algorithm>

namespace
{
// One axis of PlaceInside: [low, high] is where the centre may go.
float MirrorInside(float x, float low, float high)
{
    if (low > high)
        return (low + high) * 0.5f;
    if (x > high)
        x = 2.0f * high - x;
    else if (x < low)
        x = 2.0f * low - x;
    // A point more than the field's width beyond an edge would mirror out through the other.
    return std::clamp(x, low, high);
}
} // namespace

VelmSpawner::VelmSpawner(const MatchServices& match_, float firstSpawnIn, Tovrin* player_,
                         const Orvane::Rect& field_)
    : spawnTimer(firstSpawnIn), player(player_), field(field_), match(match_)
{
}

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
    const Orvane::vec2 drawn = Orvane::RandomPointOnRing(player->GetPosition(), ringInner, ringOuter);
    const int element = Orvane::RandomInt(5);
    // The Velm's size comes from its sprite, so it is placed once it exists; it moves before
    // its first update, so it is never seen or touched at the drawn point.
    auto* velm = new Velm(match, drawn, element);
    velm->SetPosition(PlaceInside(drawn, velm->GetScale() * 0.5f, field));
    match.objects->Add(velm);
}

Orvane::vec2 VelmSpawner::PlaceInside(Orvane::vec2 drawn, Orvane::vec2 halfSize, const Orvane::Rect& field)
{
    return {MirrorInside(drawn.x, field.Left() + halfSize.x, field.Right() - halfSize.x),
            MirrorInside(drawn.y, field.Bottom() + halfSize.y, field.Top() - halfSize.y)};
}
