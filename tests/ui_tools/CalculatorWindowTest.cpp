// The calculator typed into as a user would: results, colours and the non-industrial box.

#include "ui/CalculatorWindow.h"
#include "ui/NumberField.h"
#include "ui/StandardFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace tarvik;

namespace {

// Types values into a CalculatorWindow key by key and reads back the result labels, the field
// colours and the tool tips. The two data-driven tests carry most of the arithmetic: a row names a
// page, its fields and the expected text, and one shared body plays it. The rows cover ISO results
// on the seven pages and ANSI results on five cases of them, along with input that must give
// dashes instead of a distance. The remaining tests cover the start state, the page kept over
// hiding, the non-industrial box, a comma locale, the drawings and the window's position.
const QColor silver(192, 192, 192);
// The colour of a field whose text is not a number or lies outside its range; silver is the colour
// of an accepted one.
const QColor red(255, 0, 0);

// Replaces the field's text as typing would, one change signal per keystroke.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Selecting and deleting first leaves the field empty for a moment. Typing "41" therefore
    // passes through "", "4" and "41", and the window has to cope with each half-typed value
    // before the test looks at the last one.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT

private:
    template <typename T> T* child(CalculatorWindow& form, const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the whole program, so callers may use the result without a null check. A
        // QVERIFY would only return from the function it stands in, and cannot be used in one that
        // returns a value.
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QString text(CalculatorWindow& form, const char* label) { return child<QLabel>(form, label)->text(); }
    QLineEdit* edit(CalculatorWindow& form, const char* name) { return child<QLineEdit>(form, name); }

private slots:
    // A page switched to ANSI computes Ds = 63 in/s x (T + Tr + Tbm) + Dpf, in inches first;
    // the other pages stay under ISO.
    void ansiPages_data()
    {
        // The column names have to match the QFETCH names in ansiPages(), and the values in a row
        // follow the order of these calls.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("parameterField"); // empty: the kind has none
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("stopTime");
        QTest::addColumn<QString>("responseTime");
        QTest::addColumn<QString>("brakeMonitorTime"); // empty: "no brake monitor" ticked
        QTest::addColumn<QString>("result");
        // 63 x (0.100 + 0.010 + 0.030) = 8.82 in, and 48 in on top make 56.82 in. Both units round
        // up from that unrounded value: 56.9 in, and 1,443.2 mm becomes 1,444 mm. Converting the
        // rounded 56.9 in would give 1,446 mm instead.
        QTest::newRow("HLC") << 1 << ""
                             << ""
                             << "100"
                             << "10"
                             << "30"
                             << "56.9 in (1,444 mm)";
        // The time part is 63 x 0.1 = 6.3 in, or 160.02 mm. The 14 mm resolution adds 3.4 x (14 -
        // 7) = 23.8 mm, so 183.82 mm shows as 184 mm and 7.24 in as 7.3 in.
        QTest::newRow("VLC fine") << 0 << "Edit_VLC_d"
                                  << "14"
                                  << "100"
                                  << "0"
                                  << "0"
                                  << "7.3 in (184 mm)";
        // At 70 mm the added depth is a flat 36 in: 6.3 + 36 = 42.3 in. That is already a whole
        // tenth and must not be pushed up to 42.4 by a rounding error; 1,074.42 mm does go up to
        // 1,075 mm.
        QTest::newRow("VLC coarse") << 0 << "Edit_VLC_d"
                                    << "70"
                                    << "100"
                                    << "0"
                                    << "0"
                                    << "42.3 in (1,075 mm)";
        // With no brake monitor the stop time counts 20 % more: 63 x 0.120 = 7.56 in, shown as 7.6
        // in, and 192.02 mm, shown as 193 mm. Without that addition the result would be 6.3 in.
        QTest::newRow("two-hand, no brake monitor") << 3 << ""
                                                    << ""
                                                    << "100"
                                                    << "0"
                                                    << ""
                                                    << "7.6 in (193 mm)";
        // The parameter is entered in mm although the sum is made in inches: 63 x 0.2 = 12.6 in
        // plus 100 / 25.4 = 3.94 in is 16.54 in, rounded up to 16.6 in. In mm that is 420.02 or
        // so, hence 421.
        QTest::newRow("door") << 5 << "Edit_Door_C"
                              << "100"
                              << "200"
                              << "0"
                              << "0"
                              << "16.6 in (421 mm)";
        // One unreadable time is enough to withhold the result; the valid stop time of 100 does
        // not lead to a distance computed without Tr.
        QTest::newRow("Tr not a number") << 1 << ""
                                         << ""
                                         << "100"
                                         << "x"
                                         << "0"
                                         << "-- --- mm";
    }

    void ansiPages()
    {
        QFETCH(int, page);
        QFETCH(QString, parameterField);
        QFETCH(QString, parameter);
        QFETCH(QString, stopTime);
        QFETCH(QString, responseTime);
        QFETCH(QString, brakeMonitorTime);
        QFETCH(QString, result);
        // Indexed by page number, so the order has to be that of the window's pages. The object
        // names below are put together from these words, for example "Edit_" + "HLC" + "_t" for
        // page 1.
        const char* const kinds[] = { "VLC", "HLC", "Scanner", "TwoHand", "EStop", "Door", "Mat" };
        const QString kind = QString::fromLatin1(kinds[page]);
        CalculatorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        form.setCurrentPage(page);
        auto* standard = form.findChild<StandardFields*>("StandardFields_" + kind);
        QVERIFY(standard);
        QVERIFY(!standard->findChild<QLineEdit*>("Edit_ResponseTime")->isVisible()); // ISO first
        // Entry 1 of the box is ANSI. The choice comes before the typing because the response time
        // field is not visible under ISO.
        standard->findChild<QComboBox*>("ComboBox_Standard")->setCurrentIndex(1);
        if (!parameterField.isEmpty())
            typeInto(edit(form, parameterField.toLatin1().constData()), parameter);
        typeInto(edit(form, ("Edit_" + kind + "_t").toLatin1().constData()), stopTime);
        auto* tr = standard->findChild<QLineEdit*>("Edit_ResponseTime");
        QVERIFY(tr->isVisible());
        typeInto(tr, responseTime);
        if (brakeMonitorTime.isEmpty())
            standard->findChild<QCheckBox*>("CheckBox_NoBrakeMonitor")->click();
        else
            typeInto(standard->findChild<QLineEdit*>("Edit_BrakeMonitorTime"), brakeMonitorTime);
        // Ticking "no brake monitor" has to lock the field for its time, and an unticked box has
        // to leave it open.
        QCOMPARE(standard->findChild<QLineEdit*>("Edit_BrakeMonitorTime")->isEnabled(), !brakeMonitorTime.isEmpty());
        QCOMPARE(text(form, ("Label_" + kind + "_SafetyDistance").toLatin1().constData()), result);
        QCOMPARE(text(form, ("Label_" + kind + "_Standard").toLatin1().constData()), QString("ANSI B11.19 / OSHA"));
        QCOMPARE(fieldBackground(*tr), responseTime == "x" ? red : silver);

        // Back to ISO: the page computes as it always did, and names its standard.
        standard->setStandard(SafetyStandard::Iso13855);
        // The stop time typed under ANSI is still in the field, so ISO gives a distance in mm
        // alone, even in the row whose response time was "x".
        QVERIFY(text(form, ("Label_" + kind + "_SafetyDistance").toLatin1().constData()).endsWith(" mm"));
        QVERIFY(!text(form, ("Label_" + kind + "_SafetyDistance").toLatin1().constData()).contains(" in "));
        QCOMPARE(text(form, ("Label_" + kind + "_Standard").toLatin1().constData()), QString("ISO 13855:2010"));
        // Another page was never switched.
        QCOMPARE(form.findChild<StandardFields*>(page == 6 ? "StandardFields_VLC" : "StandardFields_Mat")->standard(),
            SafetyStandard::Iso13855);
    }

    // Nothing is typed here. A step height of 0 is a valid entry and stays silver, while an empty
    // stop time counts as out of range: it is red from the start and no distance is shown.
    void firstOpeningShowsMatWithEmptyRedStopTime()
    {
        CalculatorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        QCOMPARE(form.currentPage(), 6);
        QCOMPARE(edit(form, "Edit_Mat_h")->text(), QString("0"));
        QCOMPARE(fieldBackground(*edit(form, "Edit_Mat_h")), silver);
        QCOMPARE(fieldBackground(*edit(form, "Edit_Mat_t")), red);
        QCOMPARE(text(form, "Label_Mat_SafetyDistance"), QString("-- --- mm"));
    }

    void reopensOnLastViewedPage()
    {
        CalculatorWindow form;
        form.show();
        // Pages count from 0 and the buttons from 1, so TabSheet3 leads to page 2. That differs
        // from the first-opening page 6, so a window that fell back to its start page would be
        // noticed.
        child<QAbstractButton>(form, "TabSheet3")->click();
        QCOMPARE(form.currentPage(), 2);
        form.hide();
        form.show();
        QCOMPARE(form.currentPage(), 2);
    }

    void initialTexts()
    {
        CalculatorWindow form;
        QCOMPARE(edit(form, "Edit_VLC_d")->text(), QString("14"));
        QCOMPARE(edit(form, "Edit_VLC_DistEmRec")->text(), QString("600"));
        QCOMPARE(edit(form, "Edit_HLC_H")->text(), QString("100"));
        QCOMPARE(edit(form, "Edit_Scanner_H")->text(), QString("100"));
        QCOMPARE(edit(form, "Edit_Door_C")->text(), QString("0"));
        // The stop times start empty on the seven pages, so no distance can be shown until the
        // user has entered one.
        for (const char* name : { "Edit_VLC_t", "Edit_HLC_t", "Edit_Scanner_t", "Edit_TwoHand_t", "Edit_EStop_t",
                 "Edit_Door_t", "Edit_Mat_t" })
            QVERIFY2(edit(form, name)->text().isEmpty(), name);
        QCOMPARE(child<QCheckBox>(form, "CheckBox_NonIndustrial")->isChecked(), false);
        QCOMPARE(form.findChildren<QLabel*>(QRegularExpression("^Memo_Warning_")).size(), 4);
    }

    void vlcPage()
    {
        CalculatorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        form.setCurrentPage(0);
        // 2000 mm/s x 0.1 s = 200 mm, with nothing added for a resolution of 14 mm. The number is
        // padded on the left to five characters, which is why the expected text starts with two
        // spaces.
        typeInto(edit(form, "Edit_VLC_t"), "100");
        QCOMPARE(text(form, "Label_VLC_SafetyDistance"), QString("  200 mm"));
        QCOMPARE(text(form, "Label_VLC_ReflectingDistance"), QString("  130 mm"));
        QCOMPARE(fieldBackground(*edit(form, "Edit_VLC_t")), silver);

        auto* box = child<QCheckBox>(form, "CheckBox_NonIndustrial");
        // A check box reacts to clicks on its mark and text only. The point 8 pixels from the left
        // edge hits the mark, while the middle of a wide box could lie beyond the text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
        // Ticking the box adds 75 mm to the 200 mm.
        QCOMPARE(text(form, "Label_VLC_SafetyDistance"), QString("  275 mm"));

        // Above 40 mm the other formula applies: 1600 mm/s x 0.1 s + 850 mm = 1,010 mm. The box
        // has no meaning there, so it is both cleared and locked.
        typeInto(edit(form, "Edit_VLC_d"), "41");
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
        QCOMPARE(text(form, "Label_VLC_SafetyDistance"), QString("1,010 mm"));

        // Back below 40 mm the box can be used again but stays unticked.
        typeInto(edit(form, "Edit_VLC_d"), "14");
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        // Back at 200 mm and not 275 mm: the cleared tick has to count in the calculation too, not
        // just on the screen.
        QCOMPARE(text(form, "Label_VLC_SafetyDistance"), QString("  200 mm"));

        typeInto(edit(form, "Edit_VLC_DistEmRec"), "20000");
        QCOMPARE(text(form, "Label_VLC_ReflectingDistance"), QString("  873 mm"));

        // Both distances give way to dashes when the resolution cannot be read, but only the field
        // at fault turns red; the stop time keeps its silver.
        typeInto(edit(form, "Edit_VLC_d"), "x");
        QCOMPARE(fieldBackground(*edit(form, "Edit_VLC_d")), red);
        QVERIFY(!box->isEnabled());
        QCOMPARE(text(form, "Label_VLC_SafetyDistance"), QString("-- --- mm"));
        QCOMPARE(text(form, "Label_VLC_ReflectingDistance"), QString("-- --- mm"));
        QCOMPARE(fieldBackground(*edit(form, "Edit_VLC_t")), silver);
    }

    void simplePages_data()
    {
        // parameterField and parameter stay empty for pages that take nothing but a stop time;
        // simplePages() then skips the typing and the checks for them.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("parameterField");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("stopTimeField");
        QTest::addColumn<QString>("stopTime");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("expected");

        // 2000 mm/s x 0.01 s is just 20 mm, and the result is held at the minimum of 100 mm.
        QTest::newRow("VLC floor") << 0 << "Edit_VLC_d"
                                   << "14"
                                   << "Edit_VLC_t"
                                   << "10"
                                   << "Label_VLC_SafetyDistance"
                                   << "  100 mm";
        // The intrusion term 8 (d - 14) is never below 0: d = 10 gives what d = 14 gives.
        QTest::newRow("VLC d 10 as d 14") << 0 << "Edit_VLC_d"
                                          << "10"
                                          << "Edit_VLC_t"
                                          << "225"
                                          << "Label_VLC_SafetyDistance"
                                          << "  450 mm";
        QTest::newRow("VLC d -5") << 0 << "Edit_VLC_d"
                                  << "-5"
                                  << "Edit_VLC_t"
                                  << "225"
                                  << "Label_VLC_SafetyDistance"
                                  << "-- --- mm";
        // 1600 x 0.1 = 160 mm, plus 1200 - 0.4 x 100 = 1160 mm for the height, makes 1,320 mm.
        QTest::newRow("HLC") << 1 << "Edit_HLC_H"
                             << "100"
                             << "Edit_HLC_t"
                             << "100"
                             << "Label_HLC_SafetyDistance"
                             << "1,320 mm";
        // 160 mm plus 1200 - 0.4 x 300 = 1080 mm comes to 1,240 mm; the scanner page adds another
        // 100 mm to that.
        QTest::newRow("Scanner") << 2 << "Edit_Scanner_H"
                                 << "300"
                                 << "Edit_Scanner_t"
                                 << "100"
                                 << "Label_Scanner_SafetyDistance"
                                 << "1,340 mm";
        // 1600 x 0.1 + 250 = 410 mm.
        QTest::newRow("TwoHand") << 3 << ""
                                 << ""
                                 << "Edit_TwoHand_t"
                                 << "100"
                                 << "Label_TwoHand_SafetyDistance"
                                 << "  410 mm";
        // A minimum distance rounds up to whole mm; an exact whole number stays.
        QTest::newRow("EStop rounded up") << 4 << ""
                                          << ""
                                          << "Edit_EStop_t"
                                          << "291.35"
                                          << "Label_EStop_SafetyDistance"
                                          << "  467 mm";
        // 1.6 x 291.25 is exactly 466, so rounding up must not turn it into 467; the row above,
        // 1.6 x 291.35 = 466.16, does go up.
        QTest::newRow("EStop whole stays") << 4 << ""
                                           << ""
                                           << "Edit_EStop_t"
                                           << "291.25"
                                           << "Label_EStop_SafetyDistance"
                                           << "  466 mm";
        // Zero is outside the range of a stop time, although the Door and Mat rows show that zero
        // is allowed as a parameter.
        QTest::newRow("EStop t 0") << 4 << ""
                                   << ""
                                   << "Edit_EStop_t"
                                   << "0"
                                   << "Label_EStop_SafetyDistance"
                                   << "-- --- mm";
        QTest::newRow("Door") << 5 << "Edit_Door_C"
                              << "0"
                              << "Edit_Door_t"
                              << "100"
                              << "Label_Door_SafetyDistance"
                              << "  160 mm";
        QTest::newRow("Door C abc") << 5 << "Edit_Door_C"
                                    << "abc"
                                    << "Edit_Door_t"
                                    << "100"
                                    << "Label_Door_SafetyDistance"
                                    << "-- --- mm";
        QTest::newRow("Door C -100") << 5 << "Edit_Door_C"
                                     << "-100"
                                     << "Edit_Door_t"
                                     << "100"
                                     << "Label_Door_SafetyDistance"
                                     << "-- --- mm";
        // 1200 + 1600 x 0.0005 = 1200.8 mm, rounded up to 1,201 mm. A fraction of a millisecond
        // must not be lost on the way.
        QTest::newRow("Mat") << 6 << "Edit_Mat_h"
                             << "0"
                             << "Edit_Mat_t"
                             << "0.5"
                             << "Label_Mat_SafetyDistance"
                             << "1,201 mm";
        QTest::newRow("Mat stop time -100") << 6 << "Edit_Mat_h"
                                            << "0"
                                            << "Edit_Mat_t"
                                            << "-100"
                                            << "Label_Mat_SafetyDistance"
                                            << "-- --- mm";
        // A step that high would take 0.4 x 5000 = 2000 mm off the 1200 mm and leave a negative
        // addition, so the field refuses it.
        QTest::newRow("Mat step height 5000") << 6 << "Edit_Mat_h"
                                              << "5000"
                                              << "Edit_Mat_t"
                                              << "100"
                                              << "Label_Mat_SafetyDistance"
                                              << "-- --- mm";
        QTest::newRow("Mat stop time unparsable") << 6 << "Edit_Mat_h"
                                                  << "0"
                                                  << "Edit_Mat_t"
                                                  << "1.2.3"
                                                  << "Label_Mat_SafetyDistance"
                                                  << "-- --- mm";
        // With "." as decimal sign and "," for thousands, "1,5" is neither a fraction nor a proper
        // group of three digits. It has to be refused, not read as 15.
        QTest::newRow("HLC comma under English") << 1 << "Edit_HLC_H"
                                                 << "100"
                                                 << "Edit_HLC_t"
                                                 << "1,5"
                                                 << "Label_HLC_SafetyDistance"
                                                 << "-- --- mm";
    }

    void simplePages()
    {
        QFETCH(int, page);
        QFETCH(QString, parameterField);
        QFETCH(QString, parameter);
        QFETCH(QString, stopTimeField);
        QFETCH(QString, stopTime);
        QFETCH(QString, resultLabel);
        QFETCH(QString, expected);

        CalculatorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        form.setCurrentPage(page);
        if (!parameterField.isEmpty())
            typeInto(edit(form, parameterField.toLatin1().constData()), parameter);
        typeInto(edit(form, stopTimeField.toLatin1().constData()), stopTime);
        QCOMPARE(text(form, resultLabel.toLatin1().constData()), expected);

        // A field outside its range is red and says its range; no distance is computed from it.
        const QStringList parametersOutside { "abc", "-5", "-100", "5000" };
        // These two lists decide which colour is expected, for whichever page the row uses. A new
        // row with another out-of-range value needs that value added here, or the test will expect
        // silver.
        const QStringList stopTimesOutside { "0", "-100", "1.2.3", "1,5" };
        if (!parameterField.isEmpty()) {
            QLineEdit* field = edit(form, parameterField.toLatin1().constData());
            QCOMPARE(fieldBackground(*field), parametersOutside.contains(parameter) ? red : silver);
            QCOMPARE(field->toolTip().startsWith("Allowed: "), parametersOutside.contains(parameter));
        }
        QLineEdit* time = edit(form, stopTimeField.toLatin1().constData());
        QCOMPARE(fieldBackground(*time), stopTimesOutside.contains(stopTime) ? red : silver);
        // An accepted stop time has an empty tool tip. The limit in the other text is written with
        // the number locale set above: "," for thousands and "." before the decimals.
        QCOMPARE(time->toolTip(),
            stopTimesOutside.contains(stopTime) ? QString::fromUtf8("Allowed: 0 < t ≤ 13,421.772 ms") : QString());
    }

    void commaLocale()
    {
        CalculatorWindow form;
        // The two signs change places: "812,5" is read as 812.5, and 1.6 x 812.5 = 1300 is written
        // with a dot as "1.300".
        form.setNumberLocale(NumberLocale { ",", "." });
        form.show();
        form.setCurrentPage(4);
        typeInto(edit(form, "Edit_EStop_t"), "812,5");
        QCOMPARE(text(form, "Label_EStop_SafetyDistance"), QString("1.300 mm"));
    }

    void drawingsAreCompiledIn()
    {
        // Building the window first lets the check see the resources as they are when the
        // calculator is in use.
        CalculatorWindow form;
        for (const char* path :
            { ":/calculator/vlc_plan.svg", ":/calculator/hlc_plan.svg", ":/calculator/scanner_plan.svg" })
            QVERIFY2(QFile::exists(QString::fromLatin1(path)), path);
    }

    void keepsAPositionSetBeforeShowing()
    {
        QWidget owner;
        owner.setGeometry(400, 300, 300, 200);
        owner.show();
        CalculatorWindow form(&owner);
        // The position is set before the first show and away from the owner's place. Neither that
        // show nor a later one may move the window over its owner.
        form.move(210, 120);
        form.show();
        QCOMPARE(form.pos(), QPoint(210, 120));
        form.hide();
        form.show();
        QCOMPARE(form.pos(), QPoint(210, 120));
    }
};

// Starts an application object and runs the private slots one by one. The moc file is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestCalculator)
#include "CalculatorWindowTest.moc"
