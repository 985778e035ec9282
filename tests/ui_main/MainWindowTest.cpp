// The main window offscreen: start-up, the list and indicators, deleting values, the demo
// button rule, the close confirmation, settings and texts, and whole measurements on the
// simulated instrument.

#include "ui/MainWindow.h"
#include "app/DeviceLink.h"
#include "core/FileSystemCalls.h"
#include "device/SimulatedInstrument.h"
#include "device/SimulatorBackend.h"
#include "settings/IniDocument.h"
#include "settings/ProgramSettings.h"
#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/ConfirmationBox.h"
#include "ui/DeviceSelection.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/ResultIndicators.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StartUp.h"
#include "ui/StopTimeChartView.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The decimal separator comes first, then the thousands separator. A fixed format keeps the
// expected texts independent of the machine's locale.
const NumberLocale english { ".", "," };

// The text comes back untrimmed, so tests can check the padding as well, as in "  5.0".
QString cell(const MainWindow& form, int row, int column)
{
    return control<QTableView>(form, "LW_data")->model()->index(row, column).data().toString();
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function and every data row, so each
// case has its own folder and settings file. The clock and the random source are declared before
// the app and the window and are therefore destroyed after them.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    test::ManualClock m_clock;
    test::FixedRandom m_random;
    // Not owned: createdForm() takes the pointer before it moves the backend into the app, so it
    // must not be used after that app is gone.
    SimulatorBackend* m_backend = nullptr;
    std::unique_ptr<TarvikApp> m_app;
    std::unique_ptr<MainWindow> m_form;

    // The program's folder: the executable and, once written, its settings file.
    QString executable() const { return m_folder->filePath(QStringLiteral("tarvik")); }
    // A test that needs stored settings writes this file before it creates the window.
    QString settingsFile() const { return executable() + QStringLiteral(".ini"); }

    // The windows of a program started from the temporary folder, on the simulated instrument.
    MainWindow& createdForm(const QStringList& arguments = {}, InstrumentSetup setup = {})
    {
        // The old window goes first, because it works on the old app, which the next line
        // destroys.
        m_form.reset();
        m_app = std::make_unique<TarvikApp>();
        m_form = createMainWindow(*m_app);
        // The path and the arguments are given before any caller shows the window, since the
        // settings file and the demo button depend on them.
        m_form->app().setExecutablePath(executable());
        m_form->setCommandLineArguments(arguments);
        auto backend = std::make_unique<SimulatorBackend>(std::move(setup), m_clock);
        // After the move below, the local unique_ptr is empty, so the address has to be taken
        // here.
        m_backend = backend.get();
        // The simulated instrument and the app get the same manual clock, so one advance() in
        // tick() moves time for both.
        m_form->app().setDeviceBackend(std::move(backend), true, m_clock, m_random);
        return *m_form;
    }

    // A shown main window with the English number format and the given values.
    MainWindow& shownForm(std::initializer_list<double> values = {})
    {
        createdForm().show();
        // Set before the first value is appended, so every text made from a value has the English
        // separators.
        m_form->setNumberLocale(english);
        // The values go in one at a time through the app, and the list and indicators follow each
        // of them. Ten or more therefore also produce a safety distance.
        for (double value : values)
            m_form->app().appendStopTime(value);
        return *m_form;
    }

    // One tick of Timer1, a second after the previous one, and what it shows in the window.
    void tick()
    {
        // Time moves first, so that the poll step already sees the new second. The step runs on
        // the device thread, and the wait at the end makes its results visible to the checks that
        // follow a tick.
        m_clock.advance(std::chrono::milliseconds(1000));
        m_form->app().pollDevice();
        waitForDevice();
    }

    // Until the device thread has done what it was asked and the window shows its effects.
    void waitForDevice() { QVERIFY(m_form->app().deviceLink()->waitUntilIdle()); }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // The file gives the program a place on disk; its settings file gets the same path with
        // ".ini" added.
        writeFile(executable(), "program");
    }

    // Runs after a failed check too, so it has to cope with a window in any state, including one
    // that the test has already closed or never made.
    void cleanup()
    {
        if (m_form) {
            // Closing with values in the series asks for confirmation. Without an answerer that
            // modal question would stop the whole test run.
            Answerer ok(MessageDlgResult::OK);
            m_form->close();
        }
        // The window goes before the folder, because closing it writes the settings file there.
        m_form.reset();
        m_folder.reset();
    }

    void confirmationBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // The key 0 in the last row is no key at all: the test then closes the box instead of
        // typing.
        QTest::newRow("Enter takes the default OK") << int(Qt::Key_Return) << int(MessageDlgResult::OK);
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(MessageDlgResult::Cancel);
        QTest::newRow("closing cancels") << 0 << int(MessageDlgResult::Cancel);
    }

    void confirmationBox()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        MainWindow& form = shownForm();
        QString title;
        QStringList buttons;
        int icon = -1;
        // askConfirmation() returns only once the box is closed, so the inspection is queued
        // beforehand and runs in the box's own event loop. The captured locals stay valid, because
        // this function is still waiting in that call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // The default button is what Enter presses, so this is the rule behind the first data
            // row.
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("OK"));
            if (key)
                QTest::keyClick(box, static_cast<Qt::Key>(key));
            else
                box->close();
        });
        const MessageDlgResult result = askConfirmation(QStringLiteral("Sure?"), &form);
        QCOMPARE(int(result), expected);
        QCOMPARE(title, QStringLiteral("Confirm"));
        QCOMPARE(icon, int(QMessageBox::Question));
        // The order of the buttons follows the platform's style, so they are sorted before the
        // comparison.
        buttons.sort();
        QCOMPARE(buttons, (QStringList { "Cancel", "OK" }));
    }

    // A file that cannot be opened: a warning with one OK button, which Enter and Escape press.
    void warningBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void warningBox()
    {
        QFETCH(int, key);
        MainWindow& form = shownForm();
        QString title, text;
        QStringList buttons;
        int icon = -1;
        // As for the confirmation, the box is examined from inside its own event loop. The lambda
        // records what it sees and ends the box; the values are compared once showWarningBox() has
        // returned.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        });
        showWarningBox(QStringLiteral("The project file /x/a.tPRJ cannot be opened."), &form);
        QCOMPARE(title, QStringLiteral("Tarvik"));
        QCOMPARE(icon, int(QMessageBox::Warning));
        // With a single button, QMessageBox lets Escape press it too, which is why both data rows
        // can end the box.
        QCOMPARE(buttons, QStringList { "OK" });
        QCOMPARE(text, QStringLiteral("The project file /x/a.tPRJ cannot be opened."));
        // Neither key may leave a modal box behind, or the next test would be blocked by it.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Checks the state right after the first show, before any poll step has run. So the timer is
    // active but the start button is still disabled.
    void startUp()
    {
        MainWindow& form = shownForm();
        // No project file yet; "[*]" is Qt's mark of unsaved changes, hidden while there are none.
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik[*]"));
        QVERIFY(!form.isWindowModified());
        QVERIFY(control<QTimer>(form.app(), "Timer1")->isActive());
        QCOMPARE(control<QTimer>(form.app(), "Timer1")->interval(), 1000);
        QVERIFY(!control<QToolButton>(form, "SB_Start")->isEnabled());
        QVERIFY(control<QPushButton>(form, "Btn_Demo")->isHidden());
        QCOMPARE(control<QLabel>(form, "Label_SafetyDevice")->text(), QStringLiteral("Vertical Light Curtain"));
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QStringLiteral("d=14 mm"));
        // The labels alone would not prove the model is right: the measurement must hold the same
        // default device that the window shows.
        QCOMPARE(form.measurement().selection().kindNumber, storedNumber(SafetyDeviceKind::Vlc));
        QCOMPARE(form.measurement().selection().d, 14.0);
        QCOMPARE(form.measurement().selection().height, -1.0);
        QVERIFY(!control<QLabel>(form, "Image_Device")->pixmap().isNull());
        QVERIFY(!control<QToolButton>(form, "SB_DeviceSelect")->icon().isNull());
        // made<T>() only looks and never creates, so it has to be asked before the accessors
        // below, which create the windows on first use.
        const AppWindows& windows = m_form->windows();
        // The other windows are made when first opened, once, as children of the main window.
        QVERIFY(!windows.made<DeviceSelectionDialog>() && !windows.made<CalculatorWindow>()
            && !windows.made<SettingsDialog>() && !windows.made<AboutDialog>() && !windows.made<ReportPicturesDialog>()
            && !windows.made<SafetyAdvisorWindow>() && !windows.made<StopTimeChartWindow>()
            && !windows.made<MachineHistoryWindow>());
        // Calling the accessors is what makes these six windows.
        const QWidget* made[] = { m_form->deviceSelectionDialog(), m_form->calculatorWindow(), m_form->settingsDialog(),
            m_form->aboutDialog(), m_form->reportPicturesDialog(), m_form->safetyAdvisorWindow() };
        // As children of the main window they are deleted together with it by Qt's object tree.
        for (const QWidget* window : made)
            QVERIFY(window && window->parent() == &form);
        // A second call to the accessor must hand back the window already made, not another one.
        QCOMPARE(
            static_cast<QWidget*>(m_form->calculatorWindow()), static_cast<QWidget*>(windows.made<CalculatorWindow>()));
        // Every control and menu item carries its designed name.
        for (const char* name : { "Image1", "Panel2", "SB_Start", "Image_Semafor", "GroupBox1", "CheckBox_Distance",
                 "Edit_Distance", "Label10", "CheckBox_Speed", "Btn_Demo", "GroupBox5", "SB_DeviceSelect",
                 "SB_Settings", "SB_Images", "SB_Calculator", "Bevel1", "Image_Device", "Label_SafetyDevice",
                 "Label_DeviceParams", "Label_MachineID", "Label_Note", "GroupBox2", "Label_Count", "Label_Mean",
                 "Label_Sigma", "Label_3Sigma", "Label_Maximum", "Panel1", "Label14", "Label_SafetyDistanceValue",
                 "LW_data", "StatusBar1" })
            QVERIFY2(form.findChild<QWidget*>(QLatin1String(name)), name);
        // findChild() returns null for a missing name and for an object of another type. The tests
        // reach the controls and actions by these names, so a renamed one is reported here by its
        // old name.
        for (const char* name : { "submenu_New", "submenu_Open", "Import1", "submenu_SaveAs", "submenu_Report",
                 "submenu_Exit", "submenu_DeviceSelect", "submenu_Images", "submenu_Calculator", "submenu_Settings",
                 "submenu_Driversinstall", "SafetyAdvisor1", "GenerateVLCtable1", "submenu_help", "submenu_about",
                 "PopupDeleteRows", "DeleteAll1" })
            QVERIFY2(form.findChild<QAction*>(QLatin1String(name)), name);
    }

    // The window opens with room for every control; made larger, the list takes the room and
    // the panels keep their places and sizes.
    void listGrowsWithTheWindow()
    {
        MainWindow& form = shownForm();
        const auto* scroller = control<QScrollArea>(form, "ClientScroller");
        // The layout settles only when the window is really shown, so the geometry is read after
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        // The contents must not be squeezed below their minimum either; missing scroll bars alone
        // would not reveal that.
        QVERIFY(scroller->widget()->width() >= scroller->widget()->minimumSizeHint().width());
        auto* list = control<QTableView>(form, "LW_data");
        // Copies of the rectangles, taken before the resize, serve as the reference for what may
        // and may not move.
        const QRect listBefore = list->geometry();
        const QRect statisticsBefore = control<QGroupBox>(form, "GroupBox2")->geometry();
        const QRect distanceBefore = control<QFrame>(form, "Panel1")->geometry();
        // Different amounts for width and height show that each direction is passed on by itself.
        form.resize(form.size() + QSize(80, 120));
        // The resize reaches the child widgets through events, so these are handled before the
        // geometry is read again.
        QApplication::processEvents();
        QCOMPARE(list->geometry().topLeft(), listBefore.topLeft());
        // The list takes the whole difference, which leaves nothing for the panels.
        QCOMPARE(list->size(), listBefore.size() + QSize(80, 120));
        QCOMPARE(control<QGroupBox>(form, "GroupBox2")->geometry(), statisticsBefore);
        // For this panel only the height is held; its width is free to follow the window.
        QCOMPARE(control<QFrame>(form, "Panel1")->geometry().height(), distanceBefore.height());
    }

    // The button shows only when "/demo" is the sole argument, in any mix of capitals. A further
    // argument or a dash in place of the slash leaves it hidden.
    void demoButton_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << QStringList {} << false;
        QTest::newRow("/demo") << QStringList { "/demo" } << true;
        QTest::newRow("capitals") << QStringList { "/DEMO" } << true;
        QTest::newRow("second argument") << QStringList { "/demo", "x" } << false;
        QTest::newRow("other") << QStringList { "-demo" } << false;
    }

    void demoButton()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, shown);
        // The arguments have to be in place before the show, and isVisible() is true only for
        // children of a shown window.
        createdForm(arguments).show();
        QCOMPARE(control<QPushButton>(*m_form, "Btn_Demo")->isVisible(), shown);
        QCOMPARE(control<QPushButton>(*m_form, "Btn_Demo")->isEnabled(), shown);
    }

    void offScreenPosition_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        // The limit is 50 pixels before the right and lower edges: on 1920 x 1080 that is 1870 and
        // 1030. Here 5000 lies beyond 1870, so x becomes half the width, 960, while y stays.
        QTest::newRow("far right") << QPoint(5000, 10) << QPoint(960, 10);
        // Exactly on the limit still counts as on the screen, for both axes.
        QTest::newRow("at the limit") << QPoint(1870, 1030) << QPoint(1870, 1030);
        // One pixel past 1030 is enough: y becomes half of 1080, 540, and x keeps its 100.
        QTest::newRow("below") << QPoint(100, 1031) << QPoint(100, 540);
        // This function corrects only positions too far right or too low. Negative ones pass
        // unchanged and are the concern of reachablePosition().
        QTest::newRow("negative") << QPoint(-300, -20) << QPoint(-300, -20);
    }

    void offScreenPosition()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, expected);
        QCOMPARE(correctedOffScreenPosition(stored, QSize(1920, 1080)), expected);
    }

    void reachablePosition_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("expected");
        // Primary 0,0 1920x1040; a second screen to its right.
        QTest::newRow("on the primary") << QRect(100, 100, 800, 600) << QPoint(100, 100);
        // x = 2500 is beyond the primary screen but within the second, which spans 1920 to 3199,
        // so nothing is moved.
        QTest::newRow("on the second screen") << QRect(2500, 300, 800, 600) << QPoint(2500, 300);
        // Only the axis that is out of reach is corrected: x goes to the screen's left edge and y
        // keeps its 100.
        QTest::newRow("far left") << QRect(-30000, 100, 800, 600) << QPoint(0, 100);
        QTest::newRow("far above") << QRect(300, -30000, 800, 600) << QPoint(300, 0);
        // The frame is moved up until it just fits: 1040 - 600 = 440.
        QTest::newRow("below both") << QRect(300, 5000, 800, 600) << QPoint(300, 440);
        // The right edge is at -770 + 800 = 30, so only 30 pixels could be grabbed. That is too
        // little, and the window comes back.
        QTest::newRow("only 30 px of the title showing") << QRect(-770, 100, 800, 600) << QPoint(0, 100);
        // Here 500 pixels of the title's width remain on the screen, so a window placed partly
        // outside on purpose stays where it is.
        QTest::newRow("title partly above, reachable") << QRect(-300, -20, 800, 600) << QPoint(-300, -20);
        // A frame that cannot fit is aligned to the top left corner, where its title can be
        // reached.
        QTest::newRow("larger than the screen") << QRect(-30000, -30000, 3000, 2000) << QPoint(0, 0);
    }

    void fittedOnScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // A screen of 1067 x 667 (1600 x 1000 at 150 %), from 0,0.
        QTest::newRow("inside") << QRect(10, 10, 500, 400) << QRect(10, 10, 500, 400);
        // Moved left by just enough: 1067 - 500 = 567.
        QTest::newRow("over the right edge") << QRect(800, 10, 500, 400) << QRect(567, 10, 500, 400);
        // The same downwards: 667 - 400 = 267.
        QTest::newRow("over the bottom edge") << QRect(10, 500, 500, 400) << QRect(10, 267, 500, 400);
        QTest::newRow("above and left") << QRect(-50, -20, 500, 400) << QRect(0, 0, 500, 400);
        // The height is cut to the screen's 667 and y becomes 0. The width of 600 fits from x =
        // 100, so that axis is left alone.
        QTest::newRow("too tall") << QRect(100, 50, 600, 900) << QRect(100, 0, 600, 667);
        // Both sides exceed the screen, so the result is the screen itself.
        QTest::newRow("too large") << QRect(100, 50, 2000, 900) << QRect(0, 0, 1067, 667);
    }

    void fittedOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        // The leading :: is needed: inside the class the plain name means the test slot of the
        // same name, which hides the free function.
        QCOMPARE(::fittedOnScreen(frame, QRect(0, 0, 1067, 667)), expected);
    }

    void besideWindow_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        // The first row shows the gap between the windows: the main window ends at 100 + 600 =
        // 700, and the other one starts 8 pixels further, at 708.
        QTest::addColumn<QRect>("expected");
        // A screen of 1920 x 1040.
        QTest::newRow("room on the right") << QRect(100, 50, 600, 800) << QSize(500, 400) << QRect(708, 50, 500, 400);
        // On the right it would end at 1808 + 500 = 2308, past 1920. On the left it fits, at 1200
        // - 8 - 500 = 692.
        QTest::newRow("room only on the left")
            << QRect(1200, 50, 600, 800) << QSize(500, 400) << QRect(692, 50, 500, 400);
        // Neither side has 1100 pixels free, so the window is centred on the main one: x = 950 -
        // 550 = 400 and y = 450 - 360 = 90.
        QTest::newRow("no room: over it, on the screen")
            << QRect(500, 50, 900, 800) << QSize(1100, 720) << QRect(400, 90, 1100, 720);
        // The top edges would line up at 700, but 700 + 400 is more than 1040, so y moves up to
        // 640.
        QTest::newRow("beside, kept on the screen")
            << QRect(100, 700, 600, 300) << QSize(500, 400) << QRect(708, 640, 500, 400);
    }

    void besideWindow()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        QCOMPARE(::besideWindow(main, size, QRect(0, 0, 1920, 1040)), expected);
    }

    void reachablePosition()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, expected);
        // The primary screen is passed twice: in the list of all screens, and as the one to which
        // an unreachable window is brought back.
        const QRect primary(0, 0, 1920, 1040);
        QCOMPARE(::reachablePosition(frame, { primary, QRect(1920, 0, 1280, 1024) }, primary), expected);
    }

    void windowsStoredOffEveryScreenComeBack()
    {
        // Each window is lost in another way: the main window to the left, the calculator above,
        // the safety advisor in both directions.
        writeFile(settingsFile(),
            "[Windows Positions]\r\nMainWindowLeft=-30000\r\nMainWindowTop=100\r\n"
            "CalculatorWindowLeft=40\r\nCalculatorWindowTop=-30000\r\nSafetyAdvisorLeft=-30000\r\n"
            "SafetyAdvisorTop=-30000\r\n");
        MainWindow& form = shownForm();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The calculator and the safety advisor are only made here, by their accessors, so their
        // stored positions are corrected at that moment and not at start-up.
        for (QWidget* window : { static_cast<QWidget*>(&form), static_cast<QWidget*>(m_form->calculatorWindow()),
                 static_cast<QWidget*>(m_form->safetyAdvisorWindow()) }) {
            // It is not enough that some part of the window overlaps the screen: the 50 x 20
            // pixels at its top left corner must touch it, so that the title can be grabbed.
            QVERIFY2(screen.intersects(QRect(window->pos(), QSize(50, 20))), qPrintable(window->objectName()));
        }
        // The coordinates that were fine in the file must survive the correction of the other
        // axis, here y and below x.
        QCOMPARE(form.pos().y(), 100);
        QCOMPARE(m_form->calculatorWindow()->pos().x(), 40);
    }

    // A style whose menu bar is taller once laid out than its size hint said (Windows) must not
    // leave the client area scrolling on a screen with room for it.
    void clientAreaDoesNotScrollWhenTheMenuBarGrows()
    {
        // Created but not yet shown, because the style has to change the menu bar before the first
        // layout.
        MainWindow& form = createdForm();
        form.menuBar()->setStyleSheet(QStringLiteral("QMenuBar { padding: 7px; }"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto* scroller = control<QScrollArea>(form, "ClientScroller");
        // Equal sizes mean that there is nothing to scroll in either direction; the scroll bar
        // checks below follow from it.
        QCOMPARE(scroller->viewport()->size(), scroller->widget()->size());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    }

    void emptySeries()
    {
        MainWindow& form = shownForm();
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), 0);
        // An empty series shows a bare "0", whereas a count with values is padded to five
        // characters, such as "    2".
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QStringLiteral("0"));
        for (QLabel* label : { control<QLabel>(form, "Label_Mean"), control<QLabel>(form, "Label_Sigma"),
                 control<QLabel>(form, "Label_3Sigma"), control<QLabel>(form, "Label_Maximum") })
            QCOMPARE(label->text(), QStringLiteral("-- --- ms"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));
        // The underline marks the figure that the safety distance is based on. Without values
        // there is none, so neither label may carry it.
        QVERIFY(!control<QLabel>(form, "Label_3Sigma")->font().underline());
        QVERIFY(!control<QLabel>(form, "Label_Maximum")->font().underline());
    }

    void listFormatsInTheLocale()
    {
        MainWindow& form = shownForm({ 1234.56, 5.04 });
        QCOMPARE(cell(form, 0, 0), QStringLiteral("1"));
        // Times are listed with one decimal, so 1234.56 becomes 1,234.6.
        QCOMPARE(cell(form, 0, 1), QStringLiteral("1,234.6"));
        QCOMPARE(cell(form, 1, 0), QStringLiteral("2"));
        // Short numbers are padded on the left to five characters, which keeps the decimals below
        // each other.
        QCOMPARE(cell(form, 1, 1), QStringLiteral("  5.0"));
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QStringLiteral("    2"));
        // The indicators show whole milliseconds, unlike the list with its tenths.
        QCOMPARE(control<QLabel>(form, "Label_Maximum")->text(), QStringLiteral("1,235 ms"));
    }

    // Values so large that their statistics overflow: the indicators show placeholders, never
    // "INF", and the list still shows every value and row number whole.
    void overflowingValues()
    {
        MainWindow& form = shownForm();
        // Two of these values already sum to 2e308, beyond the largest double of about 1.8e308, so
        // a mean computed from the sum becomes infinite. Twenty values are also enough for a
        // distance, so a placeholder there cannot come from a short series.
        for (int i = 0; i < 20; ++i)
            form.app().appendStopTime(1e308);
        for (QLabel* label : { control<QLabel>(form, "Label_Mean"), control<QLabel>(form, "Label_Sigma"),
                 control<QLabel>(form, "Label_3Sigma") })
            QCOMPARE(label->text(), QStringLiteral("-- --- ms"));
        // A distance built on an infinite time must not be shown, in neither of the two units.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->toolTip(), QStringLiteral("-- --- inch"));
        // Beyond 15 digits the marked scientific form, not 413 characters of digits.
        QCOMPARE(cell(form, 19, 1), QStringLiteral("1E+308"));
        // The column must be at least as wide as its widest text asks for. The cast is needed
        // because QTableView declares sizeHintForColumn() protected, while it is public in
        // QAbstractItemView.
        QVERIFY(control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(1)
            >= static_cast<QAbstractItemView*>(control<QTableView>(form, "LW_data"))->sizeHintForColumn(1));
    }

    // Large but finite results wider than their label lose their middle to an ellipsis, in
    // their own font: never their edges, where the rest would read as another number. Beyond 15
    // digits they are written in the marked scientific form.
    void largeResultsAreNeverCutAtTheEdge()
    {
        MainWindow& form = shownForm();
        // The last value has 15 digits, the most that are still written out in full. Ten values
        // are needed so that the safety distance shows a number too.
        for (int i = 0; i < 10; ++i)
            form.app().appendStopTime(i < 9 ? 123456 : 999'999'999'999'999);
        for (QLabel* label : { control<QLabel>(form, "Label_Mean"), control<QLabel>(form, "Label_Maximum"),
                 control<QLabel>(form, "Label_SafetyDistanceValue") }) {
            // Measured in the label's own font, so a text that only fits in a smaller one would
            // not pass.
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                qPrintable(label->objectName()));
        }
        // Both ends must survive the shortening: the leading digits here and the unit in the next
        // line.
        QVERIFY(control<QLabel>(form, "Label_Maximum")->text().startsWith(QStringLiteral("999,")));
        QVERIFY(control<QLabel>(form, "Label_Maximum")->text().endsWith(QStringLiteral(" ms")));
        QVERIFY(control<QLabel>(form, "Label_SafetyDistanceValue")->text().endsWith(QStringLiteral(" mm")));
        // Beyond 15 digits the marked scientific form.
        form.app().appendStopTime(1e20);
        QCOMPARE(control<QLabel>(form, "Label_Maximum")->text(), QStringLiteral("1E+20 ms"));

        // Stays in force to the end of the function, so the question asked by the next line is
        // answered at once.
        Answerer yes(MessageDlgResult::OK);
        // Starting from an empty series makes the next value the maximum.
        control<QAction>(form, "DeleteAll1")->trigger();
        form.app().appendStopTime(123456);
        // A number that fits is shown whole again, so the shortening of the earlier texts leaves
        // nothing behind in the label.
        QCOMPARE(control<QLabel>(form, "Label_Maximum")->text(), QStringLiteral("123,456 ms"));
        QVERIFY(QFontMetrics(control<QLabel>(form, "Label_Maximum")->font())
                    .horizontalAdvance(control<QLabel>(form, "Label_Maximum")->text())
            <= control<QLabel>(form, "Label_Maximum")->contentsRect().width());
    }

    void rowNumbersOfAnySizeFit()
    {
        MainWindow& form = shownForm();
        // The width is read while the list is still empty, because the long row numbers below will
        // widen the column.
        const int designed = control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(0);
        // The bulk goes in with one call; appending that many values singly would update the
        // window every time. The last value then takes the ordinary way.
        form.app().appendStopTimes(std::vector<double>(123456, 100), AppendMode::Quiet);
        form.app().appendStopTime(100);
        // Row indexes start at 0, so index 123456 carries the number 123457.
        QCOMPARE(cell(form, 123456, 0), QStringLiteral("123457"));
        QVERIFY(control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(0)
            >= static_cast<QAbstractItemView*>(control<QTableView>(form, "LW_data"))->sizeHintForColumn(0));
        // The wider column is not what the settings file keeps.
        Answerer ok(MessageDlgResult::OK);
        // Closing writes the settings file, which the following lines read back.
        QVERIFY(form.close());
        const IniDocument ini = IniDocument::fromBytes(readFile(settingsFile()).toStdString());
        // The file holds the width without the screen's scale, so the pixels are divided by
        // designScale(). Storing the widened column would make every later start begin with it.
        QCOMPARE(ini.value("ListView", "NumberColumnWidth"),
            std::optional<std::string>(std::to_string(qRound(designed / form.designScale()))));
    }

    void safetyDistanceFromTheTenthValue()
    {
        // Nine values are one short of the ten that a distance needs. Their mean is 1260 / 9 =
        // 140.
        MainWindow& form = shownForm({ 100, 110, 120, 130, 140, 150, 160, 170, 180 });
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QStringLiteral("    9"));
        QCOMPARE(control<QLabel>(form, "Label_Mean")->text(), QStringLiteral("  140 ms"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));
        // 0 means that no distance has been computed yet; -1 is kept for a computation without a
        // result.
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, 0.0);

        // The sum is now 1450, the mean 145, and the squared deviations add up to 8250. Divided by
        // 9, one less than the count, the root is the sigma of 30.28.
        form.app().appendStopTime(190);
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), 10);
        // Mean 145, sigma 30.28 -> mean + 3 sigma 235.8 beats the maximum 190.
        QVERIFY(control<QLabel>(form, "Label_3Sigma")->font().underline());
        QVERIFY(!control<QLabel>(form, "Label_Maximum")->font().underline());
        const double mm = form.measurement().lastSafetyDistance().millimetres;
        QVERIFY(mm > 0);
        // The inches come from the unrounded millimetres, so the two units are rounded separately
        // for display.
        QCOMPARE(form.measurement().lastSafetyDistance().inches, mm / 25.4);
        // Shown rounded up: whole millimetres, tenths of an inch.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(),
            QString::fromStdString(formatNumber(std::ceil(mm), 5, 0, english) + " mm"));
        // Scaling by ten before ceil() rounds up to the next tenth, so 7.21 would show as 7.3. A
        // shown distance is then never smaller than the computed one.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->toolTip(),
            QString::fromStdString(formatNumber(std::ceil(mm / 25.4 * 10) / 10, 5, 1, english) + " inch"));
    }

    void tiesGoToTheMaximum()
    {
        // Equal values have a sigma of 0, so the mean plus 3 sigma is 50, the same as the maximum.
        // The tie must mark one label only.
        MainWindow& form = shownForm({ 50, 50, 50, 50, 50, 50, 50, 50, 50, 50 });
        QVERIFY(control<QLabel>(form, "Label_Maximum")->font().underline());
        QVERIFY(!control<QLabel>(form, "Label_3Sigma")->font().underline());
        // The figure that counts is bold as well as underlined.
        QVERIFY(control<QLabel>(form, "Label_Maximum")->font().bold());
    }

    // No distance from a parameter that is not a number, and nothing that looks like one.
    void parameterNotANumberGivesNoDistance()
    {
        MainWindow& form = shownForm();
        DeviceSelectionDialog& dialog = *m_form->deviceSelectionDialog();
        // The field belongs to the door page, which the next line makes the current one. The page
        // decides which device applyDeviceSelection() takes over.
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Door_C"))->setText(QStringLiteral("abc"));
        dialog.setCurrentPage(storedNumber(SafetyDeviceKind::Door));
        applyDeviceSelection(dialog, form.selectionTarget());
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QStringLiteral("---"));
        // Ten valid values rule out a short series as the reason for the placeholder.
        for (int i = 0; i < 10; ++i)
            form.app().appendStopTime(100);
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));
        // -1 records that the calculation was tried and gave nothing, in contrast to the 0 of a
        // series that is still too short.
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, -1.0);
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->toolTip(), QStringLiteral("-- --- inch"));
    }

    void nonIndustrialOnlyWhenCheckedAndEnabled()
    {
        // Ten equal values give a fixed time of 100 ms, so any change of the distance below comes
        // from the check box alone.
        MainWindow& form = shownForm({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 });
        DeviceSelectionDialog& dialog = *m_form->deviceSelectionDialog();
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox_VLC_nonindustrial"));
        QVERIFY(box);
        const double industrial = form.measurement().lastSafetyDistance().millimetres;

        // Both states are set by the test itself, so it does not depend on when the dialog enables
        // the box.
        box->setEnabled(true);
        box->setChecked(true);
        applyDeviceSelection(dialog, form.selectionTarget());
        const double nonIndustrial = form.measurement().lastSafetyDistance().millimetres;
        QVERIFY(nonIndustrial != industrial);

        // The box is still checked, but a disabled box counts as unchecked. The distance must
        // return to exactly the first result.
        box->setEnabled(false);
        applyDeviceSelection(dialog, form.selectionTarget());
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, industrial);
    }

    void deviceChangeUpdatesTheDistance()
    {
        MainWindow& form = shownForm({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 });
        DeviceSelectionDialog& dialog = *m_form->deviceSelectionDialog();
        // The text has to be in the field before applyDeviceSelection() reads the dialog; typing
        // alone changes nothing in the main window.
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_ScannerHeight"))->setText(QStringLiteral("1000"));
        dialog.setCurrentPage(storedNumber(SafetyDeviceKind::Scanner));
        // No value is added after this call: changing the device must by itself recompute the
        // distance for the existing series.
        applyDeviceSelection(dialog, form.selectionTarget());
        QCOMPARE(control<QLabel>(form, "Label_SafetyDevice")->text(), QStringLiteral("Safety Scanner"));
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QStringLiteral("H=1000 mm"));
        // The new device makes the release by distance available but must not switch it on by
        // itself.
        QVERIFY(!control<QCheckBox>(form, "CheckBox_Distance")->isChecked()
            && control<QCheckBox>(form, "CheckBox_Distance")->isEnabled());
        // The time is 100 because ten equal values have no spread. The expected distance comes
        // from the same function and the same dialog inputs, so this checks the way into the
        // window and not the formula.
        const std::optional<double> expected
            = safetyDistanceFor(storedNumber(SafetyDeviceKind::Scanner), 100, dialog.safetyDistanceInputs(-1));
        QVERIFY(expected);
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, *expected);
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(),
            QString::fromStdString(formatNumber(*expected, 5, 0, english) + " mm"));
    }

    void deleteRow()
    {
        // Ten values are the minimum for a distance, so removing a single one must take it off the
        // window.
        MainWindow& form = shownForm({ 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 });
        const SafetyDistanceResult before = form.measurement().lastSafetyDistance();
        QVERIFY(before.millimetres > 0);

        control<QTableView>(form, "LW_data")->selectRow(1);
        {
            // The block ends this answerer before the second one is created further down, which
            // then starts with an empty list of questions.
            Answerer ok(MessageDlgResult::OK);
            form.deleteSelectedValues();
            QCOMPARE(ok.questions, QStringList { "Are you sure you want to delete the selected value?" });
        }
        QCOMPARE(form.measurement().series().count(), size_t(9));
        // Row 1 held 20; after the deletion the 30 has moved up into its place.
        QCOMPARE(form.measurement().series().at(1), 30.0);
        QCOMPARE(cell(form, 1, 1), QStringLiteral(" 30.0"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));
        // No figure is the basis of a distance any more, so both underlines have to go.
        QVERIFY(!control<QLabel>(form, "Label_Maximum")->font().underline()
            && !control<QLabel>(form, "Label_3Sigma")->font().underline());
        // The last distance stays for the report.
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, before.millimetres);

        // Nothing selected: nothing asked, nothing removed.
        control<QTableView>(form, "LW_data")->clearSelection();
        // The answerer would record a question, so an empty list proves that nothing was asked.
        Answerer ok(MessageDlgResult::OK);
        form.deleteSelectedValues();
        QVERIFY(ok.questions.isEmpty());
        QCOMPARE(form.measurement().series().count(), size_t(9));
    }

    // The Delete key in the list removes the selected rows, after the question.
    void deleteKey_data()
    {
        // The rows are indexes into 10, 20, 30, 40, and the last column lists the values that must
        // remain.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<double>>("left");
        QTest::newRow("one row, OK") << QList<int> { 1 } << int(MessageDlgResult::OK)
                                     << "Are you sure you want to delete the selected value?"
                                     << QList<double> { 10, 30, 40 };
        // The rows are not neighbours. Removing row 0 first and then index 2 of the shortened
        // series would delete 40 instead of 30.
        QTest::newRow("two rows, OK") << QList<int> { 0, 2 } << int(MessageDlgResult::OK)
                                      << "Are you sure you want to delete the 2 selected values?"
                                      << QList<double> { 20, 40 };
        // After Cancel all four values stay, although the question was asked with the right count.
        QTest::newRow("two rows, Cancel")
            << QList<int> { 0, 3 } << int(MessageDlgResult::Cancel)
            << "Are you sure you want to delete the 2 selected values?" << QList<double> { 10, 20, 30, 40 };
    }

    void deleteKey()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QList<double>, left);
        MainWindow& form = shownForm({ 10, 20, 30, 40 });
        form.activateWindow();
        // A key reaches the shortcut only in the active window, so the test waits for the
        // activation before it types.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* list = control<QTableView>(form, "LW_data");
        list->setFocus();
        // Each row is added to the selection so far, which allows rows that are not next to each
        // other. The Rows flag extends the one index to the whole row.
        for (int row : rows)
            list->selectionModel()->select(
                list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Answerer answerer(static_cast<MessageDlgResult>(answer));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(answerer.questions, QStringList { question });
        // Copied into a QList so that the remaining values can be compared with the data column in
        // one step.
        const auto values = form.measurement().series().values();
        QCOMPARE(QList<double>(values.begin(), values.end()), left);
    }

    // Every menu item has an accelerator, unique in its menu; the platform's keys and those of
    // Report and Start are on the items, so the menus show them.
    void menuKeys()
    {
        MainWindow& form = shownForm();
        for (const char* menuName : { "menu_file", "menu_tools", "menu_help", "PopupMenu1" }) {
            auto* menu = control<QMenu>(form, menuName);
            QList<QChar> taken;
            for (QAction* action : menu->actions()) {
                // Separators are actions too, but have no text that could carry an accelerator.
                if (action->isSeparator())
                    continue;
                const QString text = action->text();
                const qsizetype amp = text.indexOf('&');
                // The ampersand marks the next character as the accelerator, so one at the very
                // end of the text would mark nothing.
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                // Accelerators ignore the case, so "&S" and "&s" in one menu would clash and have
                // to compare equal here.
                const QChar key = text.at(amp + 1).toLower();
                QVERIFY2(!taken.contains(key), qPrintable(text));
                taken << key;
            }
        }
        QList<QChar> titles;
        for (QAction* action : form.menuBar()->actions())
            titles << action->text().at(action->text().indexOf('&') + 1).toLower();
        QCOMPARE(titles, (QList<QChar> { 'f', 't', 'h' }));

        // submenu_SaveAs is listed twice on purpose: it has to answer to the platform's keys for
        // Save as well as to those for Save As.
        const struct {
            const char* action;
            QList<QKeySequence> keys;
        } keys[] = {
            { "submenu_New", QKeySequence::keyBindings(QKeySequence::New) },
            { "submenu_Open", QKeySequence::keyBindings(QKeySequence::Open) },
            { "submenu_SaveAs", QKeySequence::keyBindings(QKeySequence::SaveAs) },
            { "submenu_SaveAs", QKeySequence::keyBindings(QKeySequence::Save) },
            { "submenu_Exit", QKeySequence::keyBindings(QKeySequence::Quit) },
            { "submenu_Report", { QKeySequence(Qt::CTRL | Qt::Key_R) } },
            { "submenu_Start", { QKeySequence(Qt::Key_F5) } },
            { "PopupDeleteRows", QKeySequence::keyBindings(QKeySequence::Delete) },
        };
        // keyBindings() may be empty on a platform that defines no key for a command, and then the
        // inner loop checks nothing. The list further down names the actions that must have a key
        // everywhere.
        for (const auto& k : keys) {
            const QList<QKeySequence> given = control<QAction>(form, k.action)->shortcuts();
            for (const QKeySequence& key : k.keys)
                QVERIFY2(given.contains(key), qPrintable(QString(k.action) + " " + key.toString()));
        }
        // Every platform has these.
        for (const char* action :
            { "submenu_New", "submenu_Open", "submenu_SaveAs", "submenu_Report", "PopupDeleteRows" })
            QVERIFY2(!control<QAction>(form, action)->shortcut().isEmpty(), action);
        // Start is there only while the start button is.
        QVERIFY(!control<QAction>(form, "submenu_Start")->isEnabled());

        // The German catalogue has them too.
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Languages")));
        // This copies the catalogue from the source tree, not a file made for the test, so a
        // missing accelerator in the shipped texts would show up here.
        QVERIFY(QFile::copy(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/Deutsch.ini"),
            m_folder->filePath(QStringLiteral("Languages/Deutsch.ini"))));
        // The setting names the language file without its extension. The window keeps its old
        // texts until loadTexts() reads the file.
        form.app().changeSettings([&](ProgramSettings& settings) { settings.language = "Deutsch"; });
        form.app().loadTexts();
        QCOMPARE(control<QMenu>(form, "menu_file")->title(), QStringLiteral("&Datei"));
        // The marked letter may stand inside the word: here it is the first "f", not the initial.
        QCOMPARE(control<QAction>(form, "submenu_Open")->text(), QStringLiteral("Ö&ffnen"));
        QCOMPARE(control<QAction>(form, "submenu_Start")->text(), QStringLiteral("Messung &starten"));
    }

    void deleteAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("valuesLeft");
        // The last column is the number of values left out of three.
        QTest::newRow("OK") << int(MessageDlgResult::OK) << 0;
        QTest::newRow("Cancel") << int(MessageDlgResult::Cancel) << 3;
    }

    void deleteAll()
    {
        QFETCH(int, answer);
        QFETCH(int, valuesLeft);
        MainWindow& form = shownForm({ 1, 2, 3 });
        // Remembered as text because the label pads the count with spaces.
        const QString countBefore = control<QLabel>(form, "Label_Count")->text();
        Answerer answerer(static_cast<MessageDlgResult>(answer));
        control<QAction>(form, "DeleteAll1")->trigger();
        // The question comes in both cases; only the answer decides what happens to the values.
        QCOMPARE(answerer.questions, QStringList { "Are you sure you want to delete all values?" });
        QCOMPARE(form.measurement().series().count(), size_t(valuesLeft));
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), valuesLeft);
        // After Cancel the label must read as before, after OK it falls back to the unpadded "0".
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), valuesLeft ? countBefore : QStringLiteral("0"));
    }

    void closeAsksOnlyWithValues_data()
    {
        QTest::addColumn<bool>("withValue");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("questions");
        // The answer is Cancel on purpose: if the window asked in spite of the empty series, it
        // would stay open and the row would fail.
        QTest::newRow("empty") << false << int(MessageDlgResult::Cancel) << true << 0;
        QTest::newRow("value, OK") << true << int(MessageDlgResult::OK) << true << 1;
        QTest::newRow("value, Cancel") << true << int(MessageDlgResult::Cancel) << false << 1;
    }

    void closeAsksOnlyWithValues()
    {
        QFETCH(bool, withValue);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, questions);
        MainWindow& form = withValue ? shownForm({ 12.5 }) : shownForm();
        Answerer answerer(static_cast<MessageDlgResult>(answer));
        // close() returns false when the window refuses, which is the case after Cancel.
        QCOMPARE(form.close(), closed);
        QCOMPARE(answerer.questions.size(), questions);
        if (questions)
            QCOMPARE(
                answerer.questions.front(), QStringLiteral("Are you sure you want to quit? All data will be lost!"));
        QCOMPARE(form.isVisible(), !closed);
        // Neither answer changes the series: closing leaves the values in the measurement.
        QCOMPARE(form.measurement().series().count(), size_t(withValue ? 1 : 0));
    }

    void firstStartWithoutSettingsFile()
    {
        MainWindow& form = shownForm();
        // With no stored position the window must stand where firstStartPosition() puts it for its
        // own size and screen.
        QCOMPARE(form.pos(), firstStartPosition(form));
        QCOMPARE(control<QLineEdit>(form, "Edit_Distance")->text(), QStringLiteral("100"));
        QVERIFY(!control<QCheckBox>(form, "CheckBox_Distance")->isChecked()
            && !control<QCheckBox>(form, "CheckBox_Speed")->isChecked());
        // The designed widths of 50 and 140 are multiplied by the scale of the screen, so the test
        // holds at any resolution.
        QCOMPARE(
            control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(0), qRound(50 * form.designScale()));
        QCOMPARE(
            control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(1), qRound(140 * form.designScale()));
        QCOMPARE(form.app().settings().language, std::string("English"));
        QCOMPARE(form.app().settings().driversFileName, std::string(kDefaultDriversFileName));
        QVERIFY(control<QLabel>(form, "Label_MachineID")->text().isEmpty());
    }

    // With a mounted distance the verdict shows under the safety distance, its word and its
    // colour agreeing; without one, or before ten values, nothing shows and the list keeps its
    // designed place. Ten values of 100 ms on a VLC with d = 14 mm require 200 mm.
    void mountingVerdict_data()
    {
        // The rows differ only in the mounted distance and the number of values; the required
        // distance is the same for all that show a verdict.
        QTest::addColumn<double>("mounted"); // negative: not measured
        QTest::addColumn<int>("values");
        QTest::addColumn<QString>("verdict"); // empty: none shown
        QTest::addColumn<QColor>("colour");
        // The 200 mm are 2000 mm/s x 0.1 s, with nothing added for d = 14. Mounted at 250, the
        // margin is 50.
        QTest::newRow("pass") << 250.0 << 10 << "PASS: mounted 250 mm \u2265 required 200 mm (margin 50 mm)"
                              << QColor(0, 128, 0);
        // The comparison includes equality, so a margin of 0 still passes.
        QTest::newRow("equal passes") << 200.0 << 10 << "PASS: mounted 200 mm \u2265 required 200 mm (margin 0 mm)"
                                      << QColor(0, 128, 0);
        // When it fails, the difference is given as the missing distance, 200 - 150 = 50, and not
        // as a negative margin.
        QTest::newRow("fail") << 150.0 << 10 << "FAIL: mounted 150 mm < required 200 mm (50 mm too close)"
                              << QColor(192, 0, 0);
        QTest::newRow("not measured") << -1.0 << 10 << "" << QColor();
        // The mounted distance is given, but nine values yield no required distance to compare it
        // with.
        QTest::newRow("too few values") << 250.0 << 9 << "" << QColor();
    }

    void mountingVerdict()
    {
        QFETCH(double, mounted);
        QFETCH(int, values);
        QFETCH(QString, verdict);
        QFETCH(QColor, colour);
        MainWindow& form = shownForm();
        // Read before any verdict can show; this is the place to which the list must keep when
        // there is none.
        const QRect designedList = control<QTableView>(form, "LW_data")->geometry();
        // The device is copied, changed and selected again as a whole. For a negative number the
        // field stays unset, which means not measured.
        SelectedSafetyDevice device = form.measurement().device();
        if (mounted >= 0)
            device.mountedDistanceMm = mounted;
        // Selected before the values are added, so the verdict has to appear by itself with the
        // tenth value.
        form.app().selectDevice(device);
        for (int i = 0; i < values; ++i)
            form.app().appendStopTime(100);
        QLabel* label = control<QLabel>(form, "Label_Verdict");
        // The standard stands beside the distance whether or not there is a verdict.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceStandard")->text(), QStringLiteral("ISO 13855:2010"));
        QCOMPARE(label->isVisible(), !verdict.isEmpty());
        if (verdict.isEmpty()) {
            QCOMPARE(control<QTableView>(form, "LW_data")->geometry(), designedList);
            return;
        }
        QCOMPARE(label->text(), verdict);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // Wrapped where it is long, every line within the label.
        QVERIFY(label->wordWrap());
        // The wrapped text is measured in the label's width and font, and its height must not
        // exceed the room. Otherwise the last line of a long verdict would be cut off.
        const QRect room = label->contentsRect();
        QVERIFY(
            QFontMetrics(label->font()).boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, label->text()).height()
            <= room.height());
        // The list makes room below the verdict.
        QVERIFY(control<QTableView>(form, "LW_data")->geometry().top() >= label->geometry().bottom());
    }

    // The standard of the settings file reaches the model; under ANSI the distance shows in
    // inches first, its formula in the hint, and the standard is named beside it. The
    // settings dialog's choice takes effect on OK.
    void ansiShowsInchesFirst()
    {
        // Written before the window is created, because the standard is taken from the settings at
        // start-up.
        writeFile(settingsFile(), "[Settings]\r\nSafetyStandard=1\r\n");
        MainWindow& form = shownForm();
        QCOMPARE(form.measurement().device().parameters.standard, SafetyStandard::AnsiB11);
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceStandard")->text(), QStringLiteral("ANSI B11.19 / OSHA"));
        for (int i = 0; i < 10; ++i)
            form.app().appendStopTime(100);
        // 63 in/s x 0.1 s + 3.4 x (14 / 25.4 - 0.276) in = 7.24 in = 184 mm.
        QLabel* value = control<QLabel>(form, "Label_SafetyDistanceValue");
        // The exact results are 7.236 in and 183.8 mm. Each is rounded up on its own, to 7.3 and
        // to 184, so the two shown numbers are not exact conversions of each other.
        QCOMPARE(value->text(), QStringLiteral("7.3 in (184 mm)"));
        // This text is longer than one in millimetres alone and still has to fit into the same
        // label.
        QVERIFY(QFontMetrics(value->font()).horizontalAdvance(value->text()) <= value->contentsRect().width());
        QVERIFY(
            control<QLabel>(form, "Label_SafetyDistanceValue")->toolTip().startsWith(QStringLiteral("Ds = 63 in/s")));

        // The setting and the dialog both get the new standard before startUnderSettingsStandard()
        // is called. The same ten values then give the ISO distance, in millimetres only.
        form.app().changeSettings([&](ProgramSettings& settings) { settings.standard = SafetyStandard::Iso13855; });
        form.deviceSelectionDialog()->setStandard(SafetyStandard::Iso13855);
        form.app().startUnderSettingsStandard();
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("  200 mm"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceStandard")->text(), QStringLiteral("ISO 13855:2010"));
    }

    void settingsRoundTrip()
    {
        // The stored values differ from the defaults, such as 250 instead of 100 and 60 instead of
        // 50, so a setting that was not read would be noticed.
        writeFile(settingsFile(),
            "[Settings]\r\nSSSpeed=25\r\nDirectionChangeDetection=1\r\nAutoReleaseDistance=250\r\n"
            "AutoReleaseBySpeed=1\r\nLastMachineID=Press 7\r\nLastNote=after repair\r\n"
            "[ListView]\r\nNumberColumnWidth=60\r\n[Windows Positions]\r\nMainWindowLeft=5000\r\n"
            "MainWindowTop=-20\r\n[Custom]\r\nKept=yes\r\n");
        MainWindow& form = shownForm();
        // Start-up overrides two device options whatever the file holds.
        QCOMPARE(form.app().settings().standstillSpeed, 10.0);
        QCOMPARE(form.app().settings().directionChangeDetection, false);
        QCOMPARE(control<QLineEdit>(form, "Edit_Distance")->text(), QStringLiteral("250"));
        QVERIFY(control<QCheckBox>(form, "CheckBox_Speed")->isChecked());
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QStringLiteral("Press 7"));
        QCOMPARE(control<QLabel>(form, "Label_Note")->text(), QStringLiteral("after repair"));
        // The file's width is in unscaled units and is multiplied by the screen's scale when it is
        // applied.
        QCOMPARE(
            control<QTableView>(form, "LW_data")->horizontalHeader()->sectionSize(0), qRound(60 * form.designScale()));
        // Beyond the right edge, and above the top: back wholly onto the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The whole frame has to be on the screen, title bar and borders included, not only the
        // client area.
        QVERIFY(screen.contains(form.frameGeometry()));
        QCOMPARE(form.pos().y(), screen.top());
        // Kept for the comparison with the file: closing must store the corrected position, not
        // the 5000 that was read.
        const int left = form.pos().x();

        // Not a number, so neither this text nor the 250 from before may reach the file.
        control<QLineEdit>(form, "Edit_Distance")->setText(QStringLiteral("12a"));
        QVERIFY(form.close());
        const IniDocument ini = IniDocument::fromBytes(readFile(settingsFile()).toStdString());
        // A release distance the instrument cannot take is never written: the default instead.
        QCOMPARE(ini.value("Settings", "AutoReleaseDistance"), std::optional<std::string>("100"));
        // The values forced at start-up are the ones saved, so the 25 and the 1 of the old file
        // are replaced.
        QCOMPARE(ini.value("Settings", "SSSpeed"), std::optional<std::string>("10"));
        QCOMPARE(ini.value("Settings", "DirectionChangeDetection"), std::optional<std::string>("0"));
        QCOMPARE(ini.value("Settings", "LastMachineID"), std::optional<std::string>("Press 7"));
        // The width comes back as 60: it was scaled for the screen on reading and unscaled again
        // on writing.
        QCOMPARE(ini.value("ListView", "NumberColumnWidth"), std::optional<std::string>("60"));
        QCOMPARE(ini.value("Windows Positions", "MainWindowLeft"), std::optional<std::string>(std::to_string(left)));
        // A section that the program does not know survives the rewriting of the file.
        QCOMPARE(ini.value("Custom", "Kept"), std::optional<std::string>("yes"));
    }

    // A settings file that cannot be written keeps its old content, and the user hears of it
    // once, with the file and the system's reason, however often the window is closed.
    void settingsWriteFailureWarnsOnce()
    {
        const QByteArray old = "[Custom]\r\nKept=yes\r\n";
        writeFile(settingsFile(), old);
        MainWindow& form = shownForm();
        QStringList warnings;
        QTimer watcher;
        // A repeating timer is used because the number of boxes is the result here. It fires
        // inside each box's event loop, notes the text and closes the box, so close() can return.
        connect(&watcher, &QTimer::timeout, [&warnings] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warnings << box->text();
                box->close();
            }
        });
        watcher.start(10);
        // ENOSPC is the error behind the text "No space left on device", which the warning has to
        // quote.
        FaultyFileSystemCalls disk({ FsCall::Write, 1, ENOSPC });
        {
            // The faulty calls apply to these two closings only. The close in cleanup() works with
            // the real file system again.
            const ScopedFileSystemCalls full(disk);
            QVERIFY(form.close());
            // The window closes a second time as well: a failed write does not keep it open, and
            // it must not bring another warning.
            QVERIFY(form.close());
        }
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(
            warnings[0].startsWith(QStringLiteral("Unable to write to ") + settingsFile()), qPrintable(warnings[0]));
        QVERIFY2(warnings[0].contains(settingsFile() + QStringLiteral(": No space left on device")),
            qPrintable(warnings[0]));
        // The old content must be there byte for byte, so a failed attempt may not truncate or
        // partly overwrite it.
        QCOMPARE(readFile(settingsFile()), old);
        // The two files are the program and its settings. Hidden files are counted too, so a
        // temporary file left by the failed write would be found.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void languageTexts()
    {
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Languages")));
        // The file holds only a few keys, so the test can also check what happens to texts it does
        // not contain.
        writeFile(m_folder->filePath(QStringLiteral("Languages/Test.ini")),
            "[MainWindow]\nStatisticsCaption=Statistik\nStopTimeColumnCaption=Zeit [ms]\n"
            "[DevicesWindow]\nVLCText=Lichtvorhang\n[HMI]\nDeleteAllValuesQuery=Alles loeschen?\n");
        // "Test" stands for Languages/Test.ini in the program's folder.
        writeFile(settingsFile(), "[Settings]\nLanguage=Test\n");
        MainWindow& form = shownForm({ 1.0 });
        QCOMPARE(control<QGroupBox>(form, "GroupBox2")->title(), QStringLiteral("Statistik"));
        // The column title is asked from the model, which hands it to the table's header.
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Zeit [ms]"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDevice")->text(), QStringLiteral("Lichtvorhang"));
        // The translated name must reach the measurement too, not just the label.
        QCOMPARE(form.measurement().selection().name, std::string("Lichtvorhang"));
        // Keys the file lacks keep the English text.
        QCOMPARE(control<QLabel>(form, "Label14")->text(), QStringLiteral("Safety Distance"));
        // Cancel leaves the value in place; only the wording of the question matters here.
        Answerer cancel(MessageDlgResult::Cancel);
        form.deleteAllValues();
        QCOMPARE(cancel.questions, QStringList { "Alles loeschen?" });

        // Back to English: the device name follows, the parameter text stays.
        form.app().changeSettings([&](ProgramSettings& settings) { settings.language = "English"; });
        // Nothing is restarted or reopened: loading the texts again must change the open window.
        form.app().loadTexts();
        QCOMPARE(control<QGroupBox>(form, "GroupBox2")->title(), QStringLiteral("Statistics"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDevice")->text(), QStringLiteral("Vertical Light Curtain"));
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QStringLiteral("d=14 mm"));
    }

    // The chart opens from the tool button and the Tools menu, stays modeless beside the main
    // window, follows the values and takes the language of the program.
    void stopTimeChart()
    {
        // Two values are the fewest that draw a line, so removing one of them later changes the
        // picture.
        MainWindow& form = shownForm({ 150.0, 152.0 });
        // Asking for the chart does not create it; it stays null until the button or the menu item
        // opens it.
        QVERIFY(!form.stopTimeChartWindow());
        control<QToolButton>(form, "SB_StopTimeChart")->click();
        StopTimeChartWindow* chart = form.stopTimeChartWindow();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(!chart->isModal());
        QCOMPARE(chart->windowTitle(), QStringLiteral("Stop-Time Chart"));
        // Beside the main window, not over it, when the screen has room; wholly on the screen.
        const QRect screen = form.screen()->availableGeometry();
        // On a screen too narrow for both windows side by side an overlap is allowed, so the check
        // applies only when their widths fit.
        if (screen.width() >= form.frameGeometry().width() + chart->frameGeometry().width())
            QVERIFY(!chart->frameGeometry().intersects(form.frameGeometry()));
        QVERIFY(screen.contains(chart->frameGeometry()));
        // Hidden first, so that the menu item has something to do. It must show the same window
        // again, not make a second one.
        chart->hide();
        control<QAction>(form, "submenu_StopTimeChart")->trigger();
        QCOMPARE(form.stopTimeChartWindow(), chart);
        QVERIFY(chart->isVisible());

        // A value deleted in the main window is gone from the chart: two values drew a line,
        // one leaves the message.
        QImage before(400, 300, QImage::Format_RGB32);
        {
            // The painter lives in its own block, because painting on the image has to end before
            // the image is used.
            QPainter painter(&before);
            // Both pictures are drawn with the same size and resolution, so any difference between
            // them comes from the values.
            chart->runChart().render(painter, before.size(), 96);
        }
        // Index 0 is the 150; the chart is not told separately and has to follow the measurement.
        form.app().removeValues({ 0 });
        QImage after(400, 300, QImage::Format_RGB32);
        {
            QPainter painter(&after);
            chart->runChart().render(painter, after.size(), 96);
        }
        QVERIFY(before != after);
        // The main window's button sits inside the tools group, clear of the captions below it.
        const QRect button = control<QToolButton>(form, "SB_StopTimeChart")->geometry();
        // rect() is in the group box's own coordinates, the system in which the geometry of a
        // button inside it is given.
        QVERIFY(control<QGroupBox>(form, "GroupBox5")->rect().contains(button));
        QVERIFY(button.bottom() < control<QLabel>(form, "Label_SafetyDeviceCaption")->geometry().top());
    }

    void measurementOnTheSimulatedInstrument()
    {
        InstrumentSetup setup;
        // The start reply then carries no value. It comes with the next poll step, which leaves
        // time to check the window while a measurement runs.
        setup.valueInStartReply = false;
        // 1250 counts are one millisecond, since 250,000 stand for 200 ms. The ten values
        // therefore run from 200 to 209 ms before calibration.
        for (uint32_t i = 0; i < 10; ++i)
            setup.counts.push_back(250'000 + 1250 * i); // 200 ms + i ms before calibration
        createdForm({}, setup).show();
        MainWindow& form = *m_form;
        form.setNumberLocale(english);
        // The lamp's states in this test are 0 before a connection, 1 when ready and 2 during a
        // measurement.
        QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 0);

        tick(); // open
        QVERIFY(form.statusText().startsWith(QStringLiteral("Tarvik Device found...")));
        tick(); // initialise
        // The device counts as connected after the second step, one step before the window calls
        // it ready.
        QVERIFY(form.measurement().deviceInfo().connected);
        // About says that the serial number is the simulated instrument's.
        const QStringList about = m_form->aboutDialog()->deviceLines();
        // value(0) gives an empty string if no line matches, so the next check fails with a
        // message instead of reading past the end.
        const QString snLine = about.filter(QStringLiteral("SN: ")).value(0);
        QVERIFY2(snLine.endsWith(QStringLiteral("[simulated instrument]")), qPrintable(snLine));
        // The mark may appear once in all lines together, so it cannot also be attached to other
        // details.
        QCOMPARE(about.join('\n').count(QStringLiteral("[simulated instrument]")), 1);
        tick();                                                        // ready
        QVERIFY(control<QAction>(form, "submenu_Start")->isEnabled()); // with the start button
        QVERIFY(form.statusText().startsWith(QStringLiteral("Tarvik Device ready. / SN: ")));
        QVERIFY(form.statusText().contains(QString::fromStdString(form.measurement().deviceInfo().serialNumber)));
        QVERIFY(form.statusText().contains(QStringLiteral("simulated")));
        QVERIFY(control<QToolButton>(form, "SB_Start")->isEnabled());
        QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 1);

        for (int i = 0; i < 10; ++i) {
            QTest::mouseClick(control<QToolButton>(form, "SB_Start"), Qt::LeftButton);
            // Waits without advancing the clock: the start has been carried out, but the value is
            // not due yet, so the measuring state can be checked.
            waitForDevice();
            QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 2);
            // While a measurement runs, the start panel and the release options are locked.
            QVERIFY(
                !control<QFrame>(form, "Panel2")->isEnabled() && !control<QGroupBox>(form, "GroupBox1")->isEnabled());
            // The next second brings the value. It must be exactly one per click, and it releases
            // the controls again.
            tick();
            QCOMPARE(form.measurement().series().count(), size_t(i + 1));
            QVERIFY(control<QFrame>(form, "Panel2")->isEnabled() && control<QGroupBox>(form, "GroupBox1")->isEnabled());
        }
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), 10);
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QStringLiteral("   10"));
        const double vlc = form.measurement().lastSafetyDistance().millimetres;
        QVERIFY(vlc > 0);
        // The label shows the distance rounded up, so the expected text is made with ceil() from
        // the unrounded result.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(),
            QString::fromStdString(formatNumber(std::ceil(vlc), 5, 0, english) + " mm"));

        // The last of the ten rows. With nine left, the distance has to vanish.
        control<QTableView>(form, "LW_data")->selectRow(9);
        {
            Answerer ok(MessageDlgResult::OK);
            form.deleteSelectedValues();
        }
        QCOMPARE(form.measurement().series().count(), size_t(9));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));

        form.app().measureDemoValue(); // hidden, but the command works: a tenth value
        QCOMPARE(form.measurement().series().count(), size_t(10));
        DeviceSelectionDialog& dialog = *m_form->deviceSelectionDialog();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_ScannerHeight"))->setText(QStringLiteral("1000"));
        dialog.setCurrentPage(storedNumber(SafetyDeviceKind::Scanner));
        applyDeviceSelection(dialog, form.selectionTarget());
        // The expected distance uses the time computed from the actual series, because nine values
        // come from the instrument and one from the demo command.
        const std::optional<double> scanner = safetyDistanceFor(storedNumber(SafetyDeviceKind::Scanner),
            computeStatistics(form.measurement().series().values()).testTime, dialog.safetyDistanceInputs(-1));
        QVERIFY(scanner);
        QCOMPARE(form.measurement().lastSafetyDistance().millimetres, *scanner);
    }

    void calibrationWarningHoldsThePolling()
    {
        InstrumentSetup setup;
        // The instrument answers normally; only its calibration date is too old, so the question
        // is the single deviation from a normal start.
        setup.calibrationYear = 2020; // long expired
        createdForm({}, setup).show();
        int questions = 0;
        // Starts as true so that the check at the end fails if the question never came.
        bool timerRanMeanwhile = true;
        ScopedMessageDlgAnswerer answer([&](const QString& text) {
            ++questions;
            // Read while the question is open, the only moment at which the pause of the timer can
            // be seen.
            timerRanMeanwhile = control<QTimer>(m_form->app(), "Timer1")->isActive();
            Q_UNUSED(text);
            return MessageDlgResult::OK;
        });
        // Two steps as in a normal start: the first opens the device, the second initialises it
        // and finds the expired calibration.
        tick();
        tick();
        QCOMPARE(questions, 1);
        QVERIFY(!timerRanMeanwhile);
        // Once the question is answered, polling must go on; otherwise the device would never
        // become ready.
        QVERIFY(control<QTimer>(m_form->app(), "Timer1")->isActive());
    }

    // The window after ten measurements on the simulated instrument, as a picture for the
    // documentation: TARVIK_SCREENSHOT_DIR=folder (QT_FONT_DPI=120 for the designed size).
    void screenshot()
    {
        const QByteArray folder = qgetenv("TARVIK_SCREENSHOT_DIR");
        // Normal test runs have no folder set and skip this test, so they write no pictures.
        if (folder.isEmpty())
            QSKIP("set TARVIK_SCREENSHOT_DIR to write the main window's picture");
        InstrumentSetup setup;
        // Ten realistic, scattered times: at 1250 counts per millisecond the first is 265,375 /
        // 1250 = 212.3 ms before calibration.
        for (uint32_t count :
            { 265'375u, 281'250u, 259'125u, 290'000u, 274'625u, 268'000u, 285'500u, 262'750u, 279'875u, 271'250u })
            setup.counts.push_back(count);
        // The machine and the note are put into the settings file beforehand, so that their labels
        // are filled in the picture.
        writeFile(settingsFile(), "[Settings]\nLastMachineID=Press line 3 / PL-3\nLastNote=Light curtain, front\n");
        createdForm({}, setup).show();
        MainWindow& form = *m_form;
        form.setNumberLocale(english);
        // Three steps open, initialise and ready the device, as in
        // measurementOnTheSimulatedInstrument().
        for (int i = 0; i < 3; ++i)
            tick();
        for (int i = 0; i < 10; ++i) {
            // Called directly instead of clicking the button; the wait and the tick then fetch the
            // value as usual.
            form.startMeasurement();
            waitForDevice();
            tick();
        }
        QCOMPARE(form.measurement().series().count(), size_t(10));
        // The logical resolution times the pixel ratio is the resolution at which the picture is
        // really drawn, and it goes into the file name.
        const int dpi = qRound(form.logicalDpiX() * form.devicePixelRatioF());
        const QString language = QString::fromUtf8(qgetenv("TARVIK_SCREENSHOT_LANGUAGE"));
        // Without a language the name ends in "120dpi.png", for example, and with one in
        // "120dpi-Deutsch.png". Pictures of several runs can thus share a folder.
        const QString suffix
            = QStringLiteral("%1dpi%2.png").arg(dpi).arg(language.isEmpty() ? QString() : "-" + language);
        if (!language.isEmpty()) {
            // The language file of the source tree, beside the program as the settings name it.
            QDir(m_folder->path()).mkpath(QStringLiteral("Languages"));
            // An unknown language has no file to copy, so the test stops here instead of saving an
            // English picture under the wrong name.
            QVERIFY(QFile::copy(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/%1.ini").arg(language),
                m_folder->filePath(QStringLiteral("Languages/%1.ini").arg(language))));
            form.app().changeSettings([&](ProgramSettings& settings) { settings.language = language.toStdString(); });
            form.app().loadTexts();
        }
        QVERIFY(form.grab().save(QStringLiteral("%1/mainwindow-%2").arg(QString::fromUtf8(folder)).arg(suffix)));

        // The same measurement with the light curtain mounted far enough away, and too close.
        const double required = form.measurement().results().distanceMm;
        // The first distance leaves a margin of 107 mm and the second is 43 mm short, which gives
        // one picture of each verdict.
        for (const auto& [name, mounted] : { std::pair { "pass", required + 107 }, { "fail", required - 43 } }) {
            SelectedSafetyDevice device = form.measurement().device();
            device.mountedDistanceMm = mounted;
            // Selecting the device again is enough to update the verdict; the ten values stay as
            // they are.
            form.app().selectDevice(device);
            QVERIFY(control<QLabel>(form, "Label_Verdict")->isVisible());
            QVERIFY(form.grab().save(
                QStringLiteral("%1/mainwindow-%2-%3").arg(QString::fromUtf8(folder), QLatin1String(name), suffix)));
        }
    }
};

// QTEST_MAIN creates a QApplication, which the widgets of these tests need.
QTEST_MAIN(TestMainWindow)
#include "MainWindowTest.moc"
