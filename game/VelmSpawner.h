#pragma once

#include "objects/Component.h"

class Tovrin;

// Creates one Velm every 2 to 3 seconds on a ring around the Tovrin.
class VelmSpawner : public Orvane::Component
{
public:
    VelmSpawner(float firstSpawnIn, Tovrin* player);

    void Update(float dt) override;
    void SpawnVelm();

    int maxCount = 100;
    int count = 0;    // spawned and not yet collected (an expired Velm still counts)
    float spawnTimer; // seconds to the next Velm
    Tovrin* player;   // not owned; the centre of the ring

    static constexpr float ringInner = 300.0f;
    static constexpr float ringOuter = 700.0f;
};
