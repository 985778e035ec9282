/*
 * Packs TestDetails into a fixed-size section with a tag, version, length, two codes, four texts
 * and a closing checksum, and unpacks it again. One table of text fields drives encoding, decoding
 * and the overflow test, so offsets and capacities cannot drift apart between them. Encoding cuts
 * a long text without notice; testDetailsOverflow tells a caller beforehand which one would be
 * cut.
 */
#include "project/ProjectTestSection.h"

#include "core/Cp1250.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectExtension.h"

#include <algorithm>
#include <string>

namespace tarvik {
namespace {

constexpr std::array<uint8_t, 4> kTag { 'T', 'V', 'K', 'T' };

constexpr size_t kVersion = 4;
constexpr size_t kLength = 6;
constexpr size_t kReason = 8;
constexpr size_t kLanguage = 9;
constexpr size_t kChecksum = 118;

struct TextField {
    const char* name;
    size_t offset;
    size_t capacity;
    // The pointer to member lets one loop handle every text of TestDetails.
    std::string TestDetails::*member;
};

constexpr std::array<TextField, 4> kTexts { {
    { "position", 10, kTestPositionCapacity, &TestDetails::position },
    { "reason text", 43, kTestReasonTextCapacity, &TestDetails::reasonText },
    { "tester", 68, kTesterNameCapacity, &TestDetails::testerName },
    { "customer", 93, kCustomerRepresentativeCapacity, &TestDetails::customerRepresentative },
} };
// These asserts tie the layout together: the customer text must end where the checksum begins, at
// 118, the checksum's 4 bytes close the section at 122, and the extension's used bytes plus this
// section fill the record's 206-byte area. Changing a capacity means moving the offsets too.
static_assert(93 + 1 + kCustomerRepresentativeCapacity == kChecksum);
static_assert(kChecksum + 4 == kTestSectionSize);
static_assert(kProjectExtensionUsedBytes + kTestSectionSize == ProjectRecord::ExtensionSize);

} // namespace

std::array<uint8_t, kTestSectionSize> encodeTestSection(const TestDetails& details)
{
    // Starts zeroed, so the unused tail of each text is zero and equal details give equal bytes.
    std::array<uint8_t, kTestSectionSize> section {};
    uint8_t* p = section.data();
    std::copy(kTag.begin(), kTag.end(), section.begin());
    le::put16(p + kVersion, kTestSectionVersion);
    le::put16(p + kLength, static_cast<uint16_t>(kTestSectionSize));
    p[kReason] = static_cast<uint8_t>(details.reason);
    p[kLanguage] = static_cast<uint8_t>(details.reportLanguage);
    for (const TextField& field : kTexts) {
        const std::string bytes = utf8ToCp1250(details.*field.member);
        const size_t length = std::min(bytes.size(), field.capacity);
        p[field.offset] = static_cast<uint8_t>(length);
        std::copy_n(bytes.begin(), length, section.begin() + static_cast<std::ptrdiff_t>(field.offset + 1));
    }
    // Must be the last write: it covers the 118 bytes before it, and a later change to them would
    // make decodeTestSection refuse the section.
    le::put32(p + kChecksum, crc32(std::span<const uint8_t>(section).first(kChecksum)));
    return section;
}

FileResult<TestDetails> decodeTestSection(std::span<const uint8_t, kTestSectionSize> bytes)
{
    using Result = FileResult<TestDetails>;
    const uint8_t* p = bytes.data();
    // An area with nothing written in it is not an error but yields default details; it has to be
    // tested before the tag, which it would fail.
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }))
        return Result::success(TestDetails {});
    if (!std::equal(kTag.begin(), kTag.end(), bytes.begin()))
        return Result::failure("no test section tag");
    // Checked ahead of length and checksum, so that a section of another version is reported as
    // such and not as damaged.
    if (const uint16_t version = le::u16(p + kVersion); version != kTestSectionVersion)
        return Result::failure("test section version " + std::to_string(version) + " is unknown");
    if (const uint16_t length = le::u16(p + kLength); length != kTestSectionSize)
        return Result::failure(
            "test section length " + std::to_string(length) + " is not " + std::to_string(kTestSectionSize));
    if (le::u32(p + kChecksum) != crc32(bytes.first(kChecksum)))
        return Result::failure("test section checksum does not match");
    // A matching checksum only shows that the bytes are as written, so the codes are still checked
    // before they become enum values. The bytes are unsigned and need no lower bound.
    if (p[kReason] > kHighestTestReason)
        return Result::failure("test reason " + std::to_string(p[kReason]) + " is unknown");
    if (p[kLanguage] > kHighestReportLanguage)
        return Result::failure("report language " + std::to_string(p[kLanguage]) + " is unknown");
    TestDetails details;
    details.reason = static_cast<TestReason>(p[kReason]);
    details.reportLanguage = static_cast<ReportLanguage>(p[kLanguage]);
    for (const TextField& field : kTexts) {
        const size_t length = p[field.offset];
        // Without this a length above the capacity would pull the following field's bytes into the
        // text.
        if (length > field.capacity)
            return Result::failure(std::string("test section ") + field.name + " length " + std::to_string(length)
                + " exceeds " + std::to_string(field.capacity));
        const auto* text = reinterpret_cast<const char*>(p + field.offset + 1);
        details.*field.member = cp1250ToUtf8(std::string_view(text, length));
    }
    return Result::success(std::move(details));
}

// Measures each text after the same conversion that encodeTestSection uses, so both agree on what
// fits. Returns the first name in table order, or an empty string when all fit.
std::string testDetailsOverflow(const TestDetails& details)
{
    for (const TextField& field : kTexts)
        if (utf8ToCp1250(details.*field.member).size() > field.capacity)
            return field.name;
    return {};
}

} // namespace tarvik
