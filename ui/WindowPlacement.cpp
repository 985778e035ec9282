#include "ui/WindowPlacement.h"

QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize)
{
    QPoint result = topLeft;
    if (result.x() > screenSize.width() - 50)
        result.setX(screenSize.width() / 2);
    if (result.y() > screenSize.height() - 50)
        result.setY(screenSize.height() / 2);
    return result;
}
