// Every window as a user meets it, in English and in German: the program started in the
// language, on the simulated instrument, with a measurement, and each window opened.
//
// Every binding names a text of the catalogue, every caption and hint of the catalogue is bound
// by some window, and in German no window shows an English text: each text a window shows is a
// German catalogue text (a composed one part by part), a number, a unit or one of the few proper
// names below. A text that fails names its window, its control and itself: a new control gets
// its catalogue text (English and German) and a binding where the window builds it.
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

#include "ui/TextApplier.h"
#include "ui/TextBindings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using namespace tarvik;
using namespace tarvik::test;

namespace {

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString withoutAccelerator(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

// Words that are the same in every language: the program's and the standards' names, units and
// abbreviations of formulas. Kept short on purpose.
const QSet<QString> kProperNames { QStringLiteral("Tarvik"), QStringLiteral("ISO"), QStringLiteral("ANSI"),
    QStringLiteral("OSHA"), QStringLiteral("EN"), QStringLiteral("SN"), QStringLiteral("mm"), QStringLiteral("ms"),
    QStringLiteral("in"), QStringLiteral("Tr"), QStringLiteral("Tbm") };

// The German catalogue's texts, to tell which shown text is German.
class GermanTexts {
public:
    explicit GermanTexts(const QString& germanFile)
    {
        ProgramSettings settings;
        loadTexts(germanFile.toStdString(), m_german, settings);
        const auto texts = catalogueTexts();
        for (size_t i = 0; i < texts.size(); ++i) {
            const QString german = withoutAccelerator(q(m_german.text(i))).trimmed();
            const QString english = withoutAccelerator(q(texts[i].english)).trimmed();
            if (german.contains(QLatin1Char('%'))) {
                // A text with numbers or names in it: its words around them.
                QString pattern = QRegularExpression::escape(german);
                pattern.replace(QRegularExpression(QStringLiteral("\\\\?%\\d")), QStringLiteral(".*"));
                m_patterns << QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
            }
            m_texts.insert(german);
            if (german != english)
                m_english.insert(english, q(texts[i].id.section) + QLatin1Char('/') + q(texts[i].id.key));
        }
    }

    const TextCatalogue& catalogue() const { return m_german; }

    // Empty when `text` reads German; otherwise what does not, and why.
    QString notGerman(const QString& shown) const
    {
        static const QRegularExpression parts(QStringLiteral("\\s*(?: / |\\n|\\s{2,})\\s*"));
        QStringList faults;
        for (const QString& part : withoutAccelerator(shown).split(parts, Qt::SkipEmptyParts))
            if (const QString fault = partNotGerman(part.trimmed()); !fault.isEmpty())
                faults << fault;
        return faults.join(QStringLiteral("; "));
    }

private:
    bool isGerman(const QString& text) const
    {
        if (m_texts.contains(text))
            return true;
        for (const QRegularExpression& pattern : m_patterns)
            if (pattern.match(text).hasMatch())
                return true;
        return false;
    }

    QString partNotGerman(const QString& part) const
    {
        if (part.isEmpty() || isGerman(part))
            return {};
        // Numbers, dates, file names and web addresses say the same in every language.
        static const QRegularExpression data(
            QStringLiteral("\\S*\\d\\S*|\\S+\\.(pdf|ini|wav|png|svg|csv|tPRJ)\\b|https?://\\S+"));
        const QString words = QString(part).remove(data).simplified();
        if (words.isEmpty() || isGerman(words))
            return {};
        // A formula's symbols, units and proper names.
        static const QRegularExpression word(QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]+"));
        bool onlyNames = true;
        for (auto match = word.globalMatch(words); match.hasNext();) {
            const QString each = match.next().captured();
            if (each.size() > 2 && !kProperNames.contains(each))
                onlyNames = false;
        }
        if (onlyNames)
            return {};
        if (const QString key = m_english.value(part, m_english.value(words)); !key.isEmpty())
            return QStringLiteral("\"%1\" is English (%2)").arg(part, key);
        return QStringLiteral("\"%1\" is no German catalogue text").arg(part);
    }

    TextCatalogue m_german;
    QSet<QString> m_texts;
    QList<QRegularExpression> m_patterns;
    QHash<QString, QString> m_english; // English text -> its id, where German differs
};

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
        m_form->setCommandLineArguments({}); // not the test's own
        m_form->app().setDeviceBackend(
            std::make_unique<SimulatorBackend>(InstrumentSetup {}, m_clock), true, m_clock, m_random);
        m_form->show();
        // Found, initialised and ready.
        for (int i = 0; i < 3; ++i) {
            m_clock.advance(std::chrono::milliseconds(1000));
            m_form->app().pollDevice();
            m_form->app().deviceLink()->waitUntilIdle();
        }
        for (double value : { 150.0, 152.0, 149.0 })
            m_form->app().appendStopTime(value);
    }

    MainWindow& form() { return *m_form; }

    // Every window, each made as its command makes it.
    std::vector<std::pair<QString, QWidget*>> windows()
    {
        MainWindow& form = *m_form;
        form.findChild<QAction*>(QStringLiteral("submenu_StopTimeChart"))->trigger();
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
        return windows;
    }

    std::vector<WindowTexts> windowTexts()
    {
        std::vector<WindowTexts> all;
        for (const auto& [name, window] : windows())
            all.push_back({ name, shownTexts(*window) });
        return all;
    }

    // The questions the main window's commands ask, answered with Cancel.
    QStringList questions()
    {
        Answerer cancel(MessageDlgResult::Cancel);
        m_form->deleteAllValues();
        m_form->findChild<QAction*>(QStringLiteral("submenu_New"))->trigger();
        m_form->close();
        return cancel.questions;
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
    void everyBindingIsACatalogueText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("English");
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch");
    }

    // Each window's bindings name texts of the catalogue, and every caption and hint of the
    // catalogue is bound by some window.
    void everyBindingIsACatalogueText()
    {
        QFETCH(QString, language);
        StartedProgram program { language };
        std::set<size_t> bound;
        size_t bindingCount = 0;
        for (const auto& [name, window] : program.windows()) {
            QCOMPARE(applyTexts(window, program.form().app().texts()), QStringList());
            // The machine history composes its texts itself.
            const TextBindings* bindings = TextBindings::find(*window);
            if (!bindings)
                continue;
            bindingCount += bindings->all().size();
            for (const TextBinding& binding : bindings->all())
                if (const std::optional<size_t> index = catalogueIndex(binding.id))
                    bound.insert(*index);
        }
        qInfo("%zu bindings of %zu catalogue texts", bindingCount, bound.size());
        QStringList unbound;
        const auto texts = catalogueTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if ((texts[i].kind == TextKind::Caption || texts[i].kind == TextKind::Hint) && !bound.contains(i))
                unbound << q(texts[i].id.section) + QLatin1Char('/') + q(texts[i].id.key);
        QVERIFY2(
            unbound.isEmpty(), qPrintable(QStringLiteral("bound by no window: ") + unbound.join(QStringLiteral(", "))));
    }

    // The German program shows no English text: the windows, their menus and context menus, and
    // the questions its commands ask.
    void germanWindowsShowNoEnglish()
    {
        const GermanTexts german(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/Deutsch.ini"));
        StartedProgram program { QStringLiteral("Deutsch") };
        QStringList faults;
        for (const WindowTexts& window : program.windowTexts())
            for (const ShownText& shown : window.texts)
                if (const QString fault = german.notGerman(shown.text); !fault.isEmpty())
                    faults << QStringLiteral("%1: %2: %3").arg(window.window, shown.where, fault);
        for (const QString& question : program.questions())
            if (const QString fault = german.notGerman(question); !fault.isEmpty())
                faults << QStringLiteral("question: %1").arg(fault);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check itself finds English texts, also inside a composed one, and lets numbers,
    // units, formulas and proper names pass.
    void theCheckFindsEnglish()
    {
        const GermanTexts german(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/Deutsch.ini"));
        for (const char* fine : { "Nachlaufzeit [ms]", "&Datei", "  150 ms", "S = ( K \u00d7 T ) + C",
                 "ANSI B11.19 / OSHA", "Tarvik-Ger\u00e4t bereit. / SN: 01A2003F100BFF",
                 "Zul\u00e4ssig: 0 < t \u2264 10 ms", "Tarvik - Tarvik v5.01 - Tarvik[*]" })
            QVERIFY2(german.notGerman(QString::fromUtf8(fine)).isEmpty(), fine);
        QCOMPARE(german.notGerman(QStringLiteral("Safety Distance")),
            QStringLiteral("\"Safety Distance\" is English (MainWindow/SafetyDistanceLabel)"));
        // The status line's part is found; the report has the same English words under its own key.
        const QString calibration
            = german.notGerman(QStringLiteral("Tarvik-Ger\u00e4t bereit. / Last Calibration: 1/9/2026"));
        QVERIFY2(calibration.startsWith(QStringLiteral("\"Last Calibration: 1/9/2026\" is English (")),
            qPrintable(calibration));
        QCOMPARE(german.notGerman(QStringLiteral("Some new caption")),
            QStringLiteral("\"Some new caption\" is no German catalogue text"));
    }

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
