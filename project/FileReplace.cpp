/*
 * Writes whole files through QSaveFile and reads them back into memory under a size cap. A write
 * reaches the target only at the commit; every earlier return leaves the old file in place.
 */
#include "project/FileReplace.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {

FileStatus replaceFileContents(const std::string& path, std::span<const uint8_t> bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return FileStatus::failure(path + ": " + file.errorString().toStdString());
    // QIODevice::write takes at most qint64 at a time; write in bounded pieces.
    constexpr size_t kPiece = size_t{1} << 30;
    // Advances by what was really written, so a short write continues where it stopped. Empty
    // input skips the loop, and the commit then makes an empty file.
    for (size_t done = 0; done < bytes.size();) {
        const size_t piece = std::min(kPiece, bytes.size() - done);
        const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data() + done), static_cast<qint64>(piece));
        if (written <= 0) {
            // The text is copied before cancelling, which may change the file's error state.
            const std::string error = file.errorString().toStdString();
            file.cancelWriting();
            return FileStatus::failure(path + ": " + error);
        }
        done += static_cast<size_t>(written);
    }
    // Commit flushes and renames, so late errors such as a full disk can first show here and must
    // be reported.
    if (!file.commit())
        return FileStatus::failure(path + ": " + file.errorString().toStdString());
    return FileStatus::success({});
}

FileResult<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes)
{
    using Result = FileResult<std::vector<uint8_t>>;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(path + ": " + file.errorString().toStdString());
    // The size is only a hint (the file may change while it is read): read until the end.
    const qint64 hint = file.size();
    // A file already known to be too large is refused before any memory is taken for it.
    if (hint > 0 && static_cast<uint64_t>(hint) > maxBytes)
        return Result::failure(path + ": file of " + std::to_string(hint) + " bytes is larger than "
                               + std::to_string(maxBytes));
    std::vector<uint8_t> bytes;
    // With a hint of 1000 the first read asks for 1001 bytes, so growth shows at once.
    size_t want = hint > 0 ? static_cast<size_t>(hint) + 1 : size_t{1} << 16;
    for (;;) {
        const size_t at = bytes.size();
        bytes.resize(at + want);
        const qint64 got = file.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<qint64>(want));
        if (got < 0)
            return Result::failure(path + ": " + file.errorString().toStdString());
        bytes.resize(at + static_cast<size_t>(got));
        if (got == 0)
            break;
        // Catches files whose size was unknown or rose after the first check; the excess held is
        // at most one read.
        if (bytes.size() > maxBytes)
            return Result::failure(path + ": file is larger than " + std::to_string(maxBytes) + " bytes");
        want = size_t{1} << 20;
    }
    return Result::success(std::move(bytes));
}

} // namespace tarvik
