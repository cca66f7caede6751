// The median of a benchmark's repeated figures: one slow or one lucky run does not move it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace benchstats {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace benchstats
