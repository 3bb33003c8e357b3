#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

class Tovrin;
struct MatchServices;

// Creates one Velm every 2 to 3 seconds on a ring around the Tovrin, always where the
// Tovrin can reach it.
class VelmSpawner : public Orvane::Component
{
public:
    // field: where the Tovrin may stand, in world units (GameMode::GetField).
    // match is the play state's record, which outlives the spawner.
    VelmSpawner(const MatchServices& match, float firstSpawnIn, Tovrin* player, const Orvane::Rect& field);

    void Update(float dt) override;
    void SpawnVelm();

    int maxCount = 100;
    int count = 0;    // spawned and not yet collected (an expired Velm still counts)
    float spawnTimer; // seconds to the next Velm
    Tovrin* player;   // not owned; the centre of the ring
    Orvane::Rect field;
    const MatchServices& match;

    // Where a Velm of halfSize drawn at `drawn` appears: the point itself when the Velm lies
    // whole inside field, else its mirror image in each edge it crossed, so Velms near an
    // edge spread as they would on open ground instead of piling up along it. A field
    // narrower than the Velm keeps it at the field's middle on that axis.
    static Orvane::vec2 PlaceInside(Orvane::vec2 drawn, Orvane::vec2 halfSize, const Orvane::Rect& field);

    static constexpr float ringInner = 300.0f;
    static constexpr float ringOuter = 700.0f;
};
