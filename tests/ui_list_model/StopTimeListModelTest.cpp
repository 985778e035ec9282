// The list's model follows the measurement's series: appends become inserted rows, every
// other change of the values or of the number format a reset, and the rows always show the
// series as it is.

#include "ui/StopTimeListModel.h"
#include "core/Measurement.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace tarvik;

namespace {

// Reads the model as a view would, through its display data. Trimming drops the padding put before
// shorter numbers, so the expected lists can hold plain texts such as "1.0".
QStringList shownTimes(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 1).data().toString().trimmed();
    return texts;
}

} // namespace

class StopTimeListModelTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheSeries_data();
    void followsTheSeries();
    void otherSeriesResets();
    void widestTextCoversEveryValue();
};

using Change = std::function<void(Measurement&, NumberLocale&)>;
// QTest keeps column values in QVariants, so the std::function must be declared as a metatype
// before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(Change)

void StopTimeListModelTest::followsTheSeries_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QStringList>("times");

    // Each change starts from the series 1, 2, 3 that followsTheSeries() has already shown.
    QTest::newRow("one appended") << Change([](Measurement& m, NumberLocale&) { m.append(4.5); }) << true
                                  << QStringList { "1.0", "2.0", "3.0", "4.5" };
    QTest::newRow("several appended") << Change([](Measurement& m, NumberLocale&) {
        const double more[] = { 4, 5 };
        m.appendAll(more);
    }) << true << QStringList { "1.0", "2.0", "3.0", "4.0", "5.0" };
    QTest::newRow("one removed") << Change([](Measurement& m, NumberLocale&) { m.removeAt(0); }) << false
                                 << QStringList { "2.0", "3.0" };
    // More values than before, but the first ones differ: no append.
    QTest::newRow("replaced by more") << Change([](Measurement& m, NumberLocale&) {
        m.replaceValues({ 7, 8, 9, 10 });
    }) << false << QStringList { "7.0", "8.0", "9.0", "10.0" };
    // The count goes from 3 to 2 and then to 4, so comparing counts alone would mistake this for
    // an append.
    QTest::newRow("removed and appended") << Change([](Measurement& m, NumberLocale&) {
        m.removeAt(1);
        m.append(6);
        m.append(7);
    }) << false << QStringList { "1.0", "3.0", "6.0", "7.0" };
    // The values are the old ones plus one more, yet replacing the measurement must still give a
    // reset.
    QTest::newRow("whole measurement replaced") << Change([](Measurement& m, NumberLocale&) {
        MeasurementData data = m.data();
        data.series.append(4);
        m.replace(data);
    }) << false << QStringList { "1.0", "2.0", "3.0", "4.0" };
    QTest::newRow("cleared") << Change([](Measurement& m, NumberLocale&) { m.clearValues(); }) << false
                             << QStringList {};
    // The series stays untouched; only the number format given to the second showSeries() differs.
    QTest::newRow("decimal comma") << Change([](Measurement&, NumberLocale& locale) { locale.decimalSeparator = ","; })
                                   << false << QStringList { "1,0", "2,0", "3,0" };
}

void StopTimeListModelTest::followsTheSeries()
{
    QFETCH(Change, change);
    QFETCH(bool, inserted);
    QFETCH(QStringList, times);

    Measurement measurement;
    NumberLocale locale;
    StopTimeListModel model;
    // The tester checks the model's consistency as its signals arrive and reports a violation as a
    // failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const double first[] = { 1, 2, 3 };
    measurement.appendAll(first);
    model.showSeries(measurement.series(), locale);

    // The spies start after the first showSeries(), so the initial filling is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    change(measurement, locale);
    model.showSeries(measurement.series(), locale);

    // Exactly one kind of signal may come: for an append the resets stay empty and the inserts do
    // not, otherwise the reverse.
    QCOMPARE(resets.isEmpty(), inserted);
    QCOMPARE(inserts.isEmpty(), !inserted);
    QCOMPARE(shownTimes(model), times);
    // Argument 1 of rowsInserted is the first new row. Rows 0 to 2 existed, so it must be 3.
    if (inserted)
        QCOMPARE(inserts.first().at(1).toInt(), 3);
}

void StopTimeListModelTest::otherSeriesResets()
{
    StopTimeSeries a;
    a.append(1);
    // The copy becomes 1, 2, which extends the shown 1. Judged by values it looks like an append,
    // but it is another series and must reset.
    StopTimeSeries b = a;
    b.append(2);
    StopTimeListModel model;
    model.showSeries(a, {});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.showSeries(b, {});
    QCOMPARE(resets.count(), 1);
    // A copy assigned back carries other values, not an append.
    a.append(3);
    // Second reset: the model showed 1, 2 from the other series and now gets 1, 3.
    model.showSeries(a, {});
    a = b;
    a.append(4);
    model.showSeries(a, {});
    QCOMPARE(resets.count(), 3);
    QCOMPARE(shownTimes(model), (QStringList { "1.0", "2.0", "4.0" }));
}

void StopTimeListModelTest::widestTextCoversEveryValue()
{
    StopTimeSeries series;
    StopTimeListModel model;
    model.showSeries(series, {});
    QCOMPARE(model.widestText(0), QString());
    // Infinity and NaN are mixed in to show that they do not decide the width of the time column.
    for (const double ms : { 12.0, -3.0, qInf(), 150.0, qQNaN() })
        series.append(ms);
    model.showSeries(series, {});
    QCOMPARE(model.widestText(0), model.index(4, 0).data().toString());
    // The largest magnitude with the sign that any negative value needs.
    QCOMPARE(model.widestText(1), QStringLiteral("-150.0"));
    // Without 150 the largest finite magnitude is 12. The remaining -3 still demands room for a
    // sign, hence "-12.0", a text that no value has.
    series.removeAt(3);
    model.showSeries(series, {});
    QCOMPARE(model.widestText(1).trimmed(), QStringLiteral("-12.0"));
}

QTEST_GUILESS_MAIN(StopTimeListModelTest)
#include "StopTimeListModelTest.moc"
