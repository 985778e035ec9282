/*
 * Computes where windows go, in plain rectangle functions, and applies the results to widgets. A
 * stored position passes through keepOnScreen: first the far-edge correction, then the title strip
 * test against the screens, then placeWhollyOnScreen. A new tool window goes through placeBeside,
 * which picks a side and ends in the same last step. Both need a screen and leave the window alone
 * without one.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvik {

namespace {

// Enough of the title bar to take hold of it with the mouse.
constexpr int kGraspableWidth = 50;
constexpr int kTitleStripHeight = 40;

} // namespace

QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize)
{
    QPoint result = topLeft;
    // On a screen 1920 pixels wide, 1870 stays and 1871 becomes 960.
    if (result.x() > screenSize.width() - 50)
        result.setX(screenSize.width() / 2);
    if (result.y() > screenSize.height() - 50)
        result.setY(screenSize.height() / 2);
    return result;
}

QPoint reachablePosition(QRect frame, const QList<QRect>& screens, QRect primary)
{
    // A frame narrower than 50 is widened for the test, which it could otherwise never pass.
    const QRect titleStrip(frame.topLeft(), QSize(std::max(frame.width(), kGraspableWidth), kTitleStripHeight));
    for (const QRect& screen : screens) {
        const QRect shown = titleStrip.intersected(screen);
        if (shown.width() >= kGraspableWidth && shown.height() > 0)
            return frame.topLeft();
    }
    // The left edge wins over the right: with a primary screen from 0 to 1920, a frame 2000 wide
    // at 100 gives min(100, -80), then max(0, -80), so 0.
    const int x = std::max(primary.left(), std::min(frame.left(), primary.left() + primary.width() - frame.width()));
    const int y = std::max(primary.top(), std::min(frame.top(), primary.top() + primary.height() - frame.height()));
    return { x, y };
}

QRect fittedOnScreen(QRect frame, QRect available)
{
    // Shrinking first keeps each upper bound below from falling under its lower one, which
    // std::clamp does not allow.
    const QSize size = frame.size().boundedTo(available.size());
    const int x = std::clamp(frame.left(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(frame.top(), available.top(), available.top() + available.height() - size.height());
    return { QPoint(x, y), size };
}

QRect besideWindow(QRect main, QSize size, QRect available)
{
    constexpr int kGap = 8;
    const int right = main.left() + main.width() + kGap;
    const int left = main.left() - kGap - size.width();
    QPoint at;
    // With main at 100 and 800 wide, a tool window 300 wide gets right = 908 and ends at 1208,
    // which fits in 1920.
    if (right + size.width() <= available.left() + available.width())
        at = QPoint(right, main.top());
    else if (left >= available.left())
        at = QPoint(left, main.top());
    else
        at = main.topLeft() + QPoint((main.width() - size.width()) / 2, (main.height() - size.height()) / 2);
    return fittedOnScreen(QRect(at, size), available);
}

void keepOnScreen(QWidget& window, const QWidget& main)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
        screens << each->availableGeometry();
    window.move(correctedOffScreenPosition(window.pos(), screen->size()));
    // Reads pos() again, so it starts from the corrected position; negative edges, which the first
    // step keeps, are dealt with from here on.
    window.move(
        reachablePosition(QRect(window.pos(), window.frameGeometry().size()), screens, screen->availableGeometry()));
    placeWhollyOnScreen(window, window.frameGeometry(), main);
}

void placeWhollyOnScreen(QWidget& window, QRect frame, const QWidget& main)
{
    // The frame's centre picks the screen; a centre on no screen falls back to the window's own.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    // The title bar and borders: known once the window is shown; before, as the main window has them.
    const QWidget& framed = window.isVisible() || !main.isVisible() ? window : main;
    const QSize decoration = framed.isVisible() ? framed.frameGeometry().size() - framed.size() : QSize();
    const QRect fitted = fittedOnScreen(frame, screen->availableGeometry());
    const QSize inner = fitted.size() - decoration;
    // A window of fixed size keeps it; the main window may be smaller than its controls (it scrolls).
    if (inner != window.size() && window.minimumSize() != window.maximumSize())
        window.resize(inner.expandedTo(window.minimumSize()));
    window.move(fitted.topLeft());
}

void placeBeside(QWidget& toolWindow, const QWidget& main)
{
    const QScreen* screen = main.screen();
    if (!screen)
        return;
    const QRect placed
        = besideWindow(main.frameGeometry(), toolWindow.frameGeometry().size(), screen->availableGeometry());
    toolWindow.move(placed.topLeft());
    placeWhollyOnScreen(toolWindow, placed, main);
}

} // namespace tarvik
