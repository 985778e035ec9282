// The safety device dialog: field checks, Cancel, and what OK does to the main window.

#include "core/QtText.h"
#include "project/MeasurementProject.h"
#include "settings/IniDocument.h"
#include "ui/DeviceSelection.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/TextApplier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tarvik;

namespace {

// The decimal sign comes first, then the thousands separator.
const tarvik::NumberLocale kPointLocale { ".", "," };
const tarvik::NumberLocale kCommaLocale { ",", "." };

// Records what a selection does to the measurement and the main window, and the state at
// each step, as the main window shows it.
class RecordingTarget : public DeviceSelectionTarget {
public:
    // A real Measurement, so the tests see its own notifications and results rather than imitated
    // ones.
    tarvik::Measurement shown;
    // Bound to the measurement's setup once and read afterwards as its current state. It is
    // declared after `shown` because members are initialised in the order of declaration.
    const tarvik::SafetyDeviceSetup& selection = shown.deviceSetup();
    QString machineIdLabel, noteLabel, deviceLabel, paramsLabel;
    bool releaseEnabled = false;
    QStringList calls;

    // The first selection is made before the observer is added, so it leaves no trace in `calls`;
    // the two labels that observer would have filled are set by hand.
    explicit RecordingTarget(int32_t kind, double d = 14)
    {
        tarvik::SelectedSafetyDevice device;
        device.setup.kindNumber = kind;
        device.setup.d = d;
        shown.select(device, "M-1", "first note");
        machineIdLabel = "M-1";
        noteLabel = "first note";
        // The observer holds `this`, so a target has to stay where it was constructed.
        shown.addObserver([this](unsigned changes) { show(changes); });
    }

    const tarvik::Measurement& measurement() const override { return shown; }
    // Logs nothing itself. What a selection causes is recorded in show(), when the measurement
    // reports the change.
    void select(
        const tarvik::SelectedSafetyDevice& device, const std::string& machineId, const std::string& note) override
    {
        shown.select(device, machineId, note);
    }
    void setTestDetails(const tarvik::TestDetails& details) override
    {
        // Logged here because this is the call itself, not its effect; a test can thus tell
        // whether the dialog handed over details at all.
        calls << "testDetails";
        shown.setTestDetails(details);
    }
    // The folder is empty unless a test sets it, which testDetailsReachTheModel does before it
    // opens the dialog.
    std::string projectFolder() const override { return folder; }
    std::string folder;
    QString machineIdText() const { return machineIdLabel; }
    QString noteText() const { return noteLabel; }
    void resetReleaseCheckBoxes(bool enabled) override
    {
        calls << "release";
        releaseEnabled = enabled;
    }

private:
    // Turns one notification into a fixed order of entries: pictures, texts, then results. Were
    // the measurement to report in two steps, the entries would come in another order or "refresh"
    // would appear twice.
    void show(unsigned changes)
    {
        if (changes & tarvik::SelectionChanged)
            calls << QString("pictures %1 ID=%2").arg(selection.kindNumber).arg(selection.kindNumber);
        if (changes & tarvik::TextsChanged) {
            calls << "machineId"
                  << "note";
            machineIdLabel = QString::fromStdString(shown.machineId());
            noteLabel = QString::fromStdString(shown.note());
            // Taken through the record fields, which give -1 for a parameter the kind does not
            // use: a scanner of height 1000 is logged as "device d=-1 H=1000".
            calls << QString("device d=%1 H=%2")
                         .arg(tarvik::recordFieldValue(selection, tarvik::RecordField::D))
                         .arg(tarvik::recordFieldValue(selection, tarvik::RecordField::Height));
            deviceLabel = QString::fromStdString(shown.device().displayedName);
            calls << "params";
            paramsLabel = QString::fromStdString(shown.device().displayedParams);
        }
        // Two flags can ask for it, but one notification gives one refresh.
        if (changes & (tarvik::ValuesChanged | tarvik::SelectionChanged))
            calls << "refresh";
    }
};

// Gives null for an unknown name, and the callers use the result at once, so the name has to be
// that of an existing field.
QLineEdit* field(DeviceSelectionDialog& form, const char* name)
{
    return form.findChild<QLineEdit*>(name);
}

bool isRed(const QLineEdit* edit)
{
    // Base is the background behind the typed text, and pure red there is the dialog's mark for an
    // invalid field.
    return edit->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

} // namespace

// Each test makes its own dialog, so no field contents carry over from one to the next. A slot
// ending in _data supplies the rows for the slot of the same name.
class DevSelectTest : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void resolutionCheck_data();
    void resolutionCheck();
    void heightChecks();
    void invalidFieldKeepsOkUnavailable_data();
    void invalidFieldKeepsOkUnavailable();
    void cancelRestoresEveryField();
    void okTakesThePageInFront_data();
    void okTakesThePageInFront();
    void okAppliesInOrder();
    void opensOnTheSelectedPage();
    void pageIconsAreDrawnAtTheFirstShow();
    void opensWhollyOnTheScreen();
    void distanceInputs();
    void savedParametersGoIntoTheirField();
    void mountingReachesTheModel_data();
    void mountingReachesTheModel();
    void testDetailsReachTheModel();
};

void DevSelectTest::defaults()
{
    DeviceSelectionDialog form;
    QCOMPARE(form.objectName(), QString("devselectform"));
    QCOMPARE(form.windowTitle(), QString("Device Select"));
    QCOMPARE(field(form, "Edit_VLC_d")->text(), QString("14"));
    QCOMPARE(field(form, "Edit_HLC_H")->text(), QString("100"));
    QCOMPARE(field(form, "Edit_ScannerHeight")->text(), QString("300"));
    QCOMPARE(field(form, "Edit_Door_C")->text(), QString("0"));
    QCOMPARE(field(form, "Edit_StepHeight")->text(), QString("0"));
    QVERIFY(!form.findChild<QCheckBox*>("CheckBox_VLC_nonindustrial")->isChecked());
    // The page buttons count from 1 and the kinds from 0, so TabSheet4 is kind 3, the two-hand
    // control.
    QCOMPARE(form.findChild<QToolButton*>("TabSheet4")->text(), QString("Two Hand"));
    QCOMPARE(form.pageTitle(tarvik::storedNumber(tarvik::SafetyDeviceKind::Mat)), QString("Pressure Sensitive Mat"));

    // Before the dialog is first made the window uses its designed inputs and page titles:
    // they are what a newly made dialog gives.
    for (tarvik::SafetyStandard standard : { tarvik::SafetyStandard::Iso13855, tarvik::SafetyStandard::AnsiB11 }) {
        // The standard is part of the inputs, so the agreement of fields and designed setup is
        // checked under both.
        form.setStandard(standard);
        const tarvik::SafetyDeviceSetup fields = form.deviceSetup();
        // Asked from the class, without a dialog. The members are compared one by one so that a
        // failure points at the one that differs.
        const tarvik::SafetyDeviceSetup designed = DeviceSelectionDialog::designedSetup(standard);
        QCOMPARE(fields.kindNumber, designed.kindNumber);
        QCOMPARE(fields.d, designed.d);
        QCOMPARE(fields.nonIndustrial, designed.nonIndustrial);
        QCOMPARE(fields.hlcHeight, designed.hlcHeight);
        QCOMPARE(fields.scannerHeight, designed.scannerHeight);
        QCOMPARE(fields.doorC, designed.doorC);
        QCOMPARE(fields.stepHeight, designed.stepHeight);
        QCOMPARE(fields.standard, designed.standard);
        QCOMPARE(fields.ansi, designed.ansi);
    }
    // Every text the dialog binds is in the catalogue, and a loaded one reaches its control.
    tarvik::TextCatalogue catalogue;
    tarvik::ProgramSettings settings;
    // Two keys are given and the rest falls back to the defaults.
    catalogue.load(tarvik::IniDocument::fromBytes(
                       "[DevicesWindow]\nScannerText=Laserscanner\n[Buttons]\nCancelButtonCaption=Abbrechen\n"),
        settings);
    // An empty list means that no catalogue target of this dialog is without its control.
    QCOMPARE(tarvik::applyTexts(&form, catalogue), QStringList());
    QCOMPARE(form.pageTitle(tarvik::storedNumber(tarvik::SafetyDeviceKind::Scanner)), QString("Laserscanner"));
    QCOMPARE(form.findChild<QPushButton*>("Button_Cancel")->text(), QString("Abbrechen"));
    const DeviceSelectionDialog::TextLookup lookup = [&catalogue](const char* section, const char* key, const char*) {
        return QString::fromUtf8(catalogue.text({ section, key }).value_or("<none>"));
    };
    // The title worked out without a dialog has to equal the one the dialog shows after the same
    // catalogue was applied.
    for (int32_t kind = 0; kind < tarvik::SafetyDeviceKindCount; ++kind)
        QCOMPARE(DeviceSelectionDialog::pageTitleText(kind, lookup), form.pageTitle(kind));
    // The count is one past the last kind and gives an empty title.
    QCOMPARE(DeviceSelectionDialog::pageTitleText(tarvik::SafetyDeviceKindCount, lookup), QString());
}

void DevSelectTest::resolutionCheck_data()
{
    // The names are matched by QFETCH and QTEST, and the values of a row are streamed in the order
    // of these columns.
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("boxChecked");

    QTest::newRow("40 keeps the box") << false << "40" << false << true << true;
    // The box is available up to and including 40 mm; 40.5 is still a valid resolution, so the
    // field stays normal while the box is unticked and disabled.
    QTest::newRow("40.5 disables the box") << false << "40.5" << false << false << false;
    QTest::newRow("empty is red") << false << "" << true << false << false;
    QTest::newRow("abc is red") << false << "abc" << true << false << false;
    QTest::newRow("0 is red") << false << "0" << true << false << false;
    QTest::newRow("-5 is red") << false << "-5" << true << false << false;
    QTest::newRow("4 counts as a resolution") << false << "4" << false << true << true;
    QTest::newRow("14,5 under a comma") << true << "14,5" << false << true << true;
    // Under this locale the point is the thousands separator, so the text is not read as 14.5 but
    // refused.
    QTest::newRow("14.5 under a comma is red") << true << "14.5" << true << false << false;
}

void DevSelectTest::resolutionCheck()
{
    QFETCH(bool, commaLocale);
    QFETCH(QString, text);
    DeviceSelectionDialog form;
    form.setNumberLocale(commaLocale ? kCommaLocale : kPointLocale);
    auto* box = form.findChild<QCheckBox*>("CheckBox_VLC_nonindustrial");
    // Ticked first, so that the rows can show whether the typed resolution takes the tick away.
    box->setChecked(true);
    // The check follows the change of text; neither focus nor Enter is needed. The locale was set
    // before, so the text is read under it.
    field(form, "Edit_VLC_d")->setText(text);
    // QTEST compares with the column of that name in the current row.
    QTEST(isRed(field(form, "Edit_VLC_d")), "red");
    QTEST(box->isEnabled(), "boxEnabled");
    QTEST(box->isChecked(), "boxChecked");

    // Back to a valid resolution: normal background, box enabled, tick not restored.
    field(form, "Edit_VLC_d")->setText(commaLocale ? "20,5" : "20.5");
    QVERIFY(!isRed(field(form, "Edit_VLC_d")));
    // The box was disabled in the rows with a bad or too coarse resolution, so this shows that it
    // comes back.
    QVERIFY(box->isEnabled());
}

void DevSelectTest::heightChecks()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    for (const char* name : { "Edit_HLC_H", "Edit_ScannerHeight" }) {
        QLineEdit* edit = field(form, name);
        edit->setText("abc");
        QVERIFY2(isRed(edit), name);
        // Blanks around a number are allowed.
        edit->setText(" 120.5 ");
        QVERIFY2(!isRed(edit), name);
    }
    // Each against its range: heights up to 1000 mm, C and the step height not below 0.
    const std::pair<const char*, const char*> outside[] = { { "Edit_HLC_H", "1001" }, { "Edit_ScannerHeight", "-1" },
        { "Edit_Door_C", "-100" }, { "Edit_Door_C", "abc" }, { "Edit_StepHeight", "5000" } };
    for (const auto& [name, text] : outside) {
        QLineEdit* edit = field(form, name);
        // The field's own default is put back after each try, as Edit_Door_C comes twice and has
        // to start from a valid text both times.
        const QString before = edit->text();
        edit->setText(text);
        QVERIFY2(isRed(edit), name);
        edit->setText(before);
        QVERIFY2(!isRed(edit), name);
    }
}

// A field that counts for the page in front and lies outside its range keeps OK unavailable,
// says its range in its tool tip, and OK (or Enter) does not take it; fixed, OK is back.
void DevSelectTest::invalidFieldKeepsOkUnavailable_data()
{
    // The page is given as a kind number: 0 VLC, 1 HLC, 3 two-hand, 4 emergency stop, 5 door, 6
    // mat.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("ansi");

    QTest::newRow("resolution abc") << 0 << "Edit_VLC_d"
                                    << "abc" << QString::fromUtf8("d > 0 mm") << false;
    QTest::newRow("resolution -5") << 0 << "Edit_VLC_d"
                                   << "-5" << QString::fromUtf8("d > 0 mm") << false;
    // One above the limit. The expected range shows the limit as 1,000, grouped with the separator
    // of the point locale.
    QTest::newRow("HLC height 1001") << 1 << "Edit_HLC_H"
                                     << "1001" << QString::fromUtf8("0 ≤ H ≤ 1,000 mm") << false;
    QTest::newRow("door C -100") << 5 << "Edit_Door_C"
                                 << "-100" << QString::fromUtf8("C ≥ 0 mm") << false;
    QTest::newRow("step height 5000") << 6 << "Edit_StepHeight"
                                      << "5000" << QString::fromUtf8("0 ≤ h ≤ 1,000 mm") << false;
    // The mounted distance is no parameter of a single kind, so it is tried on a page that has no
    // field of its own.
    QTest::newRow("mounted -100") << 3 << "Edit_MountedDistance"
                                  << "-100" << QString::fromUtf8("S ≥ 0 mm") << false;
    // The response time counts under the ANSI standard, hence the last column.
    QTest::newRow("Tr -20 under ANSI") << 4 << "Edit_ResponseTime"
                                       << "-20" << QString::fromUtf8("Tr ≥ 0 ms") << true;
}

void DevSelectTest::invalidFieldKeepsOkUnavailable()
{
    QFETCH(int, page);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, range);
    QFETCH(bool, ansi);

    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    // The standard comes before the opening, because it decides whether the response time is among
    // the fields that count.
    form.setStandard(ansi ? tarvik::SafetyStandard::AnsiB11 : tarvik::SafetyStandard::Iso13855);
    form.prepareSelection(page, "M-1", "note");
    form.show();
    auto* ok = form.findChild<QPushButton*>("Button_OK");
    // OK has to be available at first, or its being unavailable later would prove nothing about
    // the typed text.
    QVERIFY(ok->isEnabled());
    QLineEdit* edit = field(form, fieldName.toLatin1().constData());
    const QString before = edit->text();
    edit->setText(text);
    QVERIFY(isRed(edit));
    QVERIFY(!ok->isEnabled());
    QVERIFY(!form.inputsValid());
    QCOMPARE(edit->toolTip(), QStringLiteral("Allowed: ") + range);
    // Two ways past the disabled button: Enter in the dialog, and accept() called directly. Both
    // have to leave the dialog open.
    QTest::keyClick(&form, Qt::Key_Return);
    form.accept();
    QVERIFY(form.isVisible());

    // On another page a field of this page does not count; back on it, it does again.
    if (page != tarvik::storedNumber(tarvik::SafetyDeviceKind::TwoHand)
        && page != tarvik::storedNumber(tarvik::SafetyDeviceKind::EStop) && fieldName != "Edit_MountedDistance"
        && fieldName != "Edit_ResponseTime") {
        // The emergency stop page has no parameter field, so the bad text on the other page is
        // then without effect. The mounted distance and the response time are left out above
        // because they count whichever page is in front.
        form.setCurrentPage(tarvik::storedNumber(tarvik::SafetyDeviceKind::EStop));
        QVERIFY(ok->isEnabled());
        form.setCurrentPage(page);
        // The text was kept while the other page was in front, so coming back makes OK unavailable
        // again.
        QVERIFY(!ok->isEnabled());
    }

    edit->setText(before);
    QVERIFY(!isRed(edit));
    QVERIFY(ok->isEnabled());
    // With the field mended the same dialog closes as accepted, so the refusals before left
    // nothing behind.
    ok->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void DevSelectTest::cancelRestoresEveryField()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    auto* box = form.findChild<QCheckBox*>("CheckBox_VLC_nonindustrial");
    // Ticked before the opening, so the tick belongs to the state that Cancel has to bring back.
    box->setChecked(true);
    form.prepareSelection(tarvik::storedNumber(tarvik::SafetyDeviceKind::Hlc), "M-7", "note 7");
    form.show();

    const char* names[] = { "Edit_VLC_d", "Edit_HLC_H", "Edit_ScannerHeight", "Edit_Door_C", "Edit_StepHeight",
        "Edit_MachineID", "Edit_Note", "Edit_MountedDistance", "Edit_ResponseTime", "Edit_BrakeMonitorTime" };
    QStringList before;
    for (const char* name : names)
        before << field(form, name)->text();
    // The keys go to the end of the text: "14" becomes "149x", which is no number. The resolution
    // is then invalid, and that is what takes the tick away in the check after the loop.
    for (const char* name : names)
        QTest::keyClicks(field(form, name), "9x");
    QVERIFY(!box->isChecked());

    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isHidden());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(field(form, names[i])->text(), before[i]);
    // The tick and the availability were lost through the bad resolution, not through a click on
    // the box. Putting back the text alone would leave the box unticked.
    QVERIFY(box->isChecked());
    QVERIFY(box->isEnabled());
    QVERIFY(!isRed(field(form, "Edit_VLC_d")));
    // The value that prepareSelection put in, not the empty field of a new dialog.
    QCOMPARE(field(form, "Edit_MachineID")->text(), QString("M-7"));

    // The Cancel button does the same, against the state of its own opening.
    form.show();
    // This opening has no prepareSelection before it, so the state to go back to has to be taken
    // when the dialog is shown.
    field(form, "Edit_Door_C")->setText("250");
    form.findChild<QPushButton*>("Button_Cancel")->click();
    QCOMPARE(field(form, "Edit_Door_C")->text(), QString("0"));
}

void DevSelectTest::okTakesThePageInFront_data()
{
    // In the d and height columns -1 stands for a parameter that the kind in front does not have.
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("releaseEnabled");

    QTest::newRow("VLC 14") << false << 0 << "Edit_VLC_d"
                            << "14" << 14.0 << -1.0 << "d=14 mm" << true;
    // The locale works both ways: "14,5" is read as 14.5, and the displayed parameter is written
    // with a comma again.
    QTest::newRow("VLC 14,5 comma") << true << 0 << "Edit_VLC_d"
                                    << "14,5" << 14.5 << -1.0 << "d=14,5 mm" << true;
    QTest::newRow("HLC 100") << false << 1 << "Edit_HLC_H"
                             << "100" << -1.0 << 100.0 << "H=100 mm" << true;
    QTest::newRow("Scanner 1000") << false << 2 << "Edit_ScannerHeight"
                                  << "1000" << -1.0 << 1000.0 << "H=1000 mm" << true;
    // This kind has no parameter field, so the record gets -1 twice, the displayed parameters are
    // dashes, and the release boxes are disabled.
    QTest::newRow("TwoHand") << false << 3 << ""
                             << "" << -1.0 << -1.0 << "---" << false;
    // C does not reach the record's d or height, nor the displayed parameters, so this row expects
    // the same as the two-hand one.
    QTest::newRow("Door C 200") << false << 5 << "Edit_Door_C"
                                << "200" << -1.0 << -1.0 << "---" << false;
    QTest::newRow("Mat") << false << 6 << "Edit_StepHeight"
                         << "100" << -1.0 << -1.0 << "---" << false;
}

void DevSelectTest::okTakesThePageInFront()
{
    QFETCH(bool, commaLocale);
    QFETCH(int, page);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);

    DeviceSelectionDialog form;
    form.setNumberLocale(commaLocale ? kCommaLocale : kPointLocale);
    // Starts as a VLC with d = 30, a value that occurs in no row, so a setup that was not replaced
    // is noticed.
    RecordingTarget target(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc), 30);
    // Whatever is typed on another page does not count.
    field(form, "Edit_HLC_H")->setText("555");
    // For the two VLC rows the text of the row replaces this 33; for the others it stays behind on
    // a page that is not in front.
    field(form, "Edit_VLC_d")->setText("33");
    if (!fieldName.isEmpty())
        field(form, fieldName.toLatin1().constData())->setText(text);
    // Fills in machine ID and note from the target, so it has to come before the machine ID is
    // typed; the other way round it would overwrite "Press 4".
    form.prepareSelection(target.selection.kindNumber, target.machineIdText(), target.noteText());
    // Clicks the page's button as a user does; kind 5 is on TabSheet6.
    form.findChild<QToolButton*>(QStringLiteral("TabSheet%1").arg(page + 1))->click();
    field(form, "Edit_MachineID")->setText("Press 4");
    // The step that follows OK, called without opening the dialog, so no event loop is needed
    // here.
    applyDeviceSelection(form, target);

    QCOMPARE(target.selection.kindNumber, page);
    // The record's d and Height as a save writes them.
    QTEST(tarvik::recordFieldValue(target.selection, tarvik::RecordField::D), "d");
    QTEST(tarvik::recordFieldValue(target.selection, tarvik::RecordField::Height), "height");
    QTEST(target.paramsLabel, "params");
    QTEST(target.releaseEnabled, "releaseEnabled");
    QCOMPARE(target.deviceLabel, QString(tarvik::defaultDisplayName(page)));
    QCOMPARE(target.machineIdLabel, QString("Press 4"));
    // The note was not touched, and it has to come through the dialog unchanged.
    QCOMPARE(target.noteLabel, QString("first note"));
}

void DevSelectTest::okAppliesInOrder()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    RecordingTarget target(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc), 14);
    // Typed while another page is in front, before the opening, and it must still count once the
    // scanner page is chosen.
    field(form, "Edit_ScannerHeight")->setText("1000");

    // runDeviceSelection returns when the dialog closes, so the clicks have to be queued first.
    // The timer fires as soon as the dialog's event loop runs.
    QTimer::singleShot(0, &form, [&form] {
        QVERIFY(form.isVisible());
        form.setCurrentPage(tarvik::storedNumber(tarvik::SafetyDeviceKind::Scanner));
        form.findChild<QPushButton*>("Button_OK")->click();
    });
    QVERIFY(runDeviceSelection(form, target));

    // The measurement is told once: ID before the pictures, the labels, d/Height -1 then per
    // kind, the results; then the release boxes.
    const QStringList expected { "pictures 2 ID=2", "machineId", "note", "device d=-1 H=1000", "params", "refresh",
        "release" };
    // The list is compared as a whole. A second notification would fail, and so would a
    // "testDetails" entry, as nothing in those fields was changed.
    QCOMPARE(target.calls, expected);
    QCOMPARE(target.paramsLabel, QString("H=1000 mm"));
}

void DevSelectTest::opensOnTheSelectedPage()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    RecordingTarget target(tarvik::storedNumber(tarvik::SafetyDeviceKind::Door));
    form.setCurrentPage(tarvik::storedNumber(tarvik::SafetyDeviceKind::Mat)); // the page last viewed

    // -1 is no page, so it remains if the queued function does not run. The values are collected
    // while the dialog is open and compared after it has closed.
    int shownPage = -1;
    QString shownMachineId;
    QTimer::singleShot(0, &form, [&] {
        shownPage = form.currentPage();
        shownMachineId = field(form, "Edit_MachineID")->text();
        // A change that has to be gone after Cancel, checked in the last line of the test.
        field(form, "Edit_Note")->setText("changed");
        form.findChild<QPushButton*>("Button_Cancel")->click();
    });
    QVERIFY(!runDeviceSelection(form, target));
    // The target's kind wins over the mat page that was in front before the opening.
    QCOMPARE(shownPage, int(tarvik::storedNumber(tarvik::SafetyDeviceKind::Door)));
    QCOMPARE(shownMachineId, QString("M-1"));
    // A cancelled dialog makes no call on the target, not even one that would set the same values
    // again.
    QVERIFY(target.calls.isEmpty());
    QCOMPARE(field(form, "Edit_Note")->text(), QString("first note"));
}

// The seven pictures cost start-up time: none is drawn before the dialog is first shown.
void DevSelectTest::pageIconsAreDrawnAtTheFirstShow()
{
    DeviceSelectionDialog form;
    QList<int32_t> drawn;
    // Records each request, so the list shows when the dialog asks for pictures and in what order.
    form.setPageIconSource([&drawn](int32_t kind) {
        drawn.append(kind);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    // Neither making the dialog nor setting the source may ask for a picture.
    QVERIFY(drawn.isEmpty());
    form.show();
    // All seven kinds at the first show, in the order of their numbers.
    QCOMPARE(drawn, (QList<int32_t> { 0, 1, 2, 3, 4, 5, 6 }));
    QVERIFY(!form.findChild<QToolButton*>("TabSheet4")->icon().isNull());
    form.hide();
    form.show();
    QCOMPARE(drawn.size(), 7); // once
}

void DevSelectTest::opensWhollyOnTheScreen()
{
    // Placed low on the screen, as it is centred over a main window near the bottom.
    DeviceSelectionDialog form;
    const QRect screen = form.screen()->availableGeometry();
    // Leaves about 100 pixels to the bottom edge, less than the dialog needs, so it has to move up
    // when shown.
    form.move(screen.left() + 10, screen.bottom() - 100);
    form.show();
    const QRect frame = form.frameGeometry();
    QVERIFY(frame.top() >= screen.top());
    // Wholly on it, or from its top edge down when it is taller than the screen.
    QVERIFY(frame.bottom() <= screen.bottom() || frame.top() == screen.top());
    // The correction is vertical; the horizontal place given before is kept.
    QCOMPARE(frame.left(), screen.left() + 10);
}

void DevSelectTest::distanceInputs()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kCommaLocale);
    auto* box = form.findChild<QCheckBox*>("CheckBox_VLC_nonindustrial");
    box->setChecked(true);
    field(form, "Edit_HLC_H")->setText("150,5");
    // Neither "abc" nor the empty text below is a number, and both have to come out as no value. A
    // value of 0 would be wrong, since 0 is allowed for C and for the step height.
    field(form, "Edit_Door_C")->setText("abc");
    field(form, "Edit_StepHeight")->setText("");
    field(form, "Edit_VLC_d")->setText("20");

    tarvik::SafetyDeviceSetup inputs = form.deviceSetup();
    // Nothing chose a page, so this is the one in front in a new dialog. The inputs of the other
    // pages are read all the same.
    QCOMPARE(inputs.kindNumber, tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc));
    QCOMPARE(inputs.d, std::optional<double>(20));
    QVERIFY(inputs.nonIndustrial);
    QCOMPARE(inputs.hlcHeight, std::optional<double>(150.5));
    QCOMPARE(inputs.scannerHeight, std::optional<double>(300));
    // Tests for the absence of a value, not for zero: a C of 0 would fail here.
    QVERIFY(!inputs.doorC);
    QVERIFY(!inputs.stepHeight);

    // Checked but disabled does not count.
    box->setEnabled(false);
    box->setChecked(true);
    QVERIFY(!form.deviceSetup().nonIndustrial);
}

void DevSelectTest::savedParametersGoIntoTheirField()
{
    DeviceSelectionDialog form;
    form.setNumberLocale(kCommaLocale);
    // The device as a file's record gives it: ID, d and Height.
    auto saved = [](tarvik::SafetyDeviceKind kind, double d, double height) {
        // Goes through the record fields as a loaded file does, so -1 and the choice of the right
        // member are handled by the same code.
        tarvik::SafetyDeviceSetup setup;
        setup.kindNumber = tarvik::storedNumber(kind);
        tarvik::takeRecordFieldValue(setup, tarvik::RecordField::D, d);
        tarvik::takeRecordFieldValue(setup, tarvik::RecordField::Height, height);
        // Set by hand for the door case at the end, where C must not reach its field.
        setup.doorC = 3;
        return setup;
    };
    form.takeSavedParameters(saved(tarvik::SafetyDeviceKind::Vlc, 14.5, -1));
    QCOMPARE(field(form, "Edit_VLC_d")->text(), QString("14,5"));
    form.takeSavedParameters(saved(tarvik::SafetyDeviceKind::Scanner, -1, 1000));
    // The value goes to the scanner's own field. The HLC height, also a height, keeps its 100, and
    // the d of -1 does not disturb the VLC field.
    QCOMPARE(field(form, "Edit_ScannerHeight")->text(), QString("1000"));
    QCOMPARE(field(form, "Edit_HLC_H")->text(), QString("100"));
    QCOMPARE(field(form, "Edit_VLC_d")->text(), QString("14,5"));
    // A height that was not a number when saved empties the field, so no distance is computed.
    form.takeSavedParameters(saved(tarvik::SafetyDeviceKind::Hlc, 14, -1));
    QCOMPARE(field(form, "Edit_HLC_H")->text(), QString());
    // The emptied field gives no value, rather than the 100 that stood there before.
    QVERIFY(!form.deviceSetup().hlcHeight);
    QCOMPARE(field(form, "Edit_VLC_d")->text(), QString("14,5"));
    form.takeSavedParameters(saved(tarvik::SafetyDeviceKind::Door, 3, 3));
    // C is not among a record's values, so the field keeps its text although the setup passed in
    // says 3.
    QCOMPARE(field(form, "Edit_Door_C")->text(), QString("0"));

    // The mounting of an opened measurement replaces the fields, so OK keeps it; none empties
    // the mounted distance.
    form.takeSavedMounting(850.5, { .responseMs = 12, .brakeMonitor = false, .brakeMonitorMs = 0 });
    QCOMPARE(field(form, "Edit_MountedDistance")->text(), QString("850,5"));
    QCOMPARE(field(form, "Edit_ResponseTime")->text(), QString("12"));
    // The box states the opposite of the setting: brakeMonitor = false means ticked.
    QVERIFY(form.findChild<QCheckBox*>("CheckBox_NoBrakeMonitor")->isChecked());
    QCOMPARE(form.mountedDistance(), std::optional<double>(850.5));
    form.takeSavedMounting(std::nullopt, {});
    QCOMPARE(field(form, "Edit_MountedDistance")->text(), QString());
    QVERIFY(!form.mountedDistance());
}

// The mounted distance, Tr and the brake monitor go into the model with OK, under the
// dialog's standard; an empty or unparsable mounted distance means none, an unparsable time
// gives no distance rather than a wrong one. Ten values of 100 ms on an HLC.
void DevSelectTest::mountingReachesTheModel_data()
{
    // The inputs are texts, since these rows are about what becomes of a text that is no number.
    QTest::addColumn<bool>("ansi");
    QTest::addColumn<QString>("mounted");
    QTest::addColumn<QString>("responseTime");
    QTest::addColumn<QString>("brakeMonitorTime");
    QTest::addColumn<bool>("noBrakeMonitor");
    QTest::addColumn<double>("expectedMounted"); // negative: none
    QTest::addColumn<double>("expectedInches");  // negative: no distance
    QTest::addColumn<bool>("mountedRed");

    // The times add up: 100 + 10 + 30 = 140 ms. That is 40 ms more than in the row with both times
    // 0, which expects 54.30; at 63 inches per second it adds 2.52, giving 56.82.
    QTest::newRow("ANSI with brake monitor") << true << "1500"
                                             << "10"
                                             << "30" << false << 1500.0 << 56.82 << false;
    // Tbm = 20 % of 100 ms; the field's text does not count.
    QTest::newRow("ANSI without brake monitor") << true << ""
                                                << "10"
                                                << "abc" << true << -1.0 << 56.19 << false;
    // Tr is needed under ANSI, so without it there is no distance at all. The mounted distance is
    // still taken.
    QTest::newRow("unparsable Tr") << true << "1400"
                                   << "x"
                                   << "0" << false << 1400.0 << -1.0 << false;
    // The letter o makes the text no number. The distance does not depend on the mounted one and
    // comes from the 100 ms alone.
    QTest::newRow("unparsable mounted") << true << "14o0"
                                        << "0"
                                        << "0" << false << -1.0 << 54.30 << true;
    // Both times are unreadable and must do no harm. The inches are not compared in this row,
    // because the test returns before that.
    QTest::newRow("ISO ignores the ANSI times") << false << "1400"
                                                << "x"
                                                << "y" << false << 1400.0 << -1.0 << false;
}

void DevSelectTest::mountingReachesTheModel()
{
    QFETCH(bool, ansi);
    QFETCH(QString, mounted);
    QFETCH(QString, responseTime);
    QFETCH(QString, brakeMonitorTime);
    QFETCH(bool, noBrakeMonitor);
    QFETCH(double, expectedMounted);
    QFETCH(double, expectedInches);
    QFETCH(bool, mountedRed);

    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    form.setStandard(ansi ? tarvik::SafetyStandard::AnsiB11 : tarvik::SafetyStandard::Iso13855);
    RecordingTarget target(tarvik::storedNumber(tarvik::SafetyDeviceKind::Hlc));
    QCOMPARE(field(form, "Edit_MountedDistance")->text(), QString()); // not measured until typed
    form.prepareSelection(tarvik::storedNumber(tarvik::SafetyDeviceKind::Hlc), "M-1", "note");
    form.show();
    // isVisible() is false for any field of a hidden dialog, so the dialog has to be shown before
    // this check.
    QCOMPARE(field(form, "Edit_ResponseTime")->isVisible(), ansi);
    field(form, "Edit_MountedDistance")->setText(mounted);
    field(form, "Edit_ResponseTime")->setText(responseTime);
    field(form, "Edit_BrakeMonitorTime")->setText(brakeMonitorTime);
    form.findChild<QCheckBox*>("CheckBox_NoBrakeMonitor")->setChecked(noBrakeMonitor);
    // With the box ticked, the time is taken as 20 % of the measured one, so the field is not
    // available.
    QCOMPARE(field(form, "Edit_BrakeMonitorTime")->isEnabled(), !noBrakeMonitor);
    QCOMPARE(isRed(field(form, "Edit_MountedDistance")), mountedRed);
    // Called directly, because a bad field keeps OK unavailable; the model has to cope with such
    // inputs too.
    applyDeviceSelection(form, target);

    const tarvik::SelectedSafetyDevice& device = target.shown.device();
    // Presence is compared first, so that the value is read only where there is one.
    QCOMPARE(device.mountedDistanceMm.has_value(), expectedMounted >= 0);
    if (expectedMounted >= 0)
        QCOMPARE(*device.mountedDistanceMm, expectedMounted);
    QCOMPARE(device.setup.standard, form.standard());
    QCOMPARE(device.setup.ansi.brakeMonitor, !noBrakeMonitor);

    if (!ansi)
        return; // ISO's distances are tested with the model
    // Equal values have no spread, so the stopping time is 100 ms exactly and the expected inches
    // can be worked out by hand.
    target.shown.appendAll(std::vector<double>(10, 100.0));
    const tarvik::MeasurementResults& results = target.shown.results();
    QCOMPARE(results.hasDistance(), expectedInches >= 0);
    // Compared in whole hundredths, 56.82 as 5682, since the table gives two decimals.
    if (expectedInches >= 0)
        QCOMPARE(qRound(results.distanceInches * 100), qRound(expectedInches * 100));
    // A verdict compares the mounted distance with the required one, so it exists only if both do.
    QCOMPARE(results.verdict.has_value(), results.hasDistance() && expectedMounted >= 0);
}

// Reason, position and customer's representative go into the measurement on OK; the position
// list offers the machine's positions from earlier projects in the folder, newest first; the
// reason's text is for "Other" only; each field takes no more than a project file keeps.
void DevSelectTest::testDetailsReachTheModel()
{
    QTemporaryDir dir;
    // Writes a project as the program would, so the list of positions is read from real files.
    const auto save = [&](const char* name, const char* machine, const char* position) {
        tarvik::MeasurementData data;
        data.machineId = machine;
        data.series.replaceAll({ 100, 110 });
        data.test.position = position;
        tarvik::ProjectRecord record;
        QVERIFY(tarvik::writeMeasurementProject(tarvik::toUtf8(dir.filePath(name)), data, record));
    };
    // Lower case and a trailing blank still mean machine M-1.
    save("Project_20240101_0900_.tPRJ", "m-1 ", "Front");
    save("Project_20250101_0900_.tPRJ", "M-1", "Rear door");
    // The newest file of the machine. As both spellings are one position, a single entry is
    // offered, in this later spelling.
    save("Project_20250201_0900_.tPRJ", "M-1", "front"); // the same position as "Front"
    save("Project_20250301_0900_.tPRJ", "M-2", "Other machine's");
    DeviceSelectionDialog form;
    form.setNumberLocale(kPointLocale);
    RecordingTarget target(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc), 14);
    // Set before the dialog is opened, since the positions are looked up in this folder.
    target.folder = tarvik::toUtf8(dir.path());

    QStringList offered;
    // Each starts as the opposite of what is expected, so the checks fail if the queued function
    // does not run.
    bool textEnabledBefore = true, textEnabledForOther = false;
    QTimer::singleShot(0, &form, [&] {
        auto* reason = form.findChild<QComboBox*>("ComboBox_Reason");
        auto* position = form.findChild<QComboBox*>("ComboBox_Position");
        for (int i = 0; i < position->count(); ++i)
            offered << position->itemText(i);
        // The six include the entry for no reason, which is the one selected at first.
        QCOMPARE(reason->count(), 6);
        QCOMPARE(reason->currentText(), QString("(not given)"));
        textEnabledBefore = field(form, "Edit_ReasonText")->isEnabled();
        // Choosing "Other" makes the text field available; keys sent to a disabled field would be
        // lost, so this comes before the typing.
        reason->setCurrentIndex(reason->findText("Other"));
        textEnabledForOther = field(form, "Edit_ReasonText")->isEnabled();
        // Longer than a project file keeps. Typing, unlike setting a text in the model, tests the
        // limit of the field itself.
        QTest::keyClicks(field(form, "Edit_ReasonText"), "insurer's audit and more text than fits");
        position->setEditText("Rear door");
        QTest::keyClicks(field(form, "Edit_Customer"), "J. Novak");
        form.findChild<QPushButton*>("Button_OK")->click();
    });
    QVERIFY(runDeviceSelection(form, target));
    // The February 2025 project comes first, then January 2025. "Front" of 2024 is merged into the
    // first, and the position of M-2 is left out.
    QCOMPARE(offered, (QStringList { "front", "Rear door" }));
    QVERIFY(!textEnabledBefore);
    QVERIFY(textEnabledForOther);
    const tarvik::TestDetails& details = target.shown.testDetails();
    QCOMPARE(details.reason, tarvik::TestReason::Other);
    // The expected text is cut from a string of 24 characters, so this works while the capacity is
    // not above 24; a larger one needs a longer string here.
    QCOMPARE(details.reasonText, std::string("insurer's audit and more").substr(0, tarvik::kTestReasonTextCapacity));
    QCOMPARE(details.position, std::string("Rear door"));
    QCOMPARE(details.customerRepresentative, std::string("J. Novak"));
    QVERIFY(target.calls.contains("testDetails"));

    // Cancel keeps the measurement's details and puts the fields back.
    QTimer::singleShot(0, &form, [&] {
        form.findChild<QComboBox*>("ComboBox_Position")->setEditText("Two-hand control");
        form.findChild<QPushButton*>("Button_Cancel")->click();
    });
    // Runs the same dialog a second time, now opened with the details that the first run put into
    // the measurement.
    QVERIFY(!runDeviceSelection(form, target));
    QCOMPARE(target.shown.testDetails().position, std::string("Rear door"));
    // The field has to go back as well, or the rejected position would be taken at the next OK.
    QCOMPARE(form.findChild<QComboBox*>("ComboBox_Position")->currentText(), QString("Rear door"));
}

// Makes the QApplication that the dialogs, their events and the queued timers depend on.
QTEST_MAIN(DevSelectTest)
#include "DevSelectTest.moc"
