// Qt takes the UI fonts from the system (the message font, "Segoe UI" on Windows 10 and 11, and
// the menu, status and tooltip fonts for their widgets). Where Qt cannot draw such a face (Wine
// names "MS Shell Dlg" and "Tahoma" but Qt sees only the host's fonts, and its fallback is the
// first of them, a serif face), that font gets a sans-serif face of the same size instead: the
// current Windows UI font, the older one, then faces Wine usually has.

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
