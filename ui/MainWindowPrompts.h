#pragma once
// How the program asks and tells the user for the application object: message boxes over the
// main window, its shared open and save dialogs, and a progress box for a long import.

#include "app/UserPrompts.h"
#include "ui/SharedFileDialogs.h"

#include <memory>

class QProgressDialog;
class QWidget;

class MainWindowPrompts final : public UserPrompts {
public:
    // The boxes open over `window`; the dialogs belong to it and must outlive this object.
    MainWindowPrompts(QWidget& window, QFileDialog* openDialog, QFileDialog* saveDialog);
    ~MainWindowPrompts() override;

    bool confirm(const QString& text) override;
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showWarning(const QString& text) override;
    void showProgress(const QString& label, int permille) override;
    void endProgress() override;
    FileDialogs& fileDialogs() override { return m_dialogs; }

private:
    QWidget& m_window;
    SharedFileDialogs m_dialogs;
    std::unique_ptr<QProgressDialog> m_progress;
};
