#include "ui/ShellActions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace tarvik {

namespace {

class DesktopShell final : public ShellOpener {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool startDetached(const QString& program, const QString& workingFolder) override
    {
        // The argument list is empty and the path is passed as the program itself, so spaces in it
        // need no quoting.
        return QProcess::startDetached(program, {}, workingFolder);
    }
};

ShellOutcome refused(const QString& message)
{
    return { ShellOutcome::Status::Refused, message, {} };
}

// Leaves the message empty: the path alone tells the caller which file was tried, and
// helpDocumentNotice builds its text from it.
ShellOutcome handedOver(bool started, const QString& path)
{
    return { started ? ShellOutcome::Status::Started : ShellOutcome::Status::NotStarted, {}, path };
}

void showRefusal(QWidget* owner, const QString& title, const ShellOutcome& outcome)
{
    if (outcome.status == ShellOutcome::Status::Refused)
        QMessageBox::warning(owner, title, outcome.message);
}

} // namespace

ShellOpener& desktopShell()
{
    // Made at the first call and kept until the program ends, so the reference can serve as a
    // default argument.
    static DesktopShell shell;
    return shell;
}

bool isBareFileName(const QString& name)
{
    // The test for ".." looks anywhere in the name, so "manual..pdf" is refused as well as
    // "../manual.pdf".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

ShellOutcome openHelpDocument(ShellOpener& shell, const QString& applicationFolder, const QString& helpFileName)
{
    if (!isBareFileName(helpFileName))
        return refused(QStringLiteral("The help document \"%1\" was not opened: it must be a file name in the "
                                      "folder \"Docs\", without a path.")
                           .arg(helpFileName));
    const QFileInfo document(QDir(applicationFolder).filePath(QStringLiteral("Docs/") + helpFileName));
    const QString path = document.absoluteFilePath();
    // A missing file never reaches the desktop; it comes back as NotStarted with its full path,
    // ready for the notice.
    if (!document.isFile())
        return handedOver(false, path);
    return handedOver(shell.openUrl(QUrl::fromLocalFile(path)), path);
}

ShellOutcome startDriverInstaller(ShellOpener& shell, const QString& applicationFolder, const QString& driversFileName)
{
    if (!isBareFileName(driversFileName))
        return refused(QStringLiteral("The driver installer \"%1\" was not started: it must be a file name in the "
                                      "folder \"Drivers/Install\", without a path.")
                           .arg(driversFileName));
    const QString folder = QDir(applicationFolder).filePath(QStringLiteral("Drivers/Install"));
    const QFileInfo installer(QDir(folder).filePath(driversFileName));
    const QString path = installer.absoluteFilePath();
    if (!installer.isFile())
        return handedOver(false, path);
    // An executable is started in its own folder, so files it looks up by relative name are found
    // beside it.
    if (installer.isExecutable())
        return handedOver(shell.startDetached(path, installer.absolutePath()), path);
    return handedOver(shell.openUrl(QUrl::fromLocalFile(path)), path);
}

QStringList udevRuleFolders()
{
    return { QStringLiteral("/etc/udev/rules.d"), QStringLiteral("/lib/udev/rules.d"),
        QStringLiteral("/usr/lib/udev/rules.d") };
}

QString installedUdevRule(const QStringList& ruleFolders)
{
    // The order of the list decides: the first folder holding the rule wins and later ones are not
    // looked at.
    for (const QString& folder : ruleFolders) {
        const QFileInfo rule(QDir(folder).filePath(QStringLiteral("70-tarvik.rules")));
        if (rule.isFile())
            return rule.filePath();
    }
    return {};
}

ShellOutcome openWebAddress(ShellOpener& shell, const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme has an empty one and is refused, as is one without a host. The
    // message quotes the address as given, before trimming.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return refused(
            QStringLiteral("The web address \"%1\" was not opened: only http and https addresses are.").arg(address));
    return handedOver(shell.openUrl(url), {});
}

QString helpDocumentNotice(const ShellOutcome& outcome, const HelpDocumentTexts& texts)
{
    if (outcome.status != ShellOutcome::Status::NotStarted || outcome.path.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(outcome.path);
    // The file is looked up again, because NotStarted covers two cases: a document that is there
    // but was not opened, and one that is missing.
    return (QFileInfo(outcome.path).isFile() ? texts.notOpened : texts.missing).arg(shown);
}

void showHelpDocument(QWidget* owner, const QString& applicationFolder, const QString& helpFileName,
    const HelpDocumentTexts& texts, ShellOpener& shell)
{
    const QString title = QStringLiteral("Help");
    const ShellOutcome outcome = openHelpDocument(shell, applicationFolder, helpFileName);
    showRefusal(owner, title, outcome);
    const QString notice = helpDocumentNotice(outcome, texts);
    if (!notice.isEmpty())
        QMessageBox::information(owner, title, notice);
}

void installDrivers(QWidget* owner, const QString& applicationFolder, const QString& driversFileName,
    const QString& confirmationText, const std::function<bool(const QString& text)>& confirm, ShellOpener& shell,
    const QString& missingNotice)
{
    const QString title = QStringLiteral("Drivers Installation");
    // A name that would be refused is refused before the user is asked to plug anything in.
    if (!isBareFileName(driversFileName)) {
        // The empty folder does no harm here: startDriverInstaller checks the name before it uses
        // the folder, so this call only fetches the refusal message.
        showRefusal(owner, title, startDriverInstaller(shell, QString(), driversFileName));
        return;
    }
    const QFileInfo installer(QDir(applicationFolder).filePath(QStringLiteral("Drivers/Install/") + driversFileName));
    if (!missingNotice.isEmpty() && !installer.isFile()) {
        QMessageBox::information(
            owner, title, missingNotice.arg(QDir::toNativeSeparators(installer.absoluteFilePath())));
        return;
    }
    // An empty confirm function counts as a refusal by the user, so nothing is started without an
    // explicit yes.
    if (!confirm || !confirm(confirmationText))
        return;
    showRefusal(owner, title, startDriverInstaller(shell, applicationFolder, driversFileName));
}

} // namespace tarvik
