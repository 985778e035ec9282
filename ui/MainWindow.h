#pragma once
// The main window: a view of the application object (app/TarvikApp.h) with its menus and
// buttons. It shows the start panel, the automatic release settings, the tools group with the
// selected safety device, the statistics, the safety distance and the list of measured values
// whenever the measurement changes, and hands what the user does to the application's
// commands. It asks before closing when values would be lost.

#include "app/TarvikApp.h"
#include "ui/AppWindows.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindowControls.h"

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
class QToolButton;

namespace tarvik {

class ReportPicturesDialog;
class SafetyAdvisorWindow;
class SettingsDialog;
class AboutDialog;
class CalculatorWindow;
class DeviceSelectionTarget;
class MachineHistoryWindow;
class MainWindowPrompts;
class StopTimeChartWindow;
class StopTimeListModel;
class EffectSoundPlayer;
class ShellOpener;
struct IndicatorTexts;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `app` must outlive the window.
    explicit MainWindow(TarvikApp& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The application this window shows; its owner (the program, a test) may drive it.
    TarvikApp& app() { return m_app; }
    // The measurement this window shows.
    const tarvik::Measurement& measurement() const { return m_app.measurement(); }

    // The windows made on first use (ui/AppWindows.h); each is made when first asked for.
    // The device dialog is made with the fields of the device the window shows.
    AppWindows& windows() { return *m_windows; }
    DeviceSelectionDialog* deviceSelectionDialog();
    CalculatorWindow* calculatorWindow();
    ReportPicturesDialog* reportPicturesDialog();
    SettingsDialog* settingsDialog();
    AboutDialog* aboutDialog();
    SafetyAdvisorWindow* safetyAdvisorWindow();
    // The stop-time chart window; null until it was first opened.
    StopTimeChartWindow* stopTimeChartWindow() const;

    // The user's number format, for the application and the windows that show numbers.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    // What the desktop is asked to open or start: the help document, the driver installer, the
    // written report and the maker's web address. The desktop's unless set (tests); the opener
    // must outlive the windows.
    void setShellOpener(tarvik::ShellOpener& shell);
    tarvik::ShellOpener& shellOpener() const { return *m_shell; }

    // The command-line arguments without the program name; read by the start-up ("/demo", a
    // project to open: ui/StartArguments.h). Taken from the application when not set.
    void setCommandLineArguments(const QStringList& arguments);

    // The window values the settings file keeps (positions, release fields, column widths)
    // from the application onto the windows, and back before writing.
    void showWindowSettings();
    // Writes the settings file with the windows' current values. Reports a refused write in a
    // message box; returns whether the file was written.
    bool writeSettings();
    // A message text of the language catalogue, section HMI.
    QString messageText(const char* key) const { return m_app.messageText(key); }

    // Shows the pictures of `kind` on the device picture and the device-select button; a kind
    // outside 0..6 leaves the picture as it is and the button without a glyph.
    void showPicturesForDevice(int32_t kind);
    // Shows the measurement's statistics and safety distance.
    void refreshIndicators();
    // Shows beacon state 0..3 on the beacon (objectName "Image_Semafor").
    void showBeaconState(int state);

    // The device status line.
    QString statusText() const;
    void setStatusText(const QString& text);

    // What a device selection changes here besides the measurement (ui/DeviceSelection.h).
    DeviceSelectionTarget& selectionTarget();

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
    QString recoveryFile() const { return m_app.recoveryFile(); }

    // The design scale of this window (screen dots per inch / 120).
    double designScale() const { return m_scale; }

    // The project file the window shows (empty before the first Open or Save as, and after New).
    QString projectFile() const { return m_app.projectFile(); }
    bool hasUnsavedChanges() const { return m_app.hasUnsavedChanges(); }

public slots:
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

signals:
    // The window is shown for the first time: the start-up runs (ui/StartUp.h), with the
    // command-line arguments without the program name.
    void firstShown(const QStringList& arguments);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class StartUp;
    class SelectionTarget;

    void showVerdict(const tarvik::IndicatorTexts& texts);
    // The device link's effects on the controls.
    void connectDeviceLink();
    void setStartEnabled(bool enabled);
    void setMeasurementControlsEnabled(bool enabled);
    void showDeviceLines(const QStringList& lines);
    void showDeviceWarning(const QString& text);
    StartRequest startRequest() const;
    // Unticks the Distance and Speed release boxes and enables or disables both.
    void resetReleaseCheckBoxes(bool enabled);
    // Puts a project's saved d or height and mounting into the device dialog, when it is made.
    void showSavedDeviceParameters(const SafetyDeviceSetup& setup);

    // The title: the project file's name, a mark while values are unsaved, the program.
    void updateTitle();
    // Rebuilds the list of measured values from the series.
    void refreshList();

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
    void fitToClientArea();
    // Whether a close may proceed: asks when values would be lost.
    bool mayClose();
    // After a confirmed close: stops the device and writes the settings.
    void saveSettingsOnClose();
    void showModal(QDialog* dialog);
    // The windows made on first use: what each gets when it is made (ui/AppWindows.h).
    void registerWindows();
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
    // The catalogue's texts onto this window and every window made so far.
    void applyLanguageTexts();
    // After the settings' standard changed: the calculator and the device dialog follow.
    void followSettingsStandard();
    // The six windows whose positions the settings file keeps, in its order; null where not made.
    std::array<QWidget*, 6> positionedWindows() const;
    // Widens a list column that is too narrow for its longest text, so no value or row number
    // is cut; the width the user chose (or the settings file gave) is what is kept.
    void fitListColumns();

    // The controls, arranged by layouts; each keeps its designed objectName.
    MainWindowControls m_controls;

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

    TarvikApp& m_app;
    int m_observer = 0; // of the measurement
    std::unique_ptr<AppWindows> m_windows;
    std::unique_ptr<SelectionTarget> m_selectionTarget;
    std::unique_ptr<MainWindowPrompts> m_prompts;
    QStringList m_deviceLines;                     // for an about window made later
    tarvik::ProgramSettings m_settingsBeingEdited; // the settings dialog's copy
    tarvik::ShellOpener* m_shell = nullptr;
    std::optional<QStringList> m_arguments;
    StopTimeListModel* m_listModel = nullptr;
    std::array<int, 2> m_listColumnWidths {}; // chosen by the user or the settings file
    bool m_fittingListColumns = false;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    tarvik::EffectSoundPlayer* m_sound = nullptr; // made at the first sound
    double m_scale = 1.0;
    bool m_shown = false;
    bool m_closing = false;
    bool m_showingPictureSlots = false;
};

} // namespace tarvik
