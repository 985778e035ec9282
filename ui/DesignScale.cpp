/*
 * Picks the screen that sets the scale; with no screen, 96 dots per inch give factor 0.8.
 */
#include "ui/DesignScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarvik {

DesignScale DesignScale::forWidget(const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return DesignScale(screen ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace tarvik
