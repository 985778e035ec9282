/*
 * Keeps the record as raw bytes and converts between them and ProjectRecordFields on request. The
 * offsets below are shared by fromBytes, fields and store, so reading and writing agree on the
 * layout. fromBytes checks the string lengths once, and fields relies on that when it reads them
 * without a further check. store writes into the existing bytes, so whatever it does not touch
 * passes from the opened file into the saved one.
 */
#include "project/ProjectRecord.h"

#include "core/Cp1250.h"
#include "project/LittleEndian_p.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// Offsets of the record's fields.
constexpr size_t kSS_Speed = 0;
// A string takes one length byte plus its capacity: SN covers bytes 2 to 52, and byte 53 belongs
// to no field.
constexpr size_t kSN = 2;
constexpr size_t kLastCalib_Year = 54;
constexpr size_t kLastCalib_Month = 56;
constexpr size_t kLastCalib_day = 57;
constexpr size_t kCalibrated = 58;
// The notes lie 101 bytes apart, a length byte and 100 characters. The last ends at 362 + 101 =
// 463, where the four include flags begin.
constexpr std::array<size_t, 4> kPictureNote { 59, 160, 261, 362 };
constexpr size_t kIncludePicture = 463;
constexpr size_t kSafetyDeviceText = 467;
constexpr size_t kDeviceParamsText = 568;
constexpr size_t kID = 672;
constexpr size_t kD = 680;
constexpr size_t kHeight = 688;
constexpr size_t kMachineID = 720;
// The last field ends at 821 + 101 = 922, exactly at ExtensionOffset, so a longer Note would run
// into the extension block.
constexpr size_t kNote = 821;

struct StringField {
    const char* name;
    size_t offset;
    size_t capacity;
};

// The strings whose length fromBytes checks. A string that fields reads must be listed here, or
// its length byte would be used unchecked.
constexpr std::array<StringField, 9> kStrings { {
    { "SN", kSN, ProjectRecord::SNCapacity },
    { "PictureNote1", kPictureNote[0], ProjectRecord::TextCapacity },
    { "PictureNote2", kPictureNote[1], ProjectRecord::TextCapacity },
    { "PictureNote3", kPictureNote[2], ProjectRecord::TextCapacity },
    { "PictureNote4", kPictureNote[3], ProjectRecord::TextCapacity },
    { "SafetyDeviceText", kSafetyDeviceText, ProjectRecord::TextCapacity },
    { "DeviceParamsText", kDeviceParamsText, ProjectRecord::TextCapacity },
    { "MachineID", kMachineID, ProjectRecord::TextCapacity },
    { "Note", kNote, ProjectRecord::TextCapacity },
} };

// Trusts the length byte: it must have passed fromBytes or come from writeString, otherwise the
// view could reach into the following fields.
std::string readString(const std::array<uint8_t, ProjectRecord::Size>& bytes, size_t offset)
{
    const size_t length = bytes[offset];
    return cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + offset + 1), length));
}

// Writes the length byte and the used bytes only; the tail keeps what it held.
void writeString(
    std::array<uint8_t, ProjectRecord::Size>& bytes, size_t offset, size_t capacity, const std::string& utf8)
{
    // Converted before it is cut, so capacity counts code page bytes: sixty "é" are 120 bytes in
    // UTF-8 but 60 here, and fit a field of 100. With one byte per character, the cut cannot split
    // one.
    const std::string ansi = utf8ToCp1250(utf8);
    const size_t length = std::min(ansi.size(), capacity);
    bytes[offset] = static_cast<uint8_t>(length);
    std::copy_n(ansi.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

} // namespace

FileResult<ProjectRecord> ProjectRecord::fromBytes(std::span<const uint8_t, Size> bytes)
{
    ProjectRecord record;
    std::copy(bytes.begin(), bytes.end(), record.m_bytes.begin());
    for (const StringField& field : kStrings) {
        const size_t length = bytes[field.offset];
        // For SN a length byte of 50 passes and 51 fails.
        if (length > field.capacity)
            return FileResult<ProjectRecord>::failure(std::string("record field ") + field.name + " claims "
                + std::to_string(length) + " characters, it holds " + std::to_string(field.capacity));
    }
    // A stopping time multiplied by a NaN resolution would give no distance at all.
    if (!std::isfinite(le::f64(bytes.data() + kD)) || !std::isfinite(le::f64(bytes.data() + kHeight)))
        return FileResult<ProjectRecord>::failure("record field d or Height is not a finite number");
    return FileResult<ProjectRecord>::success(record);
}

// Gives decoded copies of the named fields only. Padding, string tails and the extension block are
// not among them, so a record cannot be rebuilt from its fields alone.
ProjectRecordFields ProjectRecord::fields() const
{
    const uint8_t* p = m_bytes.data();
    ProjectRecordFields f;
    f.standstillSpeed = le::u16(p + kSS_Speed);
    f.serialNumber = readString(m_bytes, kSN);
    f.lastCalibrationYear = le::u16(p + kLastCalib_Year);
    f.lastCalibrationMonth = p[kLastCalib_Month];
    f.lastCalibrationDay = p[kLastCalib_day];
    f.calibrated = p[kCalibrated] != 0;
    for (size_t i = 0; i < 4; ++i) {
        f.pictureNotes[i] = readString(m_bytes, kPictureNote[i]);
        f.includePictures[i] = p[kIncludePicture + i] != 0;
    }
    f.safetyDeviceText = readString(m_bytes, kSafetyDeviceText);
    f.deviceParamsText = readString(m_bytes, kDeviceParamsText);
    f.kindNumber = le::i32(p + kID);
    f.d = le::f64(p + kD);
    f.height = le::f64(p + kHeight);
    f.machineId = readString(m_bytes, kMachineID);
    f.note = readString(m_bytes, kNote);
    return f;
}

void ProjectRecord::store(const ProjectRecordFields& f)
{
    uint8_t* p = m_bytes.data();
    le::put16(p + kSS_Speed, f.standstillSpeed);
    writeString(m_bytes, kSN, SNCapacity, f.serialNumber);
    le::put16(p + kLastCalib_Year, f.lastCalibrationYear);
    p[kLastCalib_Month] = f.lastCalibrationMonth;
    p[kLastCalib_day] = f.lastCalibrationDay;
    p[kCalibrated] = f.calibrated ? 1 : 0;
    for (size_t i = 0; i < 4; ++i) {
        writeString(m_bytes, kPictureNote[i], TextCapacity, f.pictureNotes[i]);
        p[kIncludePicture + i] = f.includePictures[i] ? 1 : 0;
    }
    writeString(m_bytes, kSafetyDeviceText, TextCapacity, f.safetyDeviceText);
    writeString(m_bytes, kDeviceParamsText, TextCapacity, f.deviceParamsText);
    // The cast keeps the bit pattern, so -1 is stored as four FF bytes and le::i32 reads it back
    // as -1.
    le::put32(p + kID, static_cast<uint32_t>(f.kindNumber));
    // d and height are written unchecked, but fromBytes refuses a record in which either is not
    // finite, so callers must pass finite numbers.
    le::putF64(p + kD, f.d);
    le::putF64(p + kHeight, f.height);
    writeString(m_bytes, kMachineID, TextCapacity, f.machineId);
    writeString(m_bytes, kNote, TextCapacity, f.note);
}

} // namespace tarvik
