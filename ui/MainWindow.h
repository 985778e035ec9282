#pragma once
// The main window: the start panel, the automatic release settings, the tools group with the
// selected safety device, the statistics, the safety distance and the list of measured values.
// It owns the program-wide state (ProgramState) and the device poll timer, shows the
// measurement whenever it changes, runs the one-time show step and asks before closing when
// values would be lost.

#include "ui/AppWindows.h"
#include "ui/DeviceSelection.h"
#include "ui/MainDeviceLink.h"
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
class QTableView;
class QTimer;
class QToolButton;
class DesignedControls;
class MainDeviceLink;
class MainFormFileCommands;
class StopTimeListModel;

namespace tarvik {
class Clock;
class RandomSource;
class SerialBackend;
class ShellOpener;
class SystemClock;
class SystemRandomSource;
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

    // The other windows, handed over by createApplicationWindows(); null in a lone main window.
    const AppWindows& windows() const { return m_windows; }
    void setWindows(const AppWindows& windows);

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
    MainFormFileCommands& fileCommands();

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

    // The command-line arguments without the program name; read by the show step ("/demo").
    // Taken from the application when not set.
    void setCommandLineArguments(const QStringList& arguments);

    // Shows the pictures of `kind` on the device picture and the device-select button; a kind
    // outside 0..6 leaves the picture as it is and the button without a glyph.
    void showPicturesForDevice(int32_t kind);
    // Rebuilds the list of measured values from the series.
    void refreshList();
    // Shows the measurement's statistics and safety distance.
    void refreshIndicators();
    // Appends a measured or demo stopping time (ms) to the measurement; the window shows it
    // and plays the measurement sound when it is enabled.
    void acceptStopTime(double stoptime);
    // The device link's calibration warning, modal; polling waits until the user has closed it.
    void showDeviceWarning(const QString& text) override;
    // Shows beacon state 0..3 on Image_Semafor.
    void showBeaconState(int state);

    // What a confirmed safety device selection changes besides the measurement.
    void resetReleaseCheckBoxes(bool enabled) override;

    // The device status line.
    QString statusText() const;
    void setStatusText(const QString& text) override;

    // The file dialogs shared by open, import, save, report and settings; made on first use.
    // The save dialog asks before overwriting and needs an existing folder.
    QFileDialog* OpenDialog1();
    QFileDialog* SaveDialog1();

    // The design scale of this window (screen dots per inch / 120).
    double designScale() const { return m_scale; }

public slots:
    // Loads the language file again and applies its texts (after the language was changed).
    void reloadTexts();

    // File menu
    void submenu_NewClick();
    void submenu_OpenClick();
    void Import1Click();
    void submenu_SaveAsClick();
    void submenu_ReportClick();
    void submenu_ExitClick();
    // Tools menu and tool buttons
    void submenu_DeviceSelectClick();
    void submenu_ImagesClick();
    void submenu_CalculatorClick();
    void submenu_SettingsClick();
    void submenu_DriversinstallClick();
    void SafetyAdvisor1Click();
    void GenerateVLCtable1Click();
    void SB_CalculatorClick();
    // Help menu
    void submenu_helpClick();
    void submenu_aboutClick();
    // List pop-up menu
    void PopupDeleteRowsClick();
    void DeleteAll1Click();
    // Measurement
    void Timer1Timer();
    void startMeasurement();
    void measureDemoValue();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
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
    void openDeviceSelection() override { submenu_DeviceSelectClick(); }
    bool confirm(const QString& text) override;
    void showError(const QString& text) override;
    QWidget* progressParent() override { return this; }

    // The controls, panel by panel, at their designed places.
    void createControls();
    void createBanner(const DesignedControls& make);
    void createStartPanel(const DesignedControls& make);
    void createReleasePanel(const DesignedControls& make);
    void createToolsPanel(const DesignedControls& make);
    void createSelectedDevicePanel(const DesignedControls& make);
    void createStatisticsPanel(const DesignedControls& make);
    void createSafetyDistancePanel(const DesignedControls& make);
    void createValueList(const DesignedControls& make);
    void createListMenu();
    void createStatusLine(const DesignedControls& make);
    // Shows what changed in the measurement.
    void showMeasurement(unsigned changes);
    // Puts the measurement's picture slots into the pictures dialog.
    void showPictureSlots();
    // Takes a slot the pictures dialog changed into the measurement.
    void takePictureSlot(int slot);
    void createMenus();
    // The show step: runs once, when the window is first shown.
    void FormShow();
    // Whether a close may proceed: asks when values would be lost.
    bool FormCloseQuery();
    // After a confirmed close: writes the settings.
    void FormClose();
    void showModal(QDialog* dialog);
    void applyLanguageTexts();
    void createDeviceLink();
    // The device thread has finished a poll step: the next tick is a second away.
    void devicePollFinished();
    // The six windows whose positions the settings file keeps, in its order.
    std::array<QWidget*, 6> positionedWindows();
    // Widens a list column that is too narrow for its longest text, so no value or row number
    // is cut; the width the user chose (or the settings file gave) is what is kept.
    void fitListColumns();

    // Controls, named as designed (tests find them by these names); owned by the window
    // through Qt's parent ownership.
    QLabel* Image1 = nullptr;
    QFrame* Panel2 = nullptr;
    QToolButton* SB_Start = nullptr;
    QLabel* Image_Semafor = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox_Distance = nullptr;
    QLineEdit* Edit_Distance = nullptr;
    QLabel* Label10 = nullptr;
    QCheckBox* CheckBox_Speed = nullptr;
    QPushButton* Btn_Demo = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QToolButton* SB_DeviceSelect = nullptr;
    QToolButton* SB_Settings = nullptr;
    QToolButton* SB_Images = nullptr;
    QToolButton* SB_Calculator = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image_Device = nullptr;
    QLabel* Label_SafetyDeviceCaption = nullptr;
    QLabel* Label_SafetyDevice = nullptr;
    QLabel* Label_DeviceParamsCaption = nullptr;
    QLabel* Label_DeviceParams = nullptr;
    QLabel* Label_MachineIDCaption = nullptr;
    QLabel* Label_MachineID = nullptr;
    QLabel* Label_NoteCaption = nullptr;
    QLabel* Label_Note = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label_CountCaption = nullptr;
    QLabel* Label_MeanCaption = nullptr;
    QLabel* Label_SigmaCaption = nullptr;
    QLabel* Label_3SigmaCaption = nullptr;
    QLabel* Label_MaximumCaption = nullptr;
    QLabel* Label_Count = nullptr;
    QLabel* Label_Mean = nullptr;
    QLabel* Label_Sigma = nullptr;
    QLabel* Label_3Sigma = nullptr;
    QLabel* Label_Maximum = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label_SafetyDistanceValue = nullptr;
    QTableView* LW_data = nullptr;
    QTimer* Timer1 = nullptr;

    QMenu* menu_file = nullptr;
    QAction* submenu_New = nullptr;
    QAction* submenu_Open = nullptr;
    QAction* Import1 = nullptr;
    QAction* submenu_SaveAs = nullptr;
    QAction* submenu_Report = nullptr;
    QAction* submenu_Exit = nullptr;
    QMenu* menu_tools = nullptr;
    QAction* submenu_DeviceSelect = nullptr;
    QAction* submenu_Images = nullptr;
    QAction* submenu_Calculator = nullptr;
    QAction* submenu_Settings = nullptr;
    QAction* submenu_Driversinstall = nullptr;
    QAction* SafetyAdvisor1 = nullptr;
    QAction* GenerateVLCtable1 = nullptr;
    QMenu* menu_help = nullptr;
    QAction* submenu_help = nullptr;
    QAction* submenu_about = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* PopupDeleteRows = nullptr;
    QAction* DeleteAll1 = nullptr;

    tarvik::ProgramState m_state;
    AppWindows m_windows;
    std::optional<QString> m_executablePath;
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
    std::unique_ptr<MainFormFileCommands> m_fileCommands;
    std::optional<QStringList> m_arguments;
    StopTimeListModel* m_listModel = nullptr;
    std::array<int, 2> m_listColumnWidths {}; // chosen by the user or the settings file
    bool m_fittingListColumns = false;
    QFont m_statisticFont; // designed fonts of the result labels, which shrink to fit
    QFont m_safetyDistanceFont;
    QLabel* m_statusLabel = nullptr;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    double m_scale = 1.0;
    bool m_shown = false;
    bool m_closing = false;
    bool m_pollRunning = false;
    bool m_deviceWarningOpen = false;
    bool m_showingPictureSlots = false;
};
