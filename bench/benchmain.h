#pragma once

// The main of a benchmark program over equations: the fonts in the options
// need a GUI application, offscreen unless a platform is chosen.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

inline int runEquationBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
