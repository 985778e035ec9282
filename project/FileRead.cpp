/*
 * Reads a file in growing steps until a read returns nothing, checking the cap before the first
 * allocation and again after each read that brought data.
 */
#include "project/FileRead.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {

FileResult<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes)
{
    using Result = FileResult<std::vector<uint8_t>>;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(path + ": " + file.errorString().toStdString());
    // The size is only a hint (the file may change while it is read): read until the end.
    const qint64 hint = file.size();
    if (hint > 0 && static_cast<uint64_t>(hint) > maxBytes)
        return Result::failure(
            path + ": file of " + std::to_string(hint) + " bytes is larger than " + std::to_string(maxBytes));
    std::vector<uint8_t> bytes;
    // One byte more than the hint lets the first read show that the file has grown. Without a
    // usable size it starts with 64 KiB.
    size_t want = hint > 0 ? static_cast<size_t>(hint) + 1 : size_t { 1 } << 16;
    for (;;) {
        const size_t at = bytes.size();
        bytes.resize(at + want);
        const qint64 got = file.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<qint64>(want));
        if (got < 0)
            return Result::failure(path + ": " + file.errorString().toStdString());
        // Cuts the unused tail before the end test, so the final empty read leaves no zero bytes
        // behind.
        bytes.resize(at + static_cast<size_t>(got));
        if (got == 0)
            break;
        if (bytes.size() > maxBytes)
            return Result::failure(path + ": file is larger than " + std::to_string(maxBytes) + " bytes");
        // Later reads ask for 1 MiB, since the hint is used up.
        want = size_t { 1 } << 20;
    }
    return Result::success(std::move(bytes));
}

} // namespace tarvik
