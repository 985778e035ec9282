// The safety advisor: the seven results on first showing, frozen results, placeholders.

#include "ui/SafetyAdvisorWindow.h"
#include "ui/NumberField.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tarvik;

namespace {

const char* const resultLabels[]
    = { "Label_VLC", "Label_HLC", "Label_Scanner", "Label_TwoHand", "Label_EStop", "Label_Door", "Label_Mat" };

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestSafetyAdvisor : public QObject {
    Q_OBJECT

    QStringList results(SafetyAdvisorWindow& form)
    {
        QStringList values;
        for (const char* name : resultLabels)
            values << form.findChild<QLabel*>(QString::fromLatin1(name))->text();
        return values;
    }
    QLineEdit* edit(SafetyAdvisorWindow& form, const char* name)
    {
        return form.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

private slots:
    // Both standards side by side; the larger of each pair is bold and carries the mark the
    // note explains. With T = 100 ms: VLC 200 mm (ISO) against 7.24 in = 184 mm (ANSI); HLC
    // 1,320 mm against 54.30 in = 1,379 mm. Tr and Tbm raise the ANSI side past ISO.
    void marksTheLargerOfBothStandards_data()
    {
        QTest::addColumn<QString>("responseTime");
        QTest::addColumn<QString>("vlcAnsi");
        QTest::addColumn<bool>("vlcIsoLarger");
        QTest::newRow("no added times") << "0"
                                        << "7.3 in (184 mm)" << true;
        QTest::newRow("Tr 50 ms") << "50"
                                  << "10.4 in (264 mm)" << false;
    }

    void marksTheLargerOfBothStandards()
    {
        QFETCH(QString, responseTime);
        QFETCH(QString, vlcAnsi);
        QFETCH(bool, vlcIsoLarger);
        SafetyAdvisorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        typeInto(edit(form, "Edit_ResponseTime"), responseTime);
        const auto label = [&form](const char* name) { return form.findChild<QLabel*>(QString::fromLatin1(name)); };
        QCOMPARE(label("Label_VLC")->text(), QString("  200 mm"));
        QCOMPARE(label("Label_VLC_Ansi")->text(), vlcAnsi);
        QCOMPARE(label("Label_VLC")->font().bold(), vlcIsoLarger);
        QCOMPARE(label("Label_VLC_Ansi")->font().bold(), !vlcIsoLarger);
        QCOMPARE(label("Label_VLC_IsoMark")->text(), QString(vlcIsoLarger ? "*" : ""));
        QCOMPARE(label("Label_VLC_AnsiMark")->text(), QString(vlcIsoLarger ? "" : "*"));
        QVERIFY(label("Label_HLC_Ansi")->font().bold());
        QVERIFY(!label("Label_HLC")->font().bold());
        QVERIFY(label("Label_LargerValueNote")->text().contains("satisfies both"));
        // A time that is not a number leaves the ANSI column without values, and nothing marked.
        typeInto(edit(form, "Edit_ResponseTime"), "x");
        QCOMPARE(label("Label_VLC_Ansi")->text(), QString("- - -"));
        QCOMPARE(label("Label_VLC_IsoMark")->text(), QString());
        QCOMPARE(label("Label_VLC")->text(), QString("  200 mm"));
    }

    void beforeShowingEveryValueIsZero()
    {
        SafetyAdvisorWindow form;
        QCOMPARE(results(form), QStringList(7, "0"));
    }

    void firstShowing()
    {
        SafetyAdvisorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        QCOMPARE(form.windowTitle(), QString("Safety Advisor"));
        QCOMPARE(results(form),
            (QStringList { "  200 mm", "1,320 mm", "1,340 mm", "  410 mm", "  160 mm", "  160 mm", "1,360 mm" }));
        QCOMPARE(fieldBackground(*edit(form, "Edit1")), QColor(192, 192, 192));
    }

    // A stop time that is not one leaves no distance shown, not even the ones from before; the
    // field says its range.
    void stopTimeOutsideItsRangeShowsNoDistance()
    {
        SafetyAdvisorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        for (const char* typed : { "", "0", "-100", "99999999" }) {
            typeInto(edit(form, "Edit1"), typed);
            QCOMPARE(fieldBackground(*edit(form, "Edit1")), QColor(255, 0, 0));
            QCOMPARE(edit(form, "Edit1")->toolTip(), QString::fromUtf8("Allowed: 0 < t ≤ 13,421.772 ms"));
            QCOMPARE(results(form), QStringList(7, "- - -"));
        }
        typeInto(edit(form, "Edit1"), "100");
        QCOMPARE(results(form)[0], QString("  200 mm"));
    }

    void unparsableParameterShowsPlaceholderForItsKindOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");
        QTest::newRow("resolution") << "Edit2" << 0;
        QTest::newRow("HLC height") << "Edit4" << 1;
        QTest::newRow("Scanner height") << "Edit5" << 2;
        QTest::newRow("Door C") << "Edit6" << 5;
    }

    void unparsableParameterShowsPlaceholderForItsKindOnly()
    {
        QFETCH(QString, field);
        QFETCH(int, row);
        SafetyAdvisorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        typeInto(edit(form, field.toLatin1().constData()), "");
        typeInto(edit(form, "Edit1"), "200");
        const QStringList values = results(form);
        QCOMPARE(values[row], QString("- - -"));
        QCOMPARE(values[3], QString("  570 mm")); // Two Hand follows the stop time
        QCOMPARE(values[4], QString("  320 mm")); // E-Stop
        QCOMPARE(values[6], QString("1,520 mm")); // Mat on the floor
        for (int i : { 0, 1, 2, 5 })
            if (i != row)
                QVERIFY2(values[i] != "- - -", resultLabels[i]);
        // The parameter is marked as outside its range.
        QCOMPARE(fieldBackground(*edit(form, field.toLatin1().constData())), QColor(255, 0, 0));
    }

    void resolutionAbove40()
    {
        SafetyAdvisorWindow form;
        form.setNumberLocale(NumberLocale { ".", "," });
        form.show();
        typeInto(edit(form, "Edit2"), "41");
        QCOMPARE(results(form)[0], QString("1,010 mm"));
    }
};

QTEST_MAIN(TestSafetyAdvisor)
#include "SafetyAdvisorWindowTest.moc"
