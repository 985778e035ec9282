#pragma once
// What the application object asks of the user and tells them, answered by the windows
// (ui/MainWindowPrompts.h) or, without windows, by a script (tests).

#include "app/FileDialogs.h"

#include <QString>

namespace tarvik {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // The confirmation box: true for OK.
    virtual bool confirm(const QString& text) = 0;
    // The error report for a failed file operation, with the system's error text.
    virtual void showError(const QString& text) = 0;
    // A report of what a command did (the import's summary).
    virtual void showInformation(const QString& text) = 0;
    // A warning with one OK button (a file that cannot be opened).
    virtual void showWarning(const QString& text) = 0;
    // How far a long import is, in thousandths; endProgress takes it away.
    virtual void showProgress(const QString& label, int permille) = 0;
    virtual void endProgress() = 0;
    // The open and save dialogs of the file commands.
    virtual FileDialogs& fileDialogs() = 0;
};

} // namespace tarvik
