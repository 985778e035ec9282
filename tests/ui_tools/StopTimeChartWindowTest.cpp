// The stop-time chart window offscreen: it follows the measurement as values arrive, are
// imported, deleted and opened, draws both views for short, long, flat and outlying series at
// 96 and 120 dpi, in German with decimal commas, and saves PNG and SVG pictures.

#include "ui/StopTimeChartWindow.h"
#include "core/Measurement.h"
#include "language/TextCatalogue.h"
#include "ui/StopTimeChartView.h"
#include "ui/TextApplier.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <random>
#include <vector>

using namespace tarvik;

namespace {

std::vector<double> stopTimes(size_t count, double outlier = 0)
{
    std::mt19937 generator(11);
    std::normal_distribution<double> stopTime(150.0, 4.0);
    std::vector<double> values(count);
    for (double& v : values)
        v = stopTime(generator);
    if (outlier != 0 && count > 0)
        values[count * 2 / 3] = outlier;
    return values;
}

// The chart as drawn on a device of `dpi` dots per inch, `width` x `height` design pixels at 96.
QImage drawn(StopTimeChartView& view, double dpi, int width = 720, int height = 480)
{
    const double scale = dpi / 96;
    QImage image(qRound(width * scale), qRound(height * scale), QImage::Format_RGB32);
    QPainter painter(&image);
    view.render(painter, image.size(), dpi);
    return image;
}

// How many pixels are close to the colour.
int pixelsOf(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(line[x]);
            if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24
                && std::abs(c.blue() - colour.blue()) < 24)
                ++count;
        }
    }
    return count;
}

// Whether anything but white was drawn in the rows from `top` to `bottom`.
bool inked(const QImage& image, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != qRgb(255, 255, 255))
                return true;
    }
    return false;
}

const QColor kSeriesBlue(31, 86, 160);
const QColor kOutlierRed(220, 0, 0);
const QColor kBarFill(176, 204, 232);

} // namespace

class TestStopTimeChartWindow : public QObject {
    Q_OBJECT

private slots:
    void followsTheMeasurement()
    {
        Measurement measurement;
        StopTimeChartWindow window;
        window.setMeasurement(&measurement);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StopTimeChartView& run = window.runChart();
        QCOMPARE(pixelsOf(drawn(run, 96), kSeriesBlue), 0); // no values: the message only

        // Measured one by one, imported, deleted, replaced as by Open, cleared.
        measurement.append(150.0);
        measurement.append(152.0);
        const int two = pixelsOf(drawn(run, 96), kSeriesBlue);
        QVERIFY(two > 0);
        measurement.appendAll(stopTimes(28));
        QVERIFY(pixelsOf(drawn(run, 96), kSeriesBlue) > two);
        measurement.removeAt(0);
        QCOMPARE(pixelsOf(drawn(run, 96), kOutlierRed), 0);
        measurement.replaceValues(stopTimes(30, 400));
        QVERIFY(pixelsOf(drawn(run, 96), kOutlierRed) > 0);
        measurement.clearValues();
        QCOMPARE(pixelsOf(drawn(run, 96), kSeriesBlue), 0);

        // The window's own paint follows too, without being asked.
        measurement.replaceValues(stopTimes(30, 400));
        QVERIFY(pixelsOf(run.grab().toImage(), kOutlierRed) > 0);
        window.setMeasurement(nullptr);
    }

    void drawsEverySeries_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("outlier");
        QTest::addColumn<bool>("drawable");
        QTest::addColumn<bool>("outliers");
        QTest::newRow("one") << 1 << 0.0 << false << false;
        QTest::newRow("two") << 2 << 0.0 << true << false;
        QTest::newRow("ten") << 10 << 0.0 << true << false;
        // A normal sample this long has a few values beyond 3 sigma of its own.
        QTest::newRow("thousand") << 1000 << 0.0 << true << true;
        QTest::newRow("million") << 1000000 << 0.0 << true << true;
        QTest::newRow("outlier") << 30 << 5000.0 << true << true;
        QTest::newRow("outlierInAMillion") << 1000000 << 1e5 << true << true;
        QTest::newRow("equal") << -20 << 0.0 << false << false;
    }

    void drawsEverySeries()
    {
        QFETCH(int, count);
        QFETCH(double, outlier);
        QFETCH(bool, drawable);
        QFETCH(bool, outliers);
        Measurement measurement;
        measurement.replaceValues(count < 0 ? std::vector<double>(static_cast<size_t>(-count), 120.0)
                                            : stopTimes(static_cast<size_t>(count), outlier));
        StopTimeChartWindow window;
        window.setMeasurement(&measurement);
        for (double dpi : { 96.0, 120.0 }) {
            const QImage run = drawn(window.runChart(), dpi);
            const QImage histogram = drawn(window.histogram(), dpi);
            QCOMPARE(pixelsOf(run, kSeriesBlue) > 0, drawable);
            QCOMPARE(pixelsOf(histogram, kBarFill) > 0, drawable);
            QCOMPARE(pixelsOf(run, kOutlierRed) > 0, outliers);
            // Something is said in every case, and nothing is drawn past the bottom margin.
            QVERIFY(inked(run, 0, run.height()));
            QVERIFY(!inked(run, run.height() - qRound(dpi / 96 * 4), run.height()));
            QVERIFY(!inked(histogram, histogram.height() - qRound(dpi / 96 * 4), histogram.height()));
            // TARVIK_CHART_PICTURES names a folder to look at the pictures in.
            if (const QByteArray folder = qgetenv("TARVIK_CHART_PICTURES"); !folder.isEmpty()) {
                const QString name
                    = QString("%1/%2-%3").arg(QString::fromLocal8Bit(folder), QTest::currentDataTag()).arg(dpi);
                run.save(name + "-run.png");
                histogram.save(name + "-histogram.png");
            }
        }
        window.setMeasurement(nullptr);
    }

    void germanTextsAndCommas()
    {
        TextCatalogue catalogue;
        ProgramSettings settings;
        loadTexts(std::filesystem::path(TARVIK_LANGUAGES_SOURCE_DIR) / "Deutsch.ini", catalogue, settings);
        Measurement measurement;
        measurement.replaceValues(stopTimes(30, 400));
        StopTimeChartWindow window;
        window.setNumberLocale(NumberLocale { ",", "." });
        window.setTexts(catalogue);
        QCOMPARE(applyTexts(&window, catalogue), QStringList());
        window.setMeasurement(&measurement);
        QCOMPARE(window.windowTitle(), QString("Nachlaufzeit-Diagramm"));
        auto* tabs = window.findChild<QTabWidget*>();
        QCOMPARE(tabs->tabText(0), QString("Verlauf"));
        QCOMPARE(tabs->tabText(1), QString("Histogramm"));
        // The legend's longer German words still fit at the smallest useful width.
        for (double dpi : { 96.0, 120.0 }) {
            const QImage small = drawn(window.runChart(), dpi, 480, 320);
            QVERIFY(pixelsOf(small, kSeriesBlue) > 0);
            QVERIFY(pixelsOf(small, kOutlierRed) > 0);
        }
        window.setMeasurement(nullptr);
    }

    void savesPngAndSvg()
    {
        Measurement measurement;
        measurement.replaceValues(stopTimes(30, 400));
        StopTimeChartWindow window;
        window.setMeasurement(&measurement);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTemporaryDir dir;
        const QString png = dir.filePath("chart.png");
        const QString svg = dir.filePath("chart.svg");
        QVERIFY(window.runChart().saveTo(png).ok());
        window.showView(1);
        QVERIFY(window.histogram().saveTo(svg).ok());
        QImage image(png);
        QCOMPARE(image.size(), window.runChart().size() * window.runChart().devicePixelRatioF());
        QVERIFY(pixelsOf(image, kOutlierRed) > 0);
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("Histogram") || text.contains("Count"));
        // A folder that is not there: an error that names the file, and no crash.
        const FileStatus failed = window.runChart().saveTo(dir.filePath("missing/chart.png"));
        QVERIFY(!failed.ok());
        QVERIFY(QString::fromStdString(failed.error()).contains("missing/chart.png"));
        window.setMeasurement(nullptr);
    }

    // The two views of 30 stop times with one outlier, as pictures for the documentation:
    // TARVIK_SCREENSHOT_DIR=folder (QT_FONT_DPI=120 for the designed size).
    void screenshots()
    {
        const QByteArray folder = qgetenv("TARVIK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set TARVIK_SCREENSHOT_DIR to write the chart window's pictures");
        Measurement measurement;
        measurement.replaceValues({ 212.2, 214.8, 209.2, 214.1, 217.6, 214.5, 221.4, 206.7, 212.4, 207.8, 207.3, 210.9,
            213.3, 214.5, 215.0, 225.4, 217.2, 202.4, 287.4, 208.3, 208.9, 219.8, 210.7, 200.3, 213.9, 210.3, 205.0,
            206.5, 208.2, 211.9 });
        StopTimeChartWindow window;
        window.setMeasurement(&measurement);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString path = QString::fromUtf8(folder) + "/%1.png";
        window.showView(0);
        QVERIFY(window.grab().save(path.arg("stop_time_run_chart")));
        window.showView(1);
        QVERIFY(window.grab().save(path.arg("stop_time_histogram")));
        window.setMeasurement(nullptr);
    }
};

QTEST_MAIN(TestStopTimeChartWindow)
#include "StopTimeChartWindowTest.moc"
