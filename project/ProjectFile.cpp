#include "project/ProjectFile.h"

#include "core/AtomicFile.h"
#include "core/NumberFormat.h"
#include "project/Bmp.h"
#include "project/FileRead.h"
#include "project/LittleEndian_p.h"

#include <cmath>

namespace tarvik {

bool isStorablePicture(const Picture* picture)
{
    return picture && !picture->isNull()
        && picture->rgb.size() == static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 3;
}

std::vector<uint8_t> serializeProject(
    std::span<const double> values, const ProjectRecord& record, const ProjectPictureSlots& pictures)
{
    uint64_t total = 4 + 8 * static_cast<uint64_t>(values.size()) + ProjectRecord::Size;
    for (const Picture* picture : pictures)
        if (isStorablePicture(picture))
            total += bmpFileSize(picture->width, picture->height);
    std::vector<uint8_t> out;
    out.reserve(total);
    le::append32(out, static_cast<uint32_t>(values.size()));
    const size_t valuesAt = out.size();
    out.resize(valuesAt + 8 * values.size());
    for (size_t i = 0; i < values.size(); ++i)
        le::putF64(out.data() + valuesAt + 8 * i, values[i]);
    out.insert(out.end(), record.bytes().begin(), record.bytes().end());
    for (const Picture* picture : pictures)
        if (isStorablePicture(picture))
            appendBmp(*picture, out);
    return out;
}

FileStatus writeProjectFile(const std::string& path, std::span<const double> values, const ProjectRecord& record,
    const ProjectPictureSlots& pictures)
{
    // The count field is 32 bits; a larger series cannot be saved without losing values.
    if (values.size() > static_cast<size_t>(INT32_MAX))
        return FileStatus::failure(path + ": too many values for a project file");
    const std::vector<uint8_t> bytes = serializeProject(values, record, pictures);
    return replaceFile(path, bytes);
}

FileResult<ProjectHead> parseProjectHead(std::span<const uint8_t> bytes)
{
    using Result = FileResult<ProjectHead>;
    const size_t size = bytes.size();
    if (size < 4)
        return Result::failure("file of " + std::to_string(size) + " bytes has no value count");
    const int32_t count = le::i32(bytes.data());
    if (count < 0)
        return Result::failure("value count " + std::to_string(count) + " is negative");
    const uint64_t valueBytes = 8 * static_cast<uint64_t>(count);
    if (valueBytes > size - 4)
        return Result::failure("value count " + std::to_string(count) + " needs " + std::to_string(valueBytes)
            + " bytes, " + std::to_string(size - 4) + " bytes left");

    ProjectHead head;
    head.values.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < head.values.size(); ++i) {
        const double value = le::f64(bytes.data() + 4 + 8 * i);
        // The instrument and the import never give these; they would poison every statistic.
        if (!std::isfinite(value))
            return Result::failure("value " + std::to_string(i + 1) + " is not a finite number");
        head.values[i] = value;
    }

    size_t position = 4 + static_cast<size_t>(valueBytes);
    if (size - position < ProjectRecord::Size)
        return Result::failure("project record cut short, " + std::to_string(size - position) + " of "
            + std::to_string(ProjectRecord::Size) + " bytes");
    auto record = ProjectRecord::fromBytes(bytes.subspan(position).first<ProjectRecord::Size>());
    if (!record)
        return Result::failure(record.error());
    head.record = record.value();
    head.end = position + ProjectRecord::Size;
    return Result::success(std::move(head));
}

FileResult<ProjectContents> parseProject(std::span<const uint8_t> bytes)
{
    using Result = FileResult<ProjectContents>;
    auto head = parseProjectHead(bytes);
    if (!head)
        return Result::failure(head.error());
    ProjectContents contents;
    contents.values = std::move(head.value().values);
    contents.record = head.value().record;
    size_t position = head.value().end;
    const size_t size = bytes.size();
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        auto picture = readBmp(bytes, position);
        if (!picture)
            return Result::failure("picture " + std::to_string(slot + 1) + ": " + picture.error());
        contents.pictures[static_cast<size_t>(slot)] = std::move(picture.value());
    }
    // Bytes behind the fourth picture are not part of the project; they are ignored.
    return Result::success(std::move(contents));
}

FileResult<ProjectContents> readProjectFile(const std::string& path)
{
    auto bytes = readWholeFile(path, kMaxProjectFileSize);
    if (!bytes)
        return FileResult<ProjectContents>::failure(bytes.error());
    auto contents = parseProject(bytes.value());
    if (!contents)
        return FileResult<ProjectContents>::failure(path + ": " + contents.error());
    return contents;
}

std::string proposedProjectFileName(int year, int month, int day, int hour, int minute)
{
    return "Project_" + formatInteger(year, 0, 2) + formatInteger(month, 0, 2) + formatInteger(day, 0, 2) + "_"
        + formatInteger(hour, 0, 2) + formatInteger(minute, 0, 2) + "_";
}

} // namespace tarvik
