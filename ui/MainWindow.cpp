#include "ui/MainWindow.h"

#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "settings/ProgramFiles.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/ConfirmationBox.h"
#include "ui/DesignScale.h"
#include "ui/DeviceImages.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/FittedText.h"
#include "ui/GuardedApplication.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/MainWindowReport.h"
#include "ui/NumberField.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/ResultIndicators.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/ShellActions.h"
#include "ui/StartArguments.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/StopTimeListModel.h"
#include "ui/TextApplier.h"
#include "ui/WindowPlacement.h"

#include "app/DeviceLink.h"
#include "ui/DeviceSelection.h"
#include "ui/MainWindowPrompts.h"
#include "ui/SoundPlayer.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace tarvik {

namespace {

const QString kProgramTitle = QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik");

const QColor kVerdictPassColour(0, 128, 0);
const QColor kVerdictFailColour(192, 0, 0);

} // namespace

// What a device selection reads and changes: the application's measurement and this window's
// release boxes.
class MainWindow::SelectionTarget final : public DeviceSelectionTarget {
public:
    explicit SelectionTarget(MainWindow& window)
        : m_window(window)
    {
    }
    const Measurement& measurement() const override { return m_window.m_app.measurement(); }
    void select(const SelectedSafetyDevice& device, const std::string& machineId, const std::string& note) override
    {
        m_window.m_app.selectDevice(device, machineId, note);
    }
    void setTestDetails(const TestDetails& details) override { m_window.m_app.setTestDetails(details); }
    std::string projectFolder() const override
    {
        const QString project = m_window.m_app.projectFile();
        return toUtf8(project.isEmpty() ? m_window.m_app.lastDirectory() : QFileInfo(project).path());
    }
    void resetReleaseCheckBoxes(bool enabled) override { m_window.resetReleaseCheckBoxes(enabled); }

private:
    MainWindow& m_window;
};

MainWindow::MainWindow(TarvikApp& app, QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
    , m_windows(std::make_unique<AppWindows>())
    , m_selectionTarget(std::make_unique<SelectionTarget>(*this))
{
    m_shell = &desktopShell();
    setObjectName(QStringLiteral("MainForm"));
    // System menu, minimise and close, no maximise; the border resizes (the list grows).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_scale = DesignScale::forWidget(this).factor();
    setMessageDlgOwner(this);

    createControls();
    createMenus();
    registerWindows();
    updateTitle();
    m_prompts = std::make_unique<MainWindowPrompts>(
        *this, [this] { return openFileDialog(); }, [this] { return saveFileDialog(); });
    m_app.setPrompts(m_prompts.get());
    m_observer = m_app.measurement().addObserver([this](unsigned changes) { showMeasurement(changes); });
    connect(&m_app, &TarvikApp::textsLoaded, this, &MainWindow::applyLanguageTexts);
    connect(&m_app, &TarvikApp::projectFileChanged, this, &MainWindow::updateTitle);
    connect(&m_app, &TarvikApp::settingsStandardChanged, this, &MainWindow::followSettingsStandard);
    connect(&m_app, &TarvikApp::savedDeviceParametersRead, this, &MainWindow::showSavedDeviceParameters);
    connect(&m_app, &TarvikApp::deviceSelectionRequested, this, [this] {
        if (DeviceSelectionDialog* dialog = m_windows->made<DeviceSelectionDialog>())
            dialog->setStandard(m_app.settings().standard);
        selectSafetyDevice();
    });
}

MainWindow::~MainWindow()
{
    // The application may outlive this window (tests make several on one).
    m_app.measurement().removeObserver(m_observer);
    m_app.setPrompts(nullptr);
    // The pictures dialog outlives this part of the window while Qt deletes the children.
    if (auto* pictures = m_windows->made<ReportPicturesDialog>())
        disconnect(pictures, nullptr, this, nullptr);
    // The chart observes the measurement; it must let go before the application does.
    if (auto* chart = m_windows->made<StopTimeChartWindow>())
        chart->setMeasurement(nullptr);
}

void MainWindow::registerWindows()
{
    const auto placed = [this](QWidget* window, const WindowPosition& position) {
        applyTexts(window, m_app.texts());
        // Before the start-up the settings are not read; it places the window then.
        if (m_shown) {
            window->move(position.left, position.top);
            keepOnScreen(window);
        }
    };
    m_windows->add<DeviceSelectionDialog>([this, placed] {
        auto* dialog = new DeviceSelectionDialog(this);
        setUpDeviceSelectionDialog(*dialog);
        placed(dialog, m_app.windowSettings().deviceSelectWindow);
        return dialog;
    });
    m_windows->add<CalculatorWindow>([this, placed] {
        auto* calculator = new CalculatorWindow(this);
        calculator->setNumberLocale(m_app.numberLocale());
        // Its pages start under the standard of the settings, as at start-up.
        calculator->setStandard(m_app.settings().standard);
        calculator->setStandardTexts(m_app.texts().standardTexts());
        placed(calculator, m_app.windowSettings().calculatorWindow);
        return calculator;
    });
    m_windows->add<SettingsDialog>([this, placed] {
        auto* dialog = new SettingsDialog(this);
        placed(dialog, m_app.windowSettings().settingsWindow);
        return dialog;
    });
    m_windows->add<AboutDialog>([this] {
        auto* about = new AboutDialog(this);
        about->setShellOpener(*m_shell);
        about->setMakerContact(fromUtf8(m_app.settings().makerWebAddress), fromUtf8(m_app.settings().makerEmail));
        about->setDeviceLines(m_deviceLines);
        // Centred over the main window when shown: no stored position.
        applyTexts(about, m_app.texts());
        return about;
    });
    m_windows->add<ReportPicturesDialog>([this, placed] {
        auto* pictures = new ReportPicturesDialog(this);
        placed(pictures, m_app.windowSettings().imagesWindow);
        connect(pictures, &ReportPicturesDialog::slotChanged, this, &MainWindow::takePictureSlot);
        return pictures;
    });
    m_windows->add<SafetyAdvisorWindow>([this, placed] {
        auto* advisor = new SafetyAdvisorWindow(this);
        advisor->setNumberLocale(m_app.numberLocale());
        advisor->setStandardTexts(m_app.texts().standardTexts());
        placed(advisor, m_app.windowSettings().safetyAdvisor);
        return advisor;
    });
    // Modeless: it stays open beside this window.
    m_windows->add<StopTimeChartWindow>([this] {
        auto* chart = new StopTimeChartWindow(this);
        chart->setNumberLocale(m_app.numberLocale());
        chart->setTexts(m_app.texts());
        applyTexts(chart, m_app.texts());
        chart->setMeasurement(&m_app.measurement());
        placeBeside(chart);
        return chart;
    });
    m_windows->add<MachineHistoryWindow>([this] {
        auto* history = new MachineHistoryWindow(this);
        history->setNumberLocale(m_app.numberLocale());
        history->applyTexts(m_app.texts());
        connect(history, &MachineHistoryWindow::openTestRequested, this,
            [this](const QString& path) { m_app.fileCommands().openProjectFile(path); });
        placeBeside(history);
        return history;
    });
}

DeviceSelectionDialog* MainWindow::deviceSelectionDialog()
{
    const bool made = m_windows->made<DeviceSelectionDialog>();
    DeviceSelectionDialog* dialog = m_windows->get<DeviceSelectionDialog>();
    if (!made) {
        // Its fields start from the device the window shows, as after opening the project it
        // came from; a first start's device is the designed fields' own.
        const SafetyDeviceSelection& selection = m_app.measurement().selection();
        showSavedDeviceParameters(selection.kindNumber, selection.d, selection.height);
    }
    return dialog;
}

CalculatorWindow* MainWindow::calculatorWindow()
{
    return m_windows->get<CalculatorWindow>();
}

SettingsDialog* MainWindow::settingsDialog()
{
    return m_windows->get<SettingsDialog>();
}

AboutDialog* MainWindow::aboutDialog()
{
    return m_windows->get<AboutDialog>();
}

ReportPicturesDialog* MainWindow::reportPicturesDialog()
{
    const bool made = m_windows->made<ReportPicturesDialog>();
    ReportPicturesDialog* pictures = m_windows->get<ReportPicturesDialog>();
    // It shows the measurement's slots; from now on it edits them.
    if (!made)
        showPictureSlots();
    return pictures;
}

SafetyAdvisorWindow* MainWindow::safetyAdvisorWindow()
{
    return m_windows->get<SafetyAdvisorWindow>();
}

StopTimeChartWindow* MainWindow::stopTimeChartWindow() const
{
    return m_windows->made<StopTimeChartWindow>();
}

DeviceSelectionTarget& MainWindow::selectionTarget()
{
    return *m_selectionTarget;
}

void MainWindow::setUpDeviceSelectionDialog(DeviceSelectionDialog& dialog)
{
    dialog.setPageIconSource([](int32_t kind) { return DeviceImages::deviceIcon(kind); });
    dialog.setNumberLocale(m_app.numberLocale());
    // Before the start-up the settings and texts are not read; it hands them over then.
    if (m_shown) {
        dialog.setStandard(m_app.measurement().device().parameters.standard);
        dialog.applyTexts(textLookup());
    }
}

DeviceSelectionDialog::TextLookup MainWindow::textLookup() const
{
    return [this](const char* section, const char* key, const char* defaultText) {
        return m_app.text(section, key, defaultText);
    };
}

void MainWindow::keepOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
        screens << each->availableGeometry();
    window->move(correctedOffScreenPosition(window->pos(), screen->size()));
    window->move(
        reachablePosition(QRect(window->pos(), window->frameGeometry().size()), screens, screen->availableGeometry()));
    placeWhollyOnScreen(window, window->frameGeometry());
}

void MainWindow::placeWhollyOnScreen(QWidget* window, QRect frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    // The title bar and borders: known once the window is shown; before, as this window has them.
    const QWidget* framed = window->isVisible() || !isVisible() ? window : this;
    const QSize decoration = framed->isVisible() ? framed->frameGeometry().size() - framed->size() : QSize();
    const QRect fitted = fittedOnScreen(frame, screen->availableGeometry());
    const QSize inner = fitted.size() - decoration;
    // A window of fixed size keeps it; the main window may be smaller than its controls (it scrolls).
    if (inner != window->size() && window->minimumSize() != window->maximumSize())
        window->resize(inner.expandedTo(window->minimumSize()));
    window->move(fitted.topLeft());
}

void MainWindow::placeBeside(QWidget* toolWindow)
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect placed = besideWindow(frameGeometry(), toolWindow->frameGeometry().size(), screen->availableGeometry());
    toolWindow->move(placed.topLeft());
    placeWhollyOnScreen(toolWindow, placed);
}

void MainWindow::setNumberLocale(const NumberLocale& locale)
{
    m_app.setNumberLocale(locale);
    if (auto* dialog = m_windows->made<DeviceSelectionDialog>())
        dialog->setNumberLocale(locale);
    if (auto* calculator = m_windows->made<CalculatorWindow>())
        calculator->setNumberLocale(locale);
    if (auto* advisor = m_windows->made<SafetyAdvisorWindow>())
        advisor->setNumberLocale(locale);
    if (auto* chart = m_windows->made<StopTimeChartWindow>())
        chart->setNumberLocale(locale);
    if (auto* history = m_windows->made<MachineHistoryWindow>())
        history->setNumberLocale(locale);
}

void MainWindow::setCommandLineArguments(const QStringList& arguments)
{
    m_arguments = arguments;
}

void MainWindow::createControls()
{
    m_controls.build(*this);
    // Once shown, the window grows with what its controls need (within the screen).
    m_controls.whenClientAreaGrows([this] {
        if (m_shown)
            fitToClientArea();
    });
    connect(m_controls.startButton, &QToolButton::clicked, this, &MainWindow::startMeasurement);
    showBeaconState(0);
    // A distance the instrument cannot take is marked, with its range as the tool tip.
    connect(m_controls.releaseDistance, &QLineEdit::textChanged, this, [this] {
        const bool valid
            = fieldValue(*m_controls.releaseDistance, Parameter::ReleaseDistance, m_app.numberLocale()).has_value();
        markField(*m_controls.releaseDistance, valid, Parameter::ReleaseDistance, m_app.numberLocale(),
            QApplication::palette(m_controls.releaseDistance).color(QPalette::Base));
    });
    connect(m_controls.demoButton, &QPushButton::clicked, this, &MainWindow::measureDemoValue);
    connect(m_controls.deviceSelectButton, &QToolButton::clicked, this, &MainWindow::selectSafetyDevice);
    connect(m_controls.settingsButton, &QToolButton::clicked, this, &MainWindow::openSettings);
    connect(m_controls.picturesButton, &QToolButton::clicked, this, &MainWindow::editReportPictures);
    connect(m_controls.calculatorButton, &QToolButton::clicked, this, &MainWindow::openCalculator);
    connect(m_controls.chartButton, &QToolButton::clicked, this, &MainWindow::openStopTimeChart);

    // Measured values.
    m_listModel = new StopTimeListModel(this);
    m_controls.valuesList->setModel(m_listModel);
    connect(m_controls.valuesList->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int width) {
            if (!m_fittingListColumns && column >= 0 && column < 2)
                m_listColumnWidths[static_cast<size_t>(column)] = width;
        });
    const DesignScale s(m_scale * 120.0);
    m_controls.valuesList->horizontalHeader()->resizeSection(0, s.px(50));
    m_controls.valuesList->horizontalHeader()->resizeSection(1, s.px(140));
    createListMenu();
}

void MainWindow::createListMenu()
{
    m_listMenu = named(new QMenu(this), "PopupMenu1");
    m_deleteRowAction = named(m_listMenu->addAction(QStringLiteral("&Delete Row")), "PopupDeleteRows");
    // The key works while the list has the focus; the menu shows it.
    m_deleteRowAction->setShortcuts(QKeySequence::Delete);
    m_deleteRowAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_controls.valuesList->addAction(m_deleteRowAction);
    m_listMenu->addSeparator();
    m_deleteAllAction = named(m_listMenu->addAction(QStringLiteral("Delete &All")), "DeleteAll1");
    connect(m_deleteRowAction, &QAction::triggered, this, &MainWindow::deleteSelectedValues);
    connect(m_deleteAllAction, &QAction::triggered, this, &MainWindow::deleteAllValues);
    connect(m_controls.valuesList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { m_listMenu->popup(m_controls.valuesList->viewport()->mapToGlobal(pos)); });
}

void MainWindow::createMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*handler)(),
                    const QList<QKeySequence>& keys = {}) {
        QAction* action = named(menu->addAction(caption), name);
        // The menu shows the first key beside the caption.
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The platform's keys; a platform without one (Quit on Windows, where Alt+F4 closes) has none.
    const auto standard = [](std::initializer_list<QKeySequence::StandardKey> which) {
        QList<QKeySequence> keys;
        for (QKeySequence::StandardKey key : which) {
            for (const QKeySequence& sequence : QKeySequence::keyBindings(key)) {
                if (!keys.contains(sequence))
                    keys << sequence;
            }
        }
        return keys;
    };

    m_fileMenu = named(menuBar()->addMenu(QStringLiteral("&File")), "menu_file");
    m_newAction = item(
        m_fileMenu, "submenu_New", QStringLiteral("&New"), &MainWindow::newProject, standard({ QKeySequence::New }));
    m_openAction = item(m_fileMenu, "submenu_Open", QStringLiteral("&Open"), &MainWindow::openProject,
        standard({ QKeySequence::Open }));
    m_importAction = item(m_fileMenu, "Import1", QStringLiteral("&Import Values..."), &MainWindow::importValues);
    // There is no plain Save: the save keys both choose the file.
    m_saveAsAction = item(m_fileMenu, "submenu_SaveAs", QStringLiteral("Save &as..."), &MainWindow::saveProjectAs,
        standard({ QKeySequence::SaveAs, QKeySequence::Save }));
    m_reportAction = item(m_fileMenu, "submenu_Report", QStringLiteral("Generate pdf &Report"),
        &MainWindow::writeReport, { QKeySequence(Qt::CTRL | Qt::Key_R) });
    m_fileMenu->addSeparator();
    m_exitAction = item(m_fileMenu, "submenu_Exit", QStringLiteral("E&xit"), &MainWindow::exitProgram,
        standard({ QKeySequence::Quit }));

    m_toolsMenu = named(menuBar()->addMenu(QStringLiteral("&Tools")), "menu_tools");
    // The start button's command, here so that its key shows; enabled with the button.
    m_startAction = item(m_toolsMenu, "submenu_Start", QStringLiteral("Start &Measurement"),
        &MainWindow::startMeasurement, { QKeySequence(Qt::Key_F5) });
    m_startAction->setEnabled(false);
    m_toolsMenu->addSeparator();
    m_deviceSelectAction
        = item(m_toolsMenu, "submenu_DeviceSelect", QStringLiteral("&Device Select"), &MainWindow::selectSafetyDevice);
    m_picturesAction = item(m_toolsMenu, "submenu_Images", QStringLiteral("&Images"), &MainWindow::editReportPictures);
    m_calculatorAction
        = item(m_toolsMenu, "submenu_Calculator", QStringLiteral("&Calculator"), &MainWindow::openCalculator);
    m_chartAction = item(
        m_toolsMenu, "submenu_StopTimeChart", QStringLiteral("Stop-Time C&hart"), &MainWindow::openStopTimeChart);
    m_toolsMenu->addSeparator();
    m_settingsAction = item(m_toolsMenu, "submenu_Settings", QStringLiteral("&Settings"), &MainWindow::openSettings);
    m_toolsMenu->addSeparator();
    m_installDriversAction = item(
        m_toolsMenu, "submenu_Driversinstall", QStringLiteral("D&rivers Installation"), &MainWindow::installDrivers);
    m_toolsMenu->addSeparator();
    m_safetyAdvisorAction
        = item(m_toolsMenu, "SafetyAdvisor1", QStringLiteral("Safety &Advisor"), &MainWindow::openSafetyAdvisor);
    m_vlcTableAction
        = item(m_toolsMenu, "GenerateVLCtable1", QStringLiteral("Generate &VLC table"), &MainWindow::generateVlcTable);
    m_machineHistoryAction = item(
        m_toolsMenu, "submenu_MachineHistory", QStringLiteral("Machine His&tory"), &MainWindow::openMachineHistory);

    m_helpMenu = named(menuBar()->addMenu(QStringLiteral("&Help")), "menu_help");
    m_helpAction = item(m_helpMenu, "submenu_help", QStringLiteral("&Help"), &MainWindow::openHelp,
        standard({ QKeySequence::HelpContents }));
    m_helpMenu->addSeparator();
    m_aboutAction = item(m_helpMenu, "submenu_about", QStringLiteral("&About..."), &MainWindow::openAbout);
}

QFileDialog* MainWindow::openFileDialog()
{
    if (!m_openDialog) {
        m_openDialog = named(new QFileDialog(this), "OpenDialog1");
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return m_openDialog;
}

QFileDialog* MainWindow::saveFileDialog()
{
    if (!m_saveDialog) {
        m_saveDialog = named(new QFileDialog(this), "SaveDialog1");
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        // Any new name inside an existing folder; asks before overwriting (Qt's default).
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        m_saveDialog->setSizeGripEnabled(true);
    }
    return m_saveDialog;
}

// ---------------------------------------------------------------------------------------------
// Start-up and closing

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        fitToClientArea();
        emit firstShown(m_arguments ? *m_arguments : QCoreApplication::arguments().mid(1));
    }
}

void MainWindow::fitToClientArea()
{
    // The window is as large as its controls ask (the menu bar and the status line as the
    // style lays them out, a translation's longer texts); on a screen too small for that it is
    // made smaller and the client area scrolls. A window the user made larger stays so.
    const auto* scroller = qobject_cast<QScrollArea*>(centralWidget());
    if (!scroller || !scroller->widget())
        return;
    const QSize missing = (scroller->widget()->sizeHint() - scroller->maximumViewportSize()).expandedTo(QSize(0, 0));
    if (missing.isNull())
        return;
    resize(size() + missing);
    placeWhollyOnScreen(this, frameGeometry());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    saveSettingsOnClose();
    event->accept();
}

bool MainWindow::mayClose()
{
    if (!hasUnsavedChanges())
        return true;
    return askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
}

void MainWindow::endOnTerminationRequest()
{
    if (m_closing)
        return;
    m_closing = true;
    m_app.keepUnsavedValues();
    saveSettingsOnClose();
    close();
}

void MainWindow::commitSessionData(QSessionManager& manager)
{
    if (m_closing)
        return;
    if (!m_app.measurement().series().empty()) {
        if (manager.allowsInteraction()) {
            const bool mayEnd = askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
            manager.release();
            if (!mayEnd) {
                manager.cancel();
                return;
            }
        } else {
            m_app.keepUnsavedValues();
        }
    }
    // The session closes the window next; it must not ask again.
    m_closing = true;
    saveSettingsOnClose();
}

void MainWindow::saveSettingsOnClose()
{
    m_app.stopDevice();
    // A window that was never shown has read no settings; writing would replace the user's
    // file with defaults.
    if (m_shown)
        writeSettings();
}

// ---------------------------------------------------------------------------------------------
// Settings and texts

std::array<QWidget*, 6> MainWindow::positionedWindows() const
{
    return { const_cast<MainWindow*>(this), m_windows->made<CalculatorWindow>(),
        m_windows->made<DeviceSelectionDialog>(), m_windows->made<SettingsDialog>(),
        m_windows->made<ReportPicturesDialog>(), m_windows->made<SafetyAdvisorWindow>() };
}

void MainWindow::showWindowSettings()
{
    const WindowSettings& stored = m_app.windowSettings();
    const std::array<WindowPosition, 6> positions = { stored.mainWindow, stored.calculatorWindow,
        stored.deviceSelectWindow, stored.settingsWindow, stored.imagesWindow, stored.safetyAdvisor };
    const std::array<QWidget*, 6> windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            windows[i]->move(positions[i].left, positions[i].top);
    }
    m_controls.releaseDistance->setText(fromUtf8(stored.autoReleaseDistance));
    m_controls.releaseByDistance->setChecked(stored.autoReleaseByDistance);
    m_controls.releaseBySpeed->setChecked(stored.autoReleaseBySpeed);
    // Column widths are kept in designed pixels, like the rest of the layout.
    const DesignScale scale(m_scale * 120.0);
    m_controls.valuesList->horizontalHeader()->resizeSection(0, scale.px(stored.numberColumnWidth));
    m_controls.valuesList->horizontalHeader()->resizeSection(1, scale.px(stored.timeColumnWidth));
    if (auto* about = m_windows->made<AboutDialog>())
        about->setMakerContact(fromUtf8(m_app.settings().makerWebAddress), fromUtf8(m_app.settings().makerEmail));
}

bool MainWindow::writeSettings()
{
    WindowSettings stored = m_app.windowSettings();
    const std::array<QWidget*, 6> windows = positionedWindows();
    std::array<WindowPosition*, 6> positions = { &stored.mainWindow, &stored.calculatorWindow,
        &stored.deviceSelectWindow, &stored.settingsWindow, &stored.imagesWindow, &stored.safetyAdvisor };
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            *positions[i] = { windows[i]->x(), windows[i]->y() };
    }
    stored.autoReleaseDistance = m_controls.releaseDistance->text().toStdString();
    stored.autoReleaseByDistance = m_controls.releaseByDistance->isChecked();
    stored.autoReleaseBySpeed = m_controls.releaseBySpeed->isChecked();
    stored.numberColumnWidth = qRound(m_listColumnWidths[0] / m_scale);
    stored.timeColumnWidth = qRound(m_listColumnWidths[1] / m_scale);
    m_app.setWindowSettings(stored);
    const FileStatus written = m_app.writeSettings();
    if (written)
        return true;
    // The program still ends; the user learns that the settings were not kept.
    QMessageBox::warning(this, QStringLiteral("Tarvik"), fromUtf8(written.error()));
    return false;
}

void MainWindow::applyLanguageTexts()
{
    setRangeHintPattern(m_app.text("InputChecks", "RangeHint", "Allowed: %1"));
    GuardedApplication::setOutOfMemoryText(messageText("NotEnoughMemoryText"));
    const TextCatalogue& texts = m_app.texts();
    applyTexts(this, texts);
    m_windows->forEachMade([&texts](QWidget* window) { applyTexts(window, texts); });
    if (auto* chart = m_windows->made<StopTimeChartWindow>())
        chart->setTexts(texts);
    if (auto* dialog = m_windows->made<DeviceSelectionDialog>())
        dialog->applyTexts(textLookup());
    // The device name follows the language; the parameter text does not change.
    const int32_t kind = m_app.measurement().selection().kindNumber;
    if (isValidSafetyDeviceKind(kind))
        m_app.setDisplayedDeviceName(DeviceSelectionDialog::pageTitleText(kind, textLookup()).toStdString());
    if (auto* calculator = m_windows->made<CalculatorWindow>())
        calculator->setStandardTexts(texts.standardTexts());
    if (auto* advisor = m_windows->made<SafetyAdvisorWindow>())
        advisor->setStandardTexts(texts.standardTexts());
    refreshIndicators(); // the verdict's sentence is in the language too
    if (auto* history = m_windows->made<MachineHistoryWindow>())
        history->applyTexts(texts);
}

// ---------------------------------------------------------------------------------------------
// Device link

void MainWindow::setShellOpener(ShellOpener& shell)
{
    m_shell = &shell;
    if (auto* about = m_windows->made<AboutDialog>())
        about->setShellOpener(shell);
}

void MainWindow::connectDeviceLink()
{
    DeviceLink* link = m_app.deviceLink();
    if (!link)
        return;
    connect(link, &DeviceLink::beaconShown, this, &MainWindow::showBeaconState);
    connect(link, &DeviceLink::statusTextShown, this, &MainWindow::setStatusText);
    connect(link, &DeviceLink::startEnabled, this, &MainWindow::setStartEnabled);
    connect(link, &DeviceLink::measurementControlsEnabled, this, &MainWindow::setMeasurementControlsEnabled);
    connect(link, &DeviceLink::deviceLinesShown, this, &MainWindow::showDeviceLines);
    connect(
        link, &DeviceLink::releaseByDistanceCleared, this, [this] { m_controls.releaseByDistance->setChecked(false); });
    connect(link, &DeviceLink::warningRequested, this, &MainWindow::showDeviceWarning);
}

void MainWindow::setStartEnabled(bool enabled)
{
    m_controls.startButton->setEnabled(enabled);
    m_startAction->setEnabled(m_controls.startButton->isEnabled());
}

void MainWindow::setMeasurementControlsEnabled(bool enabled)
{
    m_controls.startPanel->setEnabled(enabled);
    m_controls.releaseGroup->setEnabled(enabled);
    m_startAction->setEnabled(m_controls.startButton->isEnabled());
}

void MainWindow::showDeviceLines(const QStringList& lines)
{
    m_deviceLines = lines;
    if (auto* about = m_windows->made<AboutDialog>())
        about->setDeviceLines(lines);
}

StartRequest MainWindow::startRequest() const
{
    StartRequest request;
    request.releaseDistanceText = m_controls.releaseDistance->text().toStdString();
    request.releaseByDistance = m_controls.releaseByDistance->isChecked();
    request.releaseBySpeed = m_controls.releaseBySpeed->isChecked();
    request.directionChangeDetection = m_app.settings().directionChangeDetection;
    request.numberLocale = m_app.numberLocale();
    return request;
}

void MainWindow::showDeviceWarning(const QString& text)
{
    DeviceLink* link = m_app.deviceLink();
    // No poll while the user reads it, as when the box stood inside the tick.
    if (link)
        link->warningOpened();
    askConfirmation(text, this);
    if (link && !m_closing)
        link->warningClosed();
}

// ---------------------------------------------------------------------------------------------
// Device pictures, list and indicators

void MainWindow::showPicturesForDevice(int32_t kind)
{
    // A kind out of range draws nothing over the current picture.
    if (isValidSafetyDeviceKind(kind))
        m_controls.deviceImage->setPixmap(DeviceImages::render(
            DeviceImages::devicePicturePath(kind), m_controls.deviceImage->size(), devicePixelRatioF()));
    m_controls.deviceSelectButton->setIcon(DeviceImages::deviceIcon(kind));
}

void MainWindow::showBeaconState(int state)
{
    const QString path = DeviceImages::beaconPath(state);
    if (path.isEmpty())
        return;
    m_controls.beacon->setPixmap(DeviceImages::render(path, m_controls.beacon->size(), devicePixelRatioF()));
    m_controls.beacon->setProperty("beaconState", state);
}

void MainWindow::refreshList()
{
    m_listModel->showSeries(m_app.measurement().series(), m_app.numberLocale());
    fitListColumns();
    // The newest value is the one the user is waiting for.
    m_controls.valuesList->scrollToBottom();
}

void MainWindow::fitListColumns()
{
    const QFontMetrics metrics(m_controls.valuesList->font());
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margin = 2
            * (m_controls.valuesList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_controls.valuesList)
                + 1)
        + 2;
    QHeaderView* header = m_controls.valuesList->horizontalHeader();
    m_fittingListColumns = true;
    for (int column = 0; column < 2; ++column) {
        const QString widest = m_listModel->widestText(column);
        const int chosen = m_listColumnWidths[static_cast<size_t>(column)];
        const bool fits = widest.isEmpty() || textFits(metrics, widest, chosen - margin);
        const int width = fits ? chosen : std::max(chosen, metrics.horizontalAdvance(widest) + margin);
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
    m_fittingListColumns = false;
}

void MainWindow::refreshIndicators()
{
    const StandardTexts& standardTexts = m_app.texts().standardTexts();
    const IndicatorTexts texts
        = computeIndicators(m_app.measurement().results(), m_app.measurement().lastSafetyDistance(),
            m_app.numberLocale(), { .pass = standardTexts.verdictPass, .fail = standardTexts.verdictFail });
    // The test time's source is underlined; the other statistic stays plain bold.
    const auto statisticFont = [this](bool underlined) {
        QFont font = m_controls.statisticFont;
        font.setBold(true);
        font.setUnderline(underlined);
        return font;
    };
    showFitted(m_controls.countValue, m_controls.statisticFont, fromUtf8(texts.count));
    showFitted(m_controls.meanValue, m_controls.statisticFont, fromUtf8(texts.mean));
    showFitted(m_controls.sigmaValue, m_controls.statisticFont, fromUtf8(texts.sigma));
    showFitted(m_controls.meanPlus3SigmaValue, statisticFont(texts.underlined == UnderlinedStatistic::MeanPlus3Sigma),
        fromUtf8(texts.meanPlus3Sigma));
    showFitted(m_controls.maximumValue, statisticFont(texts.underlined == UnderlinedStatistic::Maximum),
        fromUtf8(texts.maximum));
    showFitted(m_controls.safetyDistanceValue, m_controls.safetyDistanceFont, fromUtf8(texts.safetyDistance));
    if (texts.safetyDistanceHint)
        m_controls.safetyDistanceValue->setToolTip(fromUtf8(*texts.safetyDistanceHint));
    m_controls.safetyDistanceStandard->setText(fromUtf8(texts.standard));
    showVerdict(texts);
}

void MainWindow::showVerdict(const IndicatorTexts& texts)
{
    const bool shown = texts.verdict.has_value();
    if (shown) {
        // The word says it; the colour only repeats it.
        QPalette palette = m_controls.verdict->palette();
        palette.setColor(QPalette::WindowText, texts.verdictPass ? kVerdictPassColour : kVerdictFailColour);
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        m_controls.verdict->setPalette(palette);
        m_controls.verdict->setText(fromUtf8(*texts.verdict)); // wraps where it is long
        m_controls.verdict->setToolTip(fromUtf8(*texts.verdict));
    }
    // The list makes room for it, and takes the room back without it.
    m_controls.verdict->setVisible(shown);
}

void MainWindow::showMeasurement(unsigned changes)
{
    const Measurement& measurement = m_app.measurement();
    if (changes & (ValuesChanged | SelectionChanged | TextsChanged | PicturesChanged))
        setWindowModified(hasUnsavedChanges());
    if (changes & ValuesChanged)
        refreshList();
    if (changes & SelectionChanged)
        showPicturesForDevice(measurement.selection().kindNumber);
    if (changes & TextsChanged) {
        m_controls.safetyDevice->setText(fromUtf8(measurement.device().displayedName));
        m_controls.deviceParams->setText(fromUtf8(measurement.device().displayedParams));
        m_controls.machineId->setText(fromUtf8(measurement.machineId()));
        m_controls.note->setText(fromUtf8(measurement.note()));
    }
    if (changes & (ValuesChanged | SelectionChanged))
        refreshIndicators();
    if (changes & PicturesChanged)
        showPictureSlots();
    // The measurement sound, once the device link is there (as a poll delivers values).
    if ((changes & ValueAnnounced) && m_app.deviceLink() && m_app.settings().soundEnabled) {
        if (!m_sound)
            m_sound = new EffectSoundPlayer(this);
        // Asynchronous; a file that does not play is not reported.
        m_sound->play(QString::fromStdString(m_app.settings().soundFile));
    }
}

void MainWindow::showPictureSlots()
{
    ReportPicturesDialog* images = m_windows->made<ReportPicturesDialog>();
    if (!images)
        return;
    m_showingPictureSlots = true;
    for (int slot = 0; slot < kMeasurementPictureSlots; ++slot) {
        const MeasurementPicture& shown = m_app.measurement().picture(slot);
        images->setPicture(slot, shown.picture);
        images->setNote(slot, fromUtf8(shown.note));
        images->setIncludeInReport(slot, shown.include);
    }
    m_showingPictureSlots = false;
}

void MainWindow::takePictureSlot(int slot)
{
    const ReportPicturesDialog* images = m_windows->made<ReportPicturesDialog>();
    if (m_showingPictureSlots || !images)
        return;
    m_app.setPicture(slot, { images->picture(slot), images->note(slot).toStdString(), images->includeInReport(slot) });
}

void MainWindow::resetReleaseCheckBoxes(bool enabled)
{
    for (QCheckBox* box : { m_controls.releaseByDistance, m_controls.releaseBySpeed }) {
        box->setChecked(false);
        box->setEnabled(enabled);
    }
}

void MainWindow::showSavedDeviceParameters(int32_t kind, double d, double height)
{
    DeviceSelectionDialog* dialog = m_windows->made<DeviceSelectionDialog>();
    if (!dialog)
        return;
    dialog->takeSavedParameters(kind, d, height);
    // What the file kept of the mounting, or nothing: the fields must not carry the last
    // measurement's mounted distance into this one.
    const SelectedSafetyDevice& device = m_app.measurement().device();
    dialog->takeSavedMounting(device.mountedDistanceMm, device.parameters.ansi);
}

QString MainWindow::statusText() const
{
    return m_controls.statusLabel->text();
}

void MainWindow::setStatusText(const QString& text)
{
    m_controls.statusLabel->setText(text);
}

void MainWindow::updateTitle()
{
    const QString file = m_app.projectFile();
    // Qt shows "[*]" as "*" while the window is modified, and hides it otherwise.
    setWindowTitle(file.isEmpty() ? kProgramTitle + QStringLiteral("[*]")
                                  : QFileInfo(file).fileName() + QStringLiteral("[*] - ") + kProgramTitle);
    setWindowModified(hasUnsavedChanges());
}

// ---------------------------------------------------------------------------------------------
// Menus and tool buttons

void MainWindow::deleteSelectedValues()
{
    const QItemSelectionModel* selection = m_controls.valuesList->selectionModel();
    std::vector<int> rows;
    for (const QModelIndex& index : selection->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    const QString question = rows.size() == 1
        ? m_app.text("HMI", "DeleteRowQuery", "Are you sure you want to delete the selected value?")
        : m_app.text("HMI", "DeleteRowsQuery", "Are you sure you want to delete the %1 selected values?")
              .arg(rows.size());
    if (askConfirmation(question, this) != MessageDlgResult::OK)
        return;
    m_app.removeValues(std::move(rows));
}

void MainWindow::deleteAllValues()
{
    if (askConfirmation(messageText("DeleteAllValuesQuery"), this) != MessageDlgResult::OK)
        return;
    m_app.clearValues();
}

void MainWindow::showModal(QDialog* dialog)
{
    // Dialogs are re-used: they keep their fields between openings. How they were closed does
    // not matter here.
    if (dialog)
        dialog->exec();
}

void MainWindow::newProject()
{
    m_app.fileCommands().newProject();
}

void MainWindow::openProject()
{
    m_app.fileCommands().openProject();
}

void MainWindow::importValues()
{
    m_app.fileCommands().importValues();
}

void MainWindow::saveProjectAs()
{
    m_app.fileCommands().saveProjectAs();
}

void MainWindow::writeReport()
{
    tarvik::runReportFromMainWindow(m_app, *this, *m_shell, [this](const QString& text) { setStatusText(text); });
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::selectSafetyDevice()
{
    if (DeviceSelectionDialog* dialog = deviceSelectionDialog())
        runDeviceSelection(*dialog, *m_selectionTarget);
}

void MainWindow::editReportPictures()
{
    showModal(reportPicturesDialog());
}

void MainWindow::openMachineHistory()
{
    MachineHistoryWindow& history = *m_windows->get<MachineHistoryWindow>();
    history.setTrendWarningPercent(m_app.settings().trendWarningPercent);
    history.setRetestRule({ m_app.settings().retestIntervalMonths, m_app.settings().dueSoonDays });
    // A window already open keeps the folder the user chose in it.
    if (!history.isVisible() || history.folder().isEmpty())
        history.scanFolder(m_app.lastDirectory());
    history.show();
    history.raise();
    history.activateWindow();
}

void MainWindow::openCalculator()
{
    showModal(calculatorWindow());
}

void MainWindow::openStopTimeChart()
{
    StopTimeChartWindow* chart = m_windows->get<StopTimeChartWindow>();
    chart->show();
    chart->raise();
    chart->activateWindow();
}

void MainWindow::openSettings()
{
    SettingsDialog* dialog = settingsDialog();
    if (!dialog)
        return;
    // The dialog edits a copy of the program's settings; they change when it was confirmed.
    // It looks for Languages/ and Sounds/ beside the executable.
    m_settingsBeingEdited = m_app.settings();
    dialog->setProgramSettings(&m_settingsBeingEdited);
    dialog->setNumberLocale(m_app.numberLocale());
    dialog->setExecutablePath(m_app.executablePath());
    showModal(dialog);
    m_app.changeSettings([this](ProgramSettings& settings) { settings = m_settingsBeingEdited; });
}

void MainWindow::followSettingsStandard()
{
    // The calculator's pages keep the standards the user chose on them until the setting changes.
    if (auto* calculator = m_windows->made<CalculatorWindow>())
        calculator->setStandard(m_app.settings().standard);
    // The device dialog shows the measurement's standard, which follows while it holds no values.
    if (m_app.measurement().series().count() == 0) {
        if (auto* dialog = m_windows->made<DeviceSelectionDialog>())
            dialog->setStandard(m_app.settings().standard);
    }
}

void MainWindow::installDrivers()
{
    // A package install brings the rule along: nothing to install, and no administrator to ask.
    const QString rule = installedUdevRule();
    if (!rule.isEmpty()) {
        QMessageBox::information(
            this, QStringLiteral("Drivers Installation"), messageText("DriversInstalledText").arg(rule));
        return;
    }
    // Windows installs the bridge's driver by itself, and no installer of the bridge's maker ships
    // with the program: when none was put beside it, say so and where to get one.
    const bool systemInstallsDriver = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    tarvik::installDrivers(
        this, QFileInfo(m_app.executablePath()).absolutePath(), fromUtf8(m_app.settings().driversFileName),
        messageText("DriversInstallText"),
        [this](const QString& text) { return askConfirmation(text, this) == MessageDlgResult::OK; }, *m_shell,
        systemInstallsDriver ? messageText("DriversMissingText") : QString());
}

void MainWindow::openSafetyAdvisor()
{
    showModal(safetyAdvisorWindow());
}

void MainWindow::generateVlcTable()
{
    m_app.fileCommands().generateVlcTable();
}

void MainWindow::openHelp()
{
    HelpDocumentTexts texts;
    texts.notOpened = m_app.text("Files", "HelpNotOpenedText", qPrintable(texts.notOpened));
    texts.missing = m_app.text("Files", "HelpMissingText", qPrintable(texts.missing));
    showHelpDocument(this, QFileInfo(m_app.executablePath()).absolutePath(), fromUtf8(m_app.settings().helpFileName),
        texts, *m_shell);
}

void MainWindow::openAbout()
{
    if (AboutDialog* about = aboutDialog())
        about->showCentredOver(*this);
}

// ---------------------------------------------------------------------------------------------
// Measurement

void MainWindow::pollDevice()
{
    m_app.pollDevice();
}

void MainWindow::startMeasurement()
{
    m_app.startMeasurement(startRequest());
}

void MainWindow::measureDemoValue()
{
    m_app.measureDemoValue();
}

} // namespace tarvik
