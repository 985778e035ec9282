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

// The project file as the reader sees it: reads where the reader asks, inside the size it had
// when it was opened.
class FileByteSource final : public ProjectByteSource {
public:
    FileByteSource(const ReadOnlyFile& file, uint64_t size)
        : m_file(file)
        , m_size(size)
    {
    }

    uint64_t size() const override { return m_size; }
    FileStatus read(uint64_t offset, std::span<uint8_t> into) override
    {
        size_t got = 0;
        if (!m_file.readInto(offset, into, got))
            return FileStatus::failure(std::strerror(errno));
        if (got < into.size())
            return FileStatus::failure("file became shorter while it was read");
        return FileStatus::success({});
    }

private:
    const ReadOnlyFile& m_file;
    uint64_t m_size;
};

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
    FileByteSource source(file, size);

    // The values and the record: as many bytes as the count says, straight into the values.
    auto head = readProjectHead(source);
    if (!head)
        return Result::failure(path + ": " + head.error());

    ProjectSummary summary;
    summary.modified = info.modified;
    summary.values = std::move(head.value().values);
    summary.record = head.value().record;
    uint64_t position = head.value().end;
    std::vector<uint8_t> headers;
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const uint64_t left = size - position;
        headers.resize(static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes)));
        if (FileStatus read = source.read(position, headers); !read)
            return Result::failure(path + ": " + read.error());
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
