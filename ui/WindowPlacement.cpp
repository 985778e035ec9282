#include "ui/WindowPlacement.h"

#include <algorithm>

namespace {

// Enough of the title bar to take hold of it with the mouse.
constexpr int kGraspableWidth = 50;
constexpr int kTitleStripHeight = 40;

} // namespace

QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize)
{
    QPoint result = topLeft;
    if (result.x() > screenSize.width() - 50)
        result.setX(screenSize.width() / 2);
    if (result.y() > screenSize.height() - 50)
        result.setY(screenSize.height() / 2);
    return result;
}

QPoint reachablePosition(QRect frame, const QList<QRect>& screens, QRect primary)
{
    const QRect titleStrip(frame.topLeft(), QSize(std::max(frame.width(), kGraspableWidth), kTitleStripHeight));
    for (const QRect& screen : screens) {
        const QRect shown = titleStrip.intersected(screen);
        if (shown.width() >= kGraspableWidth && shown.height() > 0)
            return frame.topLeft();
    }
    const int x = std::max(primary.left(), std::min(frame.left(), primary.left() + primary.width() - frame.width()));
    const int y = std::max(primary.top(), std::min(frame.top(), primary.top() + primary.height() - frame.height()));
    return { x, y };
}
