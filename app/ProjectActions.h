#pragma once
// The File and Tools commands that work on files: New, Open and Save as of project files,
// Import Values and Generate VLC table. They do the work; what they read, change and ask the
// user goes through ProjectWindow (the application object, which asks through the windows) and
// the files through FileDialogs, so tests drive them without real dialogs.

#include "app/FileDialogs.h"
#include "core/FileResult.h"
#include "core/Measurement.h"
#include "core/NumberFormat.h"
#include "project/ProjectRecord.h"
#include "project/ValueImport.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <string>

namespace tarvik {

// What the file commands need: the measurement they read and change, and the places where
// they ask or tell the user.
class ProjectWindow {
public:
    virtual tarvik::Measurement& measurement() = 0;
    virtual tarvik::NumberLocale numberLocale() const = 0;
    // ProgramSettings LastDirectory.
    virtual QString lastDirectory() const = 0;
    virtual void setLastDirectory(const QString& directory) = 0;
    // A text of the language catalogue.
    virtual QString text(const char* section, const char* key, const char* defaultText) const = 0;
    // Who tests with this program (ProgramSettings userName): a save names them in a test that
    // names nobody, so a report written later, elsewhere, still says who tested.
    virtual std::string testerName() const = 0;
    // Puts a project's saved parameter of its kind (d or height) into the device dialog's field,
    // and the mounting the measurement took from the file into the dialog's mounting fields.
    virtual void showSavedDeviceParameters(const tarvik::SafetyDeviceSetup& setup) = 0;
    // After New: the new measurement takes the standard of the settings, then the safety device
    // selection opens as its tool button does.
    virtual void selectDeviceForNewMeasurement() = 0;
    // The confirmation box: true for OK.
    virtual bool confirm(const QString& text) = 0;
    // The error report for a failed file operation, with the system's error text.
    virtual void showError(const QString& text) = 0;
    // A report of what a command did (the import's summary).
    virtual void showInformation(const QString& text) = 0;
    // A warning with one OK button (a file that cannot be opened).
    virtual void showWarning(const QString& text) = 0;
    // The project file the measurement now is (empty after New): its values count as saved.
    virtual void projectFileChanged(const QString& path) = 0;
    // Whether measured values would be lost: there are values, changed since the last Open,
    // Save as or New.
    virtual bool hasUnsavedChanges() const = 0;
    // How far a long import is, in thousandths; the first call shows the progress, endProgress
    // takes it away.
    virtual void showProgress(const QString& label, int permille) = 0;
    virtual void endProgress() = 0;

protected:
    ~ProjectWindow() = default;
};

class ProjectActions {
public:
    enum class OpenResult { Cancelled, Opened, Failed };

    // Both must outlive this object.
    ProjectActions(ProjectWindow& window, FileDialogs& dialogs);

    // Replaces the file dialogs (tests, benchmarks); `dialogs` must outlive this object.
    void setFileDialogs(FileDialogs& dialogs) { m_dialogs = &dialogs; }

    // The clock that names a new project file; the system clock unless replaced.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // File > New: empties the series and the picture slots and opens the device selection,
    // after confirmation when unsaved values would be lost. Notes, machine ID, note and device
    // information stay.
    void newProject();
    // File > Open: asks first when unsaved values would be lost; reads the whole file; only a
    // file read to its end replaces the measurement. A file that cannot be read gets a warning
    // naming it and what is wrong, and changes nothing.
    OpenResult openProject();
    // Opens `path` as Open does, chosen elsewhere (the machine history).
    OpenResult openProjectFile(const QString& path);
    // Opens a project named on the command line as Open does a chosen file: its folder becomes
    // the last folder of the file dialogs.
    OpenResult openProjectFromCommandLine(const QString& path);
    // File > Save as...: true when the file was written.
    bool saveProjectAs();
    // File > Import Values...: appends the file's stop times to the series quietly (no
    // measurement sound), telling the window once, then shows one message with how many values
    // were added and which lines were skipped; one that added nothing is shown as an error.
    // Returns the number of values taken (0 when cancelled).
    long long importValues();
    // Tools > Generate VLC table: true when the table was written.
    bool generateVlcTable();
    // Keeps the series when the program must end without asking (SIGTERM): the project is
    // written into `folder` as "Project_YYYYMMDD_HHMM_unsaved.tPRJ". Returns its path, or the
    // error text.
    tarvik::FileResult<QString> saveRecoveryCopy(const QString& folder);

private:
    // Keep: the last folder stays (the machine history); RememberFolder: it becomes the file's.
    enum class FolderMemory { Keep, RememberFolder };
    OpenResult openNamedProject(const QString& path, FolderMemory memory);
    std::optional<QString> chooseSaveFile(const FileDialogRequest& request);
    bool confirmNewMeasurement();
    bool confirmOpenReplacingValues();
    OpenResult readIntoMeasurement(const QString& path);
    void rememberFolderOf(const QString& path);
    // A test that names no tester gets the one of the settings before it is saved.
    void nameTheTester();
    tarvik::FileResult<tarvik::ImportSummary> readImportFile(const QString& path, std::vector<double>& values);
    tarvik::ImportSummaryTexts importSummaryTexts() const;

    ProjectWindow& m_window;
    FileDialogs* m_dialogs;
    std::function<QDateTime()> m_now;
    // The record that lives for the whole run: its unwritten bytes keep what the last opened
    // file held, so Open followed by Save as gives the same bytes.
    tarvik::ProjectRecord m_record;
    bool m_busy = false;
};

} // namespace tarvik
