#pragma once

#include <chrono>
#include <cstdint>

namespace Orvane
{

// The engine counts time on the system clock in 100 ns ticks.
using Clock = std::chrono::system_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

inline std::int64_t TicksOf(Clock::time_point t)
{
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
}

// (to - from) in ticks, as a float, divided by ten million.
inline float SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return static_cast<float>(std::chrono::duration_cast<Ticks>(to - from).count()) / 10000000.0f;
}

} // namespace Orvane
