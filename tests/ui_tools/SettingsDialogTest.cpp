// The settings dialog: filled on each opening, applied on OK only, language list and change,
// sound file choice and sound test.

#include "ui/SettingsDialog.h"
#include "settings/ProgramSettings.h"
#include "ui/NumberField.h"
#include "ui/SoundPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tarvik;

namespace {

// Drives SettingsDialog through its child widgets, which are looked up by object name, and checks
// what reaches a ProgramSettings. init() gives every test function and data row a new dialog tied
// to m_settings. A test that needs other settings changes m_settings before show(), because
// showing is what fills the controls. It then edits controls, clicks Button3 for OK or Button4 for
// Cancel, and reads m_settings back. File choosers are replaced by lambdas and the sound player by
// a recorder of paths, so no file dialog opens and no sound is needed.
struct FakePlayer final : SoundPlayer {
    QStringList played;
    void play(const QString& path) override { played << path; }
};

// The name, company, language, sound file and both check boxes differ from what editEverything()
// enters, so a value that slips through on Cancel shows up in sameSettings().
ProgramSettings someSettings()
{
    ProgramSettings settings;
    settings.userName = "Jana Nováková";
    settings.companyName = "Strojírna a.s.";
    settings.language = "English";
    settings.directionChangeDetection = false;
    settings.standstillSpeed = 10;
    settings.soundEnabled = true;
    settings.soundFile = "/opt/tarvik/Sounds/beep.wav";
    settings.lastDirectory = "/home/jana";
    return settings;
}

// Compares field by field, so a new setting takes part in the Cancel check only once it is added
// here.
bool sameSettings(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.userName == b.userName && a.companyName == b.companyName && a.language == b.language
        && a.directionChangeDetection == b.directionChangeDetection && a.standstillSpeed == b.standstillSpeed
        && a.soundEnabled == b.soundEnabled && a.soundFile == b.soundFile && a.lastDirectory == b.lastDirectory
        && a.helpFileName == b.helpFileName && a.driversFileName == b.driversFileName && a.standard == b.standard
        && a.trendWarningPercent == b.trendWarningPercent;
}

// Creates an empty file, which is enough where only the file name counts. On failure QVERIFY
// returns from this helper alone, but the recorded failure makes Qt Test skip the test function
// that init() was preparing.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestSettingsForm : public QObject {
    Q_OBJECT

    QTemporaryDir m_app;
    // The dialog works on this object through a pointer, so it is declared before m_form and
    // outlives it.
    ProgramSettings m_settings;
    std::unique_ptr<SettingsDialog> m_form;

    // findChild gives null for a missing name and also for a widget of another type. qFatal then
    // ends the whole run with the name, so callers can use the result unchecked.
    template <typename T> T* child(const char* name)
    {
        T* widget = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QComboBox* language() { return child<QComboBox>("ComboBox_Language"); }
    void click(const char* button) { child<QPushButton>(button)->click(); }

    // Edits every control, as a user would before deciding.
    void editEverything()
    {
        edit("Edit_Name")->setText("Someone Else");
        edit("Edit_Company")->setText("Other Ltd");
        child<QCheckBox>("CHB_DirectionChangeDetection")->setChecked(true);
        child<QCheckBox>("CHB_SoundEnable")->setChecked(false);
        edit("Edit_SoundFile")->setText("/tmp/other.wav");
        // Sets the text of the editable combo box without selecting a list entry, so names that
        // are not listed can be entered the same way.
        language()->setEditText("Deutsch");
        // Index 0 is the ISO entry shown on opening; index 1 must be stored as
        // SafetyStandard::AnsiB11.
        child<QComboBox>("ComboBox_Standard")->setCurrentIndex(1);
        // Has to stay within 0 < p <= 1000, or OK would be disabled and okAppliesEveryField()
        // could not close the dialog.
        edit("Edit_TrendWarningPercent")->setText("33");
    }

private slots:
    // m_app lives as long as the test object, so the folder is made again each time: one test
    // removes it, and touch() cannot create files without it.
    void init()
    {
        QDir(m_app.path()).mkpath("Languages");
        touch(m_app.filePath("Languages/English.ini"));
        touch(m_app.filePath("Languages/Deutsch.ini"));
        // Must not turn up in the language list, which takes the .ini files only.
        touch(m_app.filePath("Languages/readme.txt"));
        m_settings = someSettings();
        m_form = std::make_unique<SettingsDialog>();
        // No such file is created; the path only tells the dialog which folder holds Languages and
        // Sounds.
        m_form->setExecutablePath(m_app.filePath("tarvik"));
        // Decimal comma and thousands point, so 12.5 reads "12,5" and 1000 reads "1.000".
        m_form->setNumberLocale(NumberLocale { ",", "." });
        m_form->setProgramSettings(&m_settings);
    }

    void cleanup() { m_form.reset(); }

    void fillsEveryControlOnOpening()
    {
        m_form->show();
        QCOMPARE(m_form->windowTitle(), QString("Settings"));
        QCOMPARE(edit("Edit_Name")->text(), QString("Jana Nováková"));
        QCOMPARE(edit("Edit_Company")->text(), QString("Strojírna a.s."));
        QCOMPARE(child<QCheckBox>("CHB_DirectionChangeDetection")->isChecked(), false);
        QCOMPARE(edit("Edit_SSSpeed")->text(), QString("10"));
        QVERIFY(!edit("Edit_SSSpeed")->isEnabled());
        QCOMPARE(child<QCheckBox>("CHB_SoundEnable")->isChecked(), true);
        QCOMPARE(edit("Edit_SoundFile")->text(), QString("/opt/tarvik/Sounds/beep.wav"));
        QCOMPARE(language()->currentText(), QString("English"));
        QCOMPARE(child<QComboBox>("ComboBox_Standard")->currentText(), QString("ISO 13855:2010"));
        QStringList listed;
        for (int i = 0; i < language()->count(); ++i)
            listed << language()->itemText(i);
        // Sorted so that the check does not depend on the order in which the dialog lists the
        // files. The names appear without their extension.
        listed.sort();
        QCOMPARE(listed, (QStringList { "Deutsch", "English" }));
    }

    void speedInTheLocaleForm()
    {
        // Set before show(), which reads the settings into the controls.
        m_settings.standstillSpeed = 12.5;
        m_form->show();
        QCOMPARE(edit("Edit_SSSpeed")->text(), QString("12,5"));
        // OK with the speed left alone must bring back 12.5 exactly, although the field shows it
        // with a comma.
        click("Button3");
        QCOMPARE(m_settings.standstillSpeed, 12.5);
    }

    // The trend warning's percentage in the locale's form. A typed value that does not parse or
    // lies outside 0 < p <= 1000 is marked, says its range, and keeps OK unavailable: the dialog
    // stays open and the setting keeps the one before.
    void trendWarningPercent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("stored");
        QTest::newRow("comma") << "7,5" << true << 7.5;
        QTest::newRow("largest") << "1000" << true << 1000.0;
        // The rejected rows expect 12.5, the value the test puts into the settings before opening.
        // Zero is outside the range while 1000 is still inside it.
        QTest::newRow("zero") << "0" << false << 12.5;
        QTest::newRow("negative") << "-3" << false << 12.5;
        QTest::newRow("negative with junk") << "-5x" << false << 12.5;
        QTest::newRow("too large") << "1001" << false << 12.5;
        QTest::newRow("not a number") << "ten" << false << 12.5;
    }

    void trendWarningPercent()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(double, stored);
        m_settings.trendWarningPercent = 12.5;
        m_form->show();
        QLineEdit* field = edit("Edit_TrendWarningPercent");
        QCOMPARE(field->text(), QString("12,5"));
        field->setText(typed);
        auto* ok = m_form->findChild<QPushButton*>("Button3");
        QCOMPARE(ok->isEnabled(), valid);
        // Compared with !valid so that both directions are checked: a bad value is marked and a
        // good one is not.
        QCOMPARE(fieldBackground(*field) == fieldInvalidColour, !valid);
        // The limit in the tool tip follows the number locale too, hence "1.000" for 1000.
        QCOMPARE(field->toolTip().contains(QString::fromUtf8("0 < p ≤ 1.000 %")), !valid);
        // click() does nothing on a disabled button, so for a rejected value the dialog stays
        // visible and the setting stays at 12.5.
        click("Button3");
        QCOMPARE(m_form->isVisible(), !valid);
        QCOMPARE(m_settings.trendWarningPercent, stored);
    }

    void withoutLanguageFolderTheCurrentNameStillShows()
    {
        QDir(m_app.filePath("Languages")).removeRecursively();
        m_settings.language = "Klingon";
        m_form->show();
        // The list is empty, yet the editable text still carries the stored name, so pressing OK
        // need not lose it.
        QCOMPARE(language()->count(), 0);
        QCOMPARE(language()->currentText(), QString("Klingon"));
    }

    void okAppliesEveryField()
    {
        QSignalSpy changed(m_form.get(), &SettingsDialog::languageChanged);
        m_form->show();
        editEverything();
        // Replaces the name from editEverything() with one holding two characters that cannot be
        // stored; each becomes one question mark.
        edit("Edit_Name")->setText(QString::fromUtf8("Jana 日本"));
        click("Button3");
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(m_settings.userName, std::string("Jana ??")); // outside the 8-bit code page
        QCOMPARE(m_settings.companyName, std::string("Other Ltd"));
        QCOMPARE(m_settings.directionChangeDetection, true);
        // editEverything() leaves the disabled speed field alone, so the value from someSettings()
        // has to survive OK.
        QCOMPARE(m_settings.standstillSpeed, 10.0);
        QCOMPARE(m_settings.soundEnabled, false);
        QCOMPARE(m_settings.soundFile, std::string("/tmp/other.wav"));
        QCOMPARE(m_settings.language, std::string("Deutsch"));
        QCOMPARE(m_settings.standard, SafetyStandard::AnsiB11);
        QCOMPARE(m_settings.trendWarningPercent, 33.0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("Deutsch"));
    }

    // "Add a chart page to the report": off by default, taken by OK only, and clear of the
    // groups above it and the buttons below it.
    void reportChartPage()
    {
        m_form->show();
        auto* box = child<QCheckBox>("CHB_ReportChartPage");
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        click("Button4");
        QCOMPARE(m_settings.reportChartPage, false);
        m_form->show();
        // The same dialog object is shown again, so box is still valid; its tick from the
        // cancelled round must have been overwritten from the settings.
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        click("Button3");
        QCOMPARE(m_settings.reportChartPage, true);
        m_form->show();
        QVERIFY(box->isChecked());
        // geometry() is relative to the parent widget, so these comparisons hold only while the
        // box, the group and the button share the dialog as parent.
        QVERIFY(box->geometry().top() > child<QWidget>("GroupBox_Standard")->geometry().bottom());
        QVERIFY(box->geometry().bottom() < child<QWidget>("Button3")->geometry().top());
        QVERIFY(m_form->rect().contains(box->geometry()));
    }

    void cancelAndCloseBoxChangeNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndCloseBoxChangeNothing()
    {
        QFETCH(bool, closeBox);
        QSignalSpy changed(m_form.get(), &SettingsDialog::languageChanged);
        // A copy, since the dialog holds a pointer to m_settings itself and could change it in
        // place.
        const ProgramSettings before = m_settings;
        m_form->show();
        editEverything();
        if (closeBox)
            m_form->close();
        else
            click("Button4");
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QVERIFY(sameSettings(m_settings, before));
        QCOMPARE(changed.size(), 0);

        // The next opening shows the settings again, not what was typed.
        m_form->show();
        QCOMPARE(edit("Edit_Name")->text(), QString("Jana Nováková"));
        QCOMPARE(language()->currentText(), QString("English"));
        QCOMPARE(child<QCheckBox>("CHB_DirectionChangeDetection")->isChecked(), false);
        QCOMPARE(child<QComboBox>("ComboBox_Standard")->currentText(), QString("ISO 13855:2010"));
    }

    void languageChangeIsAnnouncedOnlyWhenTheTextDiffers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("announced");
        QTest::newRow("same") << "English" << false;
        // The comparison is exact: a change of letter case alone counts as a new language.
        QTest::newRow("other letter case") << "english" << true;
        QTest::newRow("listed") << "Deutsch" << true;
        QTest::newRow("without file") << "Klingon" << true;
    }

    void languageChangeIsAnnouncedOnlyWhenTheTextDiffers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, announced);
        QSignalSpy changed(m_form.get(), &SettingsDialog::languageChanged);
        m_form->show();
        language()->setEditText(typed);
        click("Button3");
        QCOMPARE(changed.size(), announced ? 1 : 0);
        // The typed text is stored as it stands, even for a language without a file.
        QCOMPARE(m_settings.language, typed.toStdString());
    }

    void languageChosenFromTheList()
    {
        m_form->show();
        // findText gives -1 if the entry is missing, which would select nothing and make the check
        // after OK fail.
        language()->setCurrentIndex(language()->findText("Deutsch"));
        click("Button3");
        QCOMPARE(m_settings.language, std::string("Deutsch"));
    }

    void soundFileChoice()
    {
        QString askedFolder, askedFilter, askedSelected;
        // The lambda captures this by reference, so changing it later changes what the same
        // chooser returns.
        QString answer = m_app.filePath("Sounds/ding.wav");
        m_form->setSoundFileChooser(
            [&](QWidget*, const QString& folder, const QString& filter, const QString& selected) {
                askedFolder = folder;
                askedFilter = filter;
                askedSelected = selected;
                return answer;
            });
        m_form->show();
        click("Button1");
        // The chooser starts in the Sounds folder beside the executable, not in the folder of the
        // current sound file, which is /opt/tarvik/Sounds.
        QCOMPARE(QDir::cleanPath(askedFolder), QDir::cleanPath(m_app.filePath("Sounds")));
        QVERIFY(askedFilter.contains("All files"));
        QVERIFY(askedSelected.startsWith("Wav files"));
        // The preselected filter has to be one of those offered, or a file dialog could not select
        // it.
        QVERIFY(askedFilter.contains(askedSelected));
        QCOMPARE(edit("Edit_SoundFile")->text(), QDir::toNativeSeparators(m_app.filePath("Sounds/ding.wav")));

        answer.clear(); // cancelled
        click("Button1");
        QCOMPARE(edit("Edit_SoundFile")->text(), QDir::toNativeSeparators(m_app.filePath("Sounds/ding.wav")));
        QCOMPARE(m_settings.soundFile, std::string("/opt/tarvik/Sounds/beep.wav")); // not before OK
    }

    // The re-test interval, the due-soon days and the signature picture: shown on opening,
    // bounded to their ranges, taken by OK alone.
    void retestPlanningAndSignature()
    {
        // Set before show(), with values that differ from those entered below, so that Cancel and
        // OK give different results.
        m_settings.retestIntervalMonths = 6;
        m_settings.dueSoonDays = 14;
        m_settings.signaturePicture = m_app.filePath("old.png").toStdString();
        QString answer = m_app.filePath("signatures/jana.png");
        QString askedFilter;
        m_form->setSignatureFileChooser([&](QWidget*, const QString&, const QString& filter, const QString&) {
            askedFilter = filter;
            return answer;
        });
        m_form->show();
        auto* interval = child<QSpinBox>("SpinEdit_RetestInterval");
        auto* dueSoon = child<QSpinBox>("SpinEdit_DueSoonDays");
        auto* name = child<QLabel>("Label_SignatureFile");
        QCOMPARE(interval->value(), 6);
        QCOMPARE(dueSoon->value(), 14);
        // The label shows the file name only; the full path goes into the tool tip.
        QCOMPARE(name->text(), QString("old.png"));
        // isVisibleTo() asks whether the label would show with the dialog, whatever the state of
        // the window itself.
        QVERIFY(!child<QLabel>("Label_NoSignature")->isVisibleTo(m_form.get()));
        QCOMPARE(interval->maximum(), 1200);
        QCOMPARE(dueSoon->maximum(), 3650);
        interval->setValue(0); // every test due on its own day
        dueSoon->setValue(45);
        click("Button_ChooseSignature");
        QVERIFY(askedFilter.contains("*.png") && askedFilter.contains("*.jpg"));
        QCOMPARE(name->text(), QString("jana.png"));
        QCOMPARE(name->toolTip(), QDir::toNativeSeparators(answer));

        click("Button4"); // Cancel keeps everything
        QCOMPARE(m_settings.retestIntervalMonths, 6);
        QCOMPARE(m_settings.signaturePicture, m_app.filePath("old.png").toStdString());

        // Cancel dropped the edits, so all of them are made again before OK.
        m_form->show();
        interval->setValue(0);
        dueSoon->setValue(45);
        click("Button_ChooseSignature");
        click("Button3");
        QCOMPARE(m_settings.retestIntervalMonths, 0);
        QCOMPARE(m_settings.dueSoonDays, 45);
        QCOMPARE(QString::fromStdString(m_settings.signaturePicture), QDir::toNativeSeparators(answer));

        // Clear: back to a line to sign on.
        m_form->show();
        click("Button_ClearSignature");
        QVERIFY(child<QLabel>("Label_NoSignature")->isVisibleTo(m_form.get()));
        QVERIFY(!name->isVisibleTo(m_form.get()));
        // With no picture left there is nothing to clear, so the button is disabled.
        QVERIFY(!child<QPushButton>("Button_ClearSignature")->isEnabled());
        click("Button3");
        QCOMPARE(m_settings.signaturePicture, std::string());
    }

    void soundTestPlaysTheTypedFile()
    {
        FakePlayer player;
        m_form->setSoundPlayer(player);
        m_form->show();
        // Typed but not confirmed with OK: the sound test must take the field's text, not the
        // stored sound file.
        edit("Edit_SoundFile")->setText("/nowhere/missing.wav");
        click("Button2");
        QCOMPARE(player.played, QStringList { "/nowhere/missing.wav" });
        QCOMPARE(child<QPushButton>("Button2")->toolTip(), QString("Sound Test"));
    }

    // Nothing is compared; the test passes if both calls, one with a null path and one with a
    // missing file, return normally.
    void realPlayerIsSilentForAMissingFile()
    {
        EffectSoundPlayer player;
        player.play(QString());
        player.play(m_app.filePath("missing.wav"));
    }

    // Enter in a field must not close the dialog; Escape is Cancel, as in every dialog.
    void enterDoesNotCloseEscapeCancels()
    {
        m_form->show();
        edit("Edit_Name")->setFocus();
        // Sent to the field, as a user would type it; Escape below goes to the dialog itself.
        QTest::keyClick(edit("Edit_Name"), Qt::Key_Return);
        QVERIFY(m_form->isVisible());
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
    }

    // Tab goes from the top left down the groups, then to OK and Cancel.
    void tabOrderFollowsTheLayout()
    {
        m_form->show();
        // The walk starts from the focus widget, so the window has to be up before it is asked
        // for.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QStringList order;
        QWidget* first = m_form->focusWidget();
        QVERIFY(first);
        QWidget* at = first;
        // The focus chain is a ring through all widgets of the window, so the walk ends on coming
        // back to the first. It also holds labels and disabled fields, such as the speed, which
        // Tab skips and the condition leaves out.
        do {
            if (at->isEnabled() && at->isVisibleTo(m_form.get()) && (at->focusPolicy() & Qt::TabFocus))
                order << at->objectName();
            at = at->nextInFocusChain();
        } while (at != first && order.size() < 40);
        QCOMPARE(order.value(0), QString("Edit_Name"));
        QCOMPARE(order.value(1), QString("Edit_Company"));
        // indexOf gives -1 for a name not found, so this also fails if Button3 is missing from the
        // order.
        QVERIFY(order.indexOf("Button3") > order.indexOf("Edit_TrendWarningPercent"));
        QCOMPARE(order.indexOf("Button4"), order.indexOf("Button3") + 1);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettingsForm)
#include "SettingsDialogTest.moc"
