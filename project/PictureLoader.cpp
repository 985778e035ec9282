#include "project/PictureLoader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstring>

namespace tarvik {
namespace {

// Decoding an image larger than this would take more memory than any photograph needs.
constexpr int kLargestSide = 20000;
constexpr qint64 kLargestPixelCount = 200'000'000;

} // namespace

FileResult<Picture> loadAnyPicture(const std::string& path)
{
    using Result = FileResult<Picture>;
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true); // photographs taken upright stay upright
    const QSize announced = reader.size();
    if (announced.isValid()
        && (announced.width() > kLargestSide || announced.height() > kLargestSide
            || qint64 { announced.width() } * announced.height() > kLargestPixelCount))
        return Result::failure(path + ": picture of " + std::to_string(announced.width()) + " x "
            + std::to_string(announced.height()) + " pixels is too large");
    QImage image = reader.read();
    if (image.isNull())
        return Result::failure(path + ": " + reader.errorString().toStdString());

    // Transparent parts show on white paper.
    if (image.hasAlphaChannel()) {
        QImage onWhite(image.size(), QImage::Format_RGB888);
        onWhite.fill(Qt::white);
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* dst = onWhite.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(src[x]);
                dst[3 * x] = static_cast<uchar>((qRed(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 1] = static_cast<uchar>((qGreen(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 2] = static_cast<uchar>((qBlue(src[x]) * a + 255 * (255 - a) + 127) / 255);
            }
        }
        image = onWhite;
    }

    // The largest size of the same proportions that fits 640 x 480, at least one pixel.
    const qint64 w = image.width();
    const qint64 h = image.height();
    int scaledWidth = kReportPictureWidth;
    int scaledHeight = kReportPictureHeight;
    if (w * kReportPictureHeight > h * kReportPictureWidth)
        scaledHeight = static_cast<int>(std::max<qint64>(1, (h * kReportPictureWidth + w / 2) / w));
    else
        scaledWidth = static_cast<int>(std::max<qint64>(1, (w * kReportPictureHeight + h / 2) / h));
    const QImage scaled = image.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB888);

    Picture picture = Picture::filled(kReportPictureWidth, kReportPictureHeight, 255, 255, 255);
    const int left = (kReportPictureWidth - scaled.width()) / 2;
    const int top = (kReportPictureHeight - scaled.height()) / 2;
    for (int y = 0; y < scaled.height(); ++y)
        std::memcpy(picture.row(top + y) + 3 * left, scaled.constScanLine(y), static_cast<size_t>(scaled.width()) * 3);
    return Result::success(std::move(picture));
}

} // namespace tarvik
