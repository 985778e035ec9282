/*
 * Carries the window values both ways between WindowSettings and the live controls. Both
 * directions walk positionsOf and the windows array by the same index, so their orders must agree.
 * Column widths change between designed and screen pixels by `scale`, while positions are stored
 * unscaled.
 */
#include "ui/MainWindowSettings.h"

#include "core/QtText.h"
#include "ui/MainWindowControls.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtMath>

namespace tarvik {

namespace {

// The stored positions in the order of the windows; const or not as `stored` is.
template <typename Settings> auto positionsOf(Settings& stored)
{
    // Pointers into `stored`, valid only while it lives.
    return std::array { &stored.mainWindow, &stored.calculatorWindow, &stored.deviceSelectWindow,
        &stored.settingsWindow, &stored.imagesWindow, &stored.safetyAdvisor };
}

} // namespace

void showWindowSettings(
    const WindowSettings& stored, const PositionedWindows& windows, const MainWindowControls& controls, double scale)
{
    const auto positions = positionsOf(stored);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            windows[i]->move(positions[i]->left, positions[i]->top);
    }
    controls.releaseDistance->setText(fromUtf8(stored.autoReleaseDistance));
    controls.releaseByDistance->setChecked(stored.autoReleaseByDistance);
    controls.releaseBySpeed->setChecked(stored.autoReleaseBySpeed);
    // DesignScale takes dots per inch: a scale of 1.25 gives 150.
    const DesignScale design(scale * 120.0);
    // A MainWindowValueList on this view notes these resizes as the chosen widths.
    controls.valuesList->horizontalHeader()->resizeSection(0, design.px(stored.numberColumnWidth));
    controls.valuesList->horizontalHeader()->resizeSection(1, design.px(stored.timeColumnWidth));
}

WindowSettings shownWindowSettings(WindowSettings stored, const PositionedWindows& windows,
    const MainWindowControls& controls, const std::array<int, 2>& columnWidths, double scale)
{
    const auto positions = positionsOf(stored);
    for (size_t i = 0; i < windows.size(); ++i) {
        // x() and y() include the window frame as move() does, so a position survives saving and
        // loading.
        if (windows[i])
            *positions[i] = { windows[i]->x(), windows[i]->y() };
    }
    stored.autoReleaseDistance = controls.releaseDistance->text().toStdString();
    stored.autoReleaseByDistance = controls.releaseByDistance->isChecked();
    stored.autoReleaseBySpeed = controls.releaseBySpeed->isChecked();
    // Not read from the header, which may be widened for a long value. A chosen 175 pixels at
    // scale 1.25 is stored as 140; `scale` must not be 0.
    stored.numberColumnWidth = qRound(columnWidths[0] / scale);
    stored.timeColumnWidth = qRound(columnWidths[1] / scale);
    return stored;
}

} // namespace tarvik
