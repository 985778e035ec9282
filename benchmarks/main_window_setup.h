#pragma once
// The main window as the benchmarks make it: the program's own windows, on the simulated
// instrument, with their settings and banner in a folder of the benchmark's.

#include "device/Clock.h"
#include "device/RandomSource.h"
#include "device/SimulatorBackend.h"
#include "ui/ApplicationWindows.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<MainWindow> makeBenchmarkMainWindow(const QTemporaryDir& folder)
{
    static tarvik::SystemClock clock;
    static tarvik::SystemRandomSource randomSource;
    std::unique_ptr<MainWindow> form = createApplicationWindows();
    form->setExecutablePath(folder.filePath(QStringLiteral("tarvik")));
    form->setCommandLineArguments({});
    form->setDeviceBackend(
        std::make_unique<tarvik::SimulatorBackend>(tarvik::InstrumentSetup {}, clock), true, clock, randomSource);
    return form;
}
