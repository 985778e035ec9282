#pragma once
// Project files (*.tPRJ): one measurement with its device information, safety device, texts
// and report pictures. Little-endian, no magic number, no version:
//
//   offset 0         N, signed 32-bit: number of stopping times
//   offset 4         N doubles, the stopping times in ms in series order
//   offset 4 + 8N    the 1128-byte ProjectRecord
//   offset 1132 + 8N the pictures of slots 1 to 4 in slot order, each a complete BMP file;
//                    an empty slot contributes no bytes
//
// Empty slots leave no trace in this table, so parseProject puts the pictures found into
// slots 1, 2, ... in file order. The record's extension block (ProjectExtension.h) names the
// slot each picture came from; when the file holds a valid block, opening it into the
// measurement (measurementFromProject) puts every picture back into its own slot. Without a
// block the file order rule holds: a file saved with only slot 3 filled opens with that
// picture in slot 1 (notes and include flags stay with their own slots, they are in the record).
//
// Reading checks every count and size against the bytes left before it allocates, and
// yields a project only when the whole file was read; the window then applies it at once,
// so a damaged file leaves the current measurement as it was.

#include "core/FileResult.h"
#include "core/Picture.h"
#include "project/ProjectRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

inline constexpr int kProjectPictureSlots = 4;

// Everything a project file holds. A null picture is an empty slot.
struct ProjectContents {
    std::vector<double> values;
    ProjectRecord record;
    std::array<Picture, kProjectPictureSlots> pictures;
};

// The four slots as a save sees them; nullptr or a null picture is an empty slot.
using ProjectPictureSlots = std::array<const Picture*, kProjectPictureSlots>;

// Whether a save writes `picture` (not null, and width * height * 3 bytes, Picture's
// invariant); any other slot is written as empty.
bool isStorablePicture(const Picture* picture);

// The bytes of a project file. Pictures must hold width * height * 3 bytes (Picture's
// invariant); a picture that does not is written as an empty slot.
std::vector<uint8_t> serializeProject(
    std::span<const double> values, const ProjectRecord& record, const ProjectPictureSlots& pictures);

// Writes a project file through a temporary file renamed over `path`, so a failed save
// leaves an earlier file intact. The error carries the system's text.
FileStatus writeProjectFile(const std::string& path, std::span<const double> values, const ProjectRecord& record,
    const ProjectPictureSlots& pictures);

// The values and the record at the start of a project file.
struct ProjectHead {
    std::vector<double> values;
    ProjectRecord record;
    size_t end = 0; // where the pictures start
};

// Reads the values and the record from the first bytes of a project file, with the checks and
// messages of parseProject.
FileResult<ProjectHead> parseProjectHead(std::span<const uint8_t> bytes);

// Reads the bytes of a whole project file. Fails, naming the defect, when a part is cut
// short, N is negative or larger than the bytes left, a value is not a finite number, a
// record string is longer than its field, or a picture is not a readable BMP.
FileResult<ProjectContents> parseProject(std::span<const uint8_t> bytes);

// Files larger than this are not read at all: 100 million values and four large pictures.
inline constexpr uint64_t kMaxProjectFileSize = uint64_t { 1 } << 30;

// Opens and reads a project file; also fails when the file cannot be opened or read, or is
// larger than kMaxProjectFileSize.
FileResult<ProjectContents> readProjectFile(const std::string& path);

// The name the save dialog proposes: "Project_" + YYYYMMDD + "_" + HHMM + "_"
// (10 July 2019, 15:07 gives "Project_20190710_1507_"); the dialog adds the extension.
std::string proposedProjectFileName(int year, int month, int day, int hour, int minute);

} // namespace tarvik
