#include "PictureModuleLoader.h"

#include "project/PictureModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tarvik::cli {

FileResult<Picture> loadPictureThroughModule(const std::string& path)
{
    // Loaded once and kept for the life of the process, from beside the program itself (also
    // when it was started through a link such as /usr/bin/tarvik-cli).
    static PictureModuleEntry* entry = nullptr;
    static std::string loadError;
    if (!entry && loadError.empty()) {
        QLibrary module(
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(kPictureModuleFileName)));
        entry = reinterpret_cast<PictureModuleEntry*>(module.resolve(kPictureModuleEntryName));
        if (!entry)
            loadError = "the picture decoder could not be loaded: " + module.errorString().toStdString();
    }
    if (!entry)
        return FileResult<Picture>::failure(path + ": " + loadError);
    FileResult<Picture> result = FileResult<Picture>::failure(path + ": not decoded");
    entry(path, result);
    return result;
}

} // namespace tarvik::cli
