#pragma once

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace dorvane {

/// The main() of a window benchmark: Qt on its offscreen platform unless QT_QPA_PLATFORM names
/// another, then Google Benchmark. atEnd runs while the application still exists (a fixture
/// holding widgets lets them go there).
template<typename AtEnd>
int runOffscreenBenchmarks(int argc, char **argv, AtEnd atEnd)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    atEnd();
    return 0;
}

inline int runOffscreenBenchmarks(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv, [] {});
}

} // namespace dorvane
