#include "ui/DeviceImages.h"

#include "core/SafetyDevice.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace tarvik {

namespace DeviceImages {

namespace {

// An icon drawn from SVG resources, one per mode and state, each read and rendered when a
// size of it is first asked for, and drawn as Qt's SVG icon engine draws it. That engine reads
// every file once more as it is added, to check it, and is a plugin loaded with the first icon:
// both cost the start-up.
class SvgIconEngine : public QIconEngine {
public:
    void addFile(const QString& fileName, const QSize&, QIcon::Mode mode, QIcon::State state) override
    {
        m_files[{ mode, state }] = fileName;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` in device pixels, as QIcon asks.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        const auto key = std::make_tuple(size.width(), size.height(), int(mode), int(state));
        if (const auto cached = m_pixmaps.find(key); cached != m_pixmaps.end())
            return cached->second;
        QPixmap pixmap;
        const auto [file, fileMode] = fileFor(mode, state);
        QSvgRenderer renderer(file);
        const QSize fitted = renderer.isValid() ? renderer.defaultSize().scaled(size, Qt::KeepAspectRatio) : QSize();
        if (!fitted.isEmpty()) {
            QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            pixmap = QPixmap::fromImage(std::move(image));
            // A mode without a picture of its own is derived by the style, as for every icon.
            if (fileMode != mode && mode != QIcon::Normal) {
                QStyleOption option;
                option.palette = QApplication::palette();
                const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
                if (!generated.isNull())
                    pixmap = generated;
            }
        }
        m_pixmaps.emplace(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap pixmap = scaledPixmap(size, mode, state, 1.0);
        return pixmap.isNull() ? QSize() : pixmap.size();
    }

    bool isNull() override { return m_files.empty(); }
    QString key() const override { return QStringLiteral("TarvikSvgIcon"); }
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }

private:
    // The file of the mode and state, else the normal one of the state, else the normal one of
    // the other state (the order Qt's SVG icon engine uses), with the mode it was added for.
    std::pair<QString, QIcon::Mode> fileFor(QIcon::Mode mode, QIcon::State state) const
    {
        const QIcon::State other = state == QIcon::On ? QIcon::Off : QIcon::On;
        for (const auto& [eachMode, eachState] :
            { std::pair { mode, state }, std::pair { QIcon::Normal, state }, std::pair { QIcon::Normal, other } }) {
            if (const auto found = m_files.find({ eachMode, eachState }); found != m_files.end())
                return { found->second, eachMode };
        }
        return { QString(), QIcon::Normal };
    }

    std::map<std::pair<QIcon::Mode, QIcon::State>, QString> m_files;
    std::map<std::tuple<int, int, int, int>, QPixmap> m_pixmaps;
};

// The files go to the engine before QIcon sees it: QIcon::addFile would drop an engine without
// files as a null icon and pick Qt's own by the file's suffix.
QIcon svgIcon(std::initializer_list<std::tuple<QString, QIcon::Mode, QIcon::State>> files)
{
    auto engine = std::make_unique<SvgIconEngine>();
    for (const auto& [file, mode, state] : files)
        engine->addFile(file, {}, mode, state);
    return QIcon(engine.release()); // QIcon owns its engine
}

QIcon svgIcon(const QString& path)
{
    return svgIcon({ { path, QIcon::Normal, QIcon::Off } });
}

} // namespace

QString deviceIconPath(int kind)
{
    const tarvik::SafetyDeviceDescriptor* descriptor = tarvik::descriptorOf(kind);
    if (!descriptor)
        return {};
    return QStringLiteral(":/devices/%1_32.svg").arg(QLatin1String(descriptor->picture));
}

QString devicePicturePath(int kind)
{
    const tarvik::SafetyDeviceDescriptor* descriptor = tarvik::descriptorOf(kind);
    if (!descriptor)
        return {};
    return QStringLiteral(":/devices/%1_150.svg").arg(QLatin1String(descriptor->picture));
}

QString beaconPath(int state)
{
    if (state < 0 || state > 4)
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
    return path.isEmpty() ? QIcon() : svgIcon(path);
}

QIcon startButtonIcon()
{
    return svgIcon({ { QStringLiteral(":/glyphs/start_up.svg"), QIcon::Normal, QIcon::Off },
        { QStringLiteral(":/glyphs/start_disabled.svg"), QIcon::Disabled, QIcon::Off },
        { QStringLiteral(":/glyphs/start_pressed.svg"), QIcon::Active, QIcon::Off },
        { QStringLiteral(":/glyphs/start_down.svg"), QIcon::Normal, QIcon::On },
        { QStringLiteral(":/glyphs/start_down.svg"), QIcon::Active, QIcon::On } });
}

QIcon settingsIcon()
{
    return svgIcon(QStringLiteral(":/glyphs/settings.svg"));
}

QIcon imagesIcon()
{
    return svgIcon(QStringLiteral(":/glyphs/images.svg"));
}

QIcon calculatorIcon()
{
    return svgIcon(QStringLiteral(":/glyphs/calculator.svg"));
}

} // namespace DeviceImages

} // namespace tarvik
