/*
 * Starts a program detached from this process, and sleeps the calling thread.
 */
#include "foundation/jtprocess.h"

#include <QProcess>
#include <ctime>

bool JTShellExecute(const QString& program, const QString& argument)
{
    return QProcess::startDetached(program, {argument});
}

int qSleep(int ms)
{
    struct timespec duration;
    duration.tv_sec = ms / 1000;
    // Splits ms into seconds and nanoseconds: 1500 gives 1 s and 500000000 ns.
    duration.tv_nsec = (ms % 1000) * 1000000L;
    return nanosleep(&duration, nullptr);
}
