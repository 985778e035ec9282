// The file commands through the real main window and its shared file dialogs: Save as, New
// and Open round trip, a damaged file leaves the measurement, import under a comma locale.

#include "device/SimulatorBackend.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/ApplicationWindows.h"
#include "ui/MainFormFileCommands.h"
#include "ui/MujMessageDlg.h"
#include "ui/devselect.h"
#include "ui/images.h"
#include "ui/main.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const NumberLocale kCommaLocale { ",", "." };

} // namespace

class MainWindowFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    test::ManualClock m_clock;
    test::FixedRandom m_random;
    std::unique_ptr<TMainForm> m_form;

    TMainForm& shownForm(std::initializer_list<double> values, const NumberLocale& locale = { ".", "," })
    {
        m_form = createApplicationWindows();
        m_form->setExecutablePath(m_folder->filePath("tarvik"));
        m_form->setCommandLineArguments({});
        m_form->setDeviceBackend(
            std::make_unique<SimulatorBackend>(InstrumentSetup {}, m_clock), true, m_clock, m_random);
        m_form->show();
        m_form->setNumberLocale(locale);
        for (double value : values)
            m_form->ZpracujHodnotu_ms(value);
        return *m_form;
    }

    Tdevselectform& dialog() { return *m_form->windows().devselectform; }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        writeFile(m_folder->filePath("tarvik"), "program");
    }

    void cleanup()
    {
        if (m_form) {
            Answerer ok(MessageDlgResult::OK);
            m_form->close();
        }
        m_form.reset();
        m_folder.reset();
    }

    void saveNewOpenRoundTrip()
    {
        TMainForm& form = shownForm({ 100, 110, 120, 130, 140, 150, 160, 170, 180, 190 });
        // A scanner mounted at 1000 mm.
        dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->setText("1000");
        whenModal([this](QWidget*) {
            dialog().setCurrentPage(Scanner);
            dialog().findChild<QLineEdit*>("Edit_MachineID")->setText("Press 4");
            dialog().findChild<QPushButton*>("Button_OK")->click();
        });
        form.submenu_DeviceSelectClick();
        const QString distance = form.Label_SafetyDistanceValue->text();
        QCOMPARE(form.Label_DeviceParams->text(), QString("H=1000 mm"));

        const QString path = m_folder->filePath("round.tPRJ");
        QString proposed;
        chooseFile(path, &proposed);
        form.submenu_SaveAsClick();
        QVERIFY(proposed.startsWith("Project_"));
        QCOMPARE(readFile(path).size(), 1132 + 8 * 10);
        QCOMPARE(QString::fromStdString(form.state().settings.LastDirectory), m_folder->path() + "/");

        {
            Answerer ok(MessageDlgResult::OK);
            // New ends in the device dialog; leave it with Cancel.
            whenModal([this](QWidget*) { dialog().findChild<QPushButton*>("Button_Cancel")->click(); });
            form.submenu_NewClick();
            QCOMPARE(ok.questions.size(), 1);
        }
        QVERIFY(form.measurement().series().empty());
        QCOMPARE(form.Label_MachineID->text(), QString("Press 4"));

        // Changes Open must undo: another device and another height in the dialog.
        dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->setText("50");
        SelectedSafetyDevice door = form.measurement().device();
        door.selection.ID = Door;
        form.measurement().select(door);
        form.Label_DeviceParams->setText("---");

        chooseFile(path);
        form.submenu_OpenClick();
        QCOMPARE(form.measurement().series().count(), size_t(10));
        QCOMPARE(form.measurement().selection().ID, int32_t(Scanner));
        QCOMPARE(form.measurement().selection().Height, 1000.0);
        QCOMPARE(form.Label_DeviceParams->text(), QString("H=1000 mm"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->text(), QString("1000"));
        QCOMPARE(form.Label_SafetyDistanceValue->text(), distance);
    }

    void picturesOfThePicturesDialogTravelWithTheProject()
    {
        TMainForm& form = shownForm({ 100, 110, 120 });
        Timagesform& images = *form.windows().imagesform;
        images.setPicture(0, Picture::filled(640, 480, 10, 200, 30));
        images.setNote(0, "Light curtain at the press");
        images.setIncludeInReport(0, true);

        const QString path = m_folder->filePath("pictures.tPRJ");
        chooseFile(path);
        form.submenu_SaveAsClick();
        QCOMPARE(readFile(path).size(), 1132 + 8 * 3 + 921654);

        images.setPicture(0, Picture {});
        images.setNote(0, "changed");
        images.setIncludeInReport(0, false);
        chooseFile(path);
        form.submenu_OpenClick();
        QCOMPARE(images.picture(0).width, 640);
        QCOMPARE(int(images.picture(0).rgb[1]), 200);
        QCOMPARE(images.note(0), QString("Light curtain at the press"));
        QVERIFY(images.includeInReport(0));
    }

    void failedOpenLeavesTheMeasurement()
    {
        TMainForm& form = shownForm({ 100, 200, 300 });
        const QString path = m_folder->filePath("broken.tPRJ");
        writeFile(path, QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(20, '\0'));
        Answerer ok(MessageDlgResult::OK);
        chooseFile(path);
        form.submenu_OpenClick();
        QCOMPARE(ok.questions, QStringList { "Invalid/Corrupted file!" });
        QCOMPARE(form.measurement().series().count(), size_t(3));
        QCOMPARE(form.Label_Count->text(), QString("    3"));
    }

    void importUnderCommaLocale()
    {
        TMainForm& form = shownForm({ 1, 2, 3, 4, 5 }, kCommaLocale);
        form.state().settings.SoundEnable = true;
        const QString path = m_folder->filePath("values.txt");
        writeFile(path, "12,5\r\n12.5\r\n1.234,5\r\n-3\r\n");
        chooseFile(path);
        form.Import1Click();
        QCOMPARE(form.measurement().series().count(), size_t(7));
        QCOMPARE(form.measurement().series().at(5), 12.5);
        QCOMPARE(form.measurement().series().at(6), -3.0);
        QVERIFY(form.state().settings.SoundEnable);
        QCOMPARE(form.Label_Count->text(), QString("    7"));
    }
};

QTEST_MAIN(MainWindowFilesTest)
#include "MainWindowFilesTest.moc"
