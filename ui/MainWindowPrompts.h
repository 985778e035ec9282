#pragma once
// How the program asks and tells the user for the application object: message boxes over the
// main window, its shared open and save dialogs, and a progress box for a long import.

#include "app/UserPrompts.h"
#include "ui/SharedFileDialogs.h"

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tarvik {

class MainWindowPrompts final : public UserPrompts {
public:
    // The boxes open over `window`. The shared dialogs are asked for when a file command first
    // needs them (making a file dialog costs start-up time); they must outlive this object.
    MainWindowPrompts(
        QWidget& window, std::function<QFileDialog*()> openDialog, std::function<QFileDialog*()> saveDialog);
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
    std::function<QFileDialog*()> m_openDialog;
    std::function<QFileDialog*()> m_saveDialog;
    std::unique_ptr<SharedFileDialogs> m_dialogs;
    std::unique_ptr<QProgressDialog> m_progress;
};

} // namespace tarvik
