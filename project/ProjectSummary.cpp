#include "project/ProjectSummary.h"

#include "project/Bmp.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectFile.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <filesystem>

namespace tarvik {

namespace {

// Reads `count` bytes at `offset`; fewer only at the end of the file.
bool readAt(QFile& file, uint64_t offset, size_t count, std::vector<uint8_t>& into)
{
    into.resize(count);
    if (!file.seek(static_cast<qint64>(offset)))
        return false;
    const qint64 got = file.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(count));
    if (got < 0)
        return false;
    into.resize(static_cast<size_t>(got));
    return true;
}

} // namespace

FileResult<ProjectSummary> readProjectSummary(const std::string& path)
{
    using Result = FileResult<ProjectSummary>;
    // A FIFO or a device named like a project would block the open or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Result::failure(path + ": " + (error ? error.message() : std::string("not a regular file")));
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(path + ": " + file.errorString().toStdString());
    const uint64_t size = static_cast<uint64_t>(std::max<qint64>(file.size(), 0));
    if (size > kMaxProjectFileSize)
        return Result::failure(path + ": file of " + std::to_string(size) + " bytes is larger than "
            + std::to_string(kMaxProjectFileSize));

    // The values and the record: as many bytes as the count says, never more than are there.
    std::vector<uint8_t> bytes;
    if (!readAt(file, 0, static_cast<size_t>(std::min<uint64_t>(size, 4)), bytes))
        return Result::failure(path + ": " + file.errorString().toStdString());
    uint64_t headSize = bytes.size();
    if (bytes.size() == 4 && le::i32(bytes.data()) >= 0)
        headSize = std::min<uint64_t>(size, 4 + 8 * static_cast<uint64_t>(le::i32(bytes.data())) + ProjectRecord::Size);
    if (!readAt(file, 0, static_cast<size_t>(headSize), bytes))
        return Result::failure(path + ": " + file.errorString().toStdString());
    auto head = parseProjectHead(bytes);
    if (!head)
        return Result::failure(path + ": " + head.error());

    ProjectSummary summary;
    summary.values = std::move(head.value().values);
    summary.record = head.value().record;
    uint64_t position = head.value().end;
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const uint64_t left = size - position;
        if (!readAt(file, position, static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes)), bytes))
            return Result::failure(path + ": " + file.errorString().toStdString());
        const FileResult<BmpLayout> layout = measureBmp(bytes, left);
        if (!layout)
            return Result::failure(path + ": picture " + std::to_string(slot + 1) + ": " + layout.error());
        position += layout.value().end;
        ++summary.pictureCount;
    }
    auto extension = decodeProjectExtension(summary.record.extensionBytes(), summary.values, summary.pictureCount);
    if (extension)
        summary.extension = std::move(extension.value());
    return Result::success(std::move(summary));
}

} // namespace tarvik
