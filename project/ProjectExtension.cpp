/*
 * Encodes and decodes the extension block that a project file carries in its record. One list of
 * fields drives both directions: a writer visits it to fill a zeroed block, and a reader visits it
 * to check and load each field. The writer gathers the presence flags while it runs, so flags and
 * checksum are stored after the walk, in that order. Decoding checks the header first, then the
 * fields, and gives up on the block at the first fault. A checksum that does not fit or a bad test
 * section does not reject the block; either is noted in the result instead.
 */
#include "project/ProjectExtension.h"

#include "project/LittleEndian_p.h"
#include "project/ProjectTestSection.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tarvik {
namespace {

constexpr std::array<uint8_t, 4> kTag { 'T', 'V', 'K', 'X' };

// Offsets within the block.
constexpr size_t kVersion = 4;
constexpr size_t kLength = 6;
constexpr size_t kFlags = 8;
constexpr size_t kStandard = 10;
constexpr size_t kPictureCount = 11;
constexpr size_t kSlots = 12;
constexpr size_t kMeasuredAt = 16;
constexpr size_t kMounted = 24;
constexpr size_t kTr = 32;
constexpr size_t kTbm = 40;
constexpr size_t kDoorC = 48;
constexpr size_t kStepHeight = 56;
constexpr size_t kHlcHeight = 64;
constexpr size_t kScannerHeight = 72;
constexpr size_t kChecksum = 80;
static_assert(kChecksum + 4 == kProjectExtensionUsedBytes);
static_assert(kProjectExtensionUsedBytes <= ProjectRecord::ExtensionSize);

// KnownFlags is the mask of all bits above it, here 127. Decoding rejects a block with a bit
// outside the mask, so a new flag has to widen it, and programs with the narrower mask will then
// ignore such blocks as a whole.
enum Flag : uint16_t {
    MountedPresent = 1 << 0,
    NonIndustrial = 1 << 1,
    BrakeMonitor = 1 << 2,
    DoorCPresent = 1 << 3,
    StepHeightPresent = 1 << 4,
    HlcHeightPresent = 1 << 5,
    ScannerHeightPresent = 1 << 6,
    KnownFlags = (1 << 7) - 1,
};

// 9999-12-31T23:59:59Z: a four-digit year in every date shown.
constexpr int64_t kLatestTime = 253402300799;

// Table k gives the CRC of a byte followed by k zero bytes, so that eight bytes are taken in
// one step ("slice by 8"): a history scan checks thousands of files.
constexpr std::array<std::array<uint32_t, 256>, 8> makeCrcTables()
{
    std::array<std::array<uint32_t, 256>, 8> tables {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Shifts the byte out lowest bit first, which is why the polynomial appears in its
        // bit-reversed form.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    // Each table extends the one before by a further zero byte, using the ordinary single-byte
    // step.
    for (size_t k = 1; k < 8; ++k)
        for (size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    return tables;
}
constexpr std::array<std::array<uint32_t, 256>, 8> kCrcTables = makeCrcTables();

// Covers the block up to the checksum field and then the values, so every field and the flags must
// be in place before it is called. The test section lies behind the checksum and is not covered.
uint32_t checksumOf(std::span<const uint8_t> block, std::span<const double> values)
{
    uint32_t crc = crc32(block.first(kChecksum));
    // The values as the file holds them, a chunk at a time.
    constexpr size_t kChunkValues = 256;
    // A fixed 2048-byte buffer spares a second copy of a long series. 600 values go through as
    // 256, 256 and 88, and the CRC is carried from chunk to chunk.
    std::array<uint8_t, 8 * kChunkValues> chunk;
    for (size_t at = 0; at < values.size(); at += kChunkValues) {
        const size_t count = std::min(kChunkValues, values.size() - at);
        for (size_t i = 0; i < count; ++i)
            le::putF64(chunk.data() + 8 * i, values[at + i]);
        crc = crc32(std::span(chunk).first(8 * count), crc);
    }
    return crc;
}

// The block's fields after its header, as one list that the save and the open both walk:
// visit(field, member) for each, `member` being the ProjectExtension member the field holds.
struct FlagBit {
    uint16_t flag;
};
// A double behind a presence flag: 8 zero bytes and the flag clear when absent.
struct OptionalNumber {
    size_t offset;
    uint16_t flag;
};
// A double that is always there.
struct Number {
    size_t offset;
};
// Empty types that serve only to pick the matching overload in the writer and the reader; these
// fields have fixed offsets there.
struct StandardByte { };
struct PictureSlots { };
struct MeasuredAt { };

// `Extension` is const on a save and not on an open. The order decides which fault is reported
// when a block has several, since the reader keeps the first.
template <typename Extension, typename Visit> void forEachField(Extension& e, Visit&& visit)
{
    visit(FlagBit { NonIndustrial }, e.nonIndustrial);
    visit(FlagBit { BrakeMonitor }, e.ansi.brakeMonitor);
    visit(StandardByte {}, e.standard);
    visit(PictureSlots {}, e.pictureSlots);
    visit(MeasuredAt {}, e.measuredAt);
    visit(OptionalNumber { kMounted, MountedPresent }, e.mountedDistanceMm);
    visit(Number { kTr }, e.ansi.responseMs);
    visit(Number { kTbm }, e.ansi.brakeMonitorMs);
    visit(OptionalNumber { kDoorC, DoorCPresent }, e.doorC);
    visit(OptionalNumber { kStepHeight, StepHeightPresent }, e.stepHeight);
    visit(OptionalNumber { kHlcHeight, HlcHeightPresent }, e.hlcHeight);
    visit(OptionalNumber { kScannerHeight, ScannerHeightPresent }, e.scannerHeight);
}

} // namespace

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc)
{
    // Undoes the complement that ended the previous call, so crc32(b, crc32(a)) equals the CRC of
    // a followed by b. A start of 0 becomes all ones.
    crc = ~crc;
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    const auto& t = kCrcTables;
    for (; left >= 8; left -= 8, p += 8) {
        // The running CRC is 32 bits wide, so it mixes into the first four bytes only.
        const uint32_t low = crc ^ le::u32(p);
        const uint32_t high = le::u32(p + 4);
        // Each byte uses the table for the number of bytes that follow it in this step: the first
        // has seven after it and takes t[7], the last has none and takes t[0].
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24]
            ^ t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    // The remaining 0 to 7 bytes, one at a time.
    for (; left > 0; --left, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

namespace {

// Writes each field into the block; what cannot be stored is written as the description of
// encodeProjectExtension says.
struct FieldWriter {
    uint8_t* p;
    uint16_t flags = 0;

    void operator()(FlagBit field, bool set)
    {
        if (set)
            flags |= field.flag;
    }
    void operator()(OptionalNumber field, const std::optional<double>& value)
    {
        // An absent or non-finite number writes nothing: its flag stays clear and its bytes keep
        // the zeros the block began with.
        if (value && std::isfinite(*value)) {
            flags |= field.flag;
            le::putF64(p + field.offset, *value);
        }
    }
    void operator()(Number field, double value) { le::putF64(p + field.offset, std::isfinite(value) ? value : 0); }
    void operator()(StandardByte, SafetyStandard standard) { p[kStandard] = static_cast<uint8_t>(standard); }
    void operator()(PictureSlots, const std::vector<int>& slots)
    {
        const size_t pictures = std::min<size_t>(slots.size(), 4);
        p[kPictureCount] = static_cast<uint8_t>(pictures);
        // Stored one higher than in memory, so that 0 can mean an unused entry: slots {0, 2}
        // become the bytes 1, 3, 0, 0.
        for (size_t i = 0; i < pictures; ++i)
            p[kSlots + i] = static_cast<uint8_t>(slots[i] + 1);
    }
    void operator()(MeasuredAt, int64_t measuredAt)
    {
        const int64_t stored = measuredAt >= 0 && measuredAt <= kLatestTime ? measuredAt : 0;
        le::put64(p + kMeasuredAt, static_cast<uint64_t>(stored));
    }
};

// Reads each field out of the block, checking it; the first fault found is kept in `error` and
// the rest of the fields are passed over.
struct FieldReader {
    // `p` must point to a whole block. `flags` are those already checked against KnownFlags, and
    // `pictureCount` is the number of pictures the file really holds.
    const uint8_t* p;
    uint16_t flags;
    size_t pictureCount;
    std::string error;

    template <typename Field, typename Value> void operator()(Field field, Value& value)
    {
        // Members visited after a fault keep their defaults; the decoder then discards the partly
        // filled result.
        if (error.empty())
            read(field, value);
    }
    void read(FlagBit field, bool& set) { set = (flags & field.flag) != 0; }
    void read(OptionalNumber field, std::optional<double>& value)
    {
        // With the flag clear the member stays empty, and the eight bytes are not looked at.
        if ((flags & field.flag) == 0)
            return;
        const double number = le::f64(p + field.offset);
        if (!std::isfinite(number)) {
            error = "extension value at block offset " + std::to_string(field.offset) + " is not a finite number";
            return;
        }
        value = number;
    }
    void read(Number field, double& value)
    {
        value = le::f64(p + field.offset);
        if (!std::isfinite(value))
            error = "extension Tr or Tbm is not a finite number";
    }
    void read(StandardByte, SafetyStandard& standard)
    {
        const auto known = standardFromNumber(p[kStandard]);
        if (!known) {
            error = "extension standard " + std::to_string(p[kStandard]) + " is unknown";
            return;
        }
        standard = *known;
    }
    void read(PictureSlots, std::vector<int>& slots)
    {
        const size_t pictures = p[kPictureCount];
        // The slots are matched to the file's pictures by position, so with a different count they
        // could put pictures in the wrong places.
        if (pictures != pictureCount) {
            error = "extension names " + std::to_string(pictures) + " pictures, the file holds "
                + std::to_string(pictureCount);
            return;
        }
        std::array<bool, 4> taken {};
        // Walks all four entries, because unused ones must be 0. With two pictures, 1, 3, 0, 0
        // gives slots {0, 2}; 3, 3, 0, 0 fails at the second entry as a repeat, and 1, 3, 2, 0 at
        // the third as not 0.
        for (size_t i = 0; i < 4; ++i) {
            const uint8_t slot = p[kSlots + i];
            if (i >= pictures) {
                if (slot != 0) {
                    error = "extension slot entry " + std::to_string(i + 1) + " is not 0";
                    return;
                }
                continue;
            }
            if (slot < 1 || slot > 4 || taken[slot - 1u]) {
                error = "extension picture " + std::to_string(i + 1) + " has slot " + std::to_string(slot)
                    + ", out of range or repeated";
                return;
            }
            taken[slot - 1u] = true;
            slots.push_back(slot - 1);
        }
    }
    void read(MeasuredAt, int64_t& measuredAt)
    {
        // Read as signed, so a stored value with its top bit set turns negative and is refused.
        const int64_t stored = static_cast<int64_t>(le::u64(p + kMeasuredAt));
        if (stored < 0 || stored > kLatestTime) {
            error = "extension time " + std::to_string(stored) + " is out of range";
            return;
        }
        measuredAt = stored;
    }
};

} // namespace

ProjectExtensionBytes encodeProjectExtension(const ProjectExtension& e, std::span<const double> values)
{
    // Starts as all zeros, which stand for absent numbers, unused slots and a missing test
    // section.
    ProjectExtensionBytes block {};
    uint8_t* p = block.data();
    std::copy(kTag.begin(), kTag.end(), block.begin());
    le::put16(p + kVersion, kProjectExtensionVersion);
    le::put16(p + kLength, static_cast<uint16_t>(kProjectExtensionUsedBytes));
    // The walk must work on this very object, not on a copy, since its `flags` are read
    // afterwards.
    FieldWriter writer { p };
    forEachField(e, writer);
    // Must come before the checksum, which covers these two bytes.
    le::put16(p + kFlags, writer.flags);
    le::put32(p + kChecksum, checksumOf(block, values));
    if (e.test != TestDetails {}) {
        const auto section = encodeTestSection(e.test);
        std::copy(section.begin(), section.end(), block.begin() + kProjectExtensionUsedBytes);
    }
    return block;
}

FileResult<ProjectExtension> decodeProjectExtension(
    std::span<const uint8_t, ProjectRecord::ExtensionSize> bytes, std::span<const double> values, size_t pictureCount)
{
    using Result = FileResult<ProjectExtension>;
    const uint8_t* p = bytes.data();
    // Tag, version and length come before any field, because the offsets used below hold only for
    // this layout.
    if (!std::equal(kTag.begin(), kTag.end(), bytes.begin()))
        return Result::failure("no extension tag");
    const uint16_t version = le::u16(p + kVersion);
    if (version != kProjectExtensionVersion)
        return Result::failure("extension version " + std::to_string(version) + " is unknown");
    const uint16_t length = le::u16(p + kLength);
    if (length != kProjectExtensionUsedBytes)
        return Result::failure("extension length " + std::to_string(length) + ", version 1 has "
            + std::to_string(kProjectExtensionUsedBytes));
    const uint16_t flags = le::u16(p + kFlags);
    if ((flags & ~KnownFlags) != 0)
        return Result::failure("extension flags " + std::to_string(flags) + " are unknown");
    ProjectExtension e;
    FieldReader reader { p, flags, pictureCount, {} };
    forEachField(e, reader);
    if (!reader.error.empty())
        return Result::failure(std::move(reader.error));
    // The values (or the block) were changed after the save: the block is kept and this said.
    e.valuesAltered = le::u32(p + kChecksum) != checksumOf(bytes, values);
    // The section is judged on its own: when it cannot be read, the reason is kept and the rest of
    // the block still counts.
    auto test = decodeTestSection(bytes.subspan<kProjectExtensionUsedBytes, kTestSectionSize>());
    if (test)
        e.test = std::move(test.value());
    else
        e.testSectionIgnored = test.error();
    return Result::success(std::move(e));
}

FileResult<ProjectExtension> projectExtensionIn(const ProjectContents& project)
{
    // Null entries are left out, as the block lists only pictures that were stored.
    const auto pictures = std::count_if(
        project.pictures.begin(), project.pictures.end(), [](const Picture& picture) { return !picture.isNull(); });
    return decodeProjectExtension(project.record.extensionBytes(), project.values, static_cast<size_t>(pictures));
}

} // namespace tarvik
