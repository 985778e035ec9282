#pragma once
// The windows the main window makes on first use (ui/AppWindows.h): what each is given from the
// application when it is made, where it opens, how it is opened from the menus and tool
// buttons, and how the windows made so far follow the number format, the language, the
// settings' standard and the measurement's pictures. The windows are children of the main
// window, so they are centred over it and destroyed with it.

#include "settings/ProgramSettings.h"
#include "ui/AppWindows.h"
#include "ui/DeviceSelectionDialog.h"

#include <QStringList>

#include <array>
#include <cstdint>

class QDialog;

namespace tarvik {

class AboutDialog;
class CalculatorWindow;
class DeviceSelectionTarget;
class MachineHistoryWindow;
class ReportPicturesDialog;
class SafetyAdvisorWindow;
class SettingsDialog;
class ShellOpener;
class StopTimeChartWindow;
class TarvikApp;
struct NumberLocale;

class MainWindowWindows {
public:
    // `main` and `app` must outlive this object; `shell` until another is set.
    MainWindowWindows(QWidget& main, TarvikApp& app, ShellOpener& shell);
    ~MainWindowWindows();
    MainWindowWindows(const MainWindowWindows&) = delete;
    MainWindowWindows& operator=(const MainWindowWindows&) = delete;

    AppWindows& all() { return m_windows; }

    // The main window was shown: the start-up has handed over the settings and texts, so a
    // window made from now on takes them and opens where the settings file keeps it.
    void mainWindowShown() { m_mainShown = true; }

    // Each made when first asked for. The device dialog starts with the fields of the device the
    // measurement holds, the pictures dialog with the measurement's pictures.
    DeviceSelectionDialog* deviceSelectionDialog();
    CalculatorWindow* calculatorWindow();
    ReportPicturesDialog* reportPicturesDialog();
    SettingsDialog* settingsDialog();
    AboutDialog* aboutDialog();
    SafetyAdvisorWindow* safetyAdvisorWindow();
    // Null until it was first opened.
    StopTimeChartWindow* stopTimeChartWindow() const;

    // The six windows whose positions the settings file keeps, in its order (the main window
    // first); null where not made.
    std::array<QWidget*, 6> positionedWindows() const;

    // Opening them. A dialog is modal and keeps its fields between openings.
    void selectSafetyDevice(DeviceSelectionTarget& target);
    void editReportPictures();
    void openCalculator();
    void openSafetyAdvisor();
    void openStopTimeChart();
    void openMachineHistory();
    void openAbout();
    // The dialog edits a copy of the program's settings; they change when it was confirmed.
    void openSettings();

    // What the windows made so far follow.
    void setNumberLocale(const NumberLocale& locale);
    void setShellOpener(ShellOpener& shell);
    void setDeviceLines(const QStringList& lines);
    // After the settings file was read: the about window's maker contact.
    void followSettings();
    // The catalogue's texts onto every window made so far.
    void applyLanguageTexts();
    // After the settings' standard changed: the calculator and the device dialog follow.
    void followSettingsStandard();
    // Puts a project's saved d or height and mounting into the device dialog, when it is made.
    void showSavedDeviceParameters(int32_t kind, double d, double height);
    // Puts the measurement's picture slots into the pictures dialog, when it is made.
    void showPictureSlots();

    // Looks a text up in the language catalogue, for the device dialog.
    DeviceSelectionDialog::TextLookup textLookup() const;

private:
    void registerWindows();
    // Gives a window with a stored position the texts and, once the main window is shown, the
    // position.
    void place(QWidget& window, const WindowPosition& position) const;
    // The device dialog's texts, number format, standard and page icons, as the window has them.
    void setUpDeviceSelectionDialog(DeviceSelectionDialog& dialog) const;
    // Takes a slot the pictures dialog changed into the measurement.
    void takePictureSlot(int slot);
    void showModal(QDialog* dialog);

    QWidget& m_main;
    TarvikApp& m_app;
    ShellOpener* m_shell;
    AppWindows m_windows;
    QStringList m_deviceLines;             // for an about window made later
    ProgramSettings m_settingsBeingEdited; // the settings dialog's copy
    bool m_mainShown = false;
    bool m_showingPictureSlots = false;
};

} // namespace tarvik
