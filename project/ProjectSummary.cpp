#include "project/ProjectSummary.h"

#include "project/Bmp.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectFile.h"
#include "project/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarvik {

namespace {

// Enough for the count, 100 values, the record and the first picture's headers in one read.
constexpr size_t kFirstReadBytes = 4096;

} // namespace

FileResult<ProjectSummary> readProjectSummary(const std::string& path)
{
    using Result = FileResult<ProjectSummary>;
    const auto systemError = [&] { return Result::failure(path + ": " + std::strerror(errno)); };
    const ReadOnlyFile file(path);
    ReadOnlyFile::Status info;
    if (!file.isOpen() || !file.status(info))
        return systemError();
    if (!info.isRegularFile)
        return Result::failure(path + ": not a regular file");
    const uint64_t size = info.size;
    if (size > kMaxProjectFileSize)
        return Result::failure(path + ": file of " + std::to_string(size) + " bytes is larger than "
            + std::to_string(kMaxProjectFileSize));

    // The values and the record: as many bytes as the count says, never more than are there.
    std::vector<uint8_t> bytes;
    if (!file.readAt(0, static_cast<size_t>(std::min<uint64_t>(size, kFirstReadBytes)), bytes))
        return systemError();
    uint64_t headSize = std::min<uint64_t>(bytes.size(), 4);
    if (bytes.size() >= 4 && le::i32(bytes.data()) >= 0)
        headSize = std::min<uint64_t>(size, 4 + 8 * static_cast<uint64_t>(le::i32(bytes.data())) + ProjectRecord::Size);
    // A longer series: the rest of its values and the record, behind what the first read brought.
    if (headSize > bytes.size()
        && !file.readAt(bytes.size(), static_cast<size_t>(headSize) - bytes.size(), bytes, bytes.size()))
        return systemError();
    auto head
        = parseProjectHead(std::span(bytes).first(static_cast<size_t>(std::min<uint64_t>(headSize, bytes.size()))));
    if (!head)
        return Result::failure(path + ": " + head.error());

    ProjectSummary summary;
    summary.modified = info.modified;
    summary.values = std::move(head.value().values);
    summary.record = head.value().record;
    uint64_t position = head.value().end;
    std::vector<uint8_t> pictureHead;
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const uint64_t left = size - position;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes));
        // The first picture's headers usually came with the first read.
        std::span<const uint8_t> headers;
        if (position + want <= bytes.size()) {
            headers = std::span(bytes).subspan(static_cast<size_t>(position), want);
        } else {
            if (!file.readAt(position, want, pictureHead))
                return systemError();
            headers = pictureHead;
        }
        const FileResult<BmpLayout> layout = measureBmp(headers, left);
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
