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
#include "project/Bmp.h"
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

// The most stopping times a project holds: 80 MB of values, far more than any series measures
// or imports, and a file at this limit still reads on a 4 GB laptop.
inline constexpr int32_t kMaxProjectValues = 10'000'000;

// Files larger than this are not read at all: the most values, the record and four pictures of
// the largest size a picture may have (32 bits per pixel), about 720 MB.
inline constexpr uint64_t kMaxProjectFileSize = 4 + 8 * uint64_t { kMaxProjectValues } + ProjectRecord::Size
    + kProjectPictureSlots * (kMaxBmpHeadBytes + 4 * kMaxBmpPixels);

// Where a reader finds a project's bytes: a file read piece by piece, or bytes in memory.
class ProjectByteSource {
public:
    virtual ~ProjectByteSource() = default;
    virtual uint64_t size() const = 0;
    // Reads exactly into.size() bytes at `offset` (inside size()); on failure the error names
    // the reason.
    virtual FileStatus read(uint64_t offset, std::span<uint8_t> into) = 0;
};

// The values and the record at the start of a project file.
struct ProjectHead {
    std::vector<double> values;
    ProjectRecord record;
    uint64_t end = 0; // where the pictures start
};

// Reads the values and the record from the start of a project, with the checks and messages of
// parseProject. Only what the count says is read, straight into the values.
FileResult<ProjectHead> readProjectHead(ProjectByteSource& source);

// Reads a whole project: what the value count and the pictures' headers say is checked against
// the bytes there before it is allocated, and each part is read into its place, so that reading
// takes little more memory than the project itself. Fails, naming the defect, when a part is
// cut short, N is negative, larger than the bytes left or than kMaxProjectValues, a value is not
// a finite number, a record string is longer than its field, or a picture is not a readable BMP.
FileResult<ProjectContents> readProject(ProjectByteSource& source);

// readProject over bytes in memory.
FileResult<ProjectContents> parseProject(std::span<const uint8_t> bytes);

// Opens and reads a project file; also fails when the file cannot be opened or read, is not a
// regular file, or is larger than kMaxProjectFileSize.
FileResult<ProjectContents> readProjectFile(const std::string& path);

// The name the save dialog proposes: "Project_" + YYYYMMDD + "_" + HHMM + "_"
// (10 July 2019, 15:07 gives "Project_20190710_1507_"); the dialog adds the extension.
std::string proposedProjectFileName(int year, int month, int day, int hour, int minute);

} // namespace tarvik
