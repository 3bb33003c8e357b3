#pragma once

#include <chrono>
#include <cstdint>

namespace Orvane
{

// Frames and log stamps count on the monotonic clock in 100 ns ticks: the wall clock can
// be set back (by hand, or by time synchronisation), and a frame timed on it would wait
// until it caught up, or run one huge step when it jumped ahead.
using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// The wall clock's 100 ns ticks since its epoch. Only the random seed comes from it: the
// monotonic clock counts from an arbitrary point, often the machine's start, which can
// come out alike in two runs.
inline std::int64_t WallTicks(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
}

// A tick count in seconds: as a float, divided by ten million. A recorded match keeps its
// frame times in ticks and plays them back through this very conversion.
inline float TicksToSeconds(std::int64_t ticks)
{
    return static_cast<float>(ticks) / 10000000.0f;
}

// (to - from) in ticks, in seconds.
inline float SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return TicksToSeconds(std::chrono::duration_cast<Ticks>(to - from).count());
}

} // namespace Orvane
