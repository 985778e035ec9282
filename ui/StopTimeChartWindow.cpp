/*
 * Shows the run chart and the histogram on two tabs and keeps both in step with one measurement.
 * setMeasurement registers a single observer, whose callback tells both views when values change;
 * the number format and the drawn texts are passed on to both in the same way. The window and tab
 * captions are instead bound once, in the constructor, for applyTexts to fill in.
 */
#include "StopTimeChartWindow.h"

#include "core/Measurement.h"
#include "language/TextCatalogue.h"
#include "ui/DesignScale.h"
#include "ui/StopTimeChartView.h"
#include "ui/TextBindings.h"

#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvik {

// Draws grey axes, a red limit line and a blue trace on a transparent pixmap. Since y grows
// downwards, the limit at y = 9 lies above the highest trace point at y = 14.
QIcon stopTimeChartIcon()
{
    QPixmap pixmap(80, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 2));
    painter.drawLine(4, 4, 4, 36);
    painter.drawLine(4, 36, 76, 36);
    painter.setPen(QPen(QColor(190, 0, 0), 3));
    painter.drawLine(6, 9, 76, 9);
    painter.setPen(QPen(QColor(31, 86, 160), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF trace[]
        = { { 8, 26 }, { 18, 22 }, { 28, 28 }, { 38, 20 }, { 48, 25 }, { 58, 14 }, { 68, 24 }, { 76, 21 } };
    // The count must equal the number of points in the array.
    painter.drawPolyline(trace, 8);
    return QIcon(pixmap);
}

StopTimeChartWindow::StopTimeChartWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChartForm"));
    setWindowTitle(QStringLiteral("Stop-Time Chart"));
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    m_tabs = new QTabWidget(this);
    m_runChart = new StopTimeChartView(StopTimeChartView::Kind::RunChart);
    m_histogram = new StopTimeChartView(StopTimeChartView::Kind::Histogram);
    // Replaces the object name that the view's own constructor gave it.
    m_runChart->setObjectName(QStringLiteral("TabSheet_RunChart"));
    m_histogram->setObjectName(QStringLiteral("TabSheet_Histogram"));
    // addTab makes the tab widget the parent of the view, which was created without one. The order
    // of these two calls sets the indexes that showView takes.
    m_tabs->addTab(m_runChart, QStringLiteral("Run Chart"));
    m_tabs->addTab(m_histogram, QStringLiteral("Histogram"));
    TextBindings& texts = TextBindings::of(*this);
    texts.title({ "ChartWindow", "WindowCaption" });
    // The binding names the page, not the tab widget; applyTexts finds the tab that holds the
    // page.
    texts.caption(m_runChart, { "ChartWindow", "RunChartTab" });
    texts.caption(m_histogram, { "ChartWindow", "HistogramTab" });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    const DesignScale scale = DesignScale::forWidget(parent);
    resize(scale.px(900), scale.px(600));
}

StopTimeChartWindow::~StopTimeChartWindow()
{
    // The observer's callback captures this window, so it must be removed before the window goes.
    // The views are still alive here, because child widgets are deleted later, by the base class
    // destructor.
    setMeasurement(nullptr);
}

void StopTimeChartWindow::setMeasurement(const Measurement* measurement)
{
    // The observer number belongs to the former measurement, so it is given back before the
    // pointer changes. Setting the same measurement twice therefore leaves one observer, not two.
    if (m_measurement)
        m_measurement->removeObserver(m_observer);
    m_measurement = measurement;
    if (m_measurement) {
        m_observer = m_measurement->addObserver([this](unsigned changes) {
            // The argument is a set of bits; changes without this one leave the charts' geometry
            // as it is.
            if (changes & ValuesChanged) {
                m_runChart->seriesChanged();
                m_histogram->seriesChanged();
            }
        });
    }
    m_runChart->setMeasurement(measurement);
    m_histogram->setMeasurement(measurement);
}

void StopTimeChartWindow::setNumberLocale(const NumberLocale& locale)
{
    m_runChart->setNumberLocale(locale);
    m_histogram->setNumberLocale(locale);
}

void StopTimeChartWindow::setTexts(const TextCatalogue& catalogue)
{
    auto text = [&catalogue](const char* key) {
        // A text the catalogue lacks is drawn as an empty string.
        return std::string(catalogue.text({ "ChartWindow", key }).value_or(""));
    };
    ChartTexts texts;
    texts.valueNumber = text("ValueNumber");
    texts.stopTime = text("StopTime");
    texts.count = text("Count");
    texts.values = text("Values");
    texts.mean = text("Mean");
    texts.meanPlus3Sigma = text("MeanPlus3Sigma");
    texts.maximum = text("Maximum");
    texts.testTime = text("TestTime");
    texts.outliers = text("Outliers");
    texts.normalCurve = text("NormalCurve");
    texts.tooFewValues = text("TooFewValues");
    texts.allValuesEqual = text("AllValuesEqual");
    texts.notFinite = text("NotFinite");
    const QString savePng = QString::fromStdString(text("SavePng"));
    const QString saveSvg = QString::fromStdString(text("SaveSvg"));
    m_runChart->setTexts(texts, savePng, saveSvg);
    m_histogram->setTexts(texts, savePng, saveSvg);
}

void StopTimeChartWindow::showView(int index)
{
    m_tabs->setCurrentIndex(index);
}

} // namespace tarvik
