/*
 * Paints an SVG resource centred in a widget of fixed size, with a renderer made by the first
 * paint and kept for later ones.
 */
#include "ui/SvgDrawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tarvik {

SvgDrawing::SvgDrawing(const QString& resource, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_resource(resource)
    , m_size(size)
{
    setFixedSize(size);
}

// Defined here because deleting the renderer needs its complete type.
SvgDrawing::~SvgDrawing() = default;

QSvgRenderer& SvgDrawing::renderer()
{
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_resource);
    return *m_renderer;
}

void SvgDrawing::paintEvent(QPaintEvent*)
{
    QSvgRenderer& svg = renderer();
    // A drawing that cannot be read leaves the widget blank.
    if (!svg.isValid())
        return;
    QPainter painter(this);
    // Centred at the drawing's own aspect ratio.
    QSizeF drawn = svg.defaultSize();
    // A 200 x 100 drawing in a 100 x 100 widget becomes 100 x 50, with its top at 25.
    drawn.scale(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
    svg.render(&painter, target);
}

} // namespace tarvik
