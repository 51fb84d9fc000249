#pragma once

// The console report of a benchmark program, followed by how the time (and
// each counter, such as a peak of memory) of each benchmark grows at each
// doubling of its first argument: x2 is a cost that grows with the size, x4
// one that grows with its square.

#include "benchsettings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string& arguments = run.run_name.args;
            const std::size_t slash = arguments.find('/');
            const std::string first = arguments.substr(0, slash);
            char* end = nullptr;
            const double size = std::strtod(first.c_str(), &end);
            if (first.empty() || *end != '\0')
                continue;
            const std::string rest = slash == std::string::npos ? std::string() : arguments.substr(slash);
            const std::string name = run.run_name.function_name + "/*" + rest;
            measures_[name + " time"].emplace_back(size, run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters)
                measures_[name + ' ' + counter].emplace_back(size, value.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        for (const auto& [name, points] : measures_) {
            std::string growth;
            for (std::size_t i = 1; i < points.size(); ++i) {
                if (points[i].first != 2 * points[i - 1].first || points[i - 1].second <= 0)
                    continue;
                char step[96];
                std::snprintf(step, sizeof step, " %g->%g x%.2f", points[i - 1].first, points[i].first,
                              points[i].second / points[i - 1].second);
                growth += step;
            }
            if (!growth.empty())
                out << "growth per doubling " << name << ':' << growth << '\n';
        }
    }

private:
    std::map<std::string, std::vector<std::pair<double, double>>> measures_;
};

// The main of a benchmark program whose rows print their growth, under its
// own settings folder and the Qt application class its benchmarks need.
template <class Application>
int runBenchmarksWithGrowth(int argc, char** argv)
{
    const BenchSettingsFolder settings;
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
