// The system's UI fonts on Windows' own platform (not offscreen): every widget of the main window
// that takes its font from the system draws the face its font names, or one of the faces named
// after it. Under Wine the system names faces Qt cannot draw, and Qt's fallback for them is a
// serif face; on Windows the system's faces stay.

#include "app/TarvikApp.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <memory>

using namespace tarvik;

namespace {

// Empty when `font` is drawn as named; otherwise what it names and what is drawn.
QString undrawnFace(const QFont& font)
{
    const QString drawn = QFontInfo(font).family();
    if (font.families().contains(drawn, Qt::CaseInsensitive) || font.family().compare(drawn, Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("%1 drawn as %2").arg(font.families().join(QLatin1Char(',')), drawn);
}

} // namespace

class UiFontTest : public QObject {
    Q_OBJECT

private slots:
    void systemFontsAreDrawnAsNamed()
    {
        TarvikApp app;
        const std::unique_ptr<MainWindow> window = createMainWindow(app);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QList<QPair<const char*, QFont>> fonts = {
            { "application", QApplication::font() },
            { "menu bar", window->menuBar()->font() },
            { "menu", window->findChild<QMenu*>(QStringLiteral("menu_file"))->font() },
            { "status line", window->statusBar()->findChild<QLabel*>(QStringLiteral("StatusBar1Text"))->font() },
            { "message box", QApplication::font("QMessageBox") },
            { "tool tip", QApplication::font("QTipLabel") },
        };
        for (const auto& [what, font] : fonts)
            QVERIFY2(undrawnFace(font).isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(what, undrawnFace(font))));
    }
};

QTEST_MAIN(UiFontTest)
#include "UiFontTest.moc"
