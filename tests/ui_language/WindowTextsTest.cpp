// Every window as a user meets it, in English and in German: the program started in the
// language, on the simulated instrument, with a measurement, and each window opened.
//
// With TARVIK_WINDOW_TEXTS_DUMP=FILE the texts of every window in both languages are written to
// FILE, one line each, to compare two versions of the program.

#include "app/DeviceLink.h"
#include "device/SimulatedInstrument.h"
#include "device/SimulatorBackend.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_language/ShownTexts.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/MainWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StartUp.h"
#include "ui/StopTimeChartWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// One window of the program and the texts it shows.
struct WindowTexts {
    QString window;
    std::vector<ShownText> texts;
};

// The program started in `language` from a folder laid out as installed.
class StartedProgram {
public:
    explicit StartedProgram(const QString& language)
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("Languages"));
        for (const char* file : { "English.ini", "Deutsch.ini" })
            QFile::copy(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/") + QLatin1String(file),
                m_folder.filePath(QStringLiteral("Languages/") + QLatin1String(file)));
        writeFile(m_folder.filePath(QStringLiteral("tarvik.ini")), "[Settings]\nLanguage=" + language.toUtf8() + "\n");
        m_app = std::make_unique<TarvikApp>();
        m_form = createMainWindow(*m_app);
        m_form->app().setExecutablePath(m_folder.filePath(QStringLiteral("tarvik")));
        m_form->app().setDeviceBackend(std::make_unique<SimulatorBackend>(InstrumentSetup {}, m_clock), true, m_clock,
            m_random);
        m_form->show();
        // Found, initialised and ready.
        for (int i = 0; i < 3; ++i) {
            m_clock.advance(std::chrono::milliseconds(1000));
            m_form->pollDevice();
            m_form->app().deviceLink()->waitUntilIdle();
        }
        for (double value : { 150.0, 152.0, 149.0 })
            m_form->app().appendStopTime(value);
    }

    MainWindow& form() { return *m_form; }

    // Every window, each made as its command makes it.
    std::vector<WindowTexts> windowTexts()
    {
        MainWindow& form = *m_form;
        form.openStopTimeChart();
        const std::vector<std::pair<QString, QWidget*>> windows = {
            { QStringLiteral("main"), &form },
            { QStringLiteral("device selection"), form.deviceSelectionDialog() },
            { QStringLiteral("calculator"), form.calculatorWindow() },
            { QStringLiteral("settings"), form.settingsDialog() },
            { QStringLiteral("about"), form.aboutDialog() },
            { QStringLiteral("report pictures"), form.reportPicturesDialog() },
            { QStringLiteral("safety advisor"), form.safetyAdvisorWindow() },
            { QStringLiteral("chart"), form.stopTimeChartWindow() },
            { QStringLiteral("machine history"), form.windows().get<MachineHistoryWindow>() },
        };
        std::vector<WindowTexts> all;
        for (const auto& [name, window] : windows)
            all.push_back({ name, shownTexts(*window) });
        return all;
    }

private:
    QTemporaryDir m_folder;
    ManualClock m_clock;
    FixedRandom m_random;
    std::unique_ptr<TarvikApp> m_app;
    std::unique_ptr<MainWindow> m_form;
};

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT

private slots:
    // The texts of every window in both languages, for a comparison of two versions.
    void dumpWhenAsked()
    {
        const QString dump = QString::fromLocal8Bit(qgetenv("TARVIK_WINDOW_TEXTS_DUMP"));
        if (dump.isEmpty())
            QSKIP("TARVIK_WINDOW_TEXTS_DUMP not set");
        QByteArray lines;
        for (const char* language : { "English", "Deutsch" }) {
            StartedProgram program { QLatin1String(language) };
            for (const WindowTexts& window : program.windowTexts())
                for (const ShownText& shown : window.texts)
                    lines += QStringLiteral("%1\t%2\t%3\t%4\n")
                                 .arg(QLatin1String(language), window.window, shown.where,
                                     QString(shown.text).replace(QLatin1Char('\n'), QLatin1String("\\n")))
                                 .toUtf8();
        }
        writeFile(dump, lines);
    }
};

QTEST_MAIN(TestWindowTexts)
#include "WindowTextsTest.moc"
