#pragma once
// How the program asks and tells the user for the application object: message boxes over the
// main window, its shared open and save dialogs, and a progress box for a long import.

#include "app/UserPrompts.h"
#include "ui/SharedFileDialogs.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace tarvik {

class MainWindowPrompts final : public UserPrompts {
public:
    // The boxes open over `window`. The shared file dialogs (children of `window`) are made when
    // a file command first needs them: making a file dialog costs start-up time. The save dialog
    // asks before overwriting and needs an existing folder.
    explicit MainWindowPrompts(QWidget& window);
    ~MainWindowPrompts() override;

    bool confirm(const QString& text) override;
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showWarning(const QString& text) override;
    void showProgress(const QString& label, int permille) override;
    void endProgress() override;
    FileDialogs& fileDialogs() override;

private:
    QWidget& m_window;
    std::unique_ptr<SharedFileDialogs> m_dialogs;
    std::unique_ptr<QProgressDialog> m_progress;
};

} // namespace tarvik
