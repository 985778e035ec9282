// The application style draws what the platform's style draws, pixel for pixel, the main
// window's first paint loads no image format plugin, and the windows' fonts are drawn by a
// scalable face at sizes relative to the UI font.

#include "ui/ApplicationStyle.h"
#include "ui/UiFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tarvik;

namespace {

// Shared libraries this process has mapped whose path contains `part`.
QStringList mappedLibraries(const QString& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path))
            found << path;
    }
    return found;
}

QImage paintedGroupBox(QStyle* style, const QString& title, bool checkable)
{
    QWidget window;
    window.setStyle(style);
    auto* box = new QGroupBox(title, &window);
    box->setStyle(style);
    box->setCheckable(checkable);
    auto* layout = new QVBoxLayout(box);
    auto* label = new QLabel(QStringLiteral("Distance"), box);
    label->setStyle(style);
    layout->addWidget(label);
    box->setGeometry(4, 4, 180, 90);
    window.resize(190, 100);
    return window.grab().toImage();
}

} // namespace

class ApplicationStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First, while this process has read no picture yet: a window with a menu bar and a group
    // box, painted, has mapped no image format plugin.
    void firstPaintLoadsNoImagePlugin()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        useApplicationStyle();
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("File"));
        auto* box = new QGroupBox(QStringLiteral("Automatic Actuator Release"), &window);
        window.setCentralWidget(box);
        new QCheckBox(QStringLiteral("Speed"), box);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.grab().isNull());
        QCOMPARE(mappedLibraries(QStringLiteral("/imageformats/")), QStringList());
    }

    void useIsIdempotent()
    {
        useApplicationStyle();
        QStyle* style = QApplication::style();
        useApplicationStyle();
        QCOMPARE(QApplication::style(), style);
    }

    void groupBoxFrameAsFusionDrawsIt_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << QStringLiteral("Statistics") << false;
        QTest::newRow("untitled") << QString() << false;
        QTest::newRow("checkable") << QStringLiteral("Release") << true;
        QTest::newRow("checkable, untitled") << QString() << true;
    }
    void groupBoxFrameAsFusionDrawsIt()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ApplicationStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = paintedGroupBox(fusion.get(), title, checkable);
        const QImage actual = paintedGroupBox(&ours, title, checkable);
        QCOMPARE(actual, expected);
    }

    void extensionArrowAsTheStyleHasIt_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    void extensionArrowAsTheStyleHasIt()
    {
        QFETCH(int, which);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ApplicationStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon deferred = ours.standardIcon(pixmap, nullptr, nullptr);
        const QIcon direct = fusion->standardIcon(pixmap, nullptr, nullptr);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), direct.availableSizes());
        QCOMPARE(deferred.pixmap(16).toImage(), direct.pixmap(16).toImage());
        QCOMPARE(deferred.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
            direct.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    }

    // The windows' fonts are the platform's UI font and its fixed-pitch font, sized from the UI
    // font and drawn by a scalable face at that size (a bitmap face is drawn coarsely at other
    // sizes); the numbers' face is fixed-pitch, as their padding with spaces needs.
    void windowFontsAreScalableAndSizedFromTheUiFont_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("plain") << uiFont() << 1.0 << false;
        QTest::newRow("heading") << uiFont(1.45, true) << 1.45 << false;
        QTest::newRow("number") << numberFont(1.2, true) << 1.2 << true;
        QTest::newRow("safety distance") << numberFont(3.0, true) << 3.0 << true;
    }
    void windowFontsAreScalableAndSizedFromTheUiFont()
    {
        QFETCH(QFont, font);
        QFETCH(double, factor);
        QFETCH(bool, fixedPitch);
        const QFontInfo drawn(font);
        QVERIFY2(QFontDatabase::isSmoothlyScalable(drawn.family()), qPrintable(drawn.family()));
        QVERIFY(qAbs(drawn.pointSizeF() - QFontInfo(QApplication::font()).pointSizeF() * factor) < 1.0);
        QCOMPARE(drawn.fixedPitch(), fixedPitch);
        if (!fixedPitch)
            QCOMPARE(drawn.family(), QFontInfo(QApplication::font()).family());
    }
};

QTEST_MAIN(ApplicationStyleTest)
#include "ApplicationStyleTest.moc"
