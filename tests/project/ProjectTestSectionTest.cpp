/*
 * Checks the section of test details that sits behind the head of the extension block, both alone
 * and inside that block. Texts are UTF-8 in memory and Windows-1250 in the file, each in a room of
 * fixed size behind a length byte. The section has a checksum of its own and, unlike with the
 * head's, a mismatch makes its decoding fail. Inside the block such a failure drops the details
 * and leaves the reason in testSectionIgnored, while the rest is still read.
 */
#include "project/ProjectTestSection.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

const std::vector<double> kValues { 101.5, 99.25, 120 };

TestDetails fullDetails()
{
    TestDetails d;
    d.reason = TestReason::Other;
    d.reasonText = "Bremse getauscht";
    d.position = "Lichtvorhang vorne (Zuführung)";
    d.testerName = "Jürgen Weiß";
    d.customerRepresentative = "A. Novák";
    d.reportLanguage = ReportLanguage::German;
    return d;
}

using Section = std::array<uint8_t, kTestSectionSize>;

FileResult<TestDetails> decode(const Section& section)
{
    return decodeTestSection(section);
}

// The last 4 of the 122 bytes hold the CRC of the 118 before them; the project's values play no
// part in it.
void setChecksum(Section& section)
{
    le::put32(section.data() + 118, crc32(std::span<const uint8_t>(section).first(118)));
}

TEST(ProjectTestSectionTest, DetailsRoundTripAndTextsFillTheirWholeRoom)
{
    // Different letters fill the four texts to the last byte, so a text that ran into its
    // neighbour would be seen. A text of exactly the capacity still fits, hence the empty
    // overflow.
    TestDetails longest;
    longest.reason = TestReason::AfterChange;
    longest.position = std::string(kTestPositionCapacity, 'P');
    longest.reasonText = std::string(kTestReasonTextCapacity, 'R');
    longest.testerName = std::string(kTesterNameCapacity, 'T');
    longest.customerRepresentative = std::string(kCustomerRepresentativeCapacity, 'C');
    TestDetails reasonOnly;
    reasonOnly.reason = TestReason::Periodic;
    for (const TestDetails& details : { fullDetails(), longest, reasonOnly }) {
        auto read = decode(encodeTestSection(details));
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value(), details);
        EXPECT_EQ(testDetailsOverflow(details), "");
    }
}

TEST(ProjectTestSectionTest, ReadsASectionMadeByHandFromTheLayout)
{
    Section section {};
    // No terminator is written; the length byte alone ends a text. The rooms follow from the
    // offsets: 10 + 1 + 32 = 43 for the position, then 43 + 1 + 24 = 68 and 68 + 1 + 24 = 93.
    const auto put = [&](size_t offset, std::string_view cp1250) {
        section[offset] = static_cast<uint8_t>(cp1250.size());
        std::copy(cp1250.begin(), cp1250.end(), section.begin() + static_cast<std::ptrdiff_t>(offset + 1));
    };
    std::string_view tag = "TVKT";
    std::copy(tag.begin(), tag.end(), section.begin());
    section[4] = 1;   // version
    section[6] = 122; // length
    section[8] = 3;   // after repair
    section[9] = 1;   // English
    put(10, "Rear door");
    put(43, "new brake");
    put(68, "J\xFCrgen Wei\xDF"); // Windows-1250
    put(93, "A. Nov\xE1k");
    setChecksum(section);
    auto read = decode(section);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().reason, TestReason::AfterRepair);
    EXPECT_EQ(read.value().reportLanguage, ReportLanguage::English);
    EXPECT_EQ(read.value().position, "Rear door");
    EXPECT_EQ(read.value().reasonText, "new brake");
    EXPECT_EQ(read.value().testerName, "Jürgen Weiß");
    EXPECT_EQ(read.value().customerRepresentative, "A. Novák");
    // The comparison covers the unused room too, so the writer has to leave zeros behind each
    // text.
    EXPECT_EQ(encodeTestSection(read.value()), section);
}

TEST(ProjectTestSectionTest, TooLongTextsAreNamedBeforeASaveWouldCutThem)
{
    TestDetails details = fullDetails();
    details.testerName = std::string(kTesterNameCapacity + 1, 'T');
    EXPECT_EQ(testDetailsOverflow(details), "tester");
    // The tester is still one character too long here, but the position comes first: one overflow
    // is named at a time.
    details.position = std::string(kTestPositionCapacity, 'x') + "ü"; // one character too many
    EXPECT_EQ(testDetailsOverflow(details), "position");
    // Umlauts take one byte each in the file, as in the rest of the record.
    details = fullDetails();
    // In UTF-8 this text is one byte over the capacity, yet it fits: 31 letters and an umlaut are
    // 32 bytes in the code page.
    details.position = std::string(kTestPositionCapacity - 1, 'x') + "ü";
    EXPECT_EQ(testDetailsOverflow(details), "");
}

TEST(ProjectTestSectionTest, ZeroBytesAreNoDetailsAndDamageIsIgnoredWithTheReason)
{
    // A section of zeros is not damage and decodes to default details, whereas an extension block
    // of zeros is an error.
    auto none = decode(Section {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), TestDetails {});

    // All but the flipped bit get a matching checksum, so that the error named comes from the
    // field and not from the sum. Byte 68 is the length of the tester's name, whose room is 24.
    const struct {
        const char* what;
        std::function<void(Section&)> damage;
        bool fixChecksum;
        const char* error;
    } cases[] = {
        { "other tag", [](Section& s) { s[3] = 'X'; }, true, "no test section tag" },
        { "newer version", [](Section& s) { s[4] = 2; }, true, "test section version 2 is unknown" },
        { "other length", [](Section& s) { s[6] = 100; }, true, "test section length 100 is not 122" },
        { "one bit flipped", [](Section& s) { s[20] ^= 1; }, false, "test section checksum does not match" },
        { "unknown reason", [](Section& s) { s[8] = 6; }, true, "test reason 6 is unknown" },
        { "unknown language", [](Section& s) { s[9] = 3; }, true, "report language 3 is unknown" },
        { "text longer than its room", [](Section& s) { s[68] = 25; }, true,
            "test section tester length 25 exceeds 24" },
    };
    for (const auto& c : cases) {
        Section section = encodeTestSection(fullDetails());
        c.damage(section);
        if (c.fixChecksum)
            setChecksum(section);
        auto read = decode(section);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.error) << c.what;
    }
}

TEST(ProjectTestSectionTest, TheBlocksHeadIsWhatTodaysReleaseReadsAndItIsUnchanged)
{
    ProjectExtension without;
    without.measuredAt = 1797339866;
    without.mountedDistanceMm = 850;
    without.standard = SafetyStandard::AnsiB11;
    ProjectExtension with = without;
    with.test = fullDetails();

    const ProjectExtensionBytes plain = encodeProjectExtension(without, kValues);
    const ProjectExtensionBytes detailed = encodeProjectExtension(with, kValues);
    // A release that knows only the head checks tag, version 1, length 84 and the checksum over
    // bytes 0 to 79 and the values: all of them are the bytes it always got.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + kProjectExtensionUsedBytes, detailed.begin()));
    EXPECT_EQ(detailed[4], 1);
    EXPECT_EQ(detailed[6], kProjectExtensionUsedBytes);
    // A file without details keeps the zero bytes it always had behind the head.
    EXPECT_TRUE(std::all_of(plain.begin() + kProjectExtensionUsedBytes, plain.end(), [](uint8_t b) { return b == 0; }));

    // Neither structure names pictures, so a picture count of 0 is enough.
    auto read = decodeProjectExtension(detailed, kValues, 0);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), with);

    // A damaged section costs the details only, never the standard or the mounted distance.
    ProjectExtensionBytes damaged = detailed;
    // This byte lies past the 80 bytes that the head's checksum covers, so the section's own
    // checksum has to catch the change.
    damaged[kProjectExtensionUsedBytes + 30] ^= 0xFF;
    read = decodeProjectExtension(damaged, kValues, 0);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().standard, SafetyStandard::AnsiB11);
    EXPECT_EQ(read.value().mountedDistanceMm, 850);
    EXPECT_EQ(read.value().test, TestDetails {});
    EXPECT_EQ(read.value().testSectionIgnored, "test section checksum does not match");
}

} // namespace
} // namespace tarvik
