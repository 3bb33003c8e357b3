/*
 * Gives smooth noise that repeats: each lattice point gets a value hashed from the seed and its
 * wrapped coordinates, and a point between them is blended from the four corners around it.
 */
#include "Random.h"

#include <cmath>

namespace AssetGen
{

ValueNoise::ValueNoise(uint64_t s, int p) : period(p), seed(s) {}

double ValueNoise::Lattice(int x, int y) const
{
    // C++ remainders keep the sign, so the second step is what turns -1 into period - 1.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    Random r(seed ^ (uint64_t(x) * 0x9E3779B1ull) ^ (uint64_t(y) * 0x85EBCA77C2B2AE63ull));
    r.Next();
    return r.Unit();
}

double ValueNoise::At(double x, double y) const
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double a = Lattice(x0, y0), b = Lattice(x0 + 1, y0);
    const double c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

} // namespace AssetGen
