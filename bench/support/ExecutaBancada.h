#pragma once
// The benchmarks' main under a Qt application: widgets, charts and PDF pages need one.
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// Runs the benchmarks named on the command line under an `Aplicacao` (QApplication or
// QGuiApplication), on the offscreen platform unless one is named.
template <class Aplicacao>
int ExecutaBancada(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
