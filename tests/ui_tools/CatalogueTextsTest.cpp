// The tool windows take their language texts through the catalogue's text applier: every text
// they bind is in the catalogue, and a language file's text reaches its control.

#include "language/TextCatalogue.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/TextApplier.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace tarvik;

// Feeds small language files, given as strings, through TextCatalogue and applyTexts into the tool
// windows, then reads the controls. loaded() makes the catalogue; a text the file leaves out keeps
// its built-in English wording, so a test needs to give just the lines it is about. applyTexts
// returns the bindings it found no text for, and an empty list is the proof that a window's
// bindings are complete.
class TestCatalogueTexts : public QObject {
    Q_OBJECT

    static TextCatalogue loaded(std::string_view file)
    {
        TextCatalogue catalogue;
        ProgramSettings settings;
        // The settings are needed for the call alone and are dropped on return; the tests look at
        // nothing but the texts.
        catalogue.load(IniDocument::fromBytes(file), settings);
        return catalogue;
    }

private slots:
    void everyBindingHasItsText()
    {
        const TextCatalogue catalogue = loaded("");
        CalculatorWindow calculator;
        SettingsDialog settings;
        AboutDialog about;
        // An empty file leaves the built-in texts in force, so a name returned here is a binding
        // the catalogue does not know. The advisor window has the same check in its own test.
        for (QWidget* window : std::initializer_list<QWidget*> { &calculator, &settings, &about })
            QCOMPARE(applyTexts(window, catalogue), QStringList());
        QCOMPARE(calculator.windowTitle(), QString("Calculator"));
        QCOMPARE(settings.windowTitle(), QString("Settings"));
        QCOMPARE(about.windowTitle(), QString("About..."));
    }

    void calculatorTexts()
    {
        // The section name is in lower case on purpose to the result: its texts must arrive all
        // the same. "StopTimeLabel=" is present but empty, which is not the same as missing.
        const TextCatalogue catalogue
            = loaded("[calculatorwindow]\r\nStopTimeLabel=\r\nVLCText=Vertikaler Lichtvorhang\r\n"
                     "MatAbbreviation=Matte\r\n[Buttons]\r\nCloseButtonCaption=Schliessen\r\n");
        CalculatorWindow form;
        applyTexts(&form, catalogue);
        QCOMPARE(form.findChild<QLabel*>("Label3")->text(), QString("Vertikaler Lichtvorhang"));
        QCOMPARE(form.findChild<QLabel*>("Label4")->text(), QString("Horizontal Light Curtain"));
        QCOMPARE(form.findChild<QAbstractButton*>("TabSheet7")->text(), QString("Matte"));
        QCOMPARE(form.findChild<QAbstractButton*>("Button1")->text(), QString("Schliessen"));
        // The empty stop time text has to blank these labels; falling back to the English wording
        // would be wrong for a line the file does contain.
        for (const char* name : { "Label12", "Label25", "Label18", "Label26", "Label48", "Label50" })
            QVERIFY2(form.findChild<QLabel*>(name)->text().isEmpty(), name);
        // The Mat page's captions are the other pages' ones.
        QVERIFY(form.findChild<QLabel*>("Label_Mat_t")->text().isEmpty());
        QCOMPARE(form.findChild<QLabel*>("Label_Mat_SafetyDistanceCaption")->text(), QString("Safety Distance:"));
    }

    void settingsTexts()
    {
        const TextCatalogue catalogue
            = loaded("[SettingsWindow]\r\nWindowCaption=Einstellungen\r\nUserBoxLabel=Benutzer\r\n"
                     "TestButtonHint=Tontest\r\n[Buttons]\r\nCancelButtonCaption=Abbrechen\r\n");
        SettingsDialog form;
        applyTexts(&form, catalogue);
        QCOMPARE(form.windowTitle(), QString("Einstellungen"));
        QCOMPARE(form.findChild<QGroupBox*>("GroupBox1")->title(), QString("Benutzer"));
        QCOMPARE(form.findChild<QWidget*>("Button2")->toolTip(), QString("Tontest"));
        QCOMPARE(form.findChild<QAbstractButton*>("Button4")->text(), QString("Abbrechen"));
        // This file has no text for the OK button, so the button keeps its own while its neighbour
        // is translated.
        QCOMPARE(form.findChild<QAbstractButton*>("Button3")->text(), QString("OK"));
    }

    void advisorTexts()
    {
        const TextCatalogue catalogue = loaded("[AdvisorWindow]\r\nWindowCaption=Berater\r\n[DevicesWindow]\r\n"
                                               "VLCAbbreviation=Vertikal\r\n");
        SafetyAdvisorWindow form;
        QCOMPARE(applyTexts(&form, catalogue), QStringList());
        QCOMPARE(form.windowTitle(), QString("Berater"));
        // No object name is given, so this takes the first group box Qt finds. Its title comes
        // from the [DevicesWindow] section, not from the advisor's own.
        QCOMPARE(form.findChild<QGroupBox*>()->title(), QString("Vertikal"));
        QCOMPARE(form.findChild<QGroupBox*>("GroupBox_Results")->title(), QString("Results"));
    }
};

QTEST_MAIN(TestCatalogueTexts)
#include "CatalogueTextsTest.moc"
