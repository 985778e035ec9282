// The main window offscreen: start-up, the list and indicators, deleting values, the demo
// button rule and the close confirmation.

#include "ui/AppWindows.h"
#include "ui/MujMessageDlg.h"
#include "ui/DeviceSelection.h"
#include "ui/ResultIndicators.h"
#include "ui/devselect.h"
#include "ui/WindowPlacement.h"
#include "ui/main.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace tarvik;

namespace {

// Decimal sign first, thousands separator second: under this locale 1234.56 reads 1,234.6 in the
// list.
const NumberLocale english { ".", "," };

// Records the questions asked and answers them all the same way.
struct Answerer {
    // The lambda keeps this and appends to questions, so an Answerer has to stay where it was
    // made. It is created just before the step that may ask, and going out of scope ends its
    // answers.
    explicit Answerer(MessageDlgResult answer)
        : scoped([this, answer](const QString& text) {
            questions << text;
            return answer;
        })
    {
    }
    // Declared before scoped on purpose: members are destroyed in reverse order, so the list
    // exists for as long as the answering lambda that writes to it.
    QStringList questions;
    ScopedMessageDlgAnswerer scoped;
};

// Goes through the model's display role, so a test sees the formatted text with its padding and
// separators, not the double kept in the series.
QString cell(const TMainForm& form, int row, int column)
{
    return form.LW_data->model()->index(row, column).data().toString();
}

} // namespace

// Tests that need a window build a real one, through shownForm() or directly, feed it stop times
// and compare labels, fonts and state(). cleanup() then closes it, so no values or device choice
// pass from one test or data row to the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Owns the window of the running test. Null while no window has been made, which cleanup() has
    // to allow for.
    std::unique_ptr<TMainForm> m_form;

    // A shown main window with the English number format and the given values.
    TMainForm& shownForm(std::initializer_list<double> values = {})
    {
        // Replaces the window of an earlier call, so a reference returned before becomes invalid
        // here.
        m_form = createApplicationWindows();
        m_form->setCommandLineArguments({});
        m_form->show();
        // Set before the values go in, so that the texts the tests compare don't depend on the
        // regional settings of the machine.
        m_form->setNumberLocale(english);
        for (double value : values)
            m_form->ZpracujHodnotu_ms(value);
        return *m_form;
    }

private slots:
    // Qt Test runs this after each test function and data row, also when a check has failed and
    // returned early.
    void cleanup()
    {
        if (m_form) {
            // A window that still holds values asks before it closes. The test's own Answerer is
            // gone by now, so without this one a real dialog would wait for a click.
            Answerer ok(MessageDlgResult::OK);
            m_form->close();
        }
        m_form.reset();
    }

    void startUp()
    {
        TMainForm& form = shownForm();
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik"));
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 1000);
        QVERIFY(!form.SB_Start->isEnabled());
        QVERIFY(form.Btn_Demo->isHidden());
        QCOMPARE(form.Label_SafetyDevice->text(), QStringLiteral("Vertical Light Curtain"));
        QCOMPARE(form.Label_DeviceParams->text(), QStringLiteral("d=14 mm"));
        QCOMPARE(form.state().selection.ID, VLC);
        QCOMPARE(form.state().selection.d, 14.0);
        // The starting device is described by d, so the label shows d=14 mm and no height; the
        // unset height is -1, not 0.
        QCOMPARE(form.state().selection.Height, -1.0);
        // A picture that fails to load gives a null pixmap and no error, so it has to be looked
        // for explicitly.
        QVERIFY(!form.Image_Device->pixmap().isNull());
        QVERIFY(!form.SB_DeviceSelect->icon().isNull());
        const AppWindows& windows = appWindows();
        QCOMPARE(windows.mainForm, &form);
        QVERIFY(windows.calcForm && windows.settingsForm && windows.aboutForm && windows.devselectform
            && windows.imagesform && windows.safetyAdvisorForm);
        // Every control and menu item carries its designed name.
        for (const char* name : { "Image1", "Panel2", "SB_Start", "Image_Semafor", "GroupBox1", "CheckBox_Distance",
                 "Edit_Distance", "Label10", "CheckBox_Speed", "Btn_Demo", "GroupBox5", "SB_DeviceSelect",
                 "SB_Settings", "SB_Images", "SB_Calculator", "Bevel1", "Image_Device", "Label_SafetyDevice",
                 "Label_DeviceParams", "Label_MachineID", "Label_Note", "GroupBox2", "Label_Count", "Label_Mean",
                 "Label_Sigma", "Label_3Sigma", "Label_Maximum", "Panel1", "Label14", "Label_SafetyDistanceValue",
                 "LW_data", "StatusBar1" })
            QVERIFY2(form.findChild<QWidget*>(QLatin1String(name)), name);
        // Menu items are QAction objects and not widgets, so they need a search of their own. A
        // missing one gives null, and the message then names it.
        for (const char* name : { "submenu_New", "submenu_Open", "Import1", "submenu_SaveAs", "submenu_Report",
                 "submenu_Exit", "submenu_DeviceSelect", "submenu_Images", "submenu_Calculator", "submenu_Settings",
                 "submenu_Driversinstall", "SafetyAdvisor1", "GenerateVLCtable1", "submenu_help", "submenu_about",
                 "PopupDeleteRows", "DeleteAll1" })
            QVERIFY2(form.findChild<QAction*>(QLatin1String(name)), name);
    }

    void fixedDesignedSize()
    {
        TMainForm& form = shownForm();
        // The designed coordinates are multiplied by this factor, so the expected numbers are
        // derived from it and hold on displays of another density.
        const double scale = form.designScale();
        QCOMPARE(form.centralWidget()->width(), qRound(725 * scale));
        // Equal limits are what keep the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        // The four numbers are scaled and rounded separately. At a scale of 1.25 the designed 265,
        // 217, 454, 583 become 331, 271, 568, 729.
        QCOMPARE(form.LW_data->geometry(), QRect(qRound(265 * scale), qRound(217 * scale), qRound(454 * scale),
                                               qRound(583 * scale)));
    }

    // The rows pin the rule: the button appears when /demo is the sole argument, in small or
    // capital letters. A second argument hides it again, and -demo doesn't count.
    void demoButton_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << QStringList {} << false;
        QTest::newRow("/demo") << QStringList { "/demo" } << true;
        QTest::newRow("capitals") << QStringList { "/DEMO" } << true;
        QTest::newRow("second argument") << QStringList { "/demo", "x" } << false;
        QTest::newRow("other") << QStringList { "-demo" } << false;
    }

    void demoButton()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, shown);
        // Built by hand because shownForm() passes an empty argument list. The arguments go in
        // before show(), and isVisible() can be true only once the window itself is shown.
        m_form = createApplicationWindows();
        m_form->setCommandLineArguments(arguments);
        m_form->show();
        QCOMPARE(m_form->Btn_Demo->isVisible(), shown);
        QCOMPARE(m_form->Btn_Demo->isEnabled(), shown);
    }

    // The axes are judged separately on a 1920 x 1080 screen. A coordinate up to 50 pixels from
    // the far edge is kept (1870 and 1030); beyond that it becomes half the screen size (960 or
    // 540).
    void offScreenPosition_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("far right") << QPoint(5000, 10) << QPoint(960, 10);
        QTest::newRow("at the limit") << QPoint(1870, 1030) << QPoint(1870, 1030);
        QTest::newRow("below") << QPoint(100, 1031) << QPoint(100, 540);
        // Negative coordinates pass unchanged: just the right and bottom edges lead to a
        // correction.
        QTest::newRow("negative") << QPoint(-300, -20) << QPoint(-300, -20);
    }

    // Calls a plain function with a given screen size, so no window is made and m_form stays null.
    void offScreenPosition()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, expected);
        QCOMPARE(correctedOffScreenPosition(stored, QSize(1920, 1080)), expected);
    }

    void emptySeries()
    {
        TMainForm& form = shownForm();
        QCOMPARE(form.LW_data->model()->rowCount(), 0);
        QCOMPARE(form.Label_Count->text(), QStringLiteral("0"));
        // With no values the statistics show dashes instead of a zero, which could be read as a
        // measured result. The count does show 0.
        for (QLabel* label : { form.Label_Mean, form.Label_Sigma, form.Label_3Sigma, form.Label_Maximum })
            QCOMPARE(label->text(), QStringLiteral("-- --- ms"));
        QCOMPARE(form.Label_SafetyDistanceValue->text(), QStringLiteral("-- --- mm"));
        QVERIFY(!form.Label_3Sigma->font().underline());
        QVERIFY(!form.Label_Maximum->font().underline());
    }

    void listFormatsInTheLocale()
    {
        // Column 0 counts from 1. Values have one decimal and are padded to five characters, so
        // 5.04 gives two spaces and 5.0, while 1,234.6 is longer and isn't cut. The maximum is
        // rounded to whole milliseconds.
        TMainForm& form = shownForm({ 1234.56, 5.04 });
        QCOMPARE(cell(form, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(form, 0, 1), QStringLiteral("1,234.6"));
        QCOMPARE(cell(form, 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(form, 1, 1), QStringLiteral("  5.0"));
        QCOMPARE(form.Label_Count->text(), QStringLiteral("    2"));
        QCOMPARE(form.Label_Maximum->text(), QStringLiteral("1,235 ms"));
    }

    void safetyDistanceFromTheTenthValue()
    {
        // Nine values are one short of what the distance needs: the statistics are already shown,
        // the distance isn't, and its stored value is still 0.
        TMainForm& form = shownForm({ 100, 110, 120, 130, 140, 150, 160, 170, 180 });
        QCOMPARE(form.Label_Count->text(), QStringLiteral("    9"));
        QCOMPARE(form.Label_Mean->text(), QStringLiteral("  140 ms"));
        QCOMPARE(form.Label_SafetyDistanceValue->text(), QStringLiteral("-- --- mm"));
        QCOMPARE(form.state().safetyDistance.millimetres, 0.0);

        // The tenth value makes the distance appear. The squared deviations from 145 add up to
        // 8250; divided by 9, not 10, that is 916.7, whose root is the sigma of 30.28.
        form.ZpracujHodnotu_ms(190);
        QCOMPARE(form.LW_data->model()->rowCount(), 10);
        // Mean 145, sigma 30.28 -> mean + 3 sigma 235.8 beats the maximum 190.
        QVERIFY(form.Label_3Sigma->font().underline());
        // Just the figure that governs the distance is underlined, so the other must not be.
        QVERIFY(!form.Label_Maximum->font().underline());
        const double mm = form.state().safetyDistance.millimetres;
        QVERIFY(mm > 0);
        QCOMPARE(form.state().safetyDistance.inches, mm / 25.4);
        // The expected text is built from the stored distance, so this checks that label and state
        // agree and leaves the size of the distance to other tests.
        QCOMPARE(form.Label_SafetyDistanceValue->text(),
            QString::fromStdString(formatNumber(mm, 5, 0, english) + " mm"));
        QCOMPARE(form.Label_SafetyDistanceValue->toolTip(),
            QString::fromStdString(formatNumber(mm / 25.4, 5, 2, english) + " inch"));
    }

    void tiesGoToTheMaximum()
    {
        // Ten equal values have sigma 0, so mean + 3 sigma and the maximum are both 50. On such a
        // tie the maximum is marked.
        TMainForm& form = shownForm({ 50, 50, 50, 50, 50, 50, 50, 50, 50, 50 });
        QVERIFY(form.Label_Maximum->font().underline());
        QVERIFY(!form.Label_3Sigma->font().underline());
        QVERIFY(form.Label_Maximum->font().bold());
    }

    void parameterNotANumberGivesMinusOne()
    {
        TMainForm& form = shownForm();
        Tdevselectform& dialog = *appWindows().devselectform;
        // The text goes straight into the field and applyDeviceSelection() takes it over, so the
        // dialog needn't be opened.
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Door_C"))->setText(QStringLiteral("abc"));
        dialog.setCurrentPage(Door);
        applyDeviceSelection(dialog, form);
        QCOMPARE(form.Label_DeviceParams->text(), QStringLiteral("---"));
        // Ten values, because with fewer the label would show dashes whatever the parameter is.
        for (int i = 0; i < 10; ++i)
            form.ZpracujHodnotu_ms(100);
        // The -1 that stands for "no valid parameter" is shown and stored like a distance, but the
        // inch tooltip shows dashes and doesn't convert it.
        QCOMPARE(form.Label_SafetyDistanceValue->text(), QStringLiteral("   -1 mm"));
        QCOMPARE(form.state().safetyDistance.millimetres, -1.0);
        QCOMPARE(form.Label_SafetyDistanceValue->toolTip(), QStringLiteral("-- --- inch"));
    }

    void nonIndustrialOnlyWhenCheckedAndEnabled()
    {
        TMainForm& form = shownForm({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 });
        Tdevselectform& dialog = *appWindows().devselectform;
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox_VLC_nonindustrial"));
        QVERIFY(box);
        const double industrial = form.state().safetyDistance.millimetres;

        box->setEnabled(true);
        box->setChecked(true);
        // Recalculates from the same ten values and the present state of the dialog, so a
        // difference can come only from the check box.
        form.Aktualizuj_Ukazatele();
        const double nonIndustrial = form.state().safetyDistance.millimetres;
        QVERIFY(nonIndustrial != industrial);

        // The box stays checked and is just disabled. The distance must return to the industrial
        // one, which shows that the check mark alone isn't enough.
        box->setEnabled(false);
        form.Aktualizuj_Ukazatele();
        QCOMPARE(form.state().safetyDistance.millimetres, industrial);
    }

    void deviceChangeUpdatesTheDistance()
    {
        TMainForm& form = shownForm({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 });
        Tdevselectform& dialog = *appWindows().devselectform;
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_ScannerHeight"))->setText(QStringLiteral("1000"));
        dialog.setCurrentPage(Scanner);
        applyDeviceSelection(dialog, form);
        QCOMPARE(form.Label_SafetyDevice->text(), QStringLiteral("Safety Scanner"));
        QCOMPARE(form.Label_DeviceParams->text(), QStringLiteral("H=1000 mm"));
        QVERIFY(!form.CheckBox_Distance->isChecked() && form.CheckBox_Distance->isEnabled());
        // The stop time is passed in seconds: ten values of 100 ms have sigma 0, so both the
        // maximum and mean + 3 sigma are 0.1 s.
        const std::optional<double> expected = safetyDistanceFor(Scanner, 0.1, dialog.safetyDistanceInputs(-1));
        QVERIFY(expected);
        QCOMPARE(form.state().safetyDistance.millimetres, *expected);
        QCOMPARE(form.Label_SafetyDistanceValue->text(),
            QString::fromStdString(formatNumber(*expected, 5, 0, english) + " mm"));
    }

    void deleteRow()
    {
        TMainForm& form = shownForm({ 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 });
        const SafetyDistanceResult before = form.state().safetyDistance;
        QVERIFY(before.millimetres > 0);

        // Row 1 holds the value 20. Once it is gone 30 moves up to index 1, in the series and in
        // the list alike.
        form.LW_data->selectRow(1);
        form.PopupDeleteRowsClick();
        QCOMPARE(form.state().series.count(), size_t(9));
        QCOMPARE(form.state().series.at(1), 30.0);
        QCOMPARE(cell(form, 1, 1), QStringLiteral(" 30.0"));
        // Nine values are too few for a distance, so the label and the underlining go back to
        // their state before the tenth.
        QCOMPARE(form.Label_SafetyDistanceValue->text(), QStringLiteral("-- --- mm"));
        QVERIFY(!form.Label_Maximum->font().underline() && !form.Label_3Sigma->font().underline());
        // The last distance stays for the report.
        QCOMPARE(form.state().safetyDistance.millimetres, before.millimetres);

        // Nothing selected: nothing removed, still refreshed.
        form.LW_data->clearSelection();
        form.PopupDeleteRowsClick();
        QCOMPARE(form.state().series.count(), size_t(9));
    }

    void deleteAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("valuesLeft");
        QTest::newRow("OK") << int(MessageDlgResult::OK) << 0;
        QTest::newRow("Cancel") << int(MessageDlgResult::Cancel) << 3;
    }

    void deleteAll()
    {
        QFETCH(int, answer);
        QFETCH(int, valuesLeft);
        TMainForm& form = shownForm({ 1, 2, 3 });
        // Kept as shown, with its padding, because after Cancel the label must not change at all;
        // after OK it is a plain 0.
        const QString countBefore = form.Label_Count->text();
        // Made before the trigger, since the question is asked while trigger() is still running.
        Answerer answerer(static_cast<MessageDlgResult>(answer));
        form.DeleteAll1->trigger();
        QCOMPARE(answerer.questions, QStringList { "Are you sure you want to delete all values?" });
        QCOMPARE(form.state().series.count(), size_t(valuesLeft));
        QCOMPARE(form.LW_data->model()->rowCount(), valuesLeft);
        QCOMPARE(form.Label_Count->text(), valuesLeft ? countBefore : QStringLiteral("0"));
    }

    void closeAsksOnlyWithValues_data()
    {
        QTest::addColumn<bool>("withValue");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("questions");
        // The answer is Cancel on purpose: if an empty window did ask, it would stay open and the
        // row would fail.
        QTest::newRow("empty") << false << int(MessageDlgResult::Cancel) << true << 0;
        QTest::newRow("value, OK") << true << int(MessageDlgResult::OK) << true << 1;
        QTest::newRow("value, Cancel") << true << int(MessageDlgResult::Cancel) << false << 1;
    }

    void closeAsksOnlyWithValues()
    {
        QFETCH(bool, withValue);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, questions);
        TMainForm& form = withValue ? shownForm({ 12.5 }) : shownForm();
        Answerer answerer(static_cast<MessageDlgResult>(answer));
        // close() returns false when the window refuses, which is how Cancel shows. The window
        // then stays visible with its value, and cleanup() closes it with OK.
        QCOMPARE(form.close(), closed);
        QCOMPARE(answerer.questions.size(), questions);
        // front() may not be called on an empty list, so the text is compared only when a question
        // is expected.
        if (questions)
            QCOMPARE(answerer.questions.front(), QStringLiteral("Are you sure you want to quit? All data will be lost!"));
        QCOMPARE(form.isVisible(), !closed);
        QCOMPARE(form.state().series.count(), size_t(withValue ? 1 : 0));
    }

    void screenshot()
    {
        const QByteArray folder = qgetenv("TARVIK_SCREENSHOT_DIR");
        // Without the variable the test is reported as skipped and writes nothing.
        if (folder.isEmpty())
            QSKIP("set TARVIK_SCREENSHOT_DIR to write the main window's picture");
        // Ten values, so that the distance is filled in, one of them above 1000 to show the
        // thousands separator.
        TMainForm& form = shownForm({ 212.3, 230.1, 198.7, 241.0, 225.4, 219.9, 236.8, 207.5, 228.2, 1234.56 });
        form.setStatusText(QStringLiteral("Tarvik Device ready. / SN: 10042 / Last Calibration: 12/3/2026"));
        // grab() paints the window into a picture without a visible screen. save() returns false
        // when the folder doesn't exist, and the test fails.
        QVERIFY(form.grab().save(QString::fromUtf8(folder) + "/mainwindow.png"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
