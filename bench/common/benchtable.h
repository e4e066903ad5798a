#pragma once
// Every benchmark prints its figures as rows of one Markdown table, so that scripts/bench
// can gather them and docs/PERFORMANCE.md can quote them as they are. Each row sets a
// figure beside a baseline measured in the same run; the ratio is the figure's cost
// divided by the baseline's cost (time per item, or memory), so 1.0 means "as cheap as
// the baseline" and larger means dearer.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace BenchTable {

inline void header()
{
    std::printf("| benchmark | case | figure | baseline | baseline figure | cost ratio |\n");
    std::printf("|---|---|---:|---|---:|---:|\n");
}

inline void row(const std::string &benchmark, const std::string &measured, const std::string &figure,
                const std::string &baseline, const std::string &baselineFigure, double ratio)
{
    std::printf("| %s | %s | %s | %s | %s | %.2f |\n", benchmark.c_str(), measured.c_str(), figure.c_str(),
                baseline.c_str(), baselineFigure.c_str(), ratio);
    std::fflush(stdout);
}

// A number with its unit and about three significant digits: "12.3 ns", "84512 replies/s".
inline std::string format(double value, const char *unit)
{
    char text[64];
    if (value >= 100)
        std::snprintf(text, sizeof text, "%.0f %s", value, unit);
    else if (value >= 10)
        std::snprintf(text, sizeof text, "%.1f %s", value, unit);
    else
        std::snprintf(text, sizeof text, "%.2f %s", value, unit);
    return text;
}

// The middle value of a run's measurements (the upper one of an even count); 0 for none.
template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

} // namespace BenchTable
