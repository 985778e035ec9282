#include "ui/MainWindowShellCommands.h"

#include "app/TarvikApp.h"
#include "core/QtText.h"
#include "ui/ConfirmationBox.h"
#include "ui/ShellActions.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QOperatingSystemVersion>

namespace tarvik {

void installDriversFromMainWindow(TarvikApp& app, QWidget& parent, ShellOpener& shell)
{
    // A package install brings the rule along: nothing to install, and no administrator to ask.
    const QString rule = installedUdevRule();
    if (!rule.isEmpty()) {
        QMessageBox::information(
            &parent, QStringLiteral("Drivers Installation"), app.messageText("DriversInstalledText").arg(rule));
        return;
    }
    // Windows installs the bridge's driver by itself, and no installer of the bridge's maker ships
    // with the program: when none was put beside it, say so and where to get one.
    const bool systemInstallsDriver = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    QWidget* owner = &parent;
    installDrivers(
        owner, QFileInfo(app.executablePath()).absolutePath(), fromUtf8(app.settings().driversFileName),
        app.messageText("DriversInstallText"),
        [owner](const QString& text) { return askConfirmation(text, owner) == MessageDlgResult::OK; }, shell,
        systemInstallsDriver ? app.messageText("DriversMissingText") : QString());
}

void openHelpFromMainWindow(const TarvikApp& app, QWidget& parent, ShellOpener& shell)
{
    HelpDocumentTexts texts;
    texts.notOpened = app.text("Files", "HelpNotOpenedText", qPrintable(texts.notOpened));
    texts.missing = app.text("Files", "HelpMissingText", qPrintable(texts.missing));
    showHelpDocument(
        &parent, QFileInfo(app.executablePath()).absolutePath(), fromUtf8(app.settings().helpFileName), texts, shell);
}

} // namespace tarvik
