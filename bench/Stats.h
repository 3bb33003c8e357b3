#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace VelmBench
{

// Frame times in milliseconds, summed up the way the report shows them.
struct FrameStats
{
    double fps;
    double median;
    double p99;
};

inline FrameStats Summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double total = std::accumulate(ms.begin(), ms.end(), 0.0);
    const auto at = [&](double q)
    { return ms[static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1]; };
    return {1000.0 * static_cast<double>(ms.size()) / total, at(0.5), at(0.99)};
}

} // namespace VelmBench
