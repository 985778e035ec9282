/*
 * Runs the file commands of the main window: starting, opening and saving a project, importing
 * values and writing the VLC table. Each command first takes a BusyFlag on m_busy and gives up if
 * another is running, which can happen because the import processes window events. The commands
 * that work on a file then call its reader or writer and report a failure through the window.
 * m_record, taken from an opened project, is handed to the writer on saving.
 */
#include "ProjectActions.h"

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
#include <QProgressDialog>

#include <algorithm>
#include <memory>
#include <string_view>

using tarvik::fromUtf8;

namespace {

const QString kAllFilesFilter = QStringLiteral("All files (*)");

// How long the import may run before the window gets its events again.
constexpr int kImportSliceMs = 50;

std::string localPath(const QString& path)
{
    return tarvik::toUtf8(path);
}

// Refuses a second file command while one runs (an import hands the window its events).
class BusyFlag {
public:
    // The initialiser reads the flag before the body sets it. The first holder finds false and
    // acquires; a nested one finds true, does not acquire, and its destructor leaves the flag for
    // the first to clear.
    explicit BusyFlag(bool& flag)
        : m_flag(flag)
        , m_acquired(!flag)
    {
        m_flag = true;
    }
    ~BusyFlag()
    {
        if (m_acquired)
            m_flag = false;
    }
    bool acquired() const { return m_acquired; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& m_flag;
    bool m_acquired;
};

FileDialogRequest projectRequest(const QString& directory)
{
    FileDialogRequest request;
    request.directory = directory;
    request.nameFilters = { kAllFilesFilter, QStringLiteral("Tarvik Project Files (*.tPRJ)") };
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("tPRJ");
    return request;
}

} // namespace

ProjectActions::ProjectActions(ProjectWindow& window, FileDialogs& dialogs)
    : m_window(window)
    , m_dialogs(&dialogs)
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

// The question comes first, so declining leaves the measurement as it was. The flag stays held
// while openDeviceSelection runs.
void ProjectActions::newProject()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return;
    if (!confirmNewMeasurement())
        return;
    m_window.measurement().startNew();
    m_window.openDeviceSelection();
}

ProjectActions::OpenResult ProjectActions::openProject()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return OpenResult::Cancelled;
    FileDialogRequest request = projectRequest(m_window.lastDirectory());
    const auto path = m_dialogs->openFileName(request);
    if (!path)
        return OpenResult::Cancelled;
    // Remembered before the file is read, so the next dialog starts there even if reading fails.
    rememberFolderOf(*path);
    return readIntoMeasurement(*path);
}

// Asks only when there are values to lose; an empty series is replaced without a question.
ProjectActions::OpenResult ProjectActions::openProjectFile(const QString& path)
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return OpenResult::Cancelled;
    if (!m_window.measurement().series().empty() && !confirmNewMeasurement())
        return OpenResult::Cancelled;
    return readIntoMeasurement(path);
}

bool ProjectActions::confirmNewMeasurement()
{
    return m_window.confirm(m_window.text(
        "HMI", "NewMeasurementText", "Are you sure you want to start a new measurement? All data will be lost!"));
}

// The file is read before anything changes, so a failure leaves the measurement and m_record
// untouched. The window's confirm serves as the message there, and its answer is not used.
ProjectActions::OpenResult ProjectActions::readIntoMeasurement(const QString& path)
{
    auto read = tarvik::readProjectFile(localPath(path));
    if (!read) {
        m_window.confirm(m_window.text("HMI", "InvalidFileText", "Invalid/Corrupted file!"));
        return OpenResult::Failed;
    }
    // Has to be copied before read.value() is moved from below.
    m_record = read.value().record;
    tarvik::Measurement& measurement = m_window.measurement();
    measurement.replace(tarvik::measurementFromProject(std::move(read.value()), measurement.data()));
    const tarvik::SafetyDeviceSelection& selection = measurement.selection();
    m_window.showSavedDeviceParameters(selection.ID, selection.d, selection.Height);
    return OpenResult::Opened;
}

bool ProjectActions::saveProjectAs()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return false;
    // Read once, so that date and time in the proposed name belong to the same moment, even around
    // midnight.
    const QDateTime now = m_now();
    const QDate date = now.date();
    const QTime time = now.time();
    FileDialogRequest request = projectRequest(m_window.lastDirectory());
    request.proposedName = QString::fromStdString(
        tarvik::proposedProjectFileName(date.year(), date.month(), date.day(), time.hour(), time.minute()));
    const auto path = chooseSaveFile(request);
    if (!path)
        return false;
    rememberFolderOf(*path);

    const auto written = tarvik::writeMeasurementProject(localPath(*path), m_window.measurement().data(), m_record);
    if (!written) {
        m_window.showError(fromUtf8(written.error()));
        return false;
    }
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
    QString error;
    const bool readAll = readImportFile(*path, values, error);
    // The values follow those already there in file order; the window is told once.
    m_window.measurement().appendAll(values, tarvik::AppendMode::Quiet);
    // Values delivered before a read error stay appended and are included in the returned count;
    // the error is shown in addition.
    if (!readAll)
        m_window.showError(error);
    return static_cast<long long>(values.size());
}

bool ProjectActions::readImportFile(const QString& path, std::vector<double>& values, QString& error)
{
    // A large file is read in blocks; between blocks the window gets its events and, once the
    // import takes noticeable time, shows how far it is.
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer slice;
    slice.start();
    // The stopwatch starts before the reading, so an import finished within 50 ms shows no dialog:
    // a call at 45 ms returns at once, one at 60 ms makes it.
    auto showProgress = [&](uint64_t done, uint64_t total) {
        if (slice.elapsed() < kImportSliceMs)
            return;
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Importing values..."), QString(), 0, 1000, m_window.progressParent());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            // Otherwise reaching 1000 would close the dialog while the import is still running.
            progress->setAutoClose(false);
        }
        // Scaled to thousandths: 300 done of 1200 gives 250. A total of 0 would divide by zero, so
        // it shows as 0.
        progress->setValue(total > 0 ? static_cast<int>(std::min<uint64_t>(1000, done * 1000 / total)) : 0);
        QCoreApplication::processEvents();
        // Restarted after the events, so the next 50 ms go to reading and not to window work.
        slice.restart();
    };
    const tarvik::FileStatus read = tarvik::forEachImportedValueInFile(
        localPath(path), m_window.numberLocale(), [&values](double value) { values.push_back(value); }, showProgress);
    if (!read)
        error = fromUtf8(read.error());
    return read.ok();
}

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

// Loops until the user picks a name not yet in use, agrees to replace an existing file, or cancels
// the dialog, which returns nothing.
std::optional<QString> ProjectActions::chooseSaveFile(const FileDialogRequest& request)
{
    FileDialogRequest ask = request;
    for (;;) {
        auto path = m_dialogs->saveFileName(ask);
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
    QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // A root folder already ends with the separator and must not get a second one; /data/tests
    // becomes /data/tests/.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    m_window.setLastDirectory(folder);
}
