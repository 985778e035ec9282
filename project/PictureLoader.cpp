/*
 * Turns image files into RGB pictures of bounded size for reports. Both loaders share one decoding
 * step, which checks the announced size, applies the stored orientation and blends transparency
 * onto white. The report picture is then scaled to fit a fixed frame and centred on white, while a
 * signature is only ever shrunk and gets no border. Failures come back as texts that begin with
 * the path and pass through the loaders unchanged.
 */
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
// Needed beside the side limit: 20000 x 20000 passes that one but has 400 million pixels.
constexpr qint64 kLargestPixelCount = 200'000'000;

// The image of the file, transparent parts on white; `formats` (QImageReader's names) limits
// what is read when not empty.
FileResult<QImage> decodeOnWhite(const std::string& path, std::initializer_list<const char*> formats = {})
{
    using Result = FileResult<QImage>;
    QImageReader reader(QString::fromStdString(path));
    if (formats.size() != 0) {
        // The format is the one the reader reports, asked before any pixels are decoded. A file
        // that is readable but of another format gets a different message from one that cannot be
        // read at all.
        const QByteArray format = reader.format();
        if (std::none_of(formats.begin(), formats.end(), [&](const char* name) { return format == name; }))
            return Result::failure(
                path + ": " + (reader.canRead() ? "not a PNG or JPEG picture" : reader.errorString().toStdString()));
    }
    reader.setAutoTransform(true); // photographs taken upright stay upright
    // The size comes from the file's header, so an oversized image is refused before memory for
    // its pixels is taken. Some formats announce no size; those go straight on to decoding.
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
        // Format_ARGB32 holds colours not multiplied by alpha, which the blend below relies on; a
        // premultiplied format would apply alpha twice.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* dst = onWhite.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(src[x]);
                // Weighted mean of the colour and white, where adding 127 rounds to the nearest
                // value. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127; alpha 0 gives
                // 255 and alpha 255 leaves the colour as it is.
                dst[3 * x] = static_cast<uchar>((qRed(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 1] = static_cast<uchar>((qGreen(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 2] = static_cast<uchar>((qBlue(src[x]) * a + 255 * (255 - a) + 127) / 255);
            }
        }
        image = onWhite;
    }
    return Result::success(std::move(image));
}

// The picture's samples, `image` in Format_RGB888.
Picture pictureOf(const QImage& image)
{
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.rgb.resize(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 3);
    // Copied row by row because QImage pads each row to a multiple of four bytes, while the
    // picture's buffer is sized without padding.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.row(y), image.constScanLine(y), static_cast<size_t>(image.width()) * 3);
    return picture;
}

} // namespace

FileResult<Picture> loadAnyPicture(const std::string& path)
{
    using Result = FileResult<Picture>;
    FileResult<QImage> decoded = decodeOnWhite(path);
    if (!decoded)
        return Result::failure(decoded.error());
    const QImage image = std::move(decoded.value());

    // The largest size of the same proportions that fits 640 x 480, at least one pixel.
    const qint64 w = image.width();
    const qint64 h = image.height();
    int scaledWidth = kReportPictureWidth;
    int scaledHeight = kReportPictureHeight;
    // Compares the proportions by cross-multiplying, without rounding. For 3000 x 2000, 1440000 >
    // 1280000, so the width fills the frame and the height is (2000 * 640 + 1500) / 3000 = 427,
    // half the divisor being added to round. The minimum of 1 keeps very thin images from
    // vanishing.
    if (w * kReportPictureHeight > h * kReportPictureWidth)
        scaledHeight = static_cast<int>(std::max<qint64>(1, (h * kReportPictureWidth + w / 2) / w));
    else
        scaledWidth = static_cast<int>(std::max<qint64>(1, (w * kReportPictureHeight + h / 2) / h));
    const QImage scaled = image.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB888);

    Picture picture = Picture::filled(kReportPictureWidth, kReportPictureHeight, 255, 255, 255);
    // A height of 427 leaves 53 spare rows: 26 go above the image and 27 below.
    const int left = (kReportPictureWidth - scaled.width()) / 2;
    const int top = (kReportPictureHeight - scaled.height()) / 2;
    for (int y = 0; y < scaled.height(); ++y)
        std::memcpy(picture.row(top + y) + 3 * left, scaled.constScanLine(y), static_cast<size_t>(scaled.width()) * 3);
    return Result::success(std::move(picture));
}

FileResult<Picture> loadSignaturePicture(const std::string& path)
{
    using Result = FileResult<Picture>;
    FileResult<QImage> decoded = decodeOnWhite(path, { "png", "jpeg" });
    if (!decoded)
        return Result::failure(decoded.error());
    QImage image = std::move(decoded.value());
    // Scales only when a side is over its limit: 1200 x 200 becomes 600 x 100, while 300 x 100
    // keeps its size.
    if (image.width() > kSignaturePictureWidth || image.height() > kSignaturePictureHeight)
        image = image.scaled(
            kSignaturePictureWidth, kSignaturePictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return Result::success(pictureOf(image.convertToFormat(QImage::Format_RGB888)));
}

} // namespace tarvik
