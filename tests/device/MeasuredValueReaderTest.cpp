#include "device/MeasuredValueReader.h"
#include "device/DeviceFrames.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Appends in place: the long stream below is built from 20000 pieces.
Bytes& operator+=(Bytes& a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes value(uint32_t count)
{
    const auto frame = measuredValueFrame(count);
    return Bytes(frame.begin(), frame.end());
}

Bytes reply(uint8_t command, uint8_t data)
{
    const auto frame = replyFrame(command, data, 0x17, 0);
    return Bytes(frame.begin(), frame.end());
}

Bytes damaged(uint32_t count)
{
    Bytes frame = value(count);
    frame[5] ^= 0x01;
    return frame;
}

// A measured-value frame with another start byte and a check byte that fits it.
Bytes foreignStart(uint32_t count)
{
    Bytes frame = value(count);
    frame[0] = 0x55;
    frame[5] = frameCheck(frame.data(), 5);
    return frame;
}

// Feeds the bytes in the given pieces and collects every count.
std::vector<uint32_t> readInPieces(const Bytes& bytes, const std::vector<size_t>& cuts)
{
    MeasuredValueReader reader;
    std::vector<uint32_t> counts;
    size_t begin = 0;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        const size_t end = i < cuts.size() ? cuts[i] : bytes.size();
        const auto got = reader.feed(bytes.data() + begin, end - begin);
        counts.insert(counts.end(), got.begin(), got.end());
        begin = end;
    }
    EXPECT_LT(reader.pendingBytes(), ReplyFrameSize);
    return counts;
}

struct ReaderCase {
    const char* name;
    Bytes bytes;
    std::vector<uint32_t> counts;
};

const std::vector<ReaderCase>& readerCases()
{
    static const std::vector<ReaderCase> cases = {
        { "one frame", value(1'250'000), { 1'250'000 } },
        { "two frames in one read", value(1) + value(0xFFFFFF), { 1, 0xFFFFFF } },
        { "junk before a frame", Bytes { 0x00, 0x13, 0xFF, 0x42 } + value(4711), { 4711 } },
        { "start bytes inside the count", value(0xAAAAAA) + value(0xAA), { 0xAAAAAA, 0xAA } },
        { "damaged frame dropped", damaged(1000) + value(2000), { 2000 } },
        // A good frame that starts inside the six bytes of a damaged one is still found.
        { "good frame behind a cut-off start", Bytes { 0xAA, 0x05 } + value(3000), { 3000 } },
        { "damaged frame hiding a good one", Bytes { 0xAA, 0xFF, 0x01 } + value(77) + value(78), { 77, 78 } },
        { "reply frames are not values", reply(2, 11) + value(5) + reply(1, 0x80), { 5 } },
        { "reply with a start byte in its data", reply(2, 0xAA) + value(6), { 6 } },
        { "only junk", Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, {} },
        { "frame cut short at the end", value(9) + Bytes { 0xAA, 0xFF, 0x01 }, { 9 } },
        { "zero count", value(0), { 0 } },
        { "start byte not 0xAA, check byte fitting", foreignStart(10) + value(11), { 11 } },
        // Six equal bytes fit the check byte; 0x55 has no start byte, six 0xAA are no value.
        { "flood of 0x55 around frames", Bytes(13, 0x55) + value(12) + Bytes(7, 0x55) + value(13), { 12, 13 } },
        { "flood of 0xAA before a frame", Bytes(12, 0xAA) + value(14), { 14 } },
        { "flood of 0xAA only", Bytes(20, 0xAA), {} },
    };
    return cases;
}

TEST(MeasuredValueReader, EveryCaseInOneRead)
{
    for (const ReaderCase& c : readerCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInPieces(c.bytes, {}), c.counts);
    }
}

// Every way of cutting the stream into two or three reads, and byte by byte.
TEST(MeasuredValueReader, EveryCaseInEveryChunking)
{
    for (const ReaderCase& c : readerCases()) {
        SCOPED_TRACE(c.name);
        const size_t n = c.bytes.size();
        for (size_t first = 0; first <= n; ++first) {
            for (size_t second = first; second <= n; ++second) {
                SCOPED_TRACE("cuts at " + std::to_string(first) + " and " + std::to_string(second));
                ASSERT_EQ(readInPieces(c.bytes, { first, second }), c.counts);
            }
        }
        std::vector<size_t> everyByte;
        for (size_t i = 1; i < n; ++i)
            everyByte.push_back(i);
        EXPECT_EQ(readInPieces(c.bytes, everyByte), c.counts);
    }
}

TEST(MeasuredValueReader, KeepsAtMostOneUnfinishedFrame)
{
    MeasuredValueReader reader;
    const Bytes start { 0xAA, 0xFF, 0x01, 0x02, 0x03 };
    EXPECT_TRUE(reader.feed(start.data(), start.size()).empty());
    EXPECT_EQ(reader.pendingBytes(), 5u);
    const Bytes junk(1000, 0x00);
    EXPECT_TRUE(reader.feed(junk.data(), junk.size()).empty());
    EXPECT_EQ(reader.pendingBytes(), 0u);
}

// No value is lost or invented: a long random stream of measured values, replies, damaged
// frames and junk, read in random pieces, gives exactly the measured values in order.
TEST(MeasuredValueReader, LongRandomStreamGivesExactlyTheValues)
{
    std::mt19937 random(20261215);
    const auto below = [&](uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(random); };
    const auto noStartByte = [&] {
        uint8_t b = static_cast<uint8_t>(below(256));
        return b == FrameStartByte ? uint8_t { 0x55 } : b;
    };

    Bytes stream;
    std::vector<uint32_t> expected;
    for (int item = 0; item < 20000; ++item) {
        switch (below(5)) {
        case 0:
        case 1: {
            const uint32_t count = below(1u << 24);
            expected.push_back(count);
            stream += value(count);
            break;
        }
        case 2: // a reply frame: its data may hold anything
            stream += reply(static_cast<uint8_t>(below(6)), static_cast<uint8_t>(below(256)));
            break;
        case 3: { // a damaged frame: no start byte after its first, and a wrong check byte
            Bytes frame { FrameStartByte };
            for (int i = 0; i < 4; ++i)
                frame.push_back(noStartByte());
            uint8_t check = frameCheck(frame.data(), 5) ^ static_cast<uint8_t>(1 + below(255));
            if (check == FrameStartByte)
                check = static_cast<uint8_t>(frameCheck(frame.data(), 5) ^ 0x01);
            frame.push_back(check);
            stream += frame;
            break;
        }
        default: // junk without start bytes
            for (uint32_t i = 0, n = below(12); i < n; ++i)
                stream.push_back(noStartByte());
            break;
        }
    }

    MeasuredValueReader reader;
    std::vector<uint32_t> counts;
    for (size_t begin = 0; begin < stream.size();) {
        const size_t size = std::min<size_t>(below(40), stream.size() - begin);
        const auto got = reader.feed(stream.data() + begin, size);
        counts.insert(counts.end(), got.begin(), got.end());
        begin += size;
    }
    ASSERT_GT(expected.size(), 7000u);
    EXPECT_EQ(counts, expected);
}

} // namespace
} // namespace tarvik
