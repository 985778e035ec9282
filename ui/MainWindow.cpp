/*
 * Joins the application object to the controls of the main window. Commands from menus and buttons
 * go to the application or the sub-windows; changes of the measurement come back through one
 * observer, whose flags decide what is redrawn. Device reports arrive as signals once
 * connectDeviceLink() has found a link. Two flags steer the window's life: m_shown turns true at
 * the first show and lets the settings be written at the end, and m_closing marks a closing that
 * is settled, so that no path asks or saves a second time.
 */
#include "ui/MainWindow.h"

#include "app/DeviceLink.h"
#include "app/ProjectActions.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "ui/ConfirmationBox.h"
#include "ui/DeviceSelection.h"
#include "ui/GuardedApplication.h"
#include "ui/MainWindowIndicators.h"
#include "ui/MainWindowPrompts.h"
#include "ui/MainWindowReport.h"
#include "ui/MainWindowSettings.h"
#include "ui/MainWindowShellCommands.h"
#include "ui/MainWindowValueList.h"
#include "ui/NumberField.h"
#include "ui/ResultIndicators.h"
#include "ui/ShellActions.h"
#include "ui/SoundPlayer.h"
#include "ui/TextApplier.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSessionManager>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <utility>

namespace tarvik {

namespace {

const QString kProgramTitle = QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik");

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
    // Folder of the project file, or the last used folder while the project has no file:
    // "/jobs/press.x" gives "/jobs".
    std::string projectFolder() const override
    {
        const QString project = m_window.m_app.projectFile();
        return toUtf8(project.isEmpty() ? m_window.m_app.lastDirectory() : QFileInfo(project).path());
    }
    void resetReleaseCheckBoxes(bool enabled) override { m_window.resetReleaseCheckBoxes(enabled); }

private:
    MainWindow& m_window;
};

// `app` is still called in the destructor, so it must outlive the window. m_windows is built from
// *m_shell, so the class has to declare m_shell before it.
MainWindow::MainWindow(TarvikApp& app, QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
    , m_shell(&desktopShell())
    , m_windows(std::make_unique<MainWindowWindows>(*this, app, *m_shell))
    , m_selectionTarget(std::make_unique<SelectionTarget>(*this))
    , m_prompts(std::make_unique<MainWindowPrompts>(*this))
{
    setObjectName(QStringLiteral("MainForm"));
    // System menu, minimise and close, no maximise; the border resizes (the list grows).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_scale = DesignScale::forWidget(this).factor();
    setMessageDlgOwner(this);

    // The menus are built on the value list and wired to the tool buttons, so the controls come
    // first. The observer follows both, as showMeasurement() writes to those controls and to
    // m_valueList.
    createControls();
    createMenus();
    updateTitle();
    m_app.setPrompts(m_prompts.get());
    m_observer = m_app.measurement().addObserver([this](unsigned changes) { showMeasurement(changes); });
    connect(&m_app, &TarvikApp::textsLoaded, this, &MainWindow::applyLanguageTexts);
    connect(&m_app, &TarvikApp::projectFileChanged, this, &MainWindow::updateTitle);
    connect(&m_app, &TarvikApp::settingsStandardChanged, this, [this] { m_windows->followSettingsStandard(); });
    connect(&m_app, &TarvikApp::savedDeviceParametersRead, this,
        [this](const SafetyDeviceSetup& setup) { m_windows->showSavedDeviceParameters(setup); });
    connect(&m_app, &TarvikApp::deviceSelectionRequested, this, [this] {
        if (DeviceSelectionDialog* dialog = m_windows->all().made<DeviceSelectionDialog>())
            dialog->setStandard(m_app.settings().standard);
        selectSafetyDevice();
    });
}

MainWindow::~MainWindow()
{
    // The application may outlive this window (tests make several on one).
    m_app.measurement().removeObserver(m_observer);
    // The prompts belong to this window and are destroyed with it; the application must not keep a
    // pointer to them.
    m_app.setPrompts(nullptr);
}

DeviceSelectionTarget& MainWindow::selectionTarget()
{
    return *m_selectionTarget;
}

void MainWindow::setNumberLocale(const NumberLocale& locale)
{
    m_app.setNumberLocale(locale);
    m_windows->setNumberLocale(locale);
}

// The opener is kept by address and must outlive its use here. The menu commands read m_shell when
// they are triggered, so they follow a change without being connected again.
void MainWindow::setShellOpener(ShellOpener& shell)
{
    m_shell = &shell;
    m_windows->setShellOpener(shell);
}

void MainWindow::createControls()
{
    m_controls.build(*this);
    // Once shown, the window grows with what its controls need (within the screen).
    m_controls.whenClientAreaGrows([this] {
        if (m_shown)
            fitToClientArea();
    });
    showBeaconState(0);
    // A distance the instrument cannot take is marked, with its range as the tool tip.
    connect(m_controls.releaseDistance, &QLineEdit::textChanged, this, [this] {
        // This only marks the field. startRequest() passes the text on as typed, whether it is
        // valid or not.
        const bool valid
            = fieldValue(*m_controls.releaseDistance, Parameter::ReleaseDistance, m_app.numberLocale()).has_value();
        // The ordinary background comes from the application's palette for this kind of widget,
        // not from the field, where a mark set earlier could be taken for it.
        markField(*m_controls.releaseDistance, valid, Parameter::ReleaseDistance, m_app.numberLocale(),
            QApplication::palette(m_controls.releaseDistance).color(QPalette::Base));
    });

    m_valueList = new MainWindowValueList(*m_controls.valuesList, m_scale);
}

void MainWindow::createMenus()
{
    m_menus.build(*this, *m_controls.valuesList);
    const auto writeReport = [this] {
        runReportFromMainWindow(m_app, *this, *m_shell, [this](const QString& text) { setStatusText(text); });
    };
    const std::pair<QAction*, std::function<void()>> items[] = {
        { m_menus.newAction, [this] { m_app.fileCommands().newProject(); } },
        { m_menus.openAction, [this] { m_app.fileCommands().openProject(); } },
        { m_menus.importAction, [this] { m_app.fileCommands().importValues(); } },
        { m_menus.saveAsAction, [this] { m_app.fileCommands().saveProjectAs(); } },
        { m_menus.reportAction, writeReport },
        { m_menus.exitAction, [this] { close(); } },
        { m_menus.startAction, [this] { startMeasurement(); } },
        { m_menus.deviceSelectAction, [this] { selectSafetyDevice(); } },
        { m_menus.picturesAction, [this] { m_windows->editReportPictures(); } },
        { m_menus.calculatorAction, [this] { m_windows->openCalculator(); } },
        { m_menus.chartAction, [this] { m_windows->openStopTimeChart(); } },
        { m_menus.settingsAction, [this] { openSettings(); } },
        { m_menus.installDriversAction, [this] { installDriversFromMainWindow(m_app, *this, *m_shell); } },
        { m_menus.safetyAdvisorAction, [this] { m_windows->openSafetyAdvisor(); } },
        { m_menus.vlcTableAction, [this] { m_app.fileCommands().generateVlcTable(); } },
        { m_menus.machineHistoryAction, [this] { m_windows->openMachineHistory(); } },
        { m_menus.helpAction, [this] { openHelpFromMainWindow(m_app, *this, *m_shell); } },
        { m_menus.aboutAction, [this] { m_windows->openAbout(); } },
        { m_menus.deleteRowAction, [this] { deleteSelectedValues(); } },
        { m_menus.deleteAllAction, [this] { deleteAllValues(); } },
    };
    for (const auto& [action, command] : items)
        connect(action, &QAction::triggered, this, command);
    // The tool buttons do what their menu items do.
    connect(m_controls.startButton, &QToolButton::clicked, this, &MainWindow::startMeasurement);
    const std::pair<QAbstractButton*, QAction*> buttons[] = {
        { m_controls.deviceSelectButton, m_menus.deviceSelectAction },
        { m_controls.settingsButton, m_menus.settingsAction },
        { m_controls.picturesButton, m_menus.picturesAction },
        { m_controls.calculatorButton, m_menus.calculatorAction },
        { m_controls.chartButton, m_menus.chartAction },
    };
    // A click triggers the menu action, which leaves the table above as the one place that says
    // what these buttons do.
    for (const auto& [button, action] : buttons)
        connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(m_controls.demoButton, &QPushButton::clicked, this, [this] { m_app.measureDemoValue(); });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        // Set before the work below: from here on the callback set in createControls() resizes the
        // window when its controls grow.
        m_shown = true;
        m_windows->mainWindowShown();
        fitToClientArea();
        // Arguments set in m_arguments take precedence over those of the process, where mid(1)
        // drops the program's own name: "tarvik a b" gives "a", "b".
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
    // Measured against the viewport as it would be without scroll bars, and never negative:
    // controls asking 800 x 600 in a viewport of 780 x 650 differ by 20 x -50, which becomes 20 x
    // 0, so the width grows and the height stays.
    const QSize missing = (scroller->widget()->sizeHint() - scroller->maximumViewportSize()).expandedTo(QSize(0, 0));
    if (missing.isNull())
        return;
    resize(size() + missing);
    placeWhollyOnScreen(*this, frameGeometry(), *this);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // endOnTerminationRequest() and commitSessionData() set m_closing and save before the close
    // event comes, so here it is accepted without a question or a second save.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Set before saving: a failed write shows a modal box, which runs its own event loop, and a
    // close or termination request arriving meanwhile must not save again.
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

// Ends the window without a question; instead of asking about unsaved values it has the
// application keep them. A request that arrives while a close is being completed does nothing.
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
        // A session manager may forbid programs to talk to the user while it ends the session, so
        // this must be asked before a box is opened.
        if (manager.allowsInteraction()) {
            const bool mayEnd = askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
            // Gives up the turn to interact, whatever the answer was, so that the session manager
            // can let other programs ask.
            manager.release();
            if (!mayEnd) {
                // Stops the ending of the session. m_closing is still false here, so a later close
                // asks again and the settings are saved then.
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

void MainWindow::showWindowSettings()
{
    // The qualifier is needed: inside this class the plain name finds the member function, which
    // hides the free function of the same name.
    tarvik::showWindowSettings(m_app.windowSettings(), m_windows->positionedWindows(), m_controls, m_scale);
    m_windows->followSettings();
}

bool MainWindow::writeSettings()
{
    m_app.setWindowSettings(shownWindowSettings(m_app.windowSettings(), m_windows->positionedWindows(), m_controls,
        m_valueList->chosenColumnWidths(), m_scale));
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
    applyTexts(this, m_app.texts());
    m_windows->applyLanguageTexts();
    // The device name follows the language; the parameter text does not change.
    const int32_t kind = m_app.measurement().deviceSetup().kindNumber;
    // Without a valid kind there is no page title to take the name from, so the displayed name is
    // left as it is.
    if (isValidSafetyDeviceKind(kind))
        m_app.setDisplayedDeviceName(DeviceSelectionDialog::pageTitleText(kind, m_windows->textLookup()).toStdString());
    refreshIndicators(); // the verdict's sentence is in the language too
}

// ---------------------------------------------------------------------------------------------
// Device link

void MainWindow::connectDeviceLink()
{
    // Does nothing without a link, so the link must exist before the call. Call it once for each
    // link: Qt would run every slot twice after a second call.
    DeviceLink* link = m_app.deviceLink();
    if (!link)
        return;
    connect(link, &DeviceLink::beaconShown, this, &MainWindow::showBeaconState);
    connect(link, &DeviceLink::statusTextShown, this, &MainWindow::setStatusText);
    connect(link, &DeviceLink::startEnabled, this, &MainWindow::setStartEnabled);
    connect(link, &DeviceLink::measurementControlsEnabled, this, &MainWindow::setMeasurementControlsEnabled);
    connect(link, &DeviceLink::deviceLinesShown, this,
        [this](const QStringList& lines) { m_windows->setDeviceLines(lines); });
    connect(
        link, &DeviceLink::releaseByDistanceCleared, this, [this] { m_controls.releaseByDistance->setChecked(false); });
    connect(link, &DeviceLink::warningRequested, this, &MainWindow::showDeviceWarning);
}

void MainWindow::setStartEnabled(bool enabled)
{
    m_controls.startButton->setEnabled(enabled);
    // isEnabled() is false also while a parent widget is disabled, so the menu item takes the
    // button's effective state, which can differ from `enabled`.
    m_menus.startAction->setEnabled(m_controls.startButton->isEnabled());
}

void MainWindow::setMeasurementControlsEnabled(bool enabled)
{
    m_controls.startPanel->setEnabled(enabled);
    m_controls.releaseGroup->setEnabled(enabled);
    // Read again because switching the panel can change that effective state: a button enabled
    // inside a disabled panel still reads as disabled until the panel is enabled.
    m_menus.startAction->setEnabled(m_controls.startButton->isEnabled());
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
    // If the closing was settled while the box was open, saveSettingsOnClose() has stopped the
    // device, and polling must not be resumed.
    if (link && !m_closing)
        link->warningClosed();
}

// ---------------------------------------------------------------------------------------------
// Device pictures, list and indicators

void MainWindow::refreshList()
{
    m_valueList->showSeries(m_app.measurement().series(), m_app.numberLocale());
}

void MainWindow::refreshIndicators()
{
    const StandardTexts& standardTexts = m_app.texts().standardTexts();
    showResults(m_controls,
        computeIndicators(m_app.measurement().results(), m_app.measurement().lastSafetyDistance(), m_app.numberLocale(),
            { .pass = standardTexts.verdictPass, .fail = standardTexts.verdictFail }));
}

void MainWindow::showPicturesForDevice(int32_t kind)
{
    showDevicePictures(m_controls, kind, devicePixelRatioF());
}

void MainWindow::showBeaconState(int state)
{
    showBeacon(m_controls, state, devicePixelRatioF());
}

// `changes` is a set of bits and one call can carry several: ValuesChanged with ValueAnnounced
// updates the modified mark, the list and the indicators, then plays the sound if it is switched
// on and a link exists; texts and pictures are left alone.
void MainWindow::showMeasurement(unsigned changes)
{
    const Measurement& measurement = m_app.measurement();
    if (changes & (ValuesChanged | SelectionChanged | TextsChanged | PicturesChanged))
        setWindowModified(hasUnsavedChanges());
    if (changes & ValuesChanged)
        refreshList();
    if (changes & SelectionChanged)
        showPicturesForDevice(measurement.deviceSetup().kindNumber);
    if (changes & TextsChanged) {
        m_controls.safetyDevice->setText(fromUtf8(measurement.device().displayedName));
        m_controls.deviceParams->setText(fromUtf8(measurement.device().displayedParams));
        m_controls.machineId->setText(fromUtf8(measurement.machineId()));
        m_controls.note->setText(fromUtf8(measurement.note()));
    }
    // One test for both flags, so a change of values and device together computes the indicators
    // once.
    if (changes & (ValuesChanged | SelectionChanged))
        refreshIndicators();
    if (changes & PicturesChanged)
        m_windows->showPictureSlots();
    // The measurement sound, once the device link is there (as a poll delivers values).
    if ((changes & ValueAnnounced) && m_app.deviceLink() && m_app.settings().soundEnabled) {
        if (!m_sound)
            m_sound = new EffectSoundPlayer(this);
        // Asynchronous; a file that does not play is not reported.
        m_sound->play(QString::fromStdString(m_app.settings().soundFile));
    }
}

// Both ticks are removed even when `enabled` is true, so a release mode chosen earlier is not
// carried over.
void MainWindow::resetReleaseCheckBoxes(bool enabled)
{
    for (QCheckBox* box : { m_controls.releaseByDistance, m_controls.releaseBySpeed }) {
        box->setChecked(false);
        box->setEnabled(enabled);
    }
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
    // Comes after the title, because Qt looks for the "[*]" placeholder when the modified state is
    // set.
    setWindowModified(hasUnsavedChanges());
}

// ---------------------------------------------------------------------------------------------
// Menus and tool buttons

void MainWindow::deleteSelectedValues()
{
    const QItemSelectionModel* selection = m_controls.valuesList->selectionModel();
    std::vector<int> rows;
    // selectedRows() gives one index for each row selected across all columns, so a row does not
    // appear once per cell.
    for (const QModelIndex& index : selection->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    // The count is put into the plural text alone: three rows give "the 3 selected values".
    const QString question = rows.size() == 1
        ? m_app.text("HMI", "DeleteRowQuery", "Are you sure you want to delete the selected value?")
        : m_app.text("HMI", "DeleteRowsQuery", "Are you sure you want to delete the %1 selected values?")
              .arg(rows.size());
    if (askConfirmation(question, this) != MessageDlgResult::OK)
        return;
    // Nothing here redraws the list; showMeasurement() does that when the measurement reports the
    // change.
    m_app.removeValues(std::move(rows));
}

void MainWindow::deleteAllValues()
{
    if (askConfirmation(messageText("DeleteAllValuesQuery"), this) != MessageDlgResult::OK)
        return;
    m_app.clearValues();
}

void MainWindow::selectSafetyDevice()
{
    m_windows->selectSafetyDevice(*m_selectionTarget);
}

void MainWindow::openSettings()
{
    m_windows->openSettings();
}

// ---------------------------------------------------------------------------------------------
// Measurement

void MainWindow::startMeasurement()
{
    // The inputs are read at each start, so the request carries what the window shows at that
    // moment.
    m_app.startMeasurement(startRequest());
}

} // namespace tarvik
