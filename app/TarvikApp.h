#pragma once
// The application: the measurement, the program settings and the language catalogue, the
// device link with its thread and poll timer, the file commands and the record of what is
// saved. It is no window: the windows show what it holds (read-only) and change it through the
// commands below; it tells them through the measurement's observers and its signals, and asks
// the user through UserPrompts. Only the window thread touches it; the device thread reports
// here as queued calls.

#include "app/DeviceWorker.h"
#include "app/ProgramState.h"
#include "app/ProjectActions.h"
#include "app/UserPrompts.h"
#include "core/FileResult.h"
#include "report/TestReport.h"
#include "settings/ProgramFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTimer;

namespace tarvik {

class DeviceLink;
class Clock;
class RandomSource;
class SerialBackend;
class SystemClock;
class SystemRandomSource;

class TarvikApp final : public QObject {
    Q_OBJECT
public:
    explicit TarvikApp(QObject* parent = nullptr);
    ~TarvikApp() override;

    // --- Set up before start ---------------------------------------------------------------
    // The executable whose settings file and "Languages" folder the program uses; the running
    // program's unless set (tests).
    void setExecutablePath(const QString& path);
    QString executablePath() const;
    // The device link to use instead of the configured one (tests): the backend, whether it is
    // the simulated instrument, and the clock and random source it runs on (they must outlive
    // the application). Before connectDevice().
    void setDeviceBackend(std::unique_ptr<tarvik::SerialBackend> backend, bool simulated, tarvik::Clock& clock,
        tarvik::RandomSource& random);
    // Who answers the file commands' questions and dialogs, until set again; null: nobody
    // (every question is answered No, every dialog cancelled).
    void setPrompts(UserPrompts* prompts);

    // --- What the windows read ---------------------------------------------------------------
    const tarvik::ProgramState& state() const { return m_state; }
    const tarvik::Measurement& measurement() const { return m_state.measurement; }
    const tarvik::ProgramSettings& settings() const { return m_state.settings; }
    const tarvik::WindowSettings& windowSettings() const { return m_state.windowSettings; }
    const tarvik::TextCatalogue& texts() const { return m_state.texts; }
    const tarvik::NumberLocale& numberLocale() const { return m_state.numberLocale; }
    // A text of the language catalogue (its English default before the first load).
    QString text(const char* section, const char* key, const char* defaultText) const;
    // A message text of the catalogue's section HMI; empty when it has none.
    QString messageText(const char* key) const;
    // The project file the measurement is (empty before the first Open or Save as, and after New).
    QString projectFile() const { return m_projectFile; }
    // Whether measured values would be lost by New, Open or Exit: there are values, changed
    // since the last Open, Save as or New.
    bool hasUnsavedChanges() const;
    // The device link; null until connectDevice().
    DeviceLink* deviceLink() { return m_deviceLink.get(); }
    // The recovery file keepUnsavedValues last wrote; empty when none was needed.
    QString recoveryFile() const { return m_recoveryFile; }

    // --- Start-up steps (ui/StartUp.cpp runs them in order) -------------------------------------
    // The settings file into the state; the file dialogs' folders fall back to the documents
    // folder when the remembered one is not there.
    void readSettings();
    // The instrument the settings name (or the injected one), on its own thread.
    void connectDevice();
    // The language file of the settings into the catalogue; textsLoaded follows.
    void loadTexts();
    // The measurement as a start finds it: no instrument connected yet, no values.
    void resetForStart();
    // Device options that must not carry over from an earlier run.
    void forgetRunOptions();
    // Nothing measured yet: nothing to lose, and no project file.
    void startWithoutProjectFile() { takeProjectFile({}); }
    // Polling starts last, so the first tick sees a finished window.
    void startPolling();

    // --- Commands ------------------------------------------------------------------------------
    void setNumberLocale(const tarvik::NumberLocale& locale);
    // Changes the settings; a changed standard or language takes effect at once.
    void changeSettings(const std::function<void(tarvik::ProgramSettings&)>& change);
    void setLastDirectory(const QString& directory);
    QString lastDirectory() const;
    // The window values the settings file keeps, as the windows show them now.
    void setWindowSettings(const tarvik::WindowSettings& settings);
    // Writes the settings file; the error text when it was refused.
    tarvik::FileStatus writeSettings();

    void appendStopTime(double stoptime, tarvik::AppendMode mode = tarvik::AppendMode::Announced);
    void appendStopTimes(std::span<const double> values, tarvik::AppendMode mode = tarvik::AppendMode::Quiet);
    // Removes the values at these rows.
    void removeValues(std::vector<int> rows);
    void clearValues();
    void selectDevice(const tarvik::SelectedSafetyDevice& device);
    void selectDevice(
        const tarvik::SelectedSafetyDevice& device, const std::string& machineId, const std::string& note);
    void setDisplayedDeviceName(const std::string& name);
    void setMachineTexts(const std::string& machineId, const std::string& note);
    // Reason, position, tester, customer's representative and report language of the test.
    void setTestDetails(const tarvik::TestDetails& details);
    void setPicture(int slot, const tarvik::MeasurementPicture& picture);
    void setDeviceInfo(const tarvik::DeviceInfo& info);
    // The standard of the settings into the measurement (at start, New, a changed setting).
    void startUnderSettingsStandard();

    // The file commands (app/ProjectActions.h): New, Open, Import Values, Save as, VLC table.
    ProjectActions& fileCommands();
    // Values that would be lost go into a recovery project in the last project folder (else the
    // documents folder), never dropped without a word; for a close nobody can answer.
    void keepUnsavedValues();
    // What the report prints from the measurement and the settings, dated `now`; the tester is
    // the test's own, else the settings' user name. Without the signature picture, which the
    // window decodes.
    tarvik::TestReportInput reportInput() const;
    // The report's texts in the project's report language (TestDetails::reportLanguage), read
    // from that language's file whatever the window's language.
    tarvik::ReportTexts reportTexts() const;
    // Writes the report of the measurement to `path`, dated `now`.
    tarvik::FileStatus writeReport(const QString& path, const tarvik::ReportDateTime& now,
        const std::function<void(const QString&)>& showStatus = {}) const;

    // The device: one poll step, the start button with the window's inputs, the demo button.
    void pollDevice();
    void startMeasurement(const StartRequest& request);
    void measureDemoValue();
    // Ends the polling and the device thread (closing).
    void stopDevice();

signals:
    // The catalogue was loaded: the windows take its texts.
    void textsLoaded();
    // The settings' standard changed (after the measurement followed where it does).
    void settingsStandardChanged();
    // The project file the measurement now is, or whether unsaved values would be lost, changed.
    void projectFileChanged();
    // A project's saved device, for the device dialog's field of its kind's parameter, and the
    // mounting the measurement took from the file.
    void savedDeviceParametersRead(const tarvik::SafetyDeviceSetup& setup);
    // After New, the device selection opens as its tool button does.
    void deviceSelectionRequested();

private:
    // The file commands' side of the application (TarvikApp.cpp).
    class FileCommandHost;
    friend class FileCommandHost;
    void takeProjectFile(const QString& path);
    void applyChangedStandardSetting();

    tarvik::ProgramState m_state;
    std::optional<QString> m_executablePath;
    tarvik::SettingsFile m_settingsFile; // where readSettings read, and writeSettings writes
    UserPrompts* m_prompts = nullptr;
    QTimer* m_pollTimer = nullptr;
    std::unique_ptr<tarvik::SystemClock> m_systemClock;
    std::unique_ptr<tarvik::SystemRandomSource> m_systemRandom;
    // The demo button's, on the window thread; the device thread's random source is its own.
    std::unique_ptr<tarvik::SystemRandomSource> m_demoRandom;
    std::unique_ptr<tarvik::SerialBackend> m_injectedBackend;
    bool m_injectedSimulated = false;
    tarvik::Clock* m_clock = nullptr;
    tarvik::RandomSource* m_random = nullptr;
    std::unique_ptr<DeviceLink> m_deviceLink;
    std::unique_ptr<FileCommandHost> m_fileHost;
    std::unique_ptr<ProjectActions> m_fileCommands;
    QString m_projectFile;
    bool m_changedSinceSave = false; // the measurement changed since the last Open, Save as or New
    QString m_recoveryFile;
};

} // namespace tarvik
