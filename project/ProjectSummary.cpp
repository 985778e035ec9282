/*
 * Walks a project file the way readProject does but stops short of decoding pictures. It shares
 * readProjectHead for the values and the record, then uses each picture's headers just to find
 * where the next one starts and to count them. The extension block is decoded last, because it is
 * judged against the values and the picture count.
 */
#include "project/ProjectSummary.h"

#include "project/Bmp.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileSource.h"

#include <algorithm>

namespace tarvik {

FileResult<ProjectSummary> readProjectSummary(const std::string& path)
{
    using Result = FileResult<ProjectSummary>;
    ProjectFileSource source(path);
    if (!source.opened())
        return Result::failureFrom(source.opened());
    const uint64_t size = source.size();

    // The values and the record: as many bytes as the count says, straight into the values.
    auto head = readProjectHead(source);
    if (!head)
        return Result::failureFrom(head, path + ": ");

    ProjectSummary summary;
    summary.modified = source.modified();
    summary.values = std::move(head.value().values);
    summary.record = head.value().record;
    uint64_t position = head.value().end;
    std::vector<uint8_t> headers;
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const uint64_t left = size - position;
        headers.resize(static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes)));
        if (FileStatus read = source.read(position, headers); !read)
            return Result::failureFrom(read, path + ": ");
        const FileResult<BmpLayout> layout = measureBmp(headers, left);
        if (!layout)
            return Result::failure(path + ": picture " + std::to_string(slot + 1) + ": " + layout.error());
        // Steps over the pixels unread; measureBmp has already compared the picture with the bytes
        // left.
        position += layout.value().end;
        ++summary.pictureCount;
    }
    auto extension = decodeProjectExtension(summary.record.extensionBytes(), summary.values, summary.pictureCount);
    // A block that does not decode is no error here: extension stays empty and the summary still
    // succeeds.
    if (extension)
        summary.extension = std::move(extension.value());
    return Result::success(std::move(summary));
}

} // namespace tarvik
