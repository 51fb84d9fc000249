/*
 * Keeps the steps in a function-local static vector. run swaps that vector out before calling the
 * steps, so a step added during run waits for the next run.
 */
#include "foundation/jtexitsteps.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& pending()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace

void JTExitSteps::add(std::function<void()> step)
{
    pending().push_back(std::move(step));
}

void JTExitSteps::run()
{
    std::vector<std::function<void()>> steps;
    steps.swap(pending());
    for (const auto& step : steps)
        step();
}
