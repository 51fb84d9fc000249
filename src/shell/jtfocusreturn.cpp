/*
 * Decides when the focus comes back to the application after an absence, timed on a monotonic
 * clock.
 */
#include "shell/jtfocusreturn.h"

#include <QElapsedTimer>

namespace {

qint64 monotonicMilliseconds()
{
    static QElapsedTimer sinceStart;
    if (!sinceStart.isValid())
        sinceStart.start();
    return sinceStart.elapsed();
}

} // namespace

JTFocusReturn::JTFocusReturn(Clock clock)
    : clock(clock ? std::move(clock) : Clock(monotonicMilliseconds))
{
}

bool JTFocusReturn::focusChanged(QWidget* oldWidget, QWidget* newWidget)
{
    if (!newWidget)
        lostAt = clock();
    // For example, if the focus left at 5000 ms and returns at 6200 ms, then 1200 ≥ 1001, so it is
    // a return.
    return !oldWidget && lostAt >= 0 && clock() - lostAt >= MinimumAbsence;
}
