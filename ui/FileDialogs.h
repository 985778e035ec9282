#pragma once
// The file dialogs the File and Tools commands ask, behind a small interface so that tests
// can answer them. The program answers through the main window's shared dialogs, which keep
// the last file name between uses.

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;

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

// Runs the given shared dialogs modally; the dialogs belong to the caller and must outlive this.
class SharedFileDialogs : public FileDialogs {
public:
    SharedFileDialogs(QFileDialog* openDialog, QFileDialog* saveDialog);
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;

private:
    QFileDialog* m_open;
    QFileDialog* m_save;
};
