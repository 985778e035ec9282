/*
 * Turns a project's values, record and pictures into one run of bytes and back. Saving builds the
 * whole run in memory and then hands it to replaceFile. Loading goes through a ProjectByteSource,
 * so a file on disk and bytes in memory pass the same checks: readProjectHead takes the values and
 * the record, and readProject walks the pictures from where the head ended. No part stores an
 * offset to the next, so each must be measured before the following one can be found. The first
 * defect ends the read, and outer callers add the picture number or path to its message.
 */
#include "project/ProjectFile.h"

#include "core/AtomicFile.h"
#include "core/NumberFormat.h"
#include "project/Bmp.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectFileSource.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvik {

// The product is formed in size_t, and a 2 x 2 picture must hold exactly 12 bytes.
// serializeProject asks this once while sizing and again while writing, so both loops pick the
// same pictures.
bool isStorablePicture(const Picture* picture)
{
    return picture && !picture->isNull()
        && picture->rgb.size() == static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 3;
}

std::vector<uint8_t> serializeProject(
    std::span<const double> values, const ProjectRecord& record, const ProjectPictureSlots& pictures)
{
    // Used only to reserve memory: three values and no pictures give 4 + 24 + 1128 = 1156 bytes.
    uint64_t total = 4 + 8 * static_cast<uint64_t>(values.size()) + ProjectRecord::Size;
    for (const Picture* picture : pictures)
        if (isStorablePicture(picture))
            total += bmpFileSize(picture->width, picture->height);
    std::vector<uint8_t> out;
    out.reserve(total);
    // The count field has 32 bits and is not checked here; writeProjectFile enforces the limit
    // before it calls.
    le::append32(out, static_cast<uint32_t>(values.size()));
    const size_t valuesAt = out.size();
    // Room for all values is made first, then each is written in place. valuesAt is 4, so value i
    // lands at 4 + 8 * i, where readProjectHead looks for it.
    out.resize(valuesAt + 8 * values.size());
    for (size_t i = 0; i < values.size(); ++i)
        le::putF64(out.data() + valuesAt + 8 * i, values[i]);
    // The record goes out as it stands, extension block included, so the caller must have stored
    // its fields and block before this point.
    out.insert(out.end(), record.bytes().begin(), record.bytes().end());
    for (const Picture* picture : pictures)
        if (isStorablePicture(picture))
            appendBmp(*picture, out);
    return out;
}

FileStatus writeProjectFile(const std::string& path, std::span<const double> values, const ProjectRecord& record,
    const ProjectPictureSlots& pictures)
{
    // A file with more values than a project may hold could not be opened again.
    if (values.size() > static_cast<size_t>(kMaxProjectValues))
        return FileStatus::failure(path + ": " + std::to_string(values.size()) + " values are more than the "
            + std::to_string(kMaxProjectValues) + " a project file may hold");
    // The bytes are complete before replaceFile is called, so nothing happens to the file at path
    // while they are being built.
    const std::vector<uint8_t> bytes = serializeProject(values, record, pictures);
    return replaceFile(path, bytes);
}

namespace {

// Bytes in memory.
class MemoryByteSource final : public ProjectByteSource {
public:
    // Only a view is kept, so the bytes must outlive this object.
    explicit MemoryByteSource(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    uint64_t size() const override { return m_bytes.size(); }
    FileStatus read(uint64_t offset, std::span<uint8_t> into) override
    {
        // There is no range check here: the caller must keep offset + into.size() within size().
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return FileStatus::success({});
    }

private:
    std::span<const uint8_t> m_bytes;
};

// Values are read and checked this many at a time.
constexpr size_t kValuesPerRead = 1 << 16;

} // namespace

// Checks the count in three steps, sign, bytes present and project limit, and only then allocates.
// The source must be able to read at any offset, but the reads here run from front to back.
FileResult<ProjectHead> readProjectHead(ProjectByteSource& source)
{
    using Result = FileResult<ProjectHead>;
    const uint64_t size = source.size();
    if (size < 4)
        return Result::failure("file of " + std::to_string(size) + " bytes has no value count");
    std::array<uint8_t, 4> countBytes {};
    if (FileStatus read = source.read(0, countBytes); !read)
        return Result::failureFrom(read);
    const int32_t count = le::i32(countBytes.data());
    // Must come before the cast to unsigned below, where -1 would turn into 2^64 - 1.
    if (count < 0)
        return Result::failure("value count " + std::to_string(count) + " is negative");
    // A count is below 2^31, so the product stays below 2^34 and cannot overflow. With 20 bytes
    // and a count of 2, the 16 value bytes just fit, and the read then fails at the record with 0
    // bytes left for it.
    const uint64_t valueBytes = 8 * static_cast<uint64_t>(count);
    if (valueBytes > size - 4)
        return Result::failure("value count " + std::to_string(count) + " needs " + std::to_string(valueBytes)
            + " bytes, " + std::to_string(size - 4) + " bytes left");
    // Reached only when the file really has that many values; a huge count in a short file is
    // reported above as lacking bytes.
    if (count > kMaxProjectValues)
        return Result::failure("value count " + std::to_string(count) + " is more than the "
            + std::to_string(kMaxProjectValues) + " values a project may hold");

    ProjectHead head;
    head.values.resize(static_cast<size_t>(count));
    std::vector<uint8_t> piece;
    // The buffer is reused and never exceeds 512 KiB. 100,000 values take two rounds, of 65,536
    // and 34,464.
    for (size_t first = 0; first < head.values.size(); first += kValuesPerRead) {
        const size_t n = std::min(kValuesPerRead, head.values.size() - first);
        piece.resize(8 * n);
        if (FileStatus read = source.read(4 + 8 * uint64_t { first }, piece); !read)
            return Result::failureFrom(read);
        for (size_t k = 0; k < n; ++k) {
            const double value = le::f64(piece.data() + 8 * k);
            // The instrument and the import never give these; they would poison every statistic.
            if (!std::isfinite(value))
                return Result::failure("value " + std::to_string(first + k + 1) + " is not a finite number");
            head.values[first + k] = value;
        }
    }

    const uint64_t position = 4 + valueBytes;
    // The count check above ensures position <= size, so this subtraction cannot wrap.
    if (size - position < ProjectRecord::Size)
        return Result::failure("project record cut short, " + std::to_string(size - position) + " of "
            + std::to_string(ProjectRecord::Size) + " bytes");
    std::array<uint8_t, ProjectRecord::Size> recordBytes {};
    if (FileStatus read = source.read(position, recordBytes); !read)
        return Result::failureFrom(read);
    auto record = ProjectRecord::fromBytes(recordBytes);
    if (!record)
        return Result::failure(record.error());
    head.record = record.value();
    // With no values the pictures start at 4 + 0 + 1128 = 1132.
    head.end = position + ProjectRecord::Size;
    return Result::success(std::move(head));
}

FileResult<ProjectContents> readProject(ProjectByteSource& source)
{
    using Result = FileResult<ProjectContents>;
    auto head = readProjectHead(source);
    if (!head)
        return Result::failureFrom(head);
    ProjectContents contents;
    // Moving avoids a second copy of what may be 80 MB. Only the vector is emptied, so the record
    // and end can still be taken from head.
    contents.values = std::move(head.value().values);
    contents.record = head.value().record;
    uint64_t position = head.value().end;
    const uint64_t size = source.size();
    std::vector<uint8_t> headers;
    // Stops at the end of the bytes or after the last slot. A file that ends right behind the
    // record is valid and has no pictures.
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const auto pictureError = [slot](const auto& failed) {
            return Result::failureFrom(failed, "picture " + std::to_string(slot + 1) + ": ");
        };
        const uint64_t left = size - position;
        // Near the end of the file fewer bytes may be left than the largest header needs, so the
        // request shrinks to what is there.
        headers.resize(static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes)));
        if (FileStatus read = source.read(position, headers); !read)
            return pictureError(read);
        // The buffer may hold just the beginning of the picture, so measureBmp is also told how
        // many bytes are left in all.
        const FileResult<BmpLayout> layout = measureBmp(headers, left);
        if (!layout)
            return pictureError(layout);
        // The decoder asks for offsets counted from the start of the picture; adding position
        // turns them into offsets in the source.
        FileResult<Picture> picture = decodeBmp(layout.value(), headers,
            [&](uint64_t offset, std::span<uint8_t> into) { return source.read(position + offset, into).ok(); });
        if (!picture)
            return pictureError(picture);
        contents.pictures[static_cast<size_t>(slot)] = std::move(picture.value());
        // The end is counted from the picture's start too: a picture at 1132 with an end of 1000
        // puts the next one at 2132.
        position += layout.value().end;
    }
    // Bytes behind the fourth picture are not part of the project; they are ignored.
    return Result::success(std::move(contents));
}

FileResult<ProjectContents> parseProject(std::span<const uint8_t> bytes)
{
    MemoryByteSource source(bytes);
    return readProject(source);
}

FileResult<ProjectContents> readProjectFile(const std::string& path)
{
    using Result = FileResult<ProjectContents>;
    ProjectFileSource source(path);
    // This error already names the path, so it is passed on without a prefix; errors from
    // readProject do not and get theirs below.
    if (!source.opened())
        return Result::failureFrom(source.opened());
    auto contents = readProject(source);
    if (!contents)
        return Result::failureFrom(contents, path + ": ");
    return contents;
}

std::string proposedProjectFileName(int year, int month, int day, int hour, int minute)
{
    return "Project_" + formatInteger(year, 0, 2) + formatInteger(month, 0, 2) + formatInteger(day, 0, 2) + "_"
        + formatInteger(hour, 0, 2) + formatInteger(minute, 0, 2) + "_";
}

} // namespace tarvik
