/*
 * Checks that the extension block of a project record survives encoding and decoding, and that a
 * block out of order is refused or flagged. Tests start from a filled structure that is encoded or
 * from bytes laid down by hand, so a mistake shared by writer and reader would still show. The
 * damage tests patch an encoded block in place and, where the contents are the point, recompute
 * its checksum. That checksum spans the head of the block and the project's values, and a mismatch
 * is no error: decoding succeeds and sets valuesAltered.
 */
#include "project/ProjectExtension.h"
#include "tests/project/TestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace tarvik {
namespace {

using test::Bytes;

// The block does not hold these values but its checksum covers them, so encoding, decoding and
// setChecksum() must agree on this list.
const std::vector<double> kValues { 101.5, 99.25, 120 };

ProjectExtension everyField()
{
    ProjectExtension e;
    e.measuredAt = 1797339866; // 2026-12-15T13:04:26Z
    e.mountedDistanceMm = 850.5;
    e.standard = SafetyStandard::AnsiB11;
    e.ansi = { .responseMs = 12.5, .brakeMonitor = false, .brakeMonitorMs = 7 };
    e.nonIndustrial = true;
    e.doorC = 120;
    e.stepHeight = 35;
    e.hlcHeight = 450;
    e.scannerHeight = -2.5;
    // Slots count from 0 here and from 1 in the file, where 0 marks an unused entry: { 1, 3, 0 }
    // is written as 2, 4, 1, 0. The order is kept, not sorted.
    e.pictureSlots = { 1, 3, 0 };
    return e;
}

FileResult<ProjectExtension> decode(const ProjectExtensionBytes& block, size_t pictures = 3)
{
    return decodeProjectExtension(block, kValues, pictures);
}

TEST(ProjectExtensionTest, Crc32IsTheOneOfZlib)
{
    const std::string check = "123456789";
    EXPECT_EQ(crc32({ reinterpret_cast<const uint8_t*>(check.data()), check.size() }), 0xCBF43926u);
    // Continued over two parts it is the CRC of the whole.
    const auto* bytes = reinterpret_cast<const uint8_t*>(check.data());
    // The second argument is the CRC of the bytes before, here "1234", and the call goes on from
    // it with "56789".
    EXPECT_EQ(crc32({ bytes + 4, 5 }, crc32({ bytes, 4 })), 0xCBF43926u);
}

TEST(ProjectExtensionTest, EveryFieldRoundTrips)
{
    ProjectExtension sparse; // every optional absent, the brake monitor ticked, no pictures
    sparse.ansi.brakeMonitorMs = 30;
    // everyField() has the brake monitor off with a time of 7 ms, so the comparison also proves
    // that a time behind an unticked monitor is kept.
    for (const ProjectExtension& e : { everyField(), sparse }) {
        auto read = decode(encodeProjectExtension(e, kValues), e.pictureSlots.size());
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value(), e);
    }
}

TEST(ProjectExtensionTest, ReadsABlockMadeByHandFromTheLayout)
{
    Bytes b;
    b.text("TVKX").u16(1).u16(84);
    b.u16(0x7F);               // 8 every flag
    b.u8(1).u8(2).u8(4).u8(2); // 10 ANSI, 11 two pictures, 12 slots 4 and 2
    b.u8(0).u8(0);
    b.u32(1797339866).u32(0); // 16 time
    b.f64(850.5).f64(12.5).f64(7).f64(120).f64(35).f64(450).f64(300);
    Bytes values;
    for (double v : kValues)
        values.f64(v);
    // The checksum runs over the 80 bytes written so far and then the three values as 8-byte
    // doubles, 104 bytes in all. It must be taken before the zero padding, which it does not
    // cover.
    std::vector<uint8_t> covered = b.data;
    covered.insert(covered.end(), values.data.begin(), values.data.end());
    b.u32(crc32(covered));
    b.zeros(ProjectRecord::ExtensionSize - b.size());
    ASSERT_EQ(b.size(), ProjectRecord::ExtensionSize);

    auto read = decodeProjectExtension(
        std::span<const uint8_t, ProjectRecord::ExtensionSize>(b.data.data(), ProjectRecord::ExtensionSize), kValues,
        2);
    ASSERT_TRUE(read) << read.error();
    const ProjectExtension& e = read.value();
    EXPECT_EQ(e.measuredAt, 1797339866);
    EXPECT_EQ(e.mountedDistanceMm, 850.5);
    EXPECT_EQ(e.standard, SafetyStandard::AnsiB11);
    EXPECT_EQ(e.ansi, (AnsiTimes { .responseMs = 12.5, .brakeMonitor = true, .brakeMonitorMs = 7 }));
    EXPECT_TRUE(e.nonIndustrial);
    EXPECT_EQ(e.doorC, 120);
    EXPECT_EQ(e.stepHeight, 35);
    EXPECT_EQ(e.hlcHeight, 450);
    EXPECT_EQ(e.scannerHeight, 300);
    EXPECT_EQ(e.pictureSlots, (std::vector<int> { 3, 1 }));
    // What the writer makes of the same contents is the same block.
    EXPECT_TRUE(std::equal(b.data.begin(), b.data.end(), encodeProjectExtension(e, kValues).begin()));
}

// Rewrites the checksum from bytes 0 to 79 followed by kValues and stores it, lowest byte first,
// in bytes 80 to 83. Call it last: a later patch in the covered bytes makes it stale again.
void setChecksum(ProjectExtensionBytes& block)
{
    std::vector<uint8_t> covered(block.begin(), block.begin() + 80);
    Bytes values;
    for (double v : kValues)
        values.f64(v);
    covered.insert(covered.end(), values.data.begin(), values.data.end());
    const uint32_t crc = crc32(covered);
    for (int i = 0; i < 4; ++i)
        block[80 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

// Replaces the 8 bytes of one double and leaves the checksum as it was, so a caller that wants a
// matching one has to run setChecksum() next.
void putDouble(ProjectExtensionBytes& block, size_t offset, double value)
{
    Bytes b;
    b.f64(value);
    std::copy(b.data.begin(), b.data.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

struct BadBlockCase {
    const char* name;
    std::function<void(ProjectExtensionBytes&)> damage;
    bool fixChecksum; // the damage is in the contents, behind a checksum that matches them
    size_t pictures;
    const char* error;
};

// A block is ignored as a whole, naming why, when any part of it is out of order.
TEST(ProjectExtensionTest, ADamagedOrHostileBlockIsIgnored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The patches hit single bytes of little-endian fields. Byte 23 is the top byte of the 64-bit
    // time, so 0xFF sets its sign bit; a 1 in byte 21 adds 2^40 seconds, over 34,000 years. Byte 9
    // is the high byte of the flags, whose known bits lie in byte 8. The repeated slot turns the
    // entries 2, 4, 1 into 2, 4, 2.
    const std::vector<BadBlockCase> cases = {
        { "all zero", [](auto& b) { b.fill(0); }, false, 3, "no extension tag" },
        { "other tag", [](auto& b) { b[3] = 'Y'; }, true, 3, "no extension tag" },
        { "version 2", [](auto& b) { b[4] = 2; }, true, 3, "version 2 is unknown" },
        { "length 83", [](auto& b) { b[6] = 83; }, true, 3, "length 83" },
        { "length 206", [](auto& b) { b[6] = 206; }, true, 3, "length 206" },
        { "unknown flag", [](auto& b) { b[9] = 0x80; }, true, 3, "flags" },
        { "standard 2", [](auto& b) { b[10] = 2; }, true, 3, "standard 2 is unknown" },
        { "standard 255", [](auto& b) { b[10] = 255; }, true, 3, "standard 255 is unknown" },
        { "fewer pictures in the file", [](auto&) {}, false, 2, "names 3 pictures, the file holds 2" },
        { "picture count 200", [](auto& b) { b[11] = 200; }, true, 3, "names 200 pictures" },
        { "slot 0", [](auto& b) { b[12] = 0; }, true, 3, "has slot 0" },
        { "slot 5", [](auto& b) { b[13] = 5; }, true, 3, "has slot 5" },
        { "slot 255", [](auto& b) { b[13] = 255; }, true, 3, "has slot 255" },
        { "repeated slot", [](auto& b) { b[14] = b[12]; }, true, 3, "repeated" },
        { "entry behind the pictures", [](auto& b) { b[15] = 4; }, true, 3, "slot entry 4 is not 0" },
        { "time before 1970", [](auto& b) { b[23] = 0xFF; }, true, 3, "time" },
        { "time after 9999", [](auto& b) { b[21] = 0x01; }, true, 3, "time" },
        { "NaN mounted distance", [&](auto& b) { putDouble(b, 24, nan); }, true, 3, "offset 24" },
        { "infinite scanner height", [&](auto& b) { putDouble(b, 72, -inf); }, true, 3, "offset 72" },
        { "NaN Tr", [&](auto& b) { putDouble(b, 32, nan); }, true, 3, "Tr or Tbm" },
        { "infinite Tbm", [&](auto& b) { putDouble(b, 40, inf); }, true, 3, "Tr or Tbm" },
    };
    for (const BadBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectExtensionBytes block = encodeProjectExtension(everyField(), kValues);
        c.damage(block);
        if (c.fixChecksum)
            setChecksum(block);
        auto read = decode(block, c.pictures);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
    }
}

TEST(ProjectExtensionTest, AbsentValuesIgnoreTheirBytesAndNaNIsNeverWritten)
{
    // A NaN in an absent field is not read.
    ProjectExtension e = everyField();
    e.mountedDistanceMm.reset();
    ProjectExtensionBytes block = encodeProjectExtension(e, kValues);
    putDouble(block, 24, std::numeric_limits<double>::quiet_NaN());
    // Without a new checksum the patched bytes would set valuesAltered and the comparison with e
    // would fail.
    setChecksum(block);
    auto read = decode(block);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), e);

    // What is not a number is written as absent, so the block stays readable.
    e.mountedDistanceMm = std::numeric_limits<double>::quiet_NaN();
    // This number has no absent state, so an infinite response time comes back as 0, as does a
    // time before 1970.
    e.ansi.responseMs = std::numeric_limits<double>::infinity();
    e.measuredAt = -5;
    read = decode(encodeProjectExtension(e, kValues));
    ASSERT_TRUE(read) << read.error();
    EXPECT_FALSE(read.value().mountedDistanceMm);
    EXPECT_EQ(read.value().ansi.responseMs, 0);
    EXPECT_EQ(read.value().measuredAt, 0);
}

// A block whose checksum does not fit is kept with its fields, and says that the values (or the
// block) were changed after the save.
TEST(ProjectExtensionTest, AChecksumThatDoesNotFitMarksTheValuesAltered)
{
    const ProjectExtensionBytes block = encodeProjectExtension(everyField(), kValues);
    auto intact = decode(block);
    ASSERT_TRUE(intact) << intact.error();
    EXPECT_FALSE(intact.value().valuesAltered);

    // One value fewer, one more, a change in the last bit (120.00000000000001 is the next double
    // above 120), and none at all. The values enter the checksum by their bits, so no rounding
    // hides a change.
    const std::vector<std::vector<double>> others
        = { { 101.5, 99.25 }, { 101.5, 99.25, 120, 0 }, { 101.5, 99.25, 120.00000000000001 }, {} };
    for (const auto& values : others) {
        SCOPED_TRACE(values.size());
        auto read = decodeProjectExtension(block, values, 3);
        ASSERT_TRUE(read) << read.error();
        EXPECT_TRUE(read.value().valuesAltered);
        ProjectExtension fields = read.value();
        fields.valuesAltered = false;
        EXPECT_EQ(fields, everyField());
    }
    ProjectExtensionBytes damaged = block;
    // One flipped bit in the stored checksum looks the same to the reader as changed values; it
    // cannot tell which side was altered.
    damaged[80] ^= 1;
    auto read = decode(damaged);
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read.value().valuesAltered);
}

} // namespace
} // namespace tarvik
