#pragma once

#include "game/Enemy.h"
#include "objects/Component.h"

class Tovrin;
struct MatchServices;

// Releases waves of slimes on a ring around the Tovrin; which kinds a wave holds depends
// on how much of the match's time is left. At most maxCount slimes are alive at once, and
// the wave clock stands still while the cap is reached.
class EnemySpawner : public Orvane::Component
{
public:
    // match is the play state's record, which outlives the spawner.
    EnemySpawner(const MatchServices& match, float firstWaveIn, Tovrin* player);

    void Update(float dt) override;
    // Places up to n enemies of one kind, stopping at the cap.
    void SpawnEnemies(int n, EnemyType kind);

    int maxCount = 100;
    int count = 0;    // spawned and not yet killed
    float spawnTimer; // seconds to the next wave
    Tovrin* player;   // not owned; the centre of the ring
    const MatchServices& match;

    static constexpr float ringInner = 400.0f;
    static constexpr float ringOuter = 800.0f;
};
