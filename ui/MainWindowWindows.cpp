/*
 * Makes the secondary windows of the main window on first use and keeps them in step with the
 * application afterwards. registerWindows stores one factory per window type; get runs it at the
 * first request, while made only looks and gives null for a window not made yet. Each factory
 * hands over what the application holds at that moment, so the follow-up methods need to reach
 * only windows already made. Pictures travel both ways between dialog and measurement, and
 * m_showingPictureSlots stops the echo.
 */
#include "ui/MainWindowWindows.h"

#include "app/ProjectActions.h"
#include "app/TarvikApp.h"
#include "core/QtText.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceImages.h"
#include "ui/DeviceSelection.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/TextApplier.h"
#include "ui/WindowPlacement.h"

namespace tarvik {

// No window is made here: registerWindows only stores factories. The opener is held as a pointer,
// unlike the other two, because setShellOpener can exchange it.
MainWindowWindows::MainWindowWindows(QWidget& main, TarvikApp& app, ShellOpener& shell)
    : m_main(main)
    , m_app(app)
    , m_shell(&shell)
{
    registerWindows();
}

MainWindowWindows::~MainWindowWindows()
{
    // The pictures dialog outlives this part of the window while Qt deletes the children.
    if (auto* pictures = m_windows.made<ReportPicturesDialog>())
        QObject::disconnect(pictures, nullptr, &m_main, nullptr);
    // The chart observes the measurement; it must let go before the application does.
    if (auto* chart = m_windows.made<StopTimeChartWindow>())
        chart->setMeasurement(nullptr);
}

// The move comes before keepOnScreen, which has to work on the place the window was given. A
// window made before mainWindowShown gets only its texts here.
void MainWindowWindows::place(QWidget& window, const WindowPosition& position) const
{
    applyTexts(&window, m_app.texts());
    // Before the start-up the settings are not read; it places the window then.
    if (m_mainShown) {
        window.move(position.left, position.top);
        keepOnScreen(window, m_main);
    }
}

// The factories capture this object and run later, so they pass on the state at the first request.
// A value that can change after that also needs an update in a method such as setNumberLocale.
void MainWindowWindows::registerWindows()
{
    m_windows.add<DeviceSelectionDialog>([this] {
        auto* dialog = new DeviceSelectionDialog(&m_main);
        setUpDeviceSelectionDialog(*dialog);
        place(*dialog, m_app.windowSettings().deviceSelectWindow);
        return dialog;
    });
    m_windows.add<CalculatorWindow>([this] {
        auto* calculator = new CalculatorWindow(&m_main);
        calculator->setNumberLocale(m_app.numberLocale());
        // Its pages start under the standard of the settings, as at start-up.
        calculator->setStandard(m_app.settings().standard);
        calculator->setStandardTexts(m_app.texts().standardTexts());
        place(*calculator, m_app.windowSettings().calculatorWindow);
        return calculator;
    });
    m_windows.add<SettingsDialog>([this] {
        auto* dialog = new SettingsDialog(&m_main);
        place(*dialog, m_app.windowSettings().settingsWindow);
        return dialog;
    });
    m_windows.add<AboutDialog>([this] {
        auto* about = new AboutDialog(&m_main);
        about->setShellOpener(*m_shell);
        about->setMakerContact(fromUtf8(m_app.settings().makerWebAddress), fromUtf8(m_app.settings().makerEmail));
        about->setDeviceLines(m_deviceLines);
        // Centred over the main window when shown: no stored position.
        applyTexts(about, m_app.texts());
        return about;
    });
    m_windows.add<ReportPicturesDialog>([this] {
        auto* pictures = new ReportPicturesDialog(&m_main);
        place(*pictures, m_app.windowSettings().imagesWindow);
        // The connection's context is the main window, which outlives this object, so Qt would not
        // drop the connection in time. The lambda uses this object, hence the disconnect in the
        // destructor.
        QObject::connect(
            pictures, &ReportPicturesDialog::slotChanged, &m_main, [this](int slot) { takePictureSlot(slot); });
        return pictures;
    });
    m_windows.add<SafetyAdvisorWindow>([this] {
        auto* advisor = new SafetyAdvisorWindow(&m_main);
        advisor->setNumberLocale(m_app.numberLocale());
        advisor->setStandardTexts(m_app.texts().standardTexts());
        place(*advisor, m_app.windowSettings().safetyAdvisor);
        return advisor;
    });
    // Modeless: it stays open beside the main window.
    m_windows.add<StopTimeChartWindow>([this] {
        auto* chart = new StopTimeChartWindow(&m_main);
        chart->setNumberLocale(m_app.numberLocale());
        chart->setTexts(m_app.texts());
        applyTexts(chart, m_app.texts());
        chart->setMeasurement(&m_app.measurement());
        placeBeside(*chart, m_main);
        return chart;
    });
    m_windows.add<MachineHistoryWindow>([this] {
        auto* history = new MachineHistoryWindow(&m_main);
        history->setNumberLocale(m_app.numberLocale());
        history->applyTexts(m_app.texts());
        // Capturing the application instead of this object keeps the connection independent of
        // this object's lifetime, so the destructor need not cut it.
        TarvikApp* app = &m_app;
        QObject::connect(history, &MachineHistoryWindow::openTestRequested, &m_main,
            [app](const QString& path) { app->fileCommands().openProjectFile(path); });
        placeBeside(*history, m_main);
        return history;
    });
}

DeviceSelectionDialog* MainWindowWindows::deviceSelectionDialog()
{
    // Has to be read before get, which makes the window: afterwards the first call would look like
    // a later one and the fields would not be filled.
    const bool made = m_windows.made<DeviceSelectionDialog>();
    DeviceSelectionDialog* dialog = m_windows.get<DeviceSelectionDialog>();
    if (!made) {
        // Its fields start from the device the window shows, as after opening the project it
        // came from; a first start's device is the designed fields' own.
        showSavedDeviceParameters(m_app.measurement().deviceSetup());
    }
    return dialog;
}

CalculatorWindow* MainWindowWindows::calculatorWindow()
{
    return m_windows.get<CalculatorWindow>();
}

SettingsDialog* MainWindowWindows::settingsDialog()
{
    return m_windows.get<SettingsDialog>();
}

AboutDialog* MainWindowWindows::aboutDialog()
{
    return m_windows.get<AboutDialog>();
}

// showPictureSlots finds the dialog through made, so it can run only after get has returned. Later
// calls skip it, as edits reach the measurement through takePictureSlot.
ReportPicturesDialog* MainWindowWindows::reportPicturesDialog()
{
    const bool made = m_windows.made<ReportPicturesDialog>();
    ReportPicturesDialog* pictures = m_windows.get<ReportPicturesDialog>();
    // It shows the measurement's slots; from now on it edits them.
    if (!made)
        showPictureSlots();
    return pictures;
}

SafetyAdvisorWindow* MainWindowWindows::safetyAdvisorWindow()
{
    return m_windows.get<SafetyAdvisorWindow>();
}

StopTimeChartWindow* MainWindowWindows::stopTimeChartWindow() const
{
    return m_windows.made<StopTimeChartWindow>();
}

// The place in the array is all that identifies a window. If only the settings dialog was opened,
// entries 0 and 3 are set and the other four are null. Using made instead of get keeps this query
// from making windows.
std::array<QWidget*, 6> MainWindowWindows::positionedWindows() const
{
    return { &m_main, m_windows.made<CalculatorWindow>(), m_windows.made<DeviceSelectionDialog>(),
        m_windows.made<SettingsDialog>(), m_windows.made<ReportPicturesDialog>(),
        m_windows.made<SafetyAdvisorWindow>() };
}

// The standard comes from the measurement's device and not from the settings, so a project
// measured under another standard is shown with its own.
void MainWindowWindows::setUpDeviceSelectionDialog(DeviceSelectionDialog& dialog) const
{
    dialog.setPageIconSource([](int32_t kind) { return DeviceImages::deviceIcon(kind); });
    dialog.setNumberLocale(m_app.numberLocale());
    // Before the start-up the settings are not read; it hands them over then.
    if (m_mainShown)
        dialog.setStandard(m_app.measurement().deviceSetup().standard);
}

// The returned function holds the application's address and no text, so each call asks the
// application anew and follows a change of language. It must not be called once the application
// has gone.
DeviceSelectionDialog::TextLookup MainWindowWindows::textLookup() const
{
    const TarvikApp* app = &m_app;
    return [app](const char* section, const char* key, const char* defaultText) {
        return app->text(section, key, defaultText);
    };
}

// ---------------------------------------------------------------------------------------------
// Opening

void MainWindowWindows::showModal(QDialog* dialog)
{
    // Dialogs are re-used: they keep their fields between openings. How they were closed does
    // not matter here.
    if (dialog)
        dialog->exec();
}

void MainWindowWindows::selectSafetyDevice(DeviceSelectionTarget& target)
{
    if (DeviceSelectionDialog* dialog = deviceSelectionDialog())
        runDeviceSelection(*dialog, target);
}

void MainWindowWindows::editReportPictures()
{
    showModal(reportPicturesDialog());
}

void MainWindowWindows::openCalculator()
{
    showModal(calculatorWindow());
}

void MainWindowWindows::openSafetyAdvisor()
{
    showModal(safetyAdvisorWindow());
}

void MainWindowWindows::openStopTimeChart()
{
    StopTimeChartWindow* chart = m_windows.get<StopTimeChartWindow>();
    // On a window that is already visible, show changes nothing; raise and activateWindow are what
    // bring it to the front from behind others.
    chart->show();
    chart->raise();
    chart->activateWindow();
}

void MainWindowWindows::openMachineHistory()
{
    MachineHistoryWindow& history = *m_windows.get<MachineHistoryWindow>();
    // Both rules are set on every opening and before the scan, so they are current even if the
    // settings changed after the window was made.
    history.setTrendWarningPercent(m_app.settings().trendWarningPercent);
    history.setRetestRule({ m_app.settings().retestIntervalMonths, m_app.settings().dueSoonDays });
    // A window already open keeps the folder the user chose in it.
    if (!history.isVisible() || history.folder().isEmpty())
        history.scanFolder(m_app.lastDirectory());
    history.show();
    history.raise();
    history.activateWindow();
}

void MainWindowWindows::openAbout()
{
    if (AboutDialog* about = aboutDialog())
        about->showCentredOver(m_main);
}

// The dialog receives the address of a member, so that address stays valid between openings. The
// copy is taken anew each time, which drops whatever an earlier opening left in it.
void MainWindowWindows::openSettings()
{
    SettingsDialog* dialog = settingsDialog();
    if (!dialog)
        return;
    // It looks for Languages/ and Sounds/ beside the executable.
    m_settingsBeingEdited = m_app.settings();
    dialog->setProgramSettings(&m_settingsBeingEdited);
    dialog->setNumberLocale(m_app.numberLocale());
    dialog->setExecutablePath(m_app.executablePath());
    showModal(dialog);
    // showModal returns only once the dialog is closed, so nothing edits the copy any more when it
    // is assigned as a whole.
    m_app.changeSettings([this](ProgramSettings& settings) { settings = m_settingsBeingEdited; });
}

// ---------------------------------------------------------------------------------------------
// Following the application

void MainWindowWindows::setNumberLocale(const NumberLocale& locale)
{
    // The settings dialog is absent here because openSettings gives it the locale on every
    // opening; windows not made yet read it in their factories.
    if (auto* dialog = m_windows.made<DeviceSelectionDialog>())
        dialog->setNumberLocale(locale);
    if (auto* calculator = m_windows.made<CalculatorWindow>())
        calculator->setNumberLocale(locale);
    if (auto* advisor = m_windows.made<SafetyAdvisorWindow>())
        advisor->setNumberLocale(locale);
    if (auto* chart = m_windows.made<StopTimeChartWindow>())
        chart->setNumberLocale(locale);
    if (auto* history = m_windows.made<MachineHistoryWindow>())
        history->setNumberLocale(locale);
}

void MainWindowWindows::setShellOpener(ShellOpener& shell)
{
    m_shell = &shell;
    if (auto* about = m_windows.made<AboutDialog>())
        about->setShellOpener(shell);
}

void MainWindowWindows::setDeviceLines(const QStringList& lines)
{
    m_deviceLines = lines;
    if (auto* about = m_windows.made<AboutDialog>())
        about->setDeviceLines(lines);
}

void MainWindowWindows::followSettings()
{
    if (auto* about = m_windows.made<AboutDialog>())
        about->setMakerContact(fromUtf8(m_app.settings().makerWebAddress), fromUtf8(m_app.settings().makerEmail));
}

// The general pass reaches every window made. Chart, calculator, advisor and history also take
// catalogue texts through methods of their own, so such a window has to be named here as well.
void MainWindowWindows::applyLanguageTexts()
{
    const TextCatalogue& texts = m_app.texts();
    m_windows.forEachMade([&texts](QWidget* window) { applyTexts(window, texts); });
    if (auto* chart = m_windows.made<StopTimeChartWindow>())
        chart->setTexts(texts);
    if (auto* calculator = m_windows.made<CalculatorWindow>())
        calculator->setStandardTexts(texts.standardTexts());
    if (auto* advisor = m_windows.made<SafetyAdvisorWindow>())
        advisor->setStandardTexts(texts.standardTexts());
    if (auto* history = m_windows.made<MachineHistoryWindow>())
        history->applyTexts(texts);
}

// Once the series holds a value, the device dialog keeps its standard, while the calculator
// follows in either case.
void MainWindowWindows::followSettingsStandard()
{
    // The calculator's pages keep the standards the user chose on them until the setting changes.
    if (auto* calculator = m_windows.made<CalculatorWindow>())
        calculator->setStandard(m_app.settings().standard);
    // The device dialog shows the measurement's standard, which follows while it holds no values.
    if (m_app.measurement().series().count() == 0) {
        if (auto* dialog = m_windows.made<DeviceSelectionDialog>())
            dialog->setStandard(m_app.settings().standard);
    }
}

// The setup comes from the caller but the mounting from the measurement, so the measurement must
// already hold the new project when this is called. A dialog made later is filled by
// deviceSelectionDialog.
void MainWindowWindows::showSavedDeviceParameters(const SafetyDeviceSetup& setup)
{
    DeviceSelectionDialog* dialog = m_windows.made<DeviceSelectionDialog>();
    if (!dialog)
        return;
    dialog->takeSavedParameters(setup);
    // What the file kept of the mounting, or nothing: the fields must not carry the last
    // measurement's mounted distance into this one.
    const SelectedSafetyDevice& device = m_app.measurement().device();
    dialog->takeSavedMounting(device.mountedDistanceMm, device.setup.ansi);
}

void MainWindowWindows::showPictureSlots()
{
    ReportPicturesDialog* images = m_windows.made<ReportPicturesDialog>();
    if (!images)
        return;
    // Filling a slot takes three calls. If one of them raises slotChanged, takePictureSlot would
    // read back a half-filled slot, for example the new picture with the old note, and overwrite
    // the measurement's note before it was shown. The flag blocks that.
    m_showingPictureSlots = true;
    for (int slot = 0; slot < kMeasurementPictureSlots; ++slot) {
        const MeasurementPicture& shown = m_app.measurement().picture(slot);
        images->setPicture(slot, shown.picture);
        images->setNote(slot, fromUtf8(shown.note));
        images->setIncludeInReport(slot, shown.include);
    }
    m_showingPictureSlots = false;
}

void MainWindowWindows::takePictureSlot(int slot)
{
    const ReportPicturesDialog* images = m_windows.made<ReportPicturesDialog>();
    if (m_showingPictureSlots || !images)
        return;
    m_app.setPicture(slot, { images->picture(slot), images->note(slot).toStdString(), images->includeInReport(slot) });
}

} // namespace tarvik
