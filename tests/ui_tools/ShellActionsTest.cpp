// Help document, driver installer and web address: what is handed to the desktop, and what is not.

#include "FakeShell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tarvik;
using Status = ShellOutcome::Status;

namespace {

// The default permissions leave out execute, so a file made without a third argument does not
// count as a program on Linux. A failing QVERIFY here marks the running test as failed but returns
// only from this helper, so the caller still carries on with its next line.
void createFile(
    const QString& path, QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    // Opening a file for writing does not create its folder. mkpath makes all missing levels, so a
    // caller can name "Drivers/Install/setup.exe" in an empty temporary folder, and it also
    // succeeds when the folder exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// A driver installer that the system does not run as a program, so the desktop opens it: on Linux
// a file without the execute permission (a Windows setup program too), on Windows a file whose
// name is not a program's.
#ifdef _WIN32
const QString kNotAProgram = QStringLiteral("CDM20814_Setup.msi");
#else
const QString kNotAProgram = QStringLiteral("CDM20814_Setup.exe");
#endif

} // namespace

// Each test hands the tested function a FakeShell in place of the real desktop, then reads back
// what it recorded in `opened`, `started` and `workingFolders`; setting `succeeds` to false makes
// it report failure. Tests that need files build a program folder of their own in a QTemporaryDir,
// so no test depends on another. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestShellActions : public QObject {
    Q_OBJECT

private slots:
    void bareFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("plain") << "user_manual_en.pdf" << true;
        QTest::newRow("blanks") << "user manual.pdf" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "sub/manual.pdf" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // Backslashes must be refused on Linux too, where they are ordinary characters in a file
        // name, so that the answer does not depend on the platform.
        QTest::newRow("backslash") << "..\\..\\Windows\\notepad.exe" << false;
        QTest::newRow("parent") << ".." << false;
        // Two dots in a row are refused anywhere in the name, even here, where they do not stand
        // for a parent folder.
        QTest::newRow("dots inside") << "a..b.pdf" << false;
    }

    void bareFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QCOMPARE(isBareFileName(name), bare);
    }

    void helpOpensTheNamedFileFromDocs()
    {
        QTemporaryDir app;
        createFile(app.filePath("Docs/handbuch_de.pdf"));
        FakeShell shell;
        const ShellOutcome outcome = openHelpDocument(shell, app.path(), "handbuch_de.pdf");
        QCOMPARE(outcome.status, Status::Started);
        // Comparing the whole list also proves that the desktop was asked exactly once.
        QCOMPARE(shell.opened, QList<QUrl> { QUrl::fromLocalFile(app.filePath("Docs/handbuch_de.pdf")) });
    }

    // Help that cannot show the manual says where it is, as the report does.
    void helpNoticeNamesTheManual_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("opened") << true << true << "";
        QTest::newRow("no PDF viewer")
            << true << false
            << "The manual is %1. No program to show PDF files was found; open the file with a PDF viewer.";
        // The viewer would work in this row, so the missing file alone must cause the failure and
        // select this text.
        QTest::newRow("no manual") << false << true << "The manual %1 was not found.";
    }

    void helpNoticeNamesTheManual()
    {
        QFETCH(bool, present);
        QFETCH(bool, viewer);
        QFETCH(QString, notice);
        QTemporaryDir app;
        const QString manual = app.filePath("Docs/user_manual_en.pdf");
        if (present)
            createFile(manual);
        FakeShell shell;
        shell.succeeds = viewer;
        const ShellOutcome outcome = openHelpDocument(shell, app.path(), "user_manual_en.pdf");
        // The condition groups as (present && viewer): only the "opened" row gives Started, and
        // either part missing gives NotStarted.
        QCOMPARE(outcome.status, present && viewer ? Status::Started : Status::NotStarted);
        // The empty notice is handled apart because QString::arg prints a warning when the text
        // has no %1 to replace.
        QCOMPARE(helpDocumentNotice(outcome, {}),
            notice.isEmpty() ? QString() : notice.arg(QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath())));
        // A refused name carries its own message and gets no notice.
        QVERIFY(helpDocumentNotice(openHelpDocument(shell, app.path(), "../x.pdf"), {}).isEmpty());
    }

    void refusedNamesStartNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("escape Docs") << "../secret.pdf";
        QTest::newRow("absolute") << "/bin/sh";
        QTest::newRow("windows path") << "C:\\Windows\\system32\\cmd.exe";
    }

    void refusedNamesStartNothing()
    {
        QFETCH(QString, name);
        QTemporaryDir app;
        // These two files are what "../secret.pdf" would reach: from Docs it leads to secret.pdf
        // in the program folder, from Drivers/Install to Drivers/secret.pdf. As both exist, the
        // result must come from refusing the name and not from a file that was not found.
        createFile(app.filePath("secret.pdf"));
        createFile(app.filePath("Drivers/secret.pdf"));
        FakeShell shell;
        const ShellOutcome help = openHelpDocument(shell, app.path(), name);
        QCOMPARE(help.status, Status::Refused);
        QVERIFY(help.message.contains(name));
        QVERIFY(help.message.contains("Docs"));
        const ShellOutcome installer = startDriverInstaller(shell, app.path(), name);
        QCOMPARE(installer.status, Status::Refused);
        QVERIFY(installer.message.contains("Drivers/Install"));
        // Both calls shared one shell, so these two checks cover the help document and the
        // installer together.
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(shell.started.isEmpty());
    }

    void installerStartsDetachedInItsFolder()
    {
        QTemporaryDir app;
        // A program by its permission on Linux, by its name on Windows.
        const QString path = app.filePath("Drivers/Install/setup.exe");
        createFile(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FakeShell shell;
        QCOMPARE(startDriverInstaller(shell, app.path(), "setup.exe").status, Status::Started);
        QCOMPARE(shell.started, QStringList { QFileInfo(path).absoluteFilePath() });
        // The installer must run with its own folder as working folder, not that of the test
        // program.
        QCOMPARE(shell.workingFolders, QStringList { QFileInfo(path).absolutePath() });
    }

    void installerThatIsNotAProgramIsOpenedByTheDesktop()
    {
        QTemporaryDir app;
        createFile(app.filePath("Drivers/Install/" + kNotAProgram));
        FakeShell shell;
        QCOMPARE(startDriverInstaller(shell, app.path(), kNotAProgram).status, Status::Started);
        QVERIFY(shell.started.isEmpty());
        QCOMPARE(shell.opened.size(), 1);
        // A well-formed name without a file is NotStarted, not Refused. The count of opened files
        // stays at 1, which shows that the desktop was not asked about the missing one.
        QCOMPARE(startDriverInstaller(shell, app.path(), "missing.exe").status, Status::NotStarted);
        QCOMPARE(shell.opened.size(), 1);
    }

    void failingDesktopIsNotStarted()
    {
        QTemporaryDir app;
        // The manual exists, so only the desktop's failure can lead to NotStarted.
        createFile(app.filePath("Docs/user_manual_en.pdf"));
        FakeShell shell;
        shell.succeeds = false;
        QCOMPARE(openHelpDocument(shell, app.path(), "user_manual_en.pdf").status, Status::NotStarted);
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.tarvik.example" << true;
        // Schemes are case-insensitive, so "HTTP" has to be accepted like "http".
        QTest::newRow("http upper case") << "HTTP://www.tarvik.example/update" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "www.tarvik.example" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
    }

    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        FakeShell shell;
        const ShellOutcome outcome = openWebAddress(shell, address);
        QCOMPARE(outcome.status, opened ? Status::Started : Status::Refused);
        QCOMPARE(shell.opened.size(), opened ? 1 : 0);
    }

    void driversInstallationAsksFirst()
    {
        FakeShell shell;
        QStringList asked;
        // The test creates no installer and passes no text for a missing one, yet the question is
        // still expected: without that last argument, asking comes first. Answering false must
        // then leave the shell untouched.
        installDrivers(
            nullptr, QString(), "CDM20814_Setup.exe", "Please make sure...",
            [&](const QString& text) {
                asked << text;
                return false;
            },
            shell);
        QCOMPARE(asked, QStringList { "Please make sure..." });
        QVERIFY(shell.started.isEmpty() && shell.opened.isEmpty());
    }

    // Windows: no installer ships, the system installs the driver; a missing one is explained
    // without asking to plug anything in, one that is there is asked for and started.
    void missingInstallerIsExplainedWhereTheSystemInstallsTheDriver()
    {
        QTemporaryDir app;
        FakeShell shell;
        int asked = 0;
        const auto confirm = [&](const QString&) {
            ++asked;
            return true;
        };
        QString shown;
        // installDrivers blocks while its message box is open, so the timer has to be set
        // beforehand. It fires inside the box's own event loop, reads the text and closes the box;
        // without accept() the call would not return.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        installDrivers(nullptr, app.path(), "CDM20814_Setup.exe", "Please make sure...", confirm, shell,
            "Windows installs it. %1 is not there.");
        // `confirm` would have agreed, so a count of 0 proves that it was not called at all.
        QCOMPARE(asked, 0);
        const QString expectedPath = QDir::toNativeSeparators(
            QFileInfo(app.filePath("Drivers/Install/CDM20814_Setup.exe")).absoluteFilePath());
        QCOMPARE(shown, "Windows installs it. " + expectedPath + " is not there.");
        QVERIFY(shell.started.isEmpty() && shell.opened.isEmpty());

        // The execute permission makes this a program on Linux, so it ends up in `started` and not
        // in `opened`.
        createFile(app.filePath("Drivers/Install/CDM20814_Setup.exe"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The same call now finds the file. No timer is set this time, because no message box is
        // expected.
        installDrivers(nullptr, app.path(), "CDM20814_Setup.exe", "Please make sure...", confirm, shell,
            "Windows installs it. %1 is not there.");
        QCOMPARE(asked, 1);
        QCOMPARE(shell.started.size(), 1);
    }

    void installedUdevRuleIsFoundInTheFirstFolderThatHasIt()
    {
        QTemporaryDir root;
        const QStringList folders = { root.filePath("etc"), root.filePath("lib") };
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(folder));
        QCOMPARE(installedUdevRule(folders), QString());
        // This folder stays in place for the last check too, so the search must pass over it in
        // "etc" and go on to "lib".
        QVERIFY(QDir().mkpath(root.filePath("etc/70-tarvik.rules"))); // a folder is no rule
        QCOMPARE(installedUdevRule(folders), QString());
        QFile packaged(root.filePath("lib/70-tarvik.rules"));
        QVERIFY(packaged.open(QIODevice::WriteOnly));
        // The file is left empty: being a regular file of that name is enough to be found.
        packaged.close();
        QCOMPARE(installedUdevRule(folders), packaged.fileName());
    }

    void refusedInstallerNameIsShownWithoutAsking()
    {
        FakeShell shell;
        bool asked = false;
        QString shown;
        // Set before the call for the same reason as in the missing installer test: the box blocks
        // until it is accepted.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        installDrivers(
            nullptr, QString(), "../../bin/sh", "Please make sure...",
            [&](const QString&) {
                asked = true;
                return true;
            },
            shell);
        // The name is checked before the question: the user is not asked to confirm something that
        // would be refused anyway.
        QVERIFY(!asked);
        QVERIFY(shown.contains("../../bin/sh"));
        QVERIFY(shell.started.isEmpty() && shell.opened.isEmpty());
    }
};

// The message box tests need a QApplication, which this macro creates when built with Qt Widgets.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestShellActions)
#include "ShellActionsTest.moc"
