#pragma once
// Texts shown whole or, where a number is wider than its label, with its middle left out.

class QFont;
class QFontMetrics;
class QLabel;
class QString;

namespace tarvik {

// Whether `text` fits in `room` pixels, measured: a font's maxWidth() is no upper bound for
// every glyph of its fallbacks, so an estimate from it let a label's text be clipped.
bool textFits(const QFontMetrics& metrics, const QString& text, int room);

// A result label: `text` in `font`, whole where the label has room for it. A text wider than
// the label loses its middle to an ellipsis, so a number is never shown cut at its edge, where
// what is left would read as another number; the label shows it again whole (or elided anew)
// when its width changes.
void showFitted(QLabel* label, const QFont& font, const QString& text);

} // namespace tarvik
