#pragma once
// The file dialogs as the program answers them: the main window's shared open and save
// dialogs, which keep the last file name between uses.

#include "app/FileDialogs.h"

class QFileDialog;

namespace tarvik {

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

} // namespace tarvik
