// The machine history window (offscreen) reading 10,000 project files of 100 machines against
// the same scan alone, in one run; and the window on 10,000 tests of one machine, whose table
// and chart show them all. The window's figure ends with the list and a machine's table
// and chart shown; its counter max_stall_ms is the longest the window's event loop went without
// running a 2 ms timer while the scan ran: what a user would feel as a freeze.

#include "core/SafetyDevice.h"
#include "project/MachineHistory.h"
#include "project/MeasurementProject.h"
#include "ui/MachineHistoryWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace tarvik;

namespace {

constexpr int kMachines = 100;
constexpr int kTestsPerMachine = 100;
constexpr int kValuesPerTest = 100;

// `machines` machines, 10,000 tests in all; each machine's file written once and copied, so
// making the folder costs no 10,000 synchronous writes.
QString makeProjectFolder(QTemporaryDir& dir, int machines)
{
    const int testsPerMachine = kMachines * kTestsPerMachine / machines;
    for (int machine = 0; machine < machines; ++machine) {
        const QString sub = QStringLiteral("m%1").arg(machine);
        if (!QDir(dir.path()).mkpath(sub))
            std::abort();
        tarvik::MeasurementData data;
        data.machineId = "Machine " + std::to_string(machine);
        std::vector<double> values;
        for (int i = 0; i < kValuesPerTest; ++i)
            values.push_back(150 + (i * 37 % 11));
        data.series.replaceAll(std::move(values));
        data.device.setup.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::TwoHand);
        data.device.mountedDistanceMm = 600;
        data.measuredAt = 1'700'000'000 + machine;
        tarvik::ProjectRecord record;
        const QString first = dir.filePath(sub + QStringLiteral("/t0.tPRJ"));
        if (!tarvik::writeMeasurementProject(first.toStdString(), data, record))
            std::abort();
        for (int test = 1; test < testsPerMachine; ++test)
            if (!QFile::copy(first, dir.filePath(sub + QStringLiteral("/t%1.tPRJ").arg(test))))
                std::abort();
    }
    return dir.path();
}

const QString& projectFolder()
{
    static QTemporaryDir dir;
    static const QString path = makeProjectFolder(dir, kMachines);
    return path;
}

const QString& oneMachineFolder()
{
    static QTemporaryDir dir;
    static const QString path = makeProjectFolder(dir, 1);
    return path;
}

void BM_ScanAlone(benchmark::State& state)
{
    const std::string folder = projectFolder().toStdString();
    for (auto _ : state) {
        const auto scan = tarvik::scanMachineHistory(folder);
        if (!scan || scan.value().machines.size() != kMachines)
            std::abort();
    }
}
BENCHMARK(BM_ScanAlone)->Unit(benchmark::kMillisecond);

// The window reads `folder` and shows its last machine.
void windowScan(benchmark::State& state, const QString& folder, size_t machines)
{
    MachineHistoryWindow window;
    window.resize(1100, 720);
    window.show();
    QApplication::processEvents();
    double maxStallMs = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        double stall = 0;
        QTimer tick;
        tick.setInterval(2);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        tick.start();
        window.scanFolder(folder);
        while (window.isScanning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.selectMachine(static_cast<int>(machines) - 1);
        window.repaint();
        // Lets the timer run once more, so the work after the scan counts as a stall too.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 10)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        tick.stop();
        maxStallMs = std::max(maxStallMs, stall);
        if (window.scan().machines.size() != machines)
            std::abort();
    }
    state.counters["max_stall_ms"] = maxStallMs;
}

void BM_WindowScan(benchmark::State& state)
{
    windowScan(state, projectFolder(), kMachines);
}
BENCHMARK(BM_WindowScan)->Unit(benchmark::kMillisecond);

void BM_WindowScanOneMachine(benchmark::State& state)
{
    windowScan(state, oneMachineFolder(), 1);
}
BENCHMARK(BM_WindowScanOneMachine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    projectFolder();
    oneMachineFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
