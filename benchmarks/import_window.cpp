// Importing a million stopping times into the main window (offscreen) against reading and
// summarising the same file as `tarvik-cli stats` does, in one run. The window's import ends
// with the list and indicators showing all values.

#include "core/StopTimeSeries.h"
#include "device/SimulatorBackend.h"
#include "project/ValueImport.h"
#include "tests/device/DeviceTestSupport.h"
#include "ui/ConfirmationBox.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>

using namespace tarvik;

namespace {

constexpr int kValues = 1'000'000;
// The file is written with a decimal point, so both benchmarks get this locale explicitly and do
// not depend on the machine's settings.
const tarvik::NumberLocale kPointLocale { ".", "," };

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& valuesFile()
{
    // Runs once, at the first call; later calls return the stored path. The fixed seed gives the
    // same values in every run.
    static const QString path = [] {
        const QString p = folder().filePath("values.txt");
        QFile out(p);
        if (!out.open(QIODevice::WriteOnly))
            std::abort();
        std::mt19937_64 random(42);
        std::normal_distribution<double> time(180.0, 12.0);
        QByteArray text;
        char line[64];
        // snprintf returns the length without the closing zero, so exactly the text is appended:
        // 180.0 with its line end adds 7 bytes.
        for (int i = 0; i < kValues; ++i)
            text.append(line, std::snprintf(line, sizeof line, "%.1f\r\n", time(random)));
        out.write(text);
        return p;
    }();
    return path;
}

// Always answers the open dialog with the values file.
class ValuesFileDialog : public FileDialogs {
public:
    std::optional<QString> openFileName(const FileDialogRequest&) override { return valuesFile(); }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

void BM_CliStats(benchmark::State& state)
{
    // Fetched before the loop, so that writing the file is not timed.
    const std::string path = valuesFile().toStdString();
    for (auto _ : state) {
        std::vector<double> values;
        tarvik::forEachImportedValueInFile(path, kPointLocale, [&values](double v) { values.push_back(v); });
        benchmark::DoNotOptimize(tarvik::computeStatistics(values));
    }
}
BENCHMARK(BM_CliStats)->Unit(benchmark::kMillisecond);

void BM_WindowImport(benchmark::State& state)
{
    // The clock and the random source are declared before the window and therefore outlive it.
    tarvik::test::ManualClock clock;
    tarvik::test::FixedRandom random;
    {
        QFile program(folder().filePath("tarvik"));
        if (!program.open(QIODevice::WriteOnly))
            std::abort();
    }
    // The window owns its application here: a child, deleted after the window's own children.
    auto* app = new TarvikApp;
    std::unique_ptr<MainWindow> form = createMainWindow(*app);
    app->setParent(form.get());
    form->app().setExecutablePath(folder().filePath("tarvik"));
    form->setCommandLineArguments({});
    form->app().setDeviceBackend(
        std::make_unique<tarvik::SimulatorBackend>(tarvik::InstrumentSetup {}, clock), true, clock, random);
    form->show();
    form->setNumberLocale(kPointLocale);
    ValuesFileDialog dialogs;
    form->app().fileCommands().setFileDialogs(dialogs);
    // Makes the file now. Otherwise, when this benchmark runs alone, the dialog would create it
    // inside the first timed import.
    valuesFile();
    for (auto _ : state) {
        form->app().fileCommands().importValues();
        // Checking and clearing are not timed, but the clearing is needed: each import is to start
        // from an empty series, or the count could not be compared with kValues.
        state.PauseTiming();
        if (form->measurement().series().count() != kValues)
            state.SkipWithError("not every value was imported");
        form->app().clearValues();
        state.ResumeTiming();
    }
    // Answers message boxes with OK while the window closes, so that the run does not wait for a
    // user.
    ScopedMessageDlgAnswerer ok([](const QString&) { return MessageDlgResult::OK; });
    form->close();
}
BENCHMARK(BM_WindowImport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the arguments meant for Qt out of argc and argv first; the benchmark library then
    // reads what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
