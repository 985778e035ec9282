#pragma once
// The file dialogs the file commands ask, behind a small interface: the windows answer with
// real dialogs (ui/SharedFileDialogs.h), tests with a script.

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik {

// What a command asks of an open or save dialog.
struct FileDialogRequest {
    QString directory;       // initial folder
    QStringList nameFilters; // "Tarvik Project Files (*.tPRJ)", ...
    int selectedFilter = 0;  // index into nameFilters
    QString defaultSuffix;   // added to a name typed without one
    // The file name proposed; nothing keeps the name the shared dialog last held.
    std::optional<QString> proposedName;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    // Asks nothing about an existing file; the caller asks before overwriting.
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
};

} // namespace tarvik
