#pragma once
// Window layouts are designed in pixels at 120 dots per inch; they are scaled to the screen's
// dots per inch when a window is created.

#include <QtGlobal>

class QLabel;
class QWidget;
class QFont;
class QFontMetrics;
class QString;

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

    // Sets the geometry of `widget` from its designed rectangle.
    void place(QWidget* widget, int left, int top, int width, int height) const;
    // A font of the family with its designed pixel height.
    QFont font(const QString& family, int designPixels, bool bold = false) const;

private:
    double m_factor;
};

// A label of fixed width whose text (a translation, say) is wider than the label is set in a
// smaller font rather than cut off; otherwise it keeps `designed`.
void fitFontToWidth(QLabel* label, const QFont& designed);

// Whether `text` fits in `room` pixels, measured: a font's maxWidth() is no upper bound for
// every glyph of its fallbacks, so an estimate from it let a label's text be clipped.
bool textFits(const QFontMetrics& metrics, const QString& text, int room);

// A result label: `text` in `designed`, or in a smaller font when it is wider than the label.
// A text too wide even at the smallest size loses its middle to an ellipsis, so a number is
// never shown cut at its edge, where what is left would read as another number.
void showFitted(QLabel* label, const QFont& designed, const QString& text);
