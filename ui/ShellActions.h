#pragma once
// Help document, driver installer and the maker's web address: handed to the desktop, never
// waited for.
//
// The help document and the installer are named by settings and language files, which anyone
// can edit; so they are looked up by their bare file name only, inside "Docs" and
// "Drivers/Install" beside the executable. A name with a path separator or ".." is refused and
// nothing is started. A help document that is not there, or that the desktop cannot open, is
// named in a notice, so the user can find it. Web addresses are opened only when they are http
// or https.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace tarvik {

// What the desktop is asked to do; tests replace it.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Opens a document or an address with the program the desktop associates with it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program in `workingFolder` and returns at once.
    virtual bool startDetached(const QString& program, const QString& workingFolder) = 0;
};

// QDesktopServices::openUrl and QProcess::startDetached.
ShellOpener& desktopShell();

struct ShellOutcome {
    enum class Status {
        Started,    // handed to the desktop
        NotStarted, // the file is missing or the desktop could not open it
        Refused,    // a name or address outside what the program opens; `message` says why
    };
    Status status = Status::NotStarted;
    QString message;
    // The file that was to be opened or started, when the name was accepted.
    QString path;
};

// The help notices of the language catalogue; %1 is the document's path.
struct HelpDocumentTexts {
    QString notOpened
        = QStringLiteral("The manual is %1. No program to show PDF files was found; open the file with a PDF viewer.");
    QString missing = QStringLiteral("The manual %1 was not found.");
};

// What to tell the user after Help: empty when the document was opened or refused (a refusal
// carries its own message); otherwise the notice with the document's native path.
QString helpDocumentNotice(const ShellOutcome& outcome, const HelpDocumentTexts& texts);

// A file name without any folder part: not empty, no "/" or "\", no "..".
bool isBareFileName(const QString& name);

// Opens `helpFileName` from "<applicationFolder>/Docs" with the desktop's viewer.
ShellOutcome openHelpDocument(ShellOpener& shell, const QString& applicationFolder, const QString& helpFileName);

// Starts `driversFileName` from "<applicationFolder>/Drivers/Install", working in that folder.
// A file that is not executable is opened with the program associated with its type instead.
ShellOutcome startDriverInstaller(ShellOpener& shell, const QString& applicationFolder, const QString& driversFileName);

// The folders udev reads rules from: the administrator's, then the packages'.
QStringList udevRuleFolders();

// The rule that already gives the instrument's tty to its users ("70-tarvik.rules", from the
// package or an earlier run of the installer): its path in the first of `ruleFolders` that has
// it, else empty.
QString installedUdevRule(const QStringList& ruleFolders = udevRuleFolders());

// Opens an http or https address in the browser.
ShellOutcome openWebAddress(ShellOpener& shell, const QString& address);

// The menu commands of the main window, for the program in `applicationFolder`. `owner` is the
// main window; a refusal is shown in a message box over it. `confirm` asks the user (the
// confirmation box) and returns true for OK. `missingNotice` (Windows, where no installer
// ships: the system installs the driver itself), when not empty, is shown with the
// installer's path for %1 instead of asking, when the installer is not there; without it a
// missing installer is passed over silently.
void showHelpDocument(QWidget* owner, const QString& applicationFolder, const QString& helpFileName,
    const HelpDocumentTexts& texts, ShellOpener& shell = desktopShell());
void installDrivers(QWidget* owner, const QString& applicationFolder, const QString& driversFileName,
    const QString& confirmationText, const std::function<bool(const QString& text)>& confirm,
    ShellOpener& shell = desktopShell(), const QString& missingNotice = {});

} // namespace tarvik
