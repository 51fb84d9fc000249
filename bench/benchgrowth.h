#pragma once

// A console reporter that prints, under each row whose first argument is
// twice that of the last row of the same benchmark with the same other
// arguments, the growth of its time per doubling: about x1 for a cost that
// stays, x2 for one that grows with the text, x4 for its square.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iomanip>
#include <map>
#include <string>

class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string& args = run.run_name.args;
            const std::size_t slash = args.find('/');
            const std::string first = args.substr(0, slash);
            char* end = nullptr;
            const double size = std::strtod(first.c_str(), &end);
            if (first.empty() || *end != '\0')
                continue;
            const std::string key = run.run_name.function_name + (slash == std::string::npos ? "" : args.substr(slash));
            const double time = run.GetAdjustedRealTime();
            const auto last = m_last.find(key);
            if (last != m_last.end() && size == 2 * last->second.size && last->second.time > 0.0) {
                GetOutputStream() << "  growth per doubling: x" << std::fixed << std::setprecision(2)
                                  << time / last->second.time << '\n';
            }
            m_last[key] = Row{size, time};
        }
    }

private:
    struct Row {
        double size = 0.0;
        double time = 0.0;
    };
    std::map<std::string, Row> m_last;
};

// Runs the benchmarks chosen on the command line with the growth printed.
inline void runBenchmarksWithGrowth()
{
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
