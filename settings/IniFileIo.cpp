#include "IniFileIo.h"

#include "core/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tarvik {
namespace {

QString toQString(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace

IniLoadResult loadIniFile(const std::filesystem::path& file)
{
    IniLoadResult result;
    const QString name = toQString(file);
    const QFileInfo info(name);
    if (!info.exists()) {
        result.status = IniLoadStatus::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = IniLoadStatus::Unreadable;
        return result;
    }
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) {
        result.status = IniLoadStatus::Unreadable;
        return result;
    }
    // Read one byte more than allowed, so a file that grew since it was looked at is noticed.
    const QByteArray bytes = in.read(static_cast<qint64>(kMaxIniFileBytes) + 1);
    if (in.error() != QFileDevice::NoError) {
        result.status = IniLoadStatus::Unreadable;
        return result;
    }
    if (static_cast<size_t>(bytes.size()) > kMaxIniFileBytes) {
        result.status = IniLoadStatus::TooLarge;
        return result;
    }
    result.document = IniDocument::fromBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    result.status = IniLoadStatus::Loaded;
    return result;
}

IniSaveResult saveIniFile(const std::filesystem::path& file, const IniDocument& document)
{
    const FileStatus saved = replaceFile(file.string(), document.toBytes());
    if (!saved)
        return { false, saved.error() };
    return { true, {} };
}

} // namespace tarvik
