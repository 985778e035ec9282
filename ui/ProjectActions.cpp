#include "ProjectActions.h"

#include "project/ProjectFile.h"
#include "project/ValueImport.h"
#include "project/VlcTable.h"
#include "ui/devselect.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

const QString kAllFilesFilter = QStringLiteral("All files (*)");

// How long the import may run before the window gets its events again.
constexpr int kImportSliceMs = 50;

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the measurement sound off while it lives and puts the setting back however it ends.
class SoundOff {
public:
    explicit SoundOff(ProjectWindow& window)
        : m_window(window)
        , m_wasEnabled(window.soundEnabled())
    {
        if (m_wasEnabled)
            m_window.setSoundEnabled(false);
    }
    ~SoundOff()
    {
        if (m_wasEnabled)
            m_window.setSoundEnabled(true);
    }
    SoundOff(const SoundOff&) = delete;
    SoundOff& operator=(const SoundOff&) = delete;

private:
    ProjectWindow& m_window;
    bool m_wasEnabled;
};

// Refuses a second file command while one runs (an import hands the window its events).
class BusyFlag {
public:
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

void ProjectActions::New()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return;
    if (!m_window.confirm(m_window.text(
            "HMI", "NewMeasurementText", "Are you sure you want to start a new measurement? All data will be lost!")))
        return;
    m_window.series().clear();
    m_window.Aktualizuj_ListView();
    ReportPictureSlots& pictures = m_window.reportPictures();
    for (int slot = 0; slot < tarvik::kProjectPictureSlots; ++slot) {
        pictures.setPicture(slot, tarvik::Picture {});
        pictures.setInclude(slot, false);
    }
    m_window.Aktualizuj_Ukazatele();
    m_window.openDeviceSelection();
}

ProjectActions::OpenResult ProjectActions::Open()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return OpenResult::Cancelled;
    FileDialogRequest request = projectRequest(m_window.lastDirectory());
    const auto path = m_dialogs->openFileName(request);
    if (!path)
        return OpenResult::Cancelled;
    rememberFolderOf(*path);

    auto read = tarvik::readProjectFile(localPath(*path));
    if (!read) {
        m_window.confirm(m_window.text("HMI", "InvalidFileText", "Invalid/Corrupted file!"));
        return OpenResult::Failed;
    }
    tarvik::ProjectContents& project = read.value();
    m_record = project.record;
    const tarvik::ProjectRecordFields fields = m_record.fields();

    tarvik::DeviceInfo& info = m_window.deviceInfo();
    info.SN = fields.SN;
    info.SS_Speed = fields.SS_Speed;
    info.LastCalib_Year = fields.LastCalib_Year;
    info.LastCalib_Month = fields.LastCalib_Month;
    info.LastCalib_day = fields.LastCalib_day;
    info.Calibrated = fields.Calibrated;

    tarvik::SafetyDeviceSelection& selection = m_window.safetyDeviceSelection();
    selection.ID = fields.ID;
    selection.d = fields.d;
    selection.Height = fields.Height;
    m_window.Nastav_obrazky_dle_DeviceID(fields.ID);

    ReportPictureSlots& pictureSlots = m_window.reportPictures();
    for (int slot = 0; slot < tarvik::kProjectPictureSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        pictureSlots.setNote(slot, fromUtf8(fields.PictureNote[i]));
        pictureSlots.setInclude(slot, fields.IncludePicture[i]);
        pictureSlots.setPicture(slot, project.pictures[i]);
    }
    // The labels as saved, in the language they were saved in.
    m_window.setSafetyDeviceText(fromUtf8(fields.SafetyDeviceText));
    m_window.setDeviceParamsText(fromUtf8(fields.DeviceParamsText));
    m_window.setMachineIdText(fromUtf8(fields.MachineID));
    m_window.setNoteText(fromUtf8(fields.Note));
    // The distance is computed from the saved parameters, not from what the dialog held.
    m_window.deviceDialog().takeSavedParameters(fields.ID, fields.d, fields.Height);

    m_window.series().replaceAll(std::move(project.values));
    m_window.Aktualizuj_ListView();
    m_window.Aktualizuj_Ukazatele();
    return OpenResult::Opened;
}

bool ProjectActions::SaveAs()
{
    BusyFlag busy(m_busy);
    if (!busy.acquired())
        return false;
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

    tarvik::ProjectRecordFields fields = m_record.fields();
    const tarvik::DeviceInfo& info = m_window.deviceInfo();
    fields.SN = info.SN;
    fields.SS_Speed = info.SS_Speed;
    fields.LastCalib_Year = info.LastCalib_Year;
    fields.LastCalib_Month = info.LastCalib_Month;
    fields.LastCalib_day = info.LastCalib_day;
    fields.Calibrated = info.Calibrated;
    const ReportPictureSlots& pictureSlots = m_window.reportPictures();
    tarvik::ProjectPictureSlots pictures {};
    for (int slot = 0; slot < tarvik::kProjectPictureSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        fields.PictureNote[i] = pictureSlots.note(slot).toStdString();
        fields.IncludePicture[i] = pictureSlots.include(slot);
        pictures[i] = pictureSlots.picture(slot);
    }
    fields.SafetyDeviceText = m_window.safetyDeviceText().toStdString();
    fields.DeviceParamsText = m_window.deviceParamsText().toStdString();
    fields.MachineID = m_window.machineIdText().toStdString();
    fields.Note = m_window.noteText().toStdString();
    const tarvik::SafetyDeviceSelection& selection = m_window.safetyDeviceSelection();
    fields.ID = selection.ID;
    fields.d = selection.d;
    fields.Height = selection.Height;
    m_record.store(fields);

    const auto written = tarvik::writeProjectFile(localPath(*path), m_window.series().values(), m_record, pictures);
    if (!written) {
        m_window.showError(fromUtf8(written.error()));
        return false;
    }
    return true;
}

long long ProjectActions::ImportValues()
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
    bool readAll = false;
    {
        SoundOff soundOff(m_window);
        readAll = readImportFile(*path, values, error);
        // The values follow those already there in file order; the list and the indicators
        // are refreshed once, by the last value, and end as if each value came alone.
        if (!values.empty()) {
            tarvik::StopTimeSeries& series = m_window.series();
            for (size_t i = 0; i + 1 < values.size(); ++i)
                series.append(values[i]);
            m_window.ZpracujHodnotu_ms(values.back());
        }
    }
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
    auto showProgress = [&](uint64_t done, uint64_t total) {
        if (slice.elapsed() < kImportSliceMs)
            return;
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Importing values..."), QString(), 0, 1000, m_window.progressParent());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
        }
        progress->setValue(total > 0 ? static_cast<int>(std::min<uint64_t>(1000, done * 1000 / total)) : 0);
        QCoreApplication::processEvents();
        slice.restart();
    };
    const tarvik::FileStatus read = tarvik::forEachImportedValueInFile(
        localPath(path), m_window.numberLocale(), [&values](double value) { values.push_back(value); }, showProgress);
    if (!read)
        error = fromUtf8(read.error());
    return read.ok();
}

bool ProjectActions::GenerateVLCtable1Click()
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
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    m_window.setLastDirectory(folder);
}
