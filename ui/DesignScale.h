#pragma once
// Lengths the settings file keeps (the list's column widths) are in pixels at 120 dots per inch;
// they are scaled to the screen's dots per inch where they are read and written.

#include <QtGlobal>

class QWidget;

namespace tarvik {

class DesignScale {
public:
    // The scale of the screen `widget` is on (the primary screen without a widget).
    static DesignScale forWidget(const QWidget* widget);
    explicit DesignScale(double dotsPerInch)
        : m_factor(dotsPerInch / 120.0)
    {
    }

    double factor() const { return m_factor; }
    int px(int designPixels) const { return qRound(designPixels * m_factor); }

private:
    double m_factor;
};

} // namespace tarvik
