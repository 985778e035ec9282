/*
 * Moves an INI document between disk and memory as a whole. loadIniFile separates a missing file,
 * which succeeds, from one it cannot take, which fails. iniDocumentOrEmpty erases that difference
 * for readers, so code that goes on to call saveIniFile needs the full result.
 */
#include "IniFileIo.h"
#include "core/PathText.h"

#include "core/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tarvik {
namespace {

QString toQString(const std::filesystem::path& path)
{
    return QString::fromStdString(utf8Path(path));
}

} // namespace

FileResult<IniFileContents> loadIniFile(const std::filesystem::path& file)
{
    using Result = FileResult<IniFileContents>;
    static const char* const kUnreadable = "the existing file cannot be read";
    const QString name = toQString(file);
    const QFileInfo info(name);
    if (!info.exists())
        return Result::success({});
    // A folder exists too, so it is turned away here before opening.
    if (!info.isFile())
        return Result::failure(kUnreadable);
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly))
        return Result::failure(kUnreadable);
    // Read one byte more than allowed, so a file that grew since it was looked at is noticed.
    const QByteArray bytes = in.read(static_cast<qint64>(kMaxIniFileBytes) + 1);
    // Checked before the size, because a failed read can return few bytes or none and would
    // otherwise pass for a short or empty file.
    if (in.error() != QFileDevice::NoError)
        return Result::failure(kUnreadable);
    if (static_cast<size_t>(bytes.size()) > kMaxIniFileBytes)
        return Result::failure("the existing file is larger than a settings file can be");
    return Result::success(
        { IniDocument::fromBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))), true });
}

IniDocument iniDocumentOrEmpty(const FileResult<IniFileContents>& loaded)
{
    return loaded ? loaded.value().document : IniDocument();
}

FileStatus saveIniFile(const std::filesystem::path& file, const IniDocument& document)
{
    return replaceFile(utf8Path(file), document.toBytes());
}

} // namespace tarvik
