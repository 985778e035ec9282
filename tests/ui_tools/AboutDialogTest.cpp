// The about window: texts, device lines, the link and the centring over the main window.

#include "ui/AboutDialog.h"
#include "FakeShell.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tarvik;

// Drives an AboutDialog from outside, finding its controls by object name and comparing what they
// show with fixed texts. Each test builds its own dialog, so nothing carries over from one to the
// next. The link test swaps the desktop for a FakeShell, which records addresses instead of
// opening them, and the centring test runs the dialog modally and reads its place while it is up.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void texts()
    {
        AboutDialog form;
        form.setMakerContact("https://www.tarvik.example", "info@tarvik.example");
        QCOMPARE(form.windowTitle(), QString("About..."));
        QCOMPARE(form.findChild<QLabel*>("Label2")->text(), QString("Tarvik Measuring Device"));
        QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QString("SW update at https://www.tarvik.example"));
        const QStringList lines = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
        QCOMPARE(lines,
            (QStringList { "This software is a part of Tarvik measurement device.", "", "Ver 5.01 Build 190710", "",
                "contact:", "", "     email: info@tarvik.example" }));
        QCOMPARE(form.findChild<QPushButton*>("Button1")->text(), QString("OK"));
        QVERIFY(form.deviceLines().isEmpty());
    }

    // A second list has to push out the first one completely, both in deviceLines() and in the
    // text of Memo2; a leftover "FW: 2.1" would fail here.
    void deviceLinesAreReplacedEachTime()
    {
        AboutDialog form;
        form.setDeviceLines({ "SN: 1234", "FW: 2.1" });
        QCOMPARE(form.deviceLines(), (QStringList { "SN: 1234", "FW: 2.1" }));
        form.setDeviceLines({ "SN: 99" });
        QCOMPARE(form.deviceLines(), QStringList { "SN: 99" });
        QCOMPARE(form.findChild<QPlainTextEdit*>("Memo2")->toPlainText(), QString("SN: 99"));
    }

    void linkTurnsBlueAndOpensOnlyWebAddresses()
    {
        AboutDialog form;
        FakeShell shell;
        form.setShellOpener(shell);
        form.setMakerContact("https://www.tarvik.example/update", "x@y");
        form.show();
        auto* link = form.findChild<QLabel*>("Label1");
        // Sending the event straight to the label runs its handlers at once, so the colour can be
        // checked on the next line without a real pointer over the window.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 0));

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(shell.opened, QList<QUrl> { QUrl("https://www.tarvik.example/update") });

        // The click on a file address must not reach the shell: the count stays at the 1 left by
        // the web address before it.
        form.setMakerContact("file:///etc/passwd", "x@y");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(shell.opened.size(), 1);
    }

    void centredOverTheMainWindowEachTime()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(100, 100, 1001, 700);
        mainWindow.show();
        AboutDialog form(&mainWindow);
        // Worked out when called, not here, because the dialog's frame size is settled only once
        // it is on screen.
        const auto expected = [&] {
            const QRect main = mainWindow.frameGeometry();
            const QRect about = form.frameGeometry();
            return QPoint(
                main.left() + (main.width() - about.width()) / 2, main.top() + (main.height() - about.height()) / 2);
        };
        for (const QPoint to : { QPoint(100, 100), QPoint(300, 50), QPoint(-200, 20) }) {
            mainWindow.move(to);
            QPoint shownAt;
            QPoint centre;
            // showCentredOver blocks until the dialog closes, so the check is queued first and
            // runs inside the dialog's own event loop. The click on Button1 then ends that loop
            // with Accepted; without it the test would hang.
            QTimer::singleShot(0, &form, [&] {
                shownAt = form.frameGeometry().topLeft();
                centre = expected();
                form.findChild<QPushButton*>("Button1")->click();
            });
            QCOMPARE(form.showCentredOver(mainWindow), int(QDialog::Accepted));
            QCOMPARE(shownAt, centre);
        }
    }

    void enterDoesNotCloseEscapeDoes()
    {
        AboutDialog form;
        form.show();
        QTest::keyClick(&form, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestAbout)
#include "AboutDialogTest.moc"
