/*
 * Runs the file commands from the first question to the last message: each asks for a path, reads
 * or writes the file and reports through ProjectWindow. The commands behind the menus share
 * m_busy, which refuses a second one while the first still has a dialog open or an import running.
 * Opening a project keeps its record in m_record, and both ways of saving pass that record back to
 * the writer. Reading finishes before the measurement is touched, and a project counts as saved
 * only after its file was written.
 */
#include "app/ProjectActions.h"

#include "app/ReadFailureTexts.h"
#include "core/QtText.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "project/ValueImport.h"
#include "project/VlcTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

namespace tarvik {

using tarvik::fromUtf8;

namespace {

const QString kAllFilesFilter = QStringLiteral("All files (*)");

// How long the import may run before the window gets its events again.
constexpr int kImportSliceMs = 50;

constexpr const char* kNotEnoughMemoryText = "There is not enough memory for this file.";
constexpr const char* kValuesAlteredText
    = "The values of this project were changed after it was saved: they do not match the file's checksum.";

// File functions of the project code take paths as UTF-8 strings, so each path passes through here
// first.
std::string localPath(const QString& path)
{
    return tarvik::toUtf8(path);
}

// Refuses a second file command while one runs (an import hands the window its events).
class BusyFlag {
public:
    // m_acquired notes whether the flag was free before the body sets it. If an import holds the
    // flag and New is called from its events, New gets m_acquired false and returns.
    explicit BusyFlag(bool& flag)
        : m_flag(flag)
        , m_acquired(!flag)
    {
        m_flag = true;
    }
    ~BusyFlag()
    {
        // Only the holder clears the flag. A refused command that cleared it would let a third one
        // in while the first still runs.
        if (m_acquired)
            m_flag = false;
    }
    bool acquired() const { return m_acquired; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    // A reference to the owner's flag, which must outlive this guard.
    bool& m_flag;
    bool m_acquired;
};

FileDialogRequest projectRequest(const QString& directory)
{
    FileDialogRequest request;
    request.directory = directory;
    request.nameFilters = { kAllFilesFilter, QStringLiteral("Tarvik Project Files (*.tPRJ)") };
    // Index 1 is the project filter; index 0 shows all files.
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("tPRJ");
    return request;
}

} // namespace

// The dialogs are kept as a pointer, not a reference, so that setFileDialogs can exchange them
// later.
ProjectActions::ProjectActions(ProjectWindow& window, FileDialogs& dialogs)
    : m_window(window)
    , m_dialogs(&dialogs)
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

void ProjectActions::newProject()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return;
    // The flag is already held while the question is open, so no other command can start behind
    // it.
    if (!confirmNewMeasurement())
        return;
    // The series is emptied first; the empty path then detaches the measurement from its old file,
    // and the device is selected for the new measurement last.
    m_window.measurement().startNew();
    m_window.projectFileChanged({});
    m_window.selectDeviceForNewMeasurement();
}

ProjectActions::OpenResult ProjectActions::openProject()
{
    BusyFlag busy(m_busy);
    // A refused command looks like a cancelled one to the caller, and no message is shown.
    if (!busy.acquired())
        return OpenResult::Cancelled;
    if (!confirmOpenReplacingValues())
        return OpenResult::Cancelled;
    FileDialogRequest request = projectRequest(m_window.lastDirectory());
    const auto path = m_dialogs->openFileName(request);
    if (!path)
        return OpenResult::Cancelled;
    // Remembered before reading, so the next dialog starts in this folder even when the file turns
    // out to be unreadable.
    rememberFolderOf(*path);
    return readIntoMeasurement(*path);
}

ProjectActions::OpenResult ProjectActions::openProjectFile(const QString& path)
{
    return openNamedProject(path, FolderMemory::Keep);
}

ProjectActions::OpenResult ProjectActions::openProjectFromCommandLine(const QString& path)
{
    return openNamedProject(path, FolderMemory::RememberFolder);
}

ProjectActions::OpenResult ProjectActions::openNamedProject(const QString& path, FolderMemory memory)
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return OpenResult::Cancelled;
    if (!confirmOpenReplacingValues())
        return OpenResult::Cancelled;
    if (memory == FolderMemory::RememberFolder)
        rememberFolderOf(path);
    return readIntoMeasurement(path);
}

bool ProjectActions::confirmNewMeasurement()
{
    // Without unsaved changes the right side is not evaluated, so the answer is yes and no box
    // appears.
    return !m_window.hasUnsavedChanges()
        || m_window.confirm(m_window.text(
            "HMI", "NewMeasurementText", "Are you sure you want to start a new measurement? All data will be lost!"));
}

bool ProjectActions::confirmOpenReplacingValues()
{
    return !m_window.hasUnsavedChanges()
        || m_window.confirm(m_window.text("Files", "OpenUnsavedText",
            "The measured values have not been saved. Are you sure you want to open another project? They will "
            "be lost!"));
}

// Shared end of all the ways to open a project. The caller must hold the busy flag and have asked
// about unsaved values, since nothing is asked here.
ProjectActions::OpenResult ProjectActions::readIntoMeasurement(const QString& path)
{
    tarvik::Measurement& measurement = m_window.measurement();
    try {
        auto read = tarvik::readProjectFile(localPath(path));
        if (!read) {
            // The lambda lets the message builder look up its texts in the window's language
            // catalogue, with a default for each.
            m_window.showWarning(openFailureMessage(path, read.error(), read.systemError(),
                [this](const char* section, const char* key, const char* defaultText) {
                    return m_window.text(section, key, defaultText);
                }));
            return OpenResult::Failed;
        }
        // Copied before the next statement moves the read result away.
        m_record = read.value().record;
        measurement.replace(tarvik::measurementFromProject(std::move(read.value()), measurement.data()));
    } catch (const std::bad_alloc&) {
        // Nothing was replaced: the measurement is as it was.
        m_window.showError(m_window.text("HMI", "NotEnoughMemoryText", kNotEnoughMemoryText));
        return OpenResult::Failed;
    }
    // The window is updated only after the replacement, because the device setup passed here is
    // that of the opened project.
    m_window.showSavedDeviceParameters(measurement.deviceSetup());
    m_window.projectFileChanged(path);
    // Altered values are still loaded and the result is Opened; the user is only warned, after the
    // window has taken in the new file.
    if (measurement.data().valuesAlteredAfterSave)
        m_window.showWarning(m_window.text("HMI", "ValuesAlteredText", kValuesAlteredText));
    return OpenResult::Opened;
}

// Shows no box, as nobody may be there to answer: an error goes back to the caller. It does not
// look at m_busy either, so it also works during an import; the copy then lacks the values being
// imported, which are appended only when reading ends.
tarvik::FileResult<QString> ProjectActions::saveRecoveryCopy(const QString& folder)
{
    const QDateTime now = m_now();
    const QDate date = now.date();
    const QTime time = now.time();
    const QString path = folder + QLatin1Char('/')
        + QString::fromStdString(
            tarvik::proposedProjectFileName(date.year(), date.month(), date.day(), time.hour(), time.minute()))
        + QStringLiteral("unsaved.tPRJ");
    // Must come before the write, which takes the measurement's data as it then is.
    nameTheTester();
    const auto written = tarvik::writeMeasurementProject(localPath(path), m_window.measurement().data(), m_record);
    if (!written)
        return tarvik::FileResult<QString>::failure(written.error());
    return tarvik::FileResult<QString>::success(path);
}

void ProjectActions::nameTheTester()
{
    tarvik::TestDetails details = m_window.measurement().testDetails();
    // A name already in the test stays, so saving a colleague's project does not rename its
    // tester.
    if (!details.testerName.empty())
        return;
    details.testerName = m_window.testerName();
    // With no name in the settings either, the measurement is left untouched.
    if (!details.testerName.empty())
        m_window.measurement().setTestDetails(details);
}

bool ProjectActions::saveProjectAs()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return false;
    const QDateTime now = m_now();
    const QDate date = now.date();
    const QTime time = now.time();
    FileDialogRequest request = projectRequest(m_window.lastDirectory());
    // Date and time are taken once, before the dialog opens, so the name does not depend on how
    // long the user takes. The name carries no suffix; the request's defaultSuffix supplies it.
    request.proposedName = QString::fromStdString(
        tarvik::proposedProjectFileName(date.year(), date.month(), date.day(), time.hour(), time.minute()));
    const auto path = chooseSaveFile(request);
    if (!path)
        return false;
    rememberFolderOf(*path);

    nameTheTester();
    const auto written = tarvik::writeMeasurementProject(localPath(*path), m_window.measurement().data(), m_record);
    if (!written) {
        // After a failed write projectFileChanged is not called, so the values still count as
        // unsaved.
        m_window.showError(fromUtf8(written.error()));
        return false;
    }
    m_window.projectFileChanged(*path);
    return true;
}

long long ProjectActions::importValues()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return 0;
    FileDialogRequest request;
    request.directory = m_window.lastDirectory();
    request.nameFilters = { kAllFilesFilter, QStringLiteral("Text Files (*.txt)") };
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("txt");
    const auto path = m_dialogs->openFileName(request);
    if (!path)
        return 0;
    rememberFolderOf(*path);

    std::vector<double> values;
    // The callback fills `values` while reading. Values handed over before a read error stay in it
    // and are appended and counted too; only a lack of memory empties it.
    const tarvik::FileResult<tarvik::ImportSummary> read = readImportFile(*path, values);
    // The values follow those already there in file order; the window is told once.
    m_window.measurement().appendAll(values, tarvik::AppendMode::Quiet);
    if (!read) {
        m_window.showError(fromUtf8(read.error()));
    } else {
        const QString summary = QDir::toNativeSeparators(*path) + QStringLiteral("\n\n")
            + fromUtf8(tarvik::importSummaryText(read.value(), m_window.numberLocale(), importSummaryTexts()));
        if (read.value().addedNothing())
            m_window.showError(summary);
        else
            m_window.showInformation(summary);
    }
    return static_cast<long long>(values.size());
}

tarvik::ImportSummaryTexts ProjectActions::importSummaryTexts() const
{
    // A default-constructed set supplies the fallback for each text the catalogue is asked for.
    const tarvik::ImportSummaryTexts defaults;
    const auto text = [this](const char* key, const std::string& defaultText) {
        return m_window.text("Import", key, defaultText.c_str()).toStdString();
    };
    // The members are filled by position, so this order must match their declaration.
    return { text("ValuesAdded", defaults.added), text("NothingAdded", defaults.nothingAdded),
        text("LinesSkipped", defaults.skipped), text("ValueRule", defaults.rule) };
}

tarvik::FileResult<tarvik::ImportSummary> ProjectActions::readImportFile(
    const QString& path, std::vector<double>& values)
{
    // A large file is read in blocks; between blocks the window gets its events and, once the
    // import takes noticeable time, shows how far it is.
    bool progressShown = false;
    // Measures the time since the window last got its events, not the time of the whole import.
    QElapsedTimer slice;
    slice.start();
    auto showProgress = [&](uint64_t done, uint64_t total) {
        // An import that ends within the first 50 ms never shows a progress display, and a quick
        // block costs only this check.
        if (slice.elapsed() < kImportSliceMs)
            return;
        progressShown = true;
        // The progress is in thousandths: 3000 of 12000 gives 3000 * 1000 / 12000 = 250. The cap
        // holds it at 1000 if more is read than the total said, and a total of 0 shows 0 instead
        // of dividing by it.
        m_window.showProgress(QStringLiteral("Importing values..."),
            total > 0 ? static_cast<int>(std::min<uint64_t>(1000, done * 1000 / total)) : 0);
        // User input is handled in here, so another file command may be called now; m_busy turns
        // it away.
        QCoreApplication::processEvents();
        // Restarted after the events, so the time spent on them does not shorten the next reading
        // slice.
        slice.restart();
    };
    // The progress goes when the reading ends, however it ends.
    struct ProgressEnd {
        ProjectWindow& window;
        // A reference, because the value is still false when this object is made and must be read
        // at the end. The guard is declared after progressShown and so is destroyed before it.
        const bool& shown;
        ~ProgressEnd()
        {
            if (shown)
                window.endProgress();
        }
    } progressEnd { m_window, progressShown };
    try {
        return tarvik::forEachImportedValueInFile(
            localPath(path), m_window.numberLocale(), [&values](double value) { values.push_back(value); },
            showProgress);
    } catch (const std::bad_alloc&) {
        // None of the file's values are taken: the series stays as it was.
        std::vector<double>().swap(values);
        return tarvik::FileResult<tarvik::ImportSummary>::failure(
            m_window.text("HMI", "NotEnoughMemoryText", kNotEnoughMemoryText).toStdString());
    }
}

// Needs no measured values, only the number format. The last folder is used as the starting point
// but not changed.
bool ProjectActions::generateVlcTable()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return false;
    FileDialogRequest request;
    request.directory = m_window.lastDirectory();
    request.nameFilters = { kAllFilesFilter, QStringLiteral("CSV files (*.csv)") };
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("csv");
    const auto path = chooseSaveFile(request);
    if (!path)
        return false;
    const auto written = tarvik::writeVlcTable(localPath(*path), m_window.numberLocale());
    if (!written) {
        m_window.showError(fromUtf8(written.error()));
        return false;
    }
    return true;
}

// Repeats the dialog until the user picks a new name, agrees to replace a file or cancels. An
// empty result means cancelled.
std::optional<QString> ProjectActions::chooseSaveFile(const FileDialogRequest& request)
{
    // A copy, because the proposed name is dropped after a refusal while the caller's request is
    // const.
    FileDialogRequest ask = request;
    for (;;) {
        auto path = m_dialogs->saveFileName(ask);
        // Covers both ends that need no question: a cancelled dialog and a path where nothing
        // exists yet.
        if (!path || !QFileInfo::exists(*path))
            return path;
        const QString question
            = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(*path));
        if (m_window.confirm(question))
            return path;
        // Declined: back to the dialog, which keeps the name the user typed.
        ask.proposedName.reset();
    }
}

void ProjectActions::rememberFolderOf(const QString& path)
{
    // A relative path, as a command line may give, is resolved against the current folder.
    QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // The stored folder ends in exactly one separator: /data/a.tPRJ gives /data/, while /a.tPRJ
    // gives /, which has one already.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    m_window.setLastDirectory(folder);
}

} // namespace tarvik
