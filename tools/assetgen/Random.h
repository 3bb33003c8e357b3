// A small seeded generator of our own: the standard distributions differ between
// library versions, and every byte the generator writes must be the same on every run.
#pragma once

#include <cstdint>

namespace AssetGen
{

class Random
{
public:
    explicit Random(uint64_t seed) : state(seed) {}

    // SplitMix64.
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi].
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t state;
};

// A smooth value noise on a square lattice, wrapping every `period` cells.
class ValueNoise
{
public:
    ValueNoise(uint64_t seed, int period);
    // x, y in lattice cells; returns [0, 1].
    double At(double x, double y) const;

private:
    int period;
    uint64_t seed;
    double Lattice(int x, int y) const;
};

} // namespace AssetGen
