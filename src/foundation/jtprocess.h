#pragma once

#include <QString>

// Starts the program with the one argument, directly (no shell reads the
// argument), and returns at once; the process runs on by itself. Returns
// whether it started.
bool JTShellExecute(const QString& program, const QString& argument);

// Sleeps for `ms` milliseconds; returns nanosleep's result.
int qSleep(int ms);
