#pragma once
// The main window: the start panel, the automatic release settings, the tools group with the
// selected safety device, the statistics, the safety distance and the list of measured values.
// It owns the program-wide state (ProgramState) and the device poll timer, shows the
// measurement whenever it changes, runs the one-time show step and asks before closing when
// values would be lost.

#include "settings/ProgramFiles.h"
#include "ui/AppWindows.h"
#include "ui/DeviceSelection.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainDeviceLink.h"
#include "ui/MainWindowControls.h"
#include "ui/ProgramState.h"
#include "ui/ProjectActions.h"

#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <array>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QDialog;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSessionManager;
class QTableView;
class QTimer;
class QToolButton;
class MainDeviceLink;
class MachineHistoryWindow;
class MainWindowFileCommands;
class StopTimeChartWindow;
class StopTimeListModel;

namespace tarvik {
class Clock;
class RandomSource;
class SerialBackend;
class ShellOpener;
class SystemClock;
class SystemRandomSource;
struct IndicatorTexts;
} // namespace tarvik

class MainWindow : public QMainWindow, public DeviceSelectionTarget, private DeviceLinkWindow, private ProjectWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The program-wide state this window owns.
    tarvik::ProgramState& state() { return m_state; }
    const tarvik::ProgramState& state() const { return m_state; }
    // The measurement this window shows and edits.
    tarvik::Measurement& measurement() override { return m_state.measurement; }

    // The other windows, handed over by createApplicationWindows(); null in a lone main window,
    // and null until first opened for those made on demand.
    const AppWindows& windows() const { return m_windows; }
    void setWindows(const AppWindows& windows);
    // From now on the device selection, calculator, settings, about, pictures and safety
    // advisor windows are made when first opened (createApplicationWindows asks for it).
    void makeDialogsWhenFirstOpened();
    // Each of those windows, made first when it is made on demand and not there yet. The device
    // dialog is made with the fields of the device the window shows.
    DeviceSelectionDialog* deviceSelectionDialog();
    CalculatorWindow* calculatorWindow();
    ReportPicturesDialog* reportPicturesDialog();
    SettingsDialog* settingsDialog();
    AboutDialog* aboutDialog();
    SafetyAdvisorWindow* safetyAdvisorWindow();

    // The user's number format, for this window and the device dialog.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    // The executable whose settings file (path + ".ini") and "Languages" folder the program
    // uses; the running program's unless set (tests).
    void setExecutablePath(const QString& path);
    QString executablePath() const;

    // The device link to use instead of the configured one (tests): the backend, whether it is
    // the simulated instrument, and the clock and random source it runs on (they must outlive
    // the window). Call before the window is shown.
    void setDeviceBackend(std::unique_ptr<tarvik::SerialBackend> backend, bool simulated, tarvik::Clock& clock,
        tarvik::RandomSource& random);
    // What the desktop is asked to open or start: the help document, the driver installer, the
    // written report and the maker's web address. The desktop's unless set (tests); the opener
    // must outlive the windows.
    void setShellOpener(tarvik::ShellOpener& shell);
    tarvik::ShellOpener& shellOpener() const { return *m_shell; }
    // The device link; null until the show step has made it.
    MainDeviceLink* deviceLink() { return m_deviceLink.get(); }
    // New, Open, Import Values, Save as and Generate VLC table; made on first use.
    MainWindowFileCommands& fileCommands();

    // Reads the settings file into the state and onto the windows (positions, release fields,
    // column widths, machine ID and note).
    void readSettings();
    // Writes the state and the windows' current values into the settings file. Reports a
    // refused write in a message box; returns whether the file was written.
    bool writeSettings();
    // Loads the language file of ProgramSettings.Language and applies its texts to every window.
    void loadTexts();
    // A message text of the language catalogue, section HMI (its English default before the
    // first load).
    QString messageText(const char* key) const;

    // The command-line arguments without the program name; read by the show step ("/demo", a
    // project to open: ui/StartArguments.h).
    // Taken from the application when not set.
    void setCommandLineArguments(const QStringList& arguments);

    // Shows the pictures of `kind` on the device picture and the device-select button; a kind
    // outside 0..6 leaves the picture as it is and the button without a glyph.
    void showPicturesForDevice(int32_t kind);
    // Rebuilds the list of measured values from the series.
    void refreshList();
    // Shows the measurement's statistics and safety distance.
    void refreshIndicators();
    // The standard of the program's settings, into the model and the windows that compute with it.
    // The measurement (and the device dialog) take the settings' standard: at start and for New.
    void startUnderSettingsStandard();
    // After the settings' standard changed: the calculator follows, and the measurement too
    // while it holds no values.
    void applyChangedStandardSetting();
    // Appends a measured or demo stopping time (ms) to the measurement; the window shows it
    // and plays the measurement sound when it is enabled.
    void acceptStopTime(double stoptime);
    // The device link's calibration warning, modal; polling waits until the user has closed it.
    void showDeviceWarning(const QString& text) override;
    // Shows beacon state 0..3 on the beacon (objectName "Image_Semafor").
    void showBeaconState(int state);

    // What a confirmed safety device selection changes besides the measurement.
    void resetReleaseCheckBoxes(bool enabled) override;

    // The device status line.
    QString statusText() const;
    void setStatusText(const QString& text) override;

    // The file dialogs shared by open, import, save, report and settings; made on first use.
    // The save dialog asks before overwriting and needs an existing folder.
    QFileDialog* openFileDialog();
    QFileDialog* saveFileDialog();

    // SIGTERM (shutdown, a process manager): nobody is there to answer the close question.
    // The settings are written as at a close; values that a close would ask about are kept in
    // a recovery project file in the last project folder (else the documents folder), never
    // dropped without a word; then the window closes (the caller ends the program).
    void endOnTerminationRequest();
    // The session ends (logout): where the session manager lets the program ask, the close
    // question is asked, and Cancel cancels the logout; where it does not, the values are kept
    // as endOnTerminationRequest keeps them. The settings are written either way.
    void commitSessionData(QSessionManager& manager);
    // The recovery file the last of these wrote; empty when none was needed.
    QString recoveryFile() const { return m_recoveryFile; }

    // The stop-time chart window; null until it was first opened.
    StopTimeChartWindow* stopTimeChartWindow() const { return m_chartWindow; }

    // The design scale of this window (screen dots per inch / 120).
    double designScale() const { return m_scale; }

public slots:
    // Loads the language file again and applies its texts (after the language was changed).
    void reloadTexts();

    // File menu
    void newProject();
    void openProject();
    void importValues();
    void saveProjectAs();
    void writeReport();
    void exitProgram();
    // Tools menu and tool buttons
    void selectSafetyDevice();
    void editReportPictures();
    void openCalculator();
    void openStopTimeChart();
    void openSettings();
    void installDrivers();
    void openSafetyAdvisor();
    void generateVlcTable();
    // Opens the machine history (made on first use) on the last project folder.
    void openMachineHistory();
    // Help menu
    void openHelp();
    void openAbout();
    // List pop-up menu
    void deleteSelectedValues();
    void deleteAllValues();
    // Measurement
    void pollDevice();
    void startMeasurement();
    void measureDemoValue();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showVerdict(const tarvik::IndicatorTexts& texts);
    // What the device link shows and reads here.
    void showBeacon(int state) override { showBeaconState(state); }
    void setStartEnabled(bool enabled) override;
    void setMeasurementControlsEnabled(bool enabled) override;
    void showDeviceLines(const QStringList& lines) override;
    void clearReleaseByDistance() override;
    StartRequest startRequest() const override;
    QObject* soundOwner() override { return this; }
    // What the file commands need here.
    tarvik::NumberLocale numberLocale() const override { return m_state.numberLocale; }
    QString lastDirectory() const override;
    void setLastDirectory(const QString& directory) override;
    QString text(const char* section, const char* key, const char* defaultText) const override;
    void showSavedDeviceParameters(int32_t kind, double d, double height) override;
    void selectDeviceForNewMeasurement() override;
    bool confirm(const QString& text) override;
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showWarning(const QString& text) override;
    void projectFileChanged(const QString& path) override;

public:
    // Whether measured values would be lost by New, Open or Exit.
    bool hasUnsavedChanges() const override;
    // The project file the window shows (empty before the first Open or Save as, and after New).
    QString projectFile() const { return m_projectFile; }

private:
    // The title: the project file's name, a mark while values are unsaved, the program.
    void updateTitle();
    QWidget* progressParent() override { return this; }

    // The controls (MainWindowControls), and what they do here.
    void createControls();
    void createListMenu();
    // Shows what changed in the measurement.
    void showMeasurement(unsigned changes);
    // Puts the measurement's picture slots into the pictures dialog.
    void showPictureSlots();
    // Takes a slot the pictures dialog changed into the measurement.
    void takePictureSlot(int slot);
    void createMenus();
    // The show step: runs once, when the window is first shown.
    void showOnce();
    void fitToClientArea();
    // Whether a close may proceed: asks when values would be lost.
    bool mayClose();
    // After a confirmed close: writes the settings.
    void saveSettingsOnClose();
    // Writes values that would be lost into a recovery project file (endOnTerminationRequest).
    void keepUnsavedValues();
    void showModal(QDialog* dialog);
    // A window made on demand gets what the windows made at start got: texts, number format, its
    // stored position (kept on a screen).
    void adoptDialog(QWidget* window, const tarvik::WindowPosition& position);
    // The device dialog's texts, number format, standard and page icons, as the window has them.
    void setUpDeviceSelectionDialog(DeviceSelectionDialog& dialog);
    // Looks a text up in the language catalogue, for the device dialog.
    DeviceSelectionDialog::TextLookup textLookup() const;
    void keepOnScreen(QWidget* window);
    // Moves `window` so that `frame` (where it is to be) lies wholly on its screen, shrinking it
    // first when it is larger and may be.
    void placeWhollyOnScreen(QWidget* window, QRect frame);
    // A tool window made on first use: beside this window when there is room.
    void placeBeside(QWidget* toolWindow);
    void applyLanguageTexts();
    void createDeviceLink();
    // The device thread has finished a poll step: the next tick is a second away.
    void devicePollFinished();
    // The six windows whose positions the settings file keeps, in its order.
    std::array<QWidget*, 6> positionedWindows();
    // Widens a list column that is too narrow for its longest text, so no value or row number
    // is cut; the width the user chose (or the settings file gave) is what is kept.
    void fitListColumns();

    // The controls, arranged by layouts; each keeps its designed objectName.
    MainWindowControls m_controls;
    QTimer* m_pollTimer = nullptr;

    QMenu* m_fileMenu = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_importAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_reportAction = nullptr;
    QAction* m_exitAction = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QAction* m_startAction = nullptr;
    QAction* m_deviceSelectAction = nullptr;
    QAction* m_picturesAction = nullptr;
    QAction* m_calculatorAction = nullptr;
    QAction* m_chartAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QAction* m_installDriversAction = nullptr;
    QAction* m_safetyAdvisorAction = nullptr;
    QAction* m_vlcTableAction = nullptr;
    QAction* m_machineHistoryAction = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QMenu* m_listMenu = nullptr;
    QAction* m_deleteRowAction = nullptr;
    QAction* m_deleteAllAction = nullptr;

    tarvik::ProgramState m_state;
    AppWindows m_windows;
    bool m_makesDialogs = false; // makeDialogsWhenFirstOpened
    QStringList m_deviceLines;   // for an about window made later
    std::optional<QString> m_executablePath;
    tarvik::SettingsFile m_settingsFile; // where readSettings read, and writeSettings writes
    std::unique_ptr<tarvik::SystemClock> m_systemClock;
    std::unique_ptr<tarvik::SystemRandomSource> m_systemRandom;
    // The demo button's, on the window thread; the device thread's random source is its own.
    std::unique_ptr<tarvik::SystemRandomSource> m_demoRandom;
    std::unique_ptr<tarvik::SerialBackend> m_injectedBackend;
    bool m_injectedSimulated = false;
    tarvik::Clock* m_clock = nullptr;
    tarvik::RandomSource* m_random = nullptr;
    tarvik::ShellOpener* m_shell = nullptr;
    std::unique_ptr<MainDeviceLink> m_deviceLink;
    std::unique_ptr<MainWindowFileCommands> m_fileCommands;
    std::optional<QStringList> m_arguments;
    StopTimeListModel* m_listModel = nullptr;
    std::array<int, 2> m_listColumnWidths {}; // chosen by the user or the settings file
    bool m_fittingListColumns = false;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    MachineHistoryWindow* m_machineHistoryWindow = nullptr; // a child; made on first use
    double m_scale = 1.0;
    bool m_shown = false;
    bool m_closing = false;
    QString m_recoveryFile;
    bool m_pollRunning = false;
    bool m_deviceWarningOpen = false;
    bool m_showingPictureSlots = false;
    StopTimeChartWindow* m_chartWindow = nullptr; // made on first use
    QString m_projectFile;
    bool m_changedSinceSave = false; // the measurement changed since the last Open, Save as or New
};
