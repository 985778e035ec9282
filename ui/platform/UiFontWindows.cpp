// Qt takes the UI fonts from the system (the message font, "Segoe UI" on Windows 10 and 11, and
// the menu, status and tooltip fonts for their widgets). Under Wine the system names "MS Shell
// Dlg", which Qt lists but cannot draw: it sees only the fonts the host gives Wine (here DejaVu
// and Liberation), and its fallback for a face it cannot draw is the first of them, a serif
// face ("DejaVu Math TeX Gyre"). Such a font gets a sans-serif face of the same size instead:
// the current Windows UI font, the older one, then faces Wine usually has. A font Qt can draw,
// as every system font on Windows, stays as it is.
//
// QApplication::setStyle loads the widgets' own fonts from the system again, so this runs after
// the style is in place (createMainWindow): run before, the menu bar and the status line went
// back to the serif face.

#include "ui/UiFont.h"

#include <QApplication>
#include <QFontInfo>

namespace tarvik {

namespace {

bool drawnAsNamed(const QFont& font)
{
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

QFont sansSerifLike(QFont font)
{
    font.setFamilies({ QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
        QStringLiteral("DejaVu Sans") });
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void useDrawableUiFont()
{
    // The widgets the Windows theme gives their own font.
    static const char* const kThemedWidgets[]
        = { "QMenu", "QMenuBar", "QMessageBox", "QTipLabel", "QStatusBar", "QMdiSubWindowTitleBar", "QDockWidgetTitle",
              "QHeaderView", "QAbstractItemView", "QLabel", "QAbstractButton", "QComboBox", "QGroupBox", "QLineEdit" };
    // First the general font: setting it drops the widgets' own fonts, which then follow it.
    if (!drawnAsNamed(QApplication::font()))
        QApplication::setFont(sansSerifLike(QApplication::font()));
    const QFont general = QApplication::font();
    for (const char* widget : kThemedWidgets) {
        const QFont themed = QApplication::font(widget);
        if (themed != general && !drawnAsNamed(themed))
            QApplication::setFont(sansSerifLike(themed), widget);
    }
}

} // namespace tarvik
