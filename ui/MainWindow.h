#pragma once
// The main window: a view of the application object (app/TarvikApp.h) with its menus and
// buttons. It shows the start panel, the automatic release settings, the tools group with the
// selected safety device, the statistics, the safety distance and the list of measured values
// whenever the measurement changes, and hands what the user does to the application's
// commands. It asks before closing when values would be lost. Its controls, menus, the windows
// it makes on first use and the values it keeps in the settings file each have a file of their
// own (ui/MainWindowControls.h, MainWindowMenus.h, MainWindowWindows.h, MainWindowSettings.h).

#include "app/TarvikApp.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowMenus.h"
#include "ui/MainWindowWindows.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QSessionManager;

namespace tarvik {

class MainWindowPrompts;
class MainWindowValueList;
class EffectSoundPlayer;
class ShellOpener;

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

    // The windows made on first use (ui/MainWindowWindows.h); each is made when first asked for.
    AppWindows& windows() { return m_windows->all(); }
    DeviceSelectionDialog* deviceSelectionDialog() { return m_windows->deviceSelectionDialog(); }
    CalculatorWindow* calculatorWindow() { return m_windows->calculatorWindow(); }
    ReportPicturesDialog* reportPicturesDialog() { return m_windows->reportPicturesDialog(); }
    SettingsDialog* settingsDialog() { return m_windows->settingsDialog(); }
    AboutDialog* aboutDialog() { return m_windows->aboutDialog(); }
    SafetyAdvisorWindow* safetyAdvisorWindow() { return m_windows->safetyAdvisorWindow(); }
    // The stop-time chart window; null until it was first opened.
    StopTimeChartWindow* stopTimeChartWindow() const { return m_windows->stopTimeChartWindow(); }

    // The user's number format, for the application and the windows that show numbers.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    // What the desktop is asked to open or start: the help document, the driver installer, the
    // written report and the maker's web address. The desktop's unless set (tests); the opener
    // must outlive the windows.
    void setShellOpener(tarvik::ShellOpener& shell);
    tarvik::ShellOpener& shellOpener() const { return *m_shell; }

    // The command-line arguments without the program name; read by the start-up ("/demo", a
    // project to open: ui/StartArguments.h). Taken from the application when not set.
    void setCommandLineArguments(const QStringList& arguments) { m_arguments = arguments; }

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
    // The commands of the menus and buttons that do more here than call the application; the
    // other items are connected straight to what they do (createMenus).
    void selectSafetyDevice();
    void openSettings();
    // List pop-up menu
    void deleteSelectedValues();
    void deleteAllValues();
    // Measurement: the start with the window's release fields.
    void startMeasurement();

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

    // The device link's effects on the controls.
    void connectDeviceLink();
    void setStartEnabled(bool enabled);
    void setMeasurementControlsEnabled(bool enabled);
    void showDeviceWarning(const QString& text);
    StartRequest startRequest() const;
    // Unticks the Distance and Speed release boxes and enables or disables both.
    void resetReleaseCheckBoxes(bool enabled);

    // The title: the project file's name, a mark while values are unsaved, the program.
    void updateTitle();
    // Rebuilds the list of measured values from the series.
    void refreshList();

    // The controls (MainWindowControls), and what they do here.
    void createControls();
    // The menus (MainWindowMenus), and what their items and the tool buttons do.
    void createMenus();
    // Shows what changed in the measurement.
    void showMeasurement(unsigned changes);
    void fitToClientArea();
    // Whether a close may proceed: asks when values would be lost.
    bool mayClose();
    // After a confirmed close: stops the device and writes the settings.
    void saveSettingsOnClose();
    // The catalogue's texts onto this window and every window made so far.
    void applyLanguageTexts();

    // The controls, arranged by layouts; each keeps its designed objectName.
    MainWindowControls m_controls;
    MainWindowMenus m_menus;

    TarvikApp& m_app;
    int m_observer = 0; // of the measurement
    tarvik::ShellOpener* m_shell = nullptr;
    std::unique_ptr<MainWindowWindows> m_windows;
    std::unique_ptr<SelectionTarget> m_selectionTarget;
    std::unique_ptr<MainWindowPrompts> m_prompts;
    std::optional<QStringList> m_arguments;
    MainWindowValueList* m_valueList = nullptr;   // a child of the list
    tarvik::EffectSoundPlayer* m_sound = nullptr; // made at the first sound
    double m_scale = 1.0;
    bool m_shown = false;
    bool m_closing = false;
};

} // namespace tarvik
