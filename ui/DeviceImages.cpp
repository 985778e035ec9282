#include "ui/DeviceImages.h"

#include "core/SafetyDevice.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace DeviceImages {

namespace {

const char* const kindFileNames[tarvik::SafetyDeviceKindCount] = {
    "vlc",
    "hlc",
    "scanner",
    "twohand",
    "estop",
    "door",
    "mat",
};

} // namespace

QString deviceIconPath(int kind)
{
    if (!tarvik::isValidSafetyDeviceKind(kind))
        return {};
    return QStringLiteral(":/devices/%1_32.svg").arg(QLatin1String(kindFileNames[kind]));
}

QString devicePicturePath(int kind)
{
    if (!tarvik::isValidSafetyDeviceKind(kind))
        return {};
    return QStringLiteral(":/devices/%1_150.svg").arg(QLatin1String(kindFileNames[kind]));
}

QString beaconPath(int state)
{
    if (state < 0 || state > 3)
        return {};
    return QStringLiteral(":/beacon/beacon_%1.svg").arg(state);
}

QPixmap render(const QString& path, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

QIcon deviceIcon(int kind)
{
    const QString path = deviceIconPath(kind);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QIcon startButtonIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/glyphs/start_up.svg"), {}, QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/glyphs/start_disabled.svg"), {}, QIcon::Disabled, QIcon::Off);
    icon.addFile(QStringLiteral(":/glyphs/start_pressed.svg"), {}, QIcon::Active, QIcon::Off);
    icon.addFile(QStringLiteral(":/glyphs/start_down.svg"), {}, QIcon::Normal, QIcon::On);
    icon.addFile(QStringLiteral(":/glyphs/start_down.svg"), {}, QIcon::Active, QIcon::On);
    return icon;
}

QIcon settingsIcon()
{
    return QIcon(QStringLiteral(":/glyphs/settings.svg"));
}

QIcon imagesIcon()
{
    return QIcon(QStringLiteral(":/glyphs/images.svg"));
}

QIcon calculatorIcon()
{
    return QIcon(QStringLiteral(":/glyphs/calculator.svg"));
}

} // namespace DeviceImages
