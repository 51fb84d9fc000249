#pragma once

#include "jttest.h"

#include <QProcess>

// Waiting for a program that a test starts. QProcess::waitForFinished()
// answers false for a process that has already ended once an event loop
// (QTRY_*, a dialog, qWait) has seen the end, so a check built on it
// fails only where the machine is slow enough for the loop to run first.
// These wait for the state instead; their limits only stop a program that
// hangs (see HangMilliseconds).
namespace JTTest {

// Whether the process has ended, also where it had ended before the call,
// waiting for it at most `limitMs`.
inline bool hasEnded(QProcess& process, int limitMs = HangMilliseconds)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(limitMs)
        || process.state() == QProcess::NotRunning;
}

// Whether the process ended by itself with exit code 0.
inline bool succeeded(QProcess& process, int limitMs = HangMilliseconds)
{
    return hasEnded(process, limitMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Ends the process at once, where it still runs, and waits for its end.
inline void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    hasEnded(process);
}

} // namespace JTTest
