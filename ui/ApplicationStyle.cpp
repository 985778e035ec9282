/*
 * Sits between the widgets and the base style and steps in at three points: the icon of a bar's
 * extension button, the group box frame under Fusion, and the focus mark of tool buttons. What an
 * override does not handle goes on to QProxyStyle. The extension icon is held back in an icon
 * engine until something needs it, and the frame picture is shared through the pixmap cache. None
 * of this takes effect until useApplicationStyle has installed the proxy.
 */
#include "ui/ApplicationStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace tarvik {

namespace {

// An icon that asks the style for its pictures at the first use that needs them.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    // The copy takes m_read and m_icon with it, so a clone made before the first use still loads
    // its icon for itself.
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon()
    {
        if (!m_read) {
            // Set before the style is asked, so a style that is gone or gives an empty icon is not
            // asked again.
            m_read = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    // Becomes null when the style is destroyed; an icon not yet read by then stays empty.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_read = false;
    QIcon m_icon;
};

// Fusion's group box frame, read as PNG by name (no probing of the format plugins).
QPixmap fusionGroupBoxFrame()
{
    static const QString key = QStringLiteral("tarvik-fusion-groupbox");
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
        reader.setAutoDetectImageFormat(false);
        frame = QPixmap::fromImage(reader.read());
        QPixmapCache::insert(key, frame);
    }
    return frame;
}

// As QFusionStyle draws it: the space of the title above, then the picture stretched around.
constexpr int kFusionGroupBoxTopMargin = 3;

} // namespace

// A request with an option is passed on at once: the deferred icon keeps just the style and the
// picture's number and would lose the option.
QIcon ApplicationStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // Asked for by every menu bar and tool bar as it is made, shown only when they overflow.
    if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && !option)
        return QIcon(new DeferredStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

void ApplicationStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameGroupBox || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPixmap frame = fusionGroupBoxFrame();
    if (frame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // With a 16 px font and a 14 px indicator the frame of a titled box starts 16 + 3 = 19 px
    // down, that of an untitled, uncheckable one 3 px down. A widget that is no QGroupBox counts
    // as titled.
    const int topMargin = box && !box->isCheckable() && box->title().isEmpty()
        ? kFusionGroupBoxTopMargin
        : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + kFusionGroupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), frame);
}

void ApplicationStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    // The button comes first, so that the focus rectangle lies on top of it.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ToolButton || !(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = option->rect.adjusted(2, 2, -2, -2);
    focus.backgroundColor = option->palette.color(QPalette::Window);
    QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

void useApplicationStyle()
{
    // The class has no Q_OBJECT, so qobject_cast cannot recognise it. Without the test a second
    // call would wrap the proxy in another one.
    if (!dynamic_cast<ApplicationStyle*>(QApplication::style()))
        QApplication::setStyle(new ApplicationStyle(QApplication::style())); // the proxy adopts the old style
}

} // namespace tarvik
