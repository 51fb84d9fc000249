#pragma once

// A console reporter that, after the usual table, prints for each benchmark
// family how its time, and each of its counters, grew from one size to the
// next: a family run at sizes that double shows its growth per doubling
// (about x2 for a cost that is linear in the size, x4 for a square).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Sizes& sizes = families[run.run_name.function_name];
            sizes.args.push_back(run.run_name.args);
            sizes.values["time"].push_back(run.GetAdjustedRealTime());
            for (const auto& counter : run.counters)
                sizes.values[counter.first].push_back(counter.second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth from each size to the next:\n");
        for (const auto& family : families) {
            const Sizes& sizes = family.second;
            for (const auto& measure : sizes.values) {
                std::printf("%-24s %-10s", family.first.c_str(), measure.first.c_str());
                const std::vector<double>& values = measure.second;
                for (std::size_t i = 1; i < values.size(); ++i) {
                    if (values[i - 1] > 0)
                        std::printf("  %s->%s x%.2f", sizes.args[i - 1].c_str(), sizes.args[i].c_str(),
                                    values[i] / values[i - 1]);
                }
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }

private:
    struct Sizes {
        std::vector<std::string> args;
        std::map<std::string, std::vector<double>> values;
    };
    std::map<std::string, Sizes> families;
};
