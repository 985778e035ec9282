// The main window's costs: showing it (all seven windows made, the show step run) against a
// minimal Qt Widgets window in the same process, and one refresh of the values list and the
// indicators for series of growing length. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "device/Clock.h"
#include "device/RandomSource.h"
#include "device/SimulatorBackend.h"
#include "ui/ApplicationWindows.h"
#include "ui/ConfirmationBox.h"
#include "ui/MainWindow.h"

#include "startup_stamp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

tarvik::SystemClock clock;
tarvik::SystemRandomSource randomSource;

std::unique_ptr<MainWindow> makeMainWindow(const QTemporaryDir& folder)
{
    std::unique_ptr<MainWindow> form = createApplicationWindows();
    form->setExecutablePath(folder.filePath(QStringLiteral("tarvik")));
    form->setCommandLineArguments({});
    form->setDeviceBackend(
        std::make_unique<tarvik::SimulatorBackend>(tarvik::InstrumentSetup {}, clock), true, clock, randomSource);
    return form;
}

void MinimalWindowShow(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Tarvik"), &window);
        label->move(10, 10);
        window.resize(725, 831);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(MinimalWindowShow)->Unit(benchmark::kMillisecond);

void MainWindowShow(benchmark::State& state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> form = makeMainWindow(folder);
        form->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->isVisible());
        state.PauseTiming();
        form->close();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MainWindowShow)->Unit(benchmark::kMillisecond);

// One new value: the list rebuilt completely and the indicators recomputed.
void RefreshAfterNewValue(benchmark::State& state)
{
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form = makeMainWindow(folder);
    form->show();
    std::vector<double> values;
    for (int64_t i = 0; i < state.range(0); ++i)
        values.push_back(100.0 + static_cast<double>(i % 37));
    form->measurement().appendAll(values, tarvik::AppendMode::Quiet);
    for (auto _ : state) {
        form->refreshList();
        form->refreshIndicators();
    }
    state.SetComplexityN(state.range(0));
    ScopedMessageDlgAnswerer ok([](const QString&) { return MessageDlgResult::OK; });
    form->close();
}
BENCHMARK(RefreshAfterNewValue)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

// Cold start: "--startup minimal" or "--startup main" shows the window and prints the start-up
// stamp (startup_stamp.h). bench_minimal_window is the baseline built on its own.
int startupProbe(int argc, char** argv, const std::string& which)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    std::unique_ptr<QWidget> window;
    if (which == "main") {
        // The banner the install puts beside the program, read at start as the program reads it.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/logo.jpg"),
            folder.filePath(QStringLiteral("logo.jpg")));
        std::unique_ptr<MainWindow> form = makeMainWindow(folder);
        form->show();
        window = std::move(form);
    } else {
        window = std::make_unique<QWidget>();
        new QLabel(QStringLiteral("Tarvik"), window.get());
        window->resize(725, 831);
        window->show();
    }
    QCoreApplication::processEvents();
    printStartupStamp(which.c_str(), elapsed);
    window->close();
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--startup")
        return startupProbe(argc, argv, argv[2]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
