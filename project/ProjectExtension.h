#pragma once
// The extension block: what this program keeps in a project file beyond the record's fields,
// in the record's 206 unwritten reserved bytes (Reserved2, record offset 922), so that readers
// that follow the file's table still open the file and ignore it. Little-endian, fixed layout;
// offsets are within the block:
//
//   offset  size  field
//   0       4     tag, the ASCII bytes "TVKX"
//   4       2     version, 1
//   6       2     length: bytes from offset 0 up to and including the checksum, 84
//   8       2     flags: bit 0 mounted distance present, 1 non-industrial ticked, 2 brake
//                 monitor present, 3 C present, 4 step height present, 5 HLC height present,
//                 6 scanner height present; bits 7 to 15 are 0
//   10      1     standard: 0 ISO 13855:2010, 1 ANSI B11.19 / OSHA
//   11      1     P, the number of pictures in the file, 0 to 4
//   12      4     the slot (1 to 4) of the file's pictures 1 to P, in file order; the rest 0
//   16      8     time of the measurement, signed 64-bit seconds since 1970-01-01 UTC
//   24      8     mounted distance in mm, double
//   32      8     Tr, the safety device's response time in ms, double
//   40      8     Tbm, the brake-monitor allowance in ms, double (used with a brake monitor)
//   48      8     C in mm (door), double
//   56      8     step height in mm (two-hand control), double
//   64      8     HLC height in mm, double
//   72      8     scanner height in mm, double
//   80      4     checksum: CRC-32 (IEEE 802.3, the one of zlib and PNG) over bytes 0 to 79
//                 followed by the file's 8N value bytes as written
//   84      122   the test section (ProjectTestSection.h), or 0 when the test has no details
//
// An absent value has its flag clear and 8 zero bytes. A block is valid only when the tag,
// version and length match and every field is in range: the flags known, the standard known,
// P equal to the number of pictures in the file, slots from 1 to 4 without repeats, every
// present number finite, the time within the years 1970 to 9999. A block that breaks any of
// these is ignored as a whole, as if the bytes held no block: the file then opens as the table
// alone says. The checksum covers the values: a valid block whose checksum does not fit them
// is kept, and marked `valuesAltered`, because the values (or the block) were changed after
// the save; the program says so wherever it shows or prints them, rather than dropping the
// mounted distance and the standard without a word.

#include "core/FileResult.h"
#include "core/SafetyStandard.h"
#include "core/TestDetails.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

inline constexpr uint16_t kProjectExtensionVersion = 1;
inline constexpr size_t kProjectExtensionUsedBytes = 84;

using ProjectExtensionBytes = std::array<uint8_t, ProjectRecord::ExtensionSize>;

// The block's contents in the program's terms.
struct ProjectExtension {
    int64_t measuredAt = 0; // seconds since 1970 UTC
    std::optional<double> mountedDistanceMm;
    SafetyStandard standard = SafetyStandard::Iso13855;
    AnsiTimes ansi;
    bool nonIndustrial = false;
    std::optional<double> doorC;
    std::optional<double> stepHeight;
    std::optional<double> hlcHeight;
    std::optional<double> scannerHeight;
    // The slot (0 to 3) of each picture in the file, in file order.
    std::vector<int> pictureSlots;
    // The test section; written only when it holds something, so files without details keep
    // the bytes they always had.
    TestDetails test;
    // Read only: the checksum does not fit the block and the file's values. Not written.
    bool valuesAltered = false;
    // Read only: why the file's test section was ignored; empty when it was read or absent.
    std::string testSectionIgnored;

    bool operator==(const ProjectExtension&) const = default;
};

// The block for `extension` over `values`. A number that is not finite is written as absent
// (Tr and Tbm as 0), a time outside the valid range as 1970; slots beyond the fourth are
// dropped. The caller gives slots that match the pictures it writes.
ProjectExtensionBytes encodeProjectExtension(const ProjectExtension& extension, std::span<const double> values);

// The block in `bytes`, when it is valid for a file with `values` and `pictureCount` pictures;
// otherwise an error naming why it is ignored ("no tag", "checksum does not match", ...).
FileResult<ProjectExtension> decodeProjectExtension(
    std::span<const uint8_t, ProjectRecord::ExtensionSize> bytes, std::span<const double> values, size_t pictureCount);

// The block of a file as read: its record's extension bytes checked against its values and the
// number of pictures it holds.
FileResult<ProjectExtension> projectExtensionIn(const ProjectContents& project);

// CRC-32 as zlib computes it, continued from `crc` (0 to start).
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

} // namespace tarvik
