/*
 * Holds the program's state and carries the windows' commands to it; changes travel back through
 * the measurement's observers and the signals. An observer set in the constructor marks the
 * measurement as changed, and takeProjectFile clears that mark. The file commands reach the state
 * and the user through FileCommandHost. The start-up steps build on each other: readSettings
 * chooses the settings file that connectDevice and writeSettings use and the language loadTexts
 * loads, and loadTexts can give the device link its texts only once connectDevice has made it.
 */
#include "app/TarvikApp.h"

#include "app/DeviceLink.h"
#include "core/QtText.h"
#include "core/SystemLocale.h"
#include "device/Clock.h"
#include "device/DeviceBackendFactory.h"
#include "device/MeasurementCycle.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"
#include "report/MeasurementReport.h"
#include "report/PdfWriter.h"
#include "report/ReportLanguage.h"
#include "report/ReportTextKeys.h"
#include "settings/DeviceSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace tarvik {

namespace {

// Goes through UTF-16 because std::filesystem then knows the encoding from the character type. A
// plain char string would be read in the platform's narrow encoding, which on Windows need not be
// UTF-8.
std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

// What the file commands read, change and ask: the state here, the questions through the prompts.
class TarvikApp::FileCommandHost final : public ProjectWindow {
public:
    explicit FileCommandHost(TarvikApp& app)
        : m_app(app)
    {
    }

    Measurement& measurement() override { return m_app.m_state.measurement; }
    NumberLocale numberLocale() const override { return m_app.m_state.numberLocale; }
    QString lastDirectory() const override { return m_app.lastDirectory(); }
    std::string testerName() const override { return m_app.m_state.settings.userName; }
    void setLastDirectory(const QString& directory) override { m_app.setLastDirectory(directory); }
    QString text(const char* section, const char* key, const char* defaultText) const override
    {
        return m_app.text(section, key, defaultText);
    }
    void showSavedDeviceParameters(const SafetyDeviceSetup& setup) override
    {
        emit m_app.savedDeviceParametersRead(setup);
    }
    void selectDeviceForNewMeasurement() override
    {
        // The standard goes in before the signal: a directly connected slot runs inside the emit
        // and would otherwise still see the previous measurement's standard.
        m_app.startUnderSettingsStandard();
        emit m_app.deviceSelectionRequested();
    }
    bool confirm(const QString& text) override { return m_app.m_prompts && m_app.m_prompts->confirm(text); }
    void showError(const QString& text) override
    {
        if (m_app.m_prompts)
            m_app.m_prompts->showError(text);
    }
    void showInformation(const QString& text) override
    {
        if (m_app.m_prompts)
            m_app.m_prompts->showInformation(text);
    }
    void showWarning(const QString& text) override
    {
        if (m_app.m_prompts)
            m_app.m_prompts->showWarning(text);
    }
    void projectFileChanged(const QString& path) override { m_app.takeProjectFile(path); }
    bool hasUnsavedChanges() const override { return m_app.hasUnsavedChanges(); }
    void showProgress(const QString& label, int permille) override
    {
        if (m_app.m_prompts)
            m_app.m_prompts->showProgress(label, permille);
    }
    void endProgress() override
    {
        if (m_app.m_prompts)
            m_app.m_prompts->endProgress();
    }

private:
    TarvikApp& m_app;
};

namespace {

// Without prompts (no windows) every dialog is cancelled.
class NoFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

// At namespace scope, so that the reference handed to ProjectActions does not end with the
// function that passes it.
NoFileDialogs g_noFileDialogs;

} // namespace

// The host keeps just a reference to the application and reads nothing through it yet, so it can
// be made before the body has filled the state.
TarvikApp::TarvikApp(QObject* parent)
    : QObject(parent)
    , m_fileHost(std::make_unique<FileCommandHost>(*this))
{
    setObjectName(QStringLiteral("TarvikApp"));
    m_state.numberLocale = systemNumberLocale();
    // First of the observers: the windows read hasUnsavedChanges() in theirs.
    m_state.measurement.addObserver([this](unsigned changes) {
        // The argument is a set of bits: one of these four is enough to set the mark, and a
        // notification with none of them leaves it as it was.
        if (changes & (ValuesChanged | SelectionChanged | TextsChanged | PicturesChanged))
            m_changedSinceSave = true;
    });
    // The timer is a Qt child of this object, and children are deleted after the members. It
    // therefore outlives m_deviceLink, which is given a reference to it. It does not tick before
    // startPolling.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setObjectName(QStringLiteral("Timer1"));
    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &TarvikApp::pollDevice);
}

// Defined here because the header only declares DeviceLink and other types held by unique_ptr, and
// deleting them needs the full type. Members go in reverse order of declaration: the file commands
// before their host, the device link before the system clock and random source it may run on. Keep
// that order when adding members.
TarvikApp::~TarvikApp() = default;

void TarvikApp::setExecutablePath(const QString& path)
{
    m_executablePath = path;
}

QString TarvikApp::executablePath() const
{
    // An empty path that was set still counts as set. Otherwise Qt is asked at each call, which
    // needs an existing QCoreApplication.
    return m_executablePath ? *m_executablePath : QCoreApplication::applicationFilePath();
}

void TarvikApp::setDeviceBackend(
    std::unique_ptr<SerialBackend> backend, bool simulated, Clock& clock, RandomSource& random)
{
    // Nothing is opened here; connectDevice moves the backend on into the link. A null backend
    // counts as none: connectDevice then follows the settings and replaces the clock and random
    // source too.
    m_injectedBackend = std::move(backend);
    m_injectedSimulated = simulated;
    m_clock = &clock;
    m_random = &random;
}

void TarvikApp::setPrompts(UserPrompts* prompts)
{
    m_prompts = prompts;
    // File commands that already exist are switched over here; those made later take the dialogs
    // of the current prompts in fileCommands().
    if (m_fileCommands)
        m_fileCommands->setFileDialogs(prompts ? prompts->fileDialogs() : static_cast<FileDialogs&>(g_noFileDialogs));
}

QString TarvikApp::text(const char* section, const char* key, const char* defaultText) const
{
    const std::optional<std::string_view> found = m_state.texts.text({ section, key });
    // A text that is found wins even if it is empty; the default stands in just for a missing one.
    return found ? fromUtf8(*found) : QString::fromUtf8(defaultText);
}

QString TarvikApp::messageText(const char* key) const
{
    const std::optional<std::string_view> found = m_state.texts.text({ "HMI", key });
    return found ? fromUtf8(*found) : QString();
}

bool TarvikApp::hasUnsavedChanges() const
{
    // Both parts must hold. With no values the answer is false even while the mark is set, so
    // changed texts or pictures alone do not count as something to lose.
    return m_changedSinceSave && !m_state.measurement.series().empty();
}

// ---------------------------------------------------------------------------------------------
// Start-up steps

void TarvikApp::readSettings()
{
    // Chosen once: a first save in a per-user install writes where this read looked.
    m_settingsFile = settingsFileFor(toPath(executablePath()));
    // The file dialogs start in the user's documents folder until a folder was chosen, also in
    // a portable install; a remembered folder that is not there (another computer's "C:\")
    // starts there too.
    const std::string defaultDirectory = userDocumentsFolder();
    // The namespace is needed: inside this method the bare name would find the member function,
    // not the free one.
    tarvik::readSettings(
        m_settingsFile.path, m_state.numberLocale, m_state.settings, m_state.windowSettings, defaultDirectory);
    // The two folders are checked separately, so one can be kept while the other falls back. An
    // empty path, or one that names a file, is no directory and falls back as well.
    for (std::string* folder : { &m_state.settings.lastDirectory, &m_state.settings.lastPictureDirectory })
        if (!QFileInfo(fromUtf8(*folder)).isDir())
            *folder = defaultDirectory;
    // The device dialog takes machine ID and note from the measurement each time it opens.
    m_state.measurement.setTexts(m_state.windowSettings.lastMachineId, m_state.windowSettings.lastNote);
}

void TarvikApp::connectDevice()
{
    // A second call changes nothing. The backend has been moved out by then, so without this check
    // the branch below would build another one.
    if (m_deviceLink)
        return;
    if (!m_injectedBackend) {
        // The clock must exist before makeDeviceBackend, which takes it. Both objects are members
        // because the link goes on using them after this method returns.
        m_systemClock = std::make_unique<SystemClock>();
        m_systemRandom = std::make_unique<SystemRandomSource>();
        m_clock = m_systemClock.get();
        m_random = m_systemRandom.get();
        // The instrument on its tty, or the simulated one when the settings or TARVIK_PORT ask for it.
        const DeviceSettings device = readDeviceSettings(m_settingsFile.path); // chosen by readSettings
        const std::string port = chooseDevicePort({}, device.port, device.backend);
        // The flag and the backend come from the same port, so the link is told "simulated"
        // exactly when the port is SimulatorPort. The configured backend then goes through the
        // same members as an injected one, and both ways meet in the construction below.
        m_injectedSimulated = port == SimulatorPort;
        m_injectedBackend = makeDeviceBackend(port, *m_clock);
    }
    m_deviceLink = std::make_unique<DeviceLink>(
        m_state.measurement, *m_pollTimer, std::move(m_injectedBackend), m_injectedSimulated, *m_clock, *m_random);
}

void TarvikApp::loadTexts()
{
    tarvik::loadTexts(
        languageFilePath(toPath(executablePath()), m_state.settings.language), m_state.texts, m_state.settings);
    // A link made after this call would have none of these texts until the next loadTexts, hence
    // connectDevice first. A language change comes through here again and renews them.
    if (m_deviceLink) {
        DeviceLinkTexts link;
        const MessageTexts& messages = m_state.texts.messages();
        link.noDeviceFound = messages.noDeviceFound;
        link.deviceConnected = messages.deviceConnected;
        link.deviceReady = messages.deviceReady;
        link.deviceShouldBeCalibrated = messages.deviceShouldBeCalibrated;
        link.instrumentInvalidData = messages.instrumentInvalidData;
        link.zeroCountLeftOut = messages.zeroCountLeftOut;
        link.lastCalibration = messages.lastCalibration;
        link.simulatedInstrument = messages.simulatedInstrument;
        m_deviceLink->setTexts(link);
    }
    // Sent last, so that a slot finds both the catalogue and the device link in the new language.
    emit textsLoaded();
}

void TarvikApp::resetForStart()
{
    // Works on a copy and writes it back, so that only the connected flag changes and the other
    // device details stay.
    DeviceInfo info = m_state.measurement.deviceInfo();
    info.connected = false;
    m_state.measurement.setDeviceInfo(info);
    m_state.measurement.clearValues();
}

void TarvikApp::forgetRunOptions()
{
    // Changes the state in memory, not the settings file. It belongs after readSettings, which
    // fills the same settings.
    m_state.settings.directionChangeDetection = false;
    m_state.settings.standstillSpeed = 10;
}

void TarvikApp::startPolling()
{
    // The first tick comes a full interval, 1000 ms, after this call; calling again while it runs
    // starts the interval over.
    m_pollTimer->start();
}

// ---------------------------------------------------------------------------------------------
// Settings

void TarvikApp::setNumberLocale(const NumberLocale& locale)
{
    m_state.numberLocale = locale;
}

void TarvikApp::changeSettings(const std::function<void(ProgramSettings&)>& change)
{
    // The callback edits the live settings, so these copies are what reveals a change. If both
    // differ, settingsStandardChanged goes out while the old texts are still loaded, and
    // textsLoaded follows.
    const SafetyStandard standardBefore = m_state.settings.standard;
    const std::string languageBefore = m_state.settings.language;
    change(m_state.settings);
    if (m_state.settings.standard != standardBefore)
        applyChangedStandardSetting();
    // A new language takes effect at once (also when only its letter case changed).
    if (m_state.settings.language != languageBefore)
        loadTexts();
}

// With three values stored, the measurement keeps its standard and just the signal goes out. With
// none, it takes the new standard first, so that slots already read it.
void TarvikApp::applyChangedStandardSetting()
{
    // The setting is the standard of new measurements. One that holds values keeps the standard
    // it was measured, opened or set with in the device dialog: confirming the settings must
    // never turn its verdict.
    if (m_state.measurement.series().count() == 0)
        startUnderSettingsStandard();
    emit settingsStandardChanged();
}

void TarvikApp::startUnderSettingsStandard()
{
    // Does not look at stored values: a caller that must spare a filled measurement has to check
    // first, as applyChangedStandardSetting does.
    m_state.measurement.setStandard(m_state.settings.standard);
}

QString TarvikApp::lastDirectory() const
{
    return fromUtf8(m_state.settings.lastDirectory);
}

void TarvikApp::setLastDirectory(const QString& directory)
{
    // toStdString gives UTF-8, which lastDirectory decodes again, so folder names with non-ASCII
    // letters survive the round trip.
    m_state.settings.lastDirectory = directory.toStdString();
}

void TarvikApp::setWindowSettings(const WindowSettings& settings)
{
    // Replaces the whole struct, including lastMachineId and lastNote. Whatever a window puts in
    // these two is overwritten from the measurement in writeSettings.
    m_state.windowSettings = settings;
}

FileStatus TarvikApp::writeSettings()
{
    // A reference into the state, so machine ID and note are updated there even if the write
    // fails. readSettings puts them back into the measurement at the next start.
    WindowSettings& stored = m_state.windowSettings;
    stored.lastMachineId = m_state.measurement.machineId();
    stored.lastNote = m_state.measurement.note();
    const FileResult<SettingsWrite> result = tarvik::writeSettings(
        toPath(executablePath()), m_settingsFile.path, m_state.numberLocale, m_state.settings, stored);
    if (!result)
        return FileStatus::failure(result.error());
    return FileStatus::success({});
}

// ---------------------------------------------------------------------------------------------
// The measurement

void TarvikApp::appendStopTime(double stoptime, AppendMode mode)
{
    // Forwarding is enough: when the measurement reports changed values, the constructor's
    // observer sets the unsaved mark.
    m_state.measurement.append(stoptime, mode);
}

void TarvikApp::appendStopTimes(std::span<const double> values, AppendMode mode)
{
    m_state.measurement.appendAll(values, mode);
}

// For rows 1 and 3 of five values, row 3 goes first and row 1 is still in place. In rising order,
// removing row 1 would shift the others up, and row 3 would then hit the value that began in row
// 4. For the same reason a row must be listed once: a repeat would take the value that moved into
// its place. The list is a copy, so sorting leaves the caller's alone.
void TarvikApp::removeValues(std::vector<int> rows)
{
    // From the last row up, so that the rows still to go keep their indexes.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows)
        m_state.measurement.removeAt(row);
}

void TarvikApp::clearValues()
{
    m_state.measurement.clearValues();
}

void TarvikApp::selectDevice(const SelectedSafetyDevice& device)
{
    m_state.measurement.select(device);
}

void TarvikApp::selectDevice(const SelectedSafetyDevice& device, const std::string& machineId, const std::string& note)
{
    m_state.measurement.select(device, machineId, note);
}

void TarvikApp::setDisplayedDeviceName(const std::string& name)
{
    m_state.measurement.setDisplayedDeviceName(name);
}

void TarvikApp::setMachineTexts(const std::string& machineId, const std::string& note)
{
    m_state.measurement.setTexts(machineId, note);
}

void TarvikApp::setTestDetails(const TestDetails& details)
{
    m_state.measurement.setTestDetails(details);
}

void TarvikApp::setPicture(int slot, const MeasurementPicture& picture)
{
    m_state.measurement.setPicture(slot, picture);
}

void TarvikApp::setDeviceInfo(const DeviceInfo& info)
{
    m_state.measurement.setDeviceInfo(info);
}

// ---------------------------------------------------------------------------------------------
// Files and report

ProjectActions& TarvikApp::fileCommands()
{
    // Made on first use and then kept, so the returned reference stays valid as long as the
    // application object.
    if (!m_fileCommands)
        m_fileCommands = std::make_unique<ProjectActions>(
            *m_fileHost, m_prompts ? m_prompts->fileDialogs() : static_cast<FileDialogs&>(g_noFileDialogs));
    return *m_fileCommands;
}

void TarvikApp::takeProjectFile(const QString& path)
{
    // Call this after the measurement has its new content; a later change would set the mark
    // again. Path and mark are both stored before the signal, because slots read projectFile() and
    // hasUnsavedChanges().
    m_projectFile = path;
    m_changedSinceSave = false;
    emit projectFileChanged();
}

void TarvikApp::keepUnsavedValues()
{
    // Cleared first, so that after an empty or failed run recoveryFile() does not name an earlier
    // copy.
    m_recoveryFile.clear();
    if (m_state.measurement.series().empty())
        return;
    const QString lastFolder = lastDirectory();
    // The folder is checked again because it can have vanished since the start, and
    // setLastDirectory stores a path unchecked.
    const QString folder
        = !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : fromUtf8(userDocumentsFolder());
    const auto kept = fileCommands().saveRecoveryCopy(folder);
    // Nobody may be there to read a message box: standard error reaches the session's log.
    if (kept) {
        m_recoveryFile = kept.value();
        qWarning("Tarvik: unsaved values kept in %s", qUtf8Printable(m_recoveryFile));
    } else {
        qWarning("Tarvik: unsaved values could not be kept: %s", kept.error().c_str());
    }
}

TestReportInput TarvikApp::reportInput() const
{
    TestReportInput input = reportInputOf(m_state.measurement, m_state.numberLocale);
    const ProgramSettings& settings = m_state.settings;
    input.companyName = settings.companyName;
    // The test's own tester has already come from the measurement; the settings' name fills in
    // only where that is empty.
    if (input.userName.empty())
        input.userName = settings.userName;
    input.chartPage = settings.reportChartPage;
    input.retestIntervalMonths = settings.retestIntervalMonths;
    // Starts from the same language choice as reportTexts, so the dates follow the report's
    // language and not the window's.
    input.dateLocale
        = reportDateLocale(reportLanguageFile(m_state.measurement.testDetails().reportLanguage, settings.language),
            toUtf8(QLocale::system().name()));
    return input;
}

ReportTexts TarvikApp::reportTexts() const
{
    const std::string language
        = reportLanguageFile(m_state.measurement.testDetails().reportLanguage, m_state.settings.language);
    // A local catalogue and throwaway settings take the load, which leaves the window's texts and
    // the live settings as they are. The lookup below refers to this catalogue and is usable only
    // until the method returns.
    TextCatalogue catalogue;
    ProgramSettings unused;
    tarvik::loadTexts(languageFilePath(toPath(executablePath()), language), catalogue, unused);
    return reportTextsFrom([&catalogue](std::string_view section, std::string_view key) {
        return catalogue.text({ section, key });
    });
}

FileStatus TarvikApp::writeReport(
    const QString& path, const ReportDateTime& now, const std::function<void(const QString&)>& showStatus) const
{
    TestReportInput input = reportInput();
    // reportInput leaves the date to its caller, so it has to be set before the report is
    // composed.
    input.now = now;
    PdfWriter pdf;
    writeTestReport(pdf, input, reportTexts(), [&showStatus](const std::string& status) {
        // Calling an empty std::function throws, and the default argument is empty.
        if (showStatus)
            showStatus(QString::fromStdString(status));
    });
    // The path is first used here, so composing the report does not touch the target file.
    return pdf.saveToFile(toUtf8(path));
}

// ---------------------------------------------------------------------------------------------
// The device

void TarvikApp::pollDevice()
{
    if (m_deviceLink)
        m_deviceLink->poll();
}

void TarvikApp::startMeasurement(const StartRequest& request)
{
    // Before connectDevice there is no link, and the request is dropped without a message.
    if (m_deviceLink)
        m_deviceLink->start(request);
}

void TarvikApp::measureDemoValue()
{
    // Needs no device link, so demo values work without an instrument. The random source is made
    // at the first use and kept for later ones.
    if (!m_demoRandom)
        m_demoRandom = std::make_unique<SystemRandomSource>();
    m_state.measurement.append(demoStopTime(*m_demoRandom));
}

void TarvikApp::stopDevice()
{
    // The timer stops first, so that no further tick polls a stopped link. The link object itself
    // stays, so a later connectDevice would not build a new one.
    m_pollTimer->stop();
    if (m_deviceLink)
        m_deviceLink->stop();
}

} // namespace tarvik
