// The program's SVG icons look exactly as Qt's own SVG icon engine draws the same files, in
// every mode and state, at the sizes and screen scales they are shown at.

#include "ui/DeviceImages.h"
#include "core/SafetyDevice.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <functional>
#include <vector>

using namespace tarvik;

namespace {

// One icon in two forms: the function that makes the program's own, and the files from which
// qtIcon builds the reference.
struct IconCase {
    const char* name;
    // A function rather than a finished QIcon, so that setting up the table draws nothing and the
    // icon is made in the test row that needs it.
    std::function<QIcon()> ours;
    // A mode or state without a file is left to the fallback rules of QIcon, which the program's
    // icon has to follow as well.
    std::vector<std::tuple<QString, QIcon::Mode, QIcon::State>> files;
};

// The same files through Qt's SVG icon engine.
QIcon qtIcon(const std::vector<std::tuple<QString, QIcon::Mode, QIcon::State>>& files)
{
    // The .svg suffix makes addFile choose Qt's SVG icon engine, and the empty size leaves the
    // scaling to it.
    QIcon icon;
    for (const auto& [file, mode, state] : files)
        icon.addFile(file, {}, mode, state);
    return icon;
}

const std::vector<IconCase>& iconCases()
{
    // Built at the first call, thus after the application object exists. The start button has no
    // file for Selected, nor for Disabled with On, so its rows also compare the fallbacks.
    static const std::vector<IconCase> cases {
        { "start button", &DeviceImages::startButtonIcon,
            { { ":/glyphs/start_up.svg", QIcon::Normal, QIcon::Off },
                { ":/glyphs/start_disabled.svg", QIcon::Disabled, QIcon::Off },
                { ":/glyphs/start_pressed.svg", QIcon::Active, QIcon::Off },
                { ":/glyphs/start_down.svg", QIcon::Normal, QIcon::On },
                { ":/glyphs/start_down.svg", QIcon::Active, QIcon::On } } },
        { "settings", &DeviceImages::settingsIcon, { { ":/glyphs/settings.svg", QIcon::Normal, QIcon::Off } } },
        { "calculator", &DeviceImages::calculatorIcon, { { ":/glyphs/calculator.svg", QIcon::Normal, QIcon::Off } } },
        { "door", [] { return DeviceImages::deviceIcon(tarvik::storedNumber(tarvik::SafetyDeviceKind::Door)); },
            { { DeviceImages::deviceIconPath(tarvik::storedNumber(tarvik::SafetyDeviceKind::Door)), QIcon::Normal,
                QIcon::Off } } },
    };
    return cases;
}

} // namespace

class DeviceImagesTest : public QObject {
    Q_OBJECT

private slots:
    void iconsAsQtDrawsThem_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        const std::pair<QIcon::Mode, const char*> modes[] = { { QIcon::Normal, "normal" },
            { QIcon::Disabled, "disabled" }, { QIcon::Active, "active" }, { QIcon::Selected, "selected" } };
        // Gives 4 icons x 4 modes x 2 states x 4 sizes = 128 rows. 48x30 is there because a square
        // picture does not fill it, and 56x56 at scale 2 because it needs up to 112 pixels a side.
        for (int which = 0; which < int(iconCases().size()); ++which)
            for (const auto& [mode, modeName] : modes)
                for (QIcon::State state : { QIcon::Off, QIcon::On })
                    for (const auto& [size, scale] :
                        { std::pair { QSize(32, 32), 1.0 }, std::pair { QSize(45, 45), 1.0 },
                            std::pair { QSize(56, 56), 2.0 }, std::pair { QSize(48, 30), 1.0 } })
                        QTest::addRow("%s %s %s %dx%d@%gx", iconCases()[which].name, modeName,
                            state == QIcon::On ? "on" : "off", size.width(), size.height(), scale)
                            << which << int(mode) << int(state) << size << scale;
    }
    void iconsAsQtDrawsThem()
    {
        QFETCH(int, which);
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(QSize, size);
        QFETCH(double, scale);
        // The row carries an index into the same table that the data function walked, so both must
        // use iconCases().
        const IconCase& icon = iconCases()[which];
        const QIcon ours = icon.ours();
        const QIcon qt = qtIcon(icon.files);
        const auto iconMode = static_cast<QIcon::Mode>(mode);
        const auto iconState = static_cast<QIcon::State>(state);
        const QPixmap expected = qt.pixmap(size, scale, iconMode, iconState);
        const QPixmap actual = ours.pixmap(size, scale, iconMode, iconState);
        // Two null pixmaps would compare as equal, so an icon that draws nothing has to be caught
        // first.
        QVERIFY(!actual.isNull());
        QCOMPARE(actual.devicePixelRatio(), expected.devicePixelRatio());
        // Images of different formats are unequal even when they look the same. Converting both
        // leaves the pixels as the sole difference.
        QCOMPARE(actual.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            expected.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(ours.actualSize(size, iconMode, iconState), qt.actualSize(size, iconMode, iconState));
        // Painted into a rectangle of that size, as some widgets draw icons.
        const auto painted = [&](const QIcon& icon) {
            // Two spare pixels on each side, so a 32x32 icon is painted at (2, 2) in a 36x36 image
            // and anything drawn outside its rectangle shows in the comparison.
            QImage image(size + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents; without the fill, equal icons could compare as
            // different.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(QPoint(2, 2), size), Qt::AlignCenter, iconMode, iconState);
            return image;
        };
        QCOMPARE(painted(ours), painted(qt));
    }

    void outOfRangeGivesNoIcon()
    {
        // The two nearest numbers outside the valid range: one past the last kind, and one before
        // kind 0.
        QVERIFY(DeviceImages::deviceIcon(tarvik::SafetyDeviceKindCount).isNull());
        QVERIFY(DeviceImages::deviceIcon(-1).isNull());
        QVERIFY(!DeviceImages::settingsIcon().isNull());
    }
};

// The application object this creates is needed before a pixmap can be made.
QTEST_MAIN(DeviceImagesTest)
#include "DeviceImagesTest.moc"
