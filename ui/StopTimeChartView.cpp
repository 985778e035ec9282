/*
 * Paints one chart of a measurement's series and turns the same drawing into PNG or SVG bytes. The
 * setters store their input and ask for a repaint; seriesChanged also drops the cached geometry,
 * which prepare computes again at the start of the next render. Screen, PNG and SVG all go through
 * render, so a saved picture matches what the view shows. The context menu leads through
 * askAndSave to saveTo, which picks the format from the file suffix.
 */
#include "StopTimeChartView.h"

#include "core/AtomicFile.h"
#include "core/Measurement.h"
#include "ui/QtChartCanvas.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>

namespace tarvik {

StopTimeChartView::StopTimeChartView(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // Qt then skips erasing the background. This holds only because render fills the whole area
    // white before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(kind == Kind::RunChart ? QStringLiteral("RunChartView") : QStringLiteral("HistogramView"));
}

void StopTimeChartView::setMeasurement(const Measurement* measurement)
{
    m_measurement = measurement;
    // Geometry made from the former measurement must not be combined with the new one's values.
    seriesChanged();
}

void StopTimeChartView::setTexts(const ChartTexts& texts, const QString& savePng, const QString& saveSvg)
{
    m_texts = texts;
    m_savePng = savePng;
    m_saveSvg = saveSvg;
    update();
}

void StopTimeChartView::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    update();
}

void StopTimeChartView::seriesChanged()
{
    m_runChart.reset();
    m_histogram.reset();
    update();
}

void StopTimeChartView::prepare()
{
    // Without a measurement the geometry is still made, from an empty span, so the optional for
    // this view's kind is always filled afterwards.
    const std::span<const double> values = m_measurement ? m_measurement->series().values() : std::span<const double>();
    if (m_kind == Kind::RunChart && !m_runChart)
        m_runChart = runChartOf(values);
    if (m_kind == Kind::Histogram && !m_histogram)
        m_histogram = histogramOf(values);
}

void StopTimeChartView::render(QPainter& painter, QSizeF size, double dotsPerInch)
{
    // Must come first: the optionals are dereferenced below without a check.
    prepare();
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    QtChartCanvas canvas(painter, dotsPerInch);
    const ChartBox box { 0, 0, size.width(), size.height() };
    if (m_kind == Kind::RunChart) {
        const std::span<const double> values
            = m_measurement ? m_measurement->series().values() : std::span<const double>();
        drawRunChart(canvas, box, values, *m_runChart, m_texts, m_locale);
    } else {
        drawHistogram(canvas, box, *m_histogram, m_texts, m_locale);
    }
}

void StopTimeChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, size(), logicalDpiY());
}

QByteArray StopTimeChartView::pngBytes()
{
    const qreal ratio = devicePixelRatioF();
    // The image has physical pixels while the painter keeps logical ones: at a ratio of 1.5 a 720
    // x 480 view gives 1080 x 720 pixels.
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // The picture keeps the screen's dots per inch, so it pastes in at the size it was seen.
    const int dotsPerMeter = qRound(logicalDpiY() / 0.0254);
    // At 96 dots per inch this is 96 / 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        render(painter, size(), logicalDpiY());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray StopTimeChartView::svgBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    generator.setResolution(logicalDpiY());
    generator.setTitle(window()->windowTitle());
    {
        // The generator completes the document when painting ends, so the painter must be gone
        // before the bytes are returned.
        QPainter painter(&generator);
        render(painter, size(), logicalDpiY());
    }
    return bytes;
}

FileStatus StopTimeChartView::saveTo(const QString& path)
{
    const QByteArray bytes = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? pngBytes() : svgBytes();
    return replaceFile(path.toStdString(), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void StopTimeChartView::askAndSave(const QString& filter, const QString& suffix)
{
    QString path = QFileDialog::getSaveFileName(this, window()->windowTitle(), QString(), filter);
    if (path.isEmpty())
        return;
    // The suffix decides the format in saveTo, so "run.svg" chosen under the PNG filter becomes
    // "run.svg.png".
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    const FileStatus saved = saveTo(path);
    if (!saved)
        QMessageBox::warning(this, window()->windowTitle(), QString::fromStdString(saved.error()));
}

void StopTimeChartView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* png = menu.addAction(m_savePng);
    QAction* svg = menu.addAction(m_saveSvg);
    png->setObjectName(QStringLiteral("SaveChartPng"));
    svg->setObjectName(QStringLiteral("SaveChartSvg"));
    // A dismissed menu returns null, which matches neither action, so nothing is saved.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == png)
        askAndSave(QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
    else if (chosen == svg)
        askAndSave(QStringLiteral("SVG (*.svg)"), QStringLiteral(".svg"));
}

} // namespace tarvik
