#pragma once
// The bytes on the wire between the program and the instrument.
//
// Request, 5 bytes:  0xAA, command, argument 1, argument 2, XOR of the four.
// Reply, 6 bytes:    0xAA, byte 1, data, data, data, XOR of the five. Byte 1 is 0xFF when
//                    bytes 2 to 4 carry a measured count; the register value of a register
//                    read is byte 3.
// Measured value:    a reply-shaped frame the instrument sends on its own: 0xAA, 0xFF, the
//                    24-bit count big-endian, the XOR.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvik {

inline constexpr uint8_t FrameStartByte = 0xAA;
inline constexpr uint8_t MeasuredValueMarker = 0xFF;
inline constexpr size_t RequestFrameSize = 5;
inline constexpr size_t ReplyFrameSize = 6;

enum DeviceCommand : uint8_t {
    CommandHello = 0,
    CommandSetOutput = 1,
    CommandReadRegister = 2,
    CommandStartMeasurement = 4,
    CommandSetReleaseDistance = 5,
};

// The instrument's three outputs, switched with CommandSetOutput.
inline constexpr std::array<uint8_t, 3> DeviceOutputBits = { 0x80, 0x40, 0x20 };

// Registers read with CommandReadRegister; multi-byte values are big-endian, most significant
// register first.
enum DeviceRegister : uint8_t {
    RegisterStandstillWindowHigh = 0, // window in units of 800 ns
    RegisterStandstillWindowLow = 1,
    RegisterSerialFirst = 11, // 11 to 17, seven bytes
    RegisterFirmwareMain = 20,
    RegisterFirmwareSub = 21,
    RegisterCalibrationDay = 24,
    RegisterCalibrationMonth = 25,
    RegisterCalibrationYearHigh = 26,
    RegisterCalibrationYearLow = 27,
    RegisterStartCounterFirst = 28, // 28 to 30
    RegisterMultiplierFirst = 31,   // 31 to 33
    RegisterDivisorFirst = 34,      // 34 to 36
};
inline constexpr size_t SerialNumberBytes = 7;

// Release flags of the start command.
enum : uint8_t { ReleaseByDistanceFlag = 0x80, ReleaseBySpeedFlag = 0x40, DirectionChangeFlag = 0x20 };

// XOR of the first n bytes.
constexpr uint8_t frameCheck(const uint8_t* bytes, size_t n)
{
    uint8_t check = 0;
    for (size_t i = 0; i < n; ++i)
        check ^= bytes[i];
    return check;
}

// Whether six bytes are a reply or measured-value frame: the start byte and a fitting check
// byte. The check byte alone is not enough: six equal bytes always fit it (the XOR of five 0x55
// is 0x55), so a line flooding one byte would pass as a stream of replies.
constexpr bool isReplyFrame(const uint8_t* frame)
{
    return frame[0] == FrameStartByte && frameCheck(frame, ReplyFrameSize - 1) == frame[ReplyFrameSize - 1];
}

constexpr std::array<uint8_t, RequestFrameSize> requestFrame(uint8_t command, uint8_t byte1, uint8_t byte2)
{
    std::array<uint8_t, RequestFrameSize> frame = { FrameStartByte, command, byte1, byte2, 0 };
    frame[4] = frameCheck(frame.data(), 4);
    return frame;
}

constexpr std::array<uint8_t, ReplyFrameSize> replyFrame(uint8_t byte1, uint8_t byte2, uint8_t byte3, uint8_t byte4)
{
    std::array<uint8_t, ReplyFrameSize> frame = { FrameStartByte, byte1, byte2, byte3, byte4, 0 };
    frame[5] = frameCheck(frame.data(), 5);
    return frame;
}

// The frame of a measured count (24 bits; higher bits are not sent).
constexpr std::array<uint8_t, ReplyFrameSize> measuredValueFrame(uint32_t count)
{
    return replyFrame(MeasuredValueMarker, static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 8),
        static_cast<uint8_t>(count));
}

} // namespace tarvik
