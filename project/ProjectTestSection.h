#pragma once
// The extension block's test section: the test details (core/TestDetails.h) in the 122 bytes
// behind the block's head (ProjectExtension.h), offsets within the section:
//
//   offset  size  field
//   0       4     tag, the ASCII bytes "TVKT"
//   4       2     version, 1
//   6       2     length: bytes from offset 0 up to and including the checksum, 122
//   8       1     reason: 0 not given, 1 first use, 2 periodic, 3 after repair, 4 after a change
//                 to the machine, 5 other
//   9       1     report language: 0 the window's, 1 English, 2 German
//   10      33    position: a length byte, then 32 bytes of Windows-1250
//   43      25    reason text: a length byte, then 24 bytes
//   68      25    tester's name: a length byte, then 24 bytes
//   93      25    customer's representative: a length byte, then 24 bytes
//   118     4     checksum: CRC-32 over bytes 0 to 117
//
// The head keeps its version 1 and its length, so a release that knows only the head reads the
// standard, the mounted distance and the rest as before and never looks here. A section that is
// absent (a file without test details, or from an older release) reads as no details; one with
// another version, a field out of range or a checksum that does not fit is ignored as a whole,
// with the reason, and the file opens without details. Bytes behind a text's length are 0.

#include "core/FileResult.h"
#include "core/TestDetails.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvik {

inline constexpr size_t kTestSectionSize = 122;
inline constexpr uint16_t kTestSectionVersion = 1;

// The section for `details`. Texts are converted to Windows-1250 and cut to their room; the
// windows and the command line refuse longer texts before it comes to that (fitsTestSection).
std::array<uint8_t, kTestSectionSize> encodeTestSection(const TestDetails& details);

// The details in `bytes`: none (all defaults) when the bytes hold no section, the details when
// the section is valid, otherwise an error naming why it is ignored.
FileResult<TestDetails> decodeTestSection(std::span<const uint8_t, kTestSectionSize> bytes);

// The first text of `details` that a project file cannot keep whole, as the field's name
// ("position", "reason text", "tester", "customer"), or empty when every text fits.
std::string testDetailsOverflow(const TestDetails& details);

} // namespace tarvik
