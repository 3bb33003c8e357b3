#pragma once

#include <cstdint>

class GameMode;

// A fingerprint of a match as it was played: folded once a frame over every object's kind,
// position, velocity and health (the Tovrin's and the slimes') and the match clock. Two runs
// that fold the same frames to the same value played the same match. Values are folded, not
// their bit patterns: -0 and 0 are one value, and every NaN is one value.
class StateHash
{
public:
    // Folds the running match of `mode`; a mode with no match loaded folds nothing.
    void Fold(const GameMode& mode);
    std::uint64_t Value() const { return hash; }

private:
    void Mix(std::uint64_t word);
    void Mix(float value);

    std::uint64_t hash = 14695981039346656037ull; // FNV-1a's offset basis
};
