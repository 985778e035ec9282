/*
 * Checks how image files become a Picture: loadAnyPicture() fits an image centred on a white 640 x
 * 480 canvas, and loadSignaturePicture() only shrinks it and accepts fewer formats. Most tests let
 * writeImage() create a two-coloured file in a temporary folder, load it and compare single pixels
 * through at(). The colours show that the image is upright and the white pixels show where it
 * ends. The file has its own main(), because Qt needs an application object before the first image
 * is loaded.
 */
#include "project/PictureLoader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace tarvik {
namespace {

// Holds int rather than uint8_t, so that a failure prints numbers and not characters.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb at(const Picture& p, int x, int y)
{
    // Three bytes per pixel: column 320 starts 960 bytes into its row. Nothing checks the range,
    // so callers must stay inside the picture.
    const uint8_t* px = p.row(y) + 3 * x;
    return { px[0], px[1], px[2] };
}

const Rgb kWhite { 255, 255, 255 };
const Rgb kRed { 255, 0, 0 };
const Rgb kBlue { 0, 0, 255 };

// An image whose top half is blue and bottom half red, saved in `format`.
std::string writeImage(const QTemporaryDir& dir, int width, int height, const char* format)
{
    // Filled red first, then the upper height / 2 rows are painted blue; with an odd height the
    // middle row would stay red.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    // Size and format make the name, for example "64x48.png", so a second image of the same kind
    // in the same folder replaces the first.
    const QString path = dir.filePath(QString("%1x%2.%3").arg(width).arg(height).arg(QString(format).toLower()));
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
}

// The bounds are inclusive. Portrait: 1600 rows shrink to 480, so 1200 columns become 360, the
// margin is (640 - 360) / 2 = 140 and the columns run from 140 to 499. Panorama: 1280 columns
// shrink to 640, 240 rows become 120 and cover rows 180 to 299.
struct FitCase {
    const char* name;
    int width, height;
    int left, right; // first and last covered column
    int top, bottom; // first and last covered row
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureFitTest : public ::testing::TestWithParam<FitCase> { };

TEST_P(PictureFitTest, FitsInsideCentredOnWhite)
{
    const FitCase& c = GetParam();
    QTemporaryDir dir;
    auto loaded = loadAnyPicture(writeImage(dir, c.width, c.height, "PNG"));
    ASSERT_TRUE(loaded) << loaded.error();
    const Picture& p = loaded.value();
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    ASSERT_EQ(p.rgb.size(), 640u * 480 * 3);
    const int middle = (c.left + c.right) / 2;
    // Blue on the first covered row and red on the last one rule out a flipped image as well as a
    // wrong edge.
    EXPECT_EQ(at(p, middle, c.top), kBlue);
    EXPECT_EQ(at(p, middle, c.bottom), kRed);
    EXPECT_EQ(at(p, c.left, c.bottom), kRed);
    EXPECT_EQ(at(p, c.right, c.bottom), kRed);
    // With left at 0 there is no margin, and column -1 would lie outside the row.
    if (c.left > 0) {
        EXPECT_EQ(at(p, c.left - 1, c.bottom), kWhite);
        EXPECT_EQ(at(p, c.right + 1, c.bottom), kWhite);
    }
    if (c.top > 0) {
        EXPECT_EQ(at(p, middle, c.top - 1), kWhite);
        EXPECT_EQ(at(p, middle, c.bottom + 1), kWhite);
    }
}

// The last argument turns the case name into part of the test name, where spaces and hyphens are
// not allowed; hence names such as Photo4to3.
INSTANTIATE_TEST_SUITE_P(Shapes, PictureFitTest,
    ::testing::Values(FitCase { "Photo4to3", 1600, 1200, 0, 639, 0, 479 },
        FitCase { "Portrait", 1200, 1600, 140, 499, 0, 479 }, FitCase { "NarrowerThan4to3", 500, 450, 53, 585, 0, 479 },
        FitCase { "Square", 300, 300, 80, 559, 0, 479 }, FitCase { "Panorama", 1280, 240, 0, 639, 180, 299 },
        FitCase { "SmallIsEnlarged", 64, 48, 0, 639, 0, 479 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLoaderTest, ReadsTheCommonFormats)
{
    QTemporaryDir dir;
    // Only success and width are compared, since JPEG is lossy and need not return the exact
    // colours.
    for (const char* format : { "BMP", "JPG", "ICO", "PNG" }) {
        SCOPED_TRACE(format);
        auto loaded = loadAnyPicture(writeImage(dir, 64, 48, format));
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value().width, 640);
    }
}

TEST(PictureLoaderTest, ReadsGif)
{
    // Qt reads GIF but does not write it: a 1 x 1 black GIF made by hand.
    static const char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                               ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    QTemporaryDir dir;
    QFile file(dir.filePath("dot.gif"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data contains zero bytes, so its length comes from sizeof, less the terminating zero of
    // the literal.
    file.write(kGif, sizeof kGif - 1);
    file.close();
    auto loaded = loadAnyPicture(file.fileName().toStdString());
    ASSERT_TRUE(loaded) << loaded.error();
    // The single pixel grows to 480 x 480 and covers columns 80 to 559, so column 0 is margin. The
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(at(loaded.value(), 320, 240), (Rgb { 0, 0, 0 }));
    EXPECT_EQ(at(loaded.value(), 0, 240), kWhite);
}

TEST(PictureLoaderTest, TransparentPartsShowWhite)
{
    QTemporaryDir dir;
    // 40 x 30 has the proportions of the canvas and fills it, so the white at the centre comes
    // from the transparency and not from a margin.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QString path = dir.filePath("clear.png");
    ASSERT_TRUE(image.save(path));
    auto loaded = loadAnyPicture(path.toStdString());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(at(loaded.value(), 320, 240), kWhite);
}

TEST(PictureLoaderTest, UnreadableFilesFailNamingTheFile)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.jpg");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    // One file exists but holds no image, the other does not exist; both errors must contain the
    // path.
    for (const std::string& path : { garbage.toStdString(), dir.filePath("missing.png").toStdString() }) {
        auto loaded = loadAnyPicture(path);
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
    }
}

// A signature keeps its proportions, shrunk into 600 x 200 and never enlarged, with white paper
// where it is transparent; only PNG and JPEG are taken, anything else fails naming the file.
TEST(PictureLoaderTest, SignaturePicture)
{
    QTemporaryDir dir;
    // 1200 x 300 is halved to meet the width of 600, 300 x 300 is limited by the height of 200,
    // and 120 x 40 already fits and keeps its size.
    const struct {
        int width, height;
        const char* format;
        int expectedWidth, expectedHeight;
    } cases[] = {
        { 1200, 300, "PNG", 600, 150 },
        { 300, 300, "JPEG", 200, 200 },
        { 120, 40, "PNG", 120, 40 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto loaded = loadSignaturePicture(writeImage(dir, c.width, c.height, c.format));
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value().width, c.expectedWidth);
        EXPECT_EQ(loaded.value().height, c.expectedHeight);
    }

    // Small enough not to be scaled, so the blue pixel must come back at the same coordinates.
    QImage ink(60, 20, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    ink.setPixel(10, 10, qRgba(0, 0, 255, 255));
    const QString inkPath = dir.filePath("ink.png");
    ASSERT_TRUE(ink.save(inkPath));
    auto loaded = loadSignaturePicture(inkPath.toStdString());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(at(loaded.value(), 0, 0), kWhite);
    EXPECT_EQ(at(loaded.value(), 10, 10), kBlue);

    // A BMP, a file that is no picture, a missing file.
    const std::string bmp = writeImage(dir, 30, 10, "BMP");
    const QString garbage = dir.filePath("garbage.png");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    for (const std::string& path : { bmp, garbage.toStdString(), dir.filePath("missing.png").toStdString() }) {
        auto refused = loadSignaturePicture(path);
        EXPECT_FALSE(refused) << path;
        EXPECT_NE(refused.error().find(path), std::string::npos) << refused.error();
    }
    // The BMP is a valid image, so the message must name the format as the reason.
    EXPECT_NE(loadSignaturePicture(bmp).error().find("not a PNG or JPEG"), std::string::npos);
}

} // namespace
} // namespace tarvik

int main(int argc, char** argv)
{
    // Image plugins (JPEG, GIF, ICO) are found through the application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The application object lives until main() returns and so outlasts the whole test run.
    return RUN_ALL_TESTS();
}
