// The main window's costs: making and showing it (its dialogs are made when first opened)
// against a minimal Qt Widgets window in the same process (the cold start of whole processes
// is main_window_start.cpp), and one refresh of the values list and the
// indicators for series of growing length. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "main_window_setup.h"
#include "ui/ConfirmationBox.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace {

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
        std::unique_ptr<MainWindow> form = makeBenchmarkMainWindow(folder);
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
    std::unique_ptr<MainWindow> form = makeBenchmarkMainWindow(folder);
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
