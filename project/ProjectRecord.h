#pragma once
// The 1128-byte record of a project file with the device information, the selected safety
// device, the texts of the main window's device panel and the picture notes and flags.
//
// One record lives for the whole run of the program. It starts zero-filled and is never
// cleared: opening a file loads all 1128 bytes into it, saving overwrites only the fields
// below and then writes all 1128 bytes, so padding, reserved bytes and the tail of a string
// behind its used length keep what the last opened file (or a longer earlier value) left
// there. This keeps a file byte-identical after Open and Save as with nothing changed.
//
// Strings are stored in Windows-1250: a length byte, then the field's full capacity of
// character bytes. Texts here are UTF-8; characters the code page lacks become "?".

#include "core/FileResult.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarvik {

// The fields of the record, in the program's terms; named as the record's fields.
struct ProjectRecordFields {
    uint16_t standstillSpeed = 0;
    std::string serialNumber; // at most 50 bytes are kept
    uint16_t lastCalibrationYear = 0;
    uint8_t lastCalibrationMonth = 0;
    uint8_t lastCalibrationDay = 0;
    bool calibrated = false;
    std::array<std::string, 4> pictureNotes; // PictureNote1..4, at most 100 bytes each
    std::array<bool, 4> includePictures {};  // IncludePicture1..4
    std::string safetyDeviceText;            // at most 100 bytes, as the rest below
    std::string deviceParamsText;
    int32_t kindNumber = 0;
    double d = 0;
    double height = 0;
    std::string machineId;
    std::string note;

    bool operator==(const ProjectRecordFields&) const = default;
};

class ProjectRecord {
public:
    static constexpr size_t Size = 1128;
    static constexpr size_t SNCapacity = 50;
    static constexpr size_t TextCapacity = 100;
    // Reserved2, the unwritten bytes behind Note, which hold this program's extension block.
    static constexpr size_t ExtensionOffset = 922;
    static constexpr size_t ExtensionSize = 206;
    static_assert(ExtensionOffset + ExtensionSize == Size);

    ProjectRecord() = default; // zero-filled

    // Takes the record's bytes from a file. Fails when a string's length byte exceeds the
    // field's capacity, or when d or Height is not a finite number.
    static FileResult<ProjectRecord> fromBytes(std::span<const uint8_t, Size> bytes);

    ProjectRecordFields fields() const;
    // Overwrites the fields that a save writes; every other byte keeps its value.
    void store(const ProjectRecordFields& fields);

    const std::array<uint8_t, Size>& bytes() const { return m_bytes; }

    std::span<const uint8_t, ExtensionSize> extensionBytes() const
    {
        return std::span<const uint8_t, Size>(m_bytes).subspan<ExtensionOffset, ExtensionSize>();
    }
    void storeExtension(std::span<const uint8_t, ExtensionSize> block)
    {
        std::copy(block.begin(), block.end(), m_bytes.begin() + ExtensionOffset);
    }

    bool operator==(const ProjectRecord&) const = default;

private:
    std::array<uint8_t, Size> m_bytes {};
};

} // namespace tarvik
