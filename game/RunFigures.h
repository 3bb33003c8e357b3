#pragma once

#include <array>
#include <cmath>

// What one match's Tovrin did, counted by the play state as the match goes and shown by the
// end screen: written only by the play state, reset by its load.
struct RunFigures
{
    float timeLasted = 0.0f; // seconds of match time, at most the match's length
    // By kind, in the order of EnemyType (normal, fast, strong).
    std::array<int, 3> slimesDefeated{};
    int velmsTaken = 0;
    float healthLeft = 0.0f; // 0 when the Tovrin fell

    int SlimesDefeated() const { return slimesDefeated[0] + slimesDefeated[1] + slimesDefeated[2]; }
    // The time lasted in whole tenths of a second, cut, never rounded up: what the end screen
    // shows and the records keep.
    int TenthsLasted() const { return static_cast<int>(std::floor(timeLasted * 10.0f)); }
};

// The match being played, or the last one played.
extern RunFigures lastRun;
