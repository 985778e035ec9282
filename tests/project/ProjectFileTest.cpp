/*
 * Pins the layout of a whole project file and the way it is read and written. Such a file is a
 * 32-bit count, that many doubles, a record of 1128 bytes and then up to four BMP pictures, with
 * nothing in between. Hand-built files check parsing against fixed offsets, and round trips check
 * that saving gives back the bytes that were opened. For that the record must be carried from open
 * to save, since store() replaces the named fields and leaves other bytes alone. Broken files run
 * through one parameterized test, and disk access is tried in temporary folders.
 */
#include "project/ProjectFile.h"
#include "project/Bmp.h"
#include "tests/project/TestBytes.h"

#include <gtest/gtest.h>

#include <array>

#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvik {
namespace {

using test::Bytes;

// A record laid out field by field from the format's table, with the tail of every string,
// the padding and the reserved bytes holding non-zero bytes that a reader must ignore.
// `calibrated` is the byte of the Calibrated flag; any non-zero value reads as true.
Bytes handMadeRecord(uint8_t calibrated = 1)
{
    Bytes r;
    r.u16(781);                              // 0 SS_Speed
    // A text takes one length byte plus its full capacity, so this one occupies offsets 2 to 52.
    // The last argument fills the room behind the text.
    r.pstring("SN-0042", 50, 0xEE);          // 2 SN
    r.u8(0xA1);                              // 53 padding
    r.u16(2019).u8(7).u8(10).u8(calibrated); // 54 year, 56 month, 57 day, 58 Calibrated
    // The literal is split after \x9A because a and c are hex digits too: in one piece the escape
    // would run on into the word.
    r.pstring("Front \x9A"
              "achta",
        100, 0xEE);                           // 59 PictureNote1 (0x9A is s with caron)
    r.pstring("", 100, 0xEE);                 // 160 PictureNote2
    r.pstring("Note 3", 100);                 // 261
    r.pstring(std::string(100, 'x'), 100);    // 362, full capacity
    r.u8(1).u8(0).u8(0).u8(1);                // 463 IncludePicture1..4
    r.pstring("Vertical Light Curtain", 100); // 467 SafetyDeviceText
    r.pstring("d=14 mm", 100);                // 568 DeviceParamsText
    r.fill(3, 0xB2);                          // 669 padding
    r.i32(0);                                 // 672 ID
    r.fill(4, 0xB3);                          // 676 padding
    r.f64(14);                                // 680 d
    r.f64(-1);                                // 688 Height
    r.fill(24, 0xC4);                         // 696 Reserved1
    r.pstring("Press 7", 100);                // 720 MachineID
    r.pstring("after repair", 100);           // 821 Note
    r.fill(206, 0xD5);                        // 922 Reserved2
    return r;
}

Picture testPicture(int width, int height, uint8_t seed)
{
    Picture p;
    p.width = width;
    p.height = height;
    // The cast wraps modulo 256: seed 9 gives 9, 40, 71 and so on. Neighbouring bytes differ, so
    // swapped channels show up, and the seed keeps two pictures apart.
    for (int i = 0; i < width * height * 3; ++i)
        p.rgb.push_back(static_cast<uint8_t>(i * 31 + seed));
    return p;
}

TEST(ProjectFileTest, ReadsAFileMadeByHandFromTheLayout)
{
    ASSERT_EQ(handMadeRecord().size(), ProjectRecord::Size);
    const Picture picture = testPicture(3, 2, 9);
    Bytes file;
    file.i32(3).f64(12.5).f64(-3).f64(0.1).append(handMadeRecord(2).data).append(test::bmpFile(3, 2, 24, {}, [&] {
        // Bottom-up rows, B G R, padded to 12 bytes.
        std::vector<uint8_t> rows;
        for (int y = 1; y >= 0; --y) {
            for (int x = 0; x < 3; ++x)
                for (int c = 2; c >= 0; --c)
                    rows.push_back(picture.row(y)[3 * x + c]);
            // Three pixels fill 9 bytes and a BMP row must end on a multiple of 4, so 3 zero bytes
            // follow.
            rows.insert(rows.end(), 3, 0);
        }
        return rows;
    }()));

    auto project = parseProject(file.data);
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project.value().values, (std::vector<double> { 12.5, -3, 0.1 }));
    const ProjectRecordFields f = project.value().record.fields();
    EXPECT_EQ(f.standstillSpeed, 781);
    EXPECT_EQ(f.serialNumber, "SN-0042");
    EXPECT_EQ(f.lastCalibrationYear, 2019);
    EXPECT_EQ(f.lastCalibrationMonth, 7);
    EXPECT_EQ(f.lastCalibrationDay, 10);
    EXPECT_TRUE(f.calibrated);
    // One file byte can become two in memory: 0x9A in the code page is C5 A1 in UTF-8. The fourth
    // note shows that a text of full capacity needs no terminator.
    EXPECT_EQ(f.pictureNotes,
        (std::array<std::string, 4> { "Front \xC5\xA1"
                                      "achta",
            "", "Note 3", std::string(100, 'x') }));
    EXPECT_EQ(f.includePictures, (std::array<bool, 4> { true, false, false, true }));
    EXPECT_EQ(f.safetyDeviceText, "Vertical Light Curtain");
    EXPECT_EQ(f.deviceParamsText, "d=14 mm");
    EXPECT_EQ(f.kindNumber, 0);
    EXPECT_EQ(f.d, 14);
    EXPECT_EQ(f.height, -1);
    EXPECT_EQ(f.machineId, "Press 7");
    EXPECT_EQ(f.note, "after repair");
    EXPECT_EQ(project.value().pictures[0].rgb, picture.rgb);
    for (size_t slot = 1; slot < 4; ++slot)
        EXPECT_TRUE(project.value().pictures[slot].isNull());
}

TEST(ProjectFileTest, OpenAndSaveWithNothingChangedGivesTheSameBytes)
{
    const Picture a = testPicture(640, 480, 1);
    // Seven pixels make 21 bytes, so the rows of this picture need 3 bytes of padding, while those
    // of the 640-pixel picture need none.
    const Picture b = testPicture(7, 5, 2);
    Bytes file;
    file.i32(2).f64(100).f64(250.75).append(handMadeRecord().data).append(encodeBmp(a)).append(encodeBmp(b));

    auto opened = parseProject(file.data);
    ASSERT_TRUE(opened) << opened.error();
    // The window fills the record from its live state, which after Open is the file's.
    ProjectRecord record = opened.value().record;
    record.store(record.fields());
    const auto& p = opened.value().pictures;
    // Slots 2 and 3 hold null pictures and must add no bytes, or the result would be longer than
    // the file.
    EXPECT_EQ(serializeProject(opened.value().values, record, { &p[0], &p[1], &p[2], &p[3] }), file.data);
}

TEST(ProjectFileTest, EveryCodePageCharacterSurvivesARoundTrip)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    Bytes record = handMadeRecord();
    // Note field at 821: 100 bytes of the 255 characters.
    record.data[821] = 100;
    // all[i] is the code i + 1, so the note gets the codes 101 to 200. Among them are bytes such
    // as 0x81 and 0x90 that Windows-1250 leaves undefined; they too must come back unchanged from
    // the trip through fields() and store().
    std::copy_n(all.begin() + 100, 100, record.data.begin() + 822);
    auto parsed = ProjectRecord::fromBytes(
        std::span<const uint8_t, ProjectRecord::Size>(record.data.data(), ProjectRecord::Size));
    ASSERT_TRUE(parsed);
    ProjectRecord copy = parsed.value();
    copy.store(copy.fields());
    for (size_t i = 0; i < ProjectRecord::Size; ++i)
        ASSERT_EQ(copy.bytes()[i], parsed.value().bytes()[i]) << "byte " << i;
}

TEST(ProjectFileTest, SaveOverwritesOnlyTheWrittenFieldsOfTheRecord)
{
    // The span points into a temporary record that is gone after this statement, so the result
    // must not refer to it.
    auto opened = ProjectRecord::fromBytes(
        std::span<const uint8_t, ProjectRecord::Size>(handMadeRecord().data.data(), ProjectRecord::Size));
    ASSERT_TRUE(opened);
    ProjectRecord record = opened.value();
    ProjectRecordFields f = record.fields();
    f.serialNumber = "ABC";
    f.note = "";
    f.d = 30;
    record.store(f);
    const auto& bytes = record.bytes();
    // The shorter serial number leaves the old characters behind its length.
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 10), "ABC0042");
    EXPECT_EQ(bytes[10], 0xEE);
    EXPECT_EQ(bytes[53], 0xA1);
    // An emptied text is just a length of 0; the old "after repair" stays behind it.
    EXPECT_EQ(bytes[821], 0);
    EXPECT_EQ(bytes[822], 'a');
    // Offset 700 lies in Reserved1 (696 to 719) and 1127 is the last byte of the record, so both
    // reserved ranges are seen to survive.
    EXPECT_EQ(bytes[700], 0xC4);
    EXPECT_EQ(bytes[1127], 0xD5);
    EXPECT_EQ(record.fields().d, 30);
    EXPECT_EQ(record.fields().serialNumber, "ABC");
}

TEST(ProjectFileTest, TextsAreCutToTheirFieldsInTheCodePage)
{
    ProjectRecordFields f;
    f.serialNumber = std::string(60, 's');
    f.pictureNotes[1] = std::string(120, 'n');
    // Room is counted in bytes of the code page, not of UTF-8: the c with caron and the euro sign
    // take one byte each. A character the code page lacks is stored as a question mark.
    f.machineId
        = "Lis \xC4\x8D.5 \xE2\x82\xAC \xE4\xB8\xAD"; // c with caron, euro sign, a character outside the code page
    ProjectRecord record;
    record.store(f);
    const ProjectRecordFields back = record.fields();
    EXPECT_EQ(back.serialNumber, std::string(50, 's'));
    EXPECT_EQ(back.pictureNotes[1], std::string(100, 'n'));
    EXPECT_EQ(back.machineId, "Lis \xC4\x8D.5 \xE2\x82\xAC ?");
    // 720 is the length byte and the text starts at 721; "Lis " takes four bytes, which puts the
    // accented letter at 725.
    EXPECT_EQ(record.bytes()[720 + 1 + 4], 0xE8); // c with caron in Windows-1250
}

TEST(ProjectFileTest, EmptySeriesWithoutPicturesIsTheRecordBehindACountOfZero)
{
    const auto bytes = serializeProject({}, ProjectRecord(), {});
    ASSERT_EQ(bytes.size(), 1132u);
    auto project = parseProject(bytes);
    ASSERT_TRUE(project) << project.error();
    EXPECT_TRUE(project.value().values.empty());
    for (const Picture& p : project.value().pictures)
        EXPECT_TRUE(p.isNull());
}

// The pictures carry no slot number in this part of the file, so a lone picture from slot 3 is
// read back into slot 1. Its note and include flag are fields of the record and keep their place,
// so after reading they stand at another index than the picture.
TEST(ProjectFileTest, PicturesMoveUpToTheFirstSlotsWhileNotesStay)
{
    const std::vector<double> values { 1, 2, 3, 4, 5 };
    const Picture third = Picture::filled(640, 480, 10, 20, 30);
    ProjectRecordFields f;
    f.pictureNotes = { "one", "two", "three", "four" };
    f.includePictures = { false, false, true, false };
    ProjectRecord record;
    record.store(f);
    const auto bytes = serializeProject(values, record, { nullptr, nullptr, &third, nullptr });
    // Five doubles take 40 bytes. The picture takes 640 x 480 x 3 = 921600 bytes of pixels plus 54
    // of headers.
    EXPECT_EQ(bytes.size(), 1132u + 8 * 5 + 921654);
    auto project = parseProject(bytes);
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project.value().pictures[0].rgb, third.rgb);
    EXPECT_TRUE(project.value().pictures[2].isNull());
    EXPECT_EQ(project.value().record.fields().pictureNotes[2], "three");
    EXPECT_TRUE(project.value().record.fields().includePictures[2]);
}

TEST(ProjectFileTest, WriteReplacesTheFileAndAFailedWriteKeepsTheOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("a.tPRJ").toStdString();
    const Picture picture = testPicture(640, 480, 3);
    const std::vector<double> values { 4.5, 6.25 };
    ASSERT_TRUE(writeProjectFile(path, values, ProjectRecord(), { &picture, nullptr, nullptr, nullptr }));
    auto read = readProjectFile(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().values, values);
    EXPECT_EQ(read.value().pictures[0].rgb, picture.rgb);

    // Overwriting with a shorter file leaves no old bytes behind.
    ASSERT_TRUE(writeProjectFile(path, {}, ProjectRecord(), {}));
    EXPECT_EQ(std::filesystem::file_size(path), 1132u);

    // A target in a folder that does not exist fails and names the file.
    auto failed = writeProjectFile(dir.filePath("missing/b.tPRJ").toStdString(), values, ProjectRecord(), {});
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error().find("b.tPRJ"), std::string::npos);
    // Only the one file is left in the folder: no temporary files.
    EXPECT_EQ(std::distance(
                  std::filesystem::directory_iterator(dir.path().toStdString()), std::filesystem::directory_iterator()),
        1);
}

TEST(ProjectFileTest, UnreadableFilesFailNamingTheFile)
{
    QTemporaryDir dir;
    // A file larger than any project is refused before it is read (sparse: no disk space used).
    const std::string huge = dir.filePath("huge.tPRJ").toStdString();
    {
        std::ofstream out(huge, std::ios::binary);
    }
    // The block above closes the empty file first; it is then grown to one byte over the limit.
    std::filesystem::resize_file(huge, kMaxProjectFileSize + 1);
    const std::string folder = dir.filePath("folder.tPRJ").toStdString();
    std::filesystem::create_directory(folder);
    for (const std::string& path : { std::string("/nonexistent/dir/x.tPRJ"), folder, huge }) {
        SCOPED_TRACE(path);
        auto read = readProjectFile(path);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error().find(path), std::string::npos) << read.error();
    }
}

// One value more than a project may hold is refused before anything is allocated, with the
// limit named (sparse: no disk space used).
TEST(ProjectFileTest, MoreValuesThanAProjectHoldsAreRefused)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("many.tPRJ").toStdString();
    const int32_t count = kMaxProjectValues + 1;
    {
        std::ofstream out(path, std::ios::binary);
        // The count goes in lowest byte first: 10000001 is 0x989681, so the file starts with 81 96
        // 98 00.
        const std::array<char, 4> bytes { static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
            static_cast<char>((count >> 16) & 0xFF), static_cast<char>(count >> 24) };
        out.write(bytes.data(), bytes.size());
    }
    // The length is exactly what the count calls for, 4 + 80000008 + 1128 = 80001140 bytes, so the
    // file is not cut short and the refusal has to come from the limit.
    std::filesystem::resize_file(path, 4 + 8 * uint64_t { count } + ProjectRecord::Size);
    auto read = readProjectFile(path);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("more than the 10000000 values"), std::string::npos) << read.error();
}

TEST(ProjectFileTest, ProposedNameCarriesDateAndTime)
{
    EXPECT_EQ(proposedProjectFileName(2019, 7, 10, 15, 7), "Project_20190710_1507_");
    EXPECT_EQ(proposedProjectFileName(2024, 12, 31, 0, 0), "Project_20241231_0000_");
}

// Damaged files, one defect each: every one fails with a text naming the defect.
struct BrokenProject {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* errorPart;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of BrokenProject. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenProject& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<BrokenProject> brokenProjects()
{
    const Bytes record = handMadeRecord();
    // Overwrites part of a valid record inside a file without values. The 4 added to the offset
    // skips the count, so callers use the record's own offsets, such as 821 for the length byte of
    // Note.
    const auto withRecord = [&](size_t at, std::vector<uint8_t> patch) {
        Bytes b;
        b.i32(0).append(record.data);
        std::copy(patch.begin(), patch.end(), b.data.begin() + 4 + static_cast<std::ptrdiff_t>(at));
        return b.data;
    };
    const std::vector<uint8_t> full = Bytes().i32(0).append(record.data).data;
    const auto withPicture
        = [&](std::vector<uint8_t> picture) { return Bytes().i32(0).append(record.data).append(picture).data; };
    const auto goodBmp = encodeBmp(Picture::filled(4, 4, 1, 2, 3));
    auto hugeBmp = goodBmp;
    // In a BMP the width stands at byte 18 and the height at 22, four bytes each. The pixels
    // claimed would take 60000 x 60000 x 3 = 10.8 billion bytes, more than 32 bits can count.
    std::copy_n(Bytes().i32(60000).i32(60000).data.begin(), 8, hugeBmp.begin() + 18);
    // INT32_MAX values need 2147483647 x 8 = 17179869176 bytes, so the size has to be worked out
    // in 64 bits. Where the count is one too many, the first 8 bytes of the record are taken for a
    // value, which leaves 1120 bytes where 1128 are needed. Values and pictures are numbered from
    // 1 in the messages.
    return {
        { "Empty", {}, "no value count" },
        { "ThreeBytes", { 1, 0, 0 }, "no value count" },
        { "NegativeCount", Bytes().i32(-1).append(record.data).data, "negative" },
        { "CountFarBeyondTheFile", Bytes().i32(INT32_MAX).zeros(20).data,
            "2147483647 needs 17179869176 bytes, 20 bytes left" },
        { "CountOneTooMany", Bytes().i32(2).f64(1).append(record.data).data, "cut short" },
        { "NotANumber", Bytes().i32(1).f64(std::nan("")).append(record.data).data, "value 1" },
        { "Infinity", Bytes().i32(2).f64(1).f64(INFINITY).append(record.data).data, "value 2" },
        { "RecordCutShort", std::vector<uint8_t>(full.begin(), full.end() - 1), "1127 of 1128" },
        { "SerialNumberLength255", withRecord(2, { 255 }), "SN claims 255" },
        { "NoteLength101", withRecord(821, { 101 }), "Note claims 101" },
        { "HeightNotANumber", withRecord(688, Bytes().f64(std::nan("")).data), "Height" },
        { "PictureNotBM", withPicture(Bytes().text("PK").zeros(60).data), "picture 1: not a BMP" },
        { "PictureHuge", withPicture(hugeBmp), "60000 x 60000" },
        { "PictureCutShort", withPicture(std::vector<uint8_t>(goodBmp.begin(), goodBmp.end() - 1)), "picture 1" },
        { "SecondPictureGarbage", withPicture(Bytes().append(goodBmp).text("x").data), "picture 2" },
    };
}

class BrokenProjectTest : public ::testing::TestWithParam<BrokenProject> { };

TEST_P(BrokenProjectTest, FailsNamingTheDefect)
{
    auto project = parseProject(GetParam().bytes);
    ASSERT_FALSE(project);
    EXPECT_NE(project.error().find(GetParam().errorPart), std::string::npos) << project.error();
}

// The case names become test names, for which GoogleTest accepts letters, digits and underscores,
// and each has to be unique.
INSTANTIATE_TEST_SUITE_P(Defects, BrokenProjectTest, ::testing::ValuesIn(brokenProjects()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFileTest, OutOfRangeKindAndBytesBehindTheFourthPictureAreAccepted)
{
    Bytes b;
    Bytes record = handMadeRecord();
    // The kind number lies at offset 672. It is passed on as it stands, so code that uses it
    // cannot count on its range.
    std::copy_n(Bytes().i32(99).data.begin(), 4, record.data.begin() + 672);
    b.i32(0).append(record.data);
    const auto bmp = encodeBmp(Picture::filled(2, 2, 0, 0, 0));
    for (int i = 0; i < 4; ++i)
        b.append(bmp);
    // Parsing stops after the fourth picture. Extra bytes behind an earlier one are taken for the
    // next picture, as in the SecondPictureGarbage case.
    b.text("trailing bytes");
    auto project = parseProject(b.data);
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project.value().record.fields().kindNumber, 99);
    EXPECT_FALSE(project.value().pictures[3].isNull());
}

} // namespace
} // namespace tarvik
