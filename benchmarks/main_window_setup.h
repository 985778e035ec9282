#pragma once
// The main window as the benchmarks make it: the program's own windows, on the simulated
// instrument, with their settings and banner in a folder of the benchmark's.

#include "device/Clock.h"
#include "device/RandomSource.h"
#include "device/SimulatorBackend.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

#include <QTemporaryDir>

#include <memory>

namespace tarvik {

inline std::unique_ptr<MainWindow> makeBenchmarkMainWindow(const QTemporaryDir& folder)
{
    static tarvik::SystemClock clock;
    static tarvik::SystemRandomSource randomSource;
    // The window owns its application here: a child, deleted after the window's own children.
    auto* app = new TarvikApp;
    std::unique_ptr<MainWindow> form = createMainWindow(*app);
    app->setParent(form.get());
    form->app().setExecutablePath(folder.filePath(QStringLiteral("tarvik")));
    form->setCommandLineArguments({});
    form->app().setDeviceBackend(
        std::make_unique<tarvik::SimulatorBackend>(tarvik::InstrumentSetup {}, clock), true, clock, randomSource);
    return form;
}

} // namespace tarvik
