#pragma once
// The machine history window (Tools > Machine History): every project file below a folder,
// grouped by machine and position, with each one's next due date and state, trend, tests in a
// table and a chart; machines sorted by due date, most due first, and optionally only those
// overdue or due soon. The folder is read on a worker thread with a progress bar and Cancel;
// closing the window cancels the reading and waits for it. Double-clicking a test asks the main
// window to open it.

#include "core/NumberFormat.h"
#include "core/RetestSchedule.h"
#include "project/MachineHistory.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvik {

class MachineHistoryChart;
class MachineTestsModel;
class TextCatalogue;

class MachineHistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit MachineHistoryWindow(QWidget* parent = nullptr);
    ~MachineHistoryWindow() override;

    void setNumberLocale(const tarvik::NumberLocale& locale);
    // Applies to the next reading of the folder.
    void setTrendWarningPercent(double percent);
    // The re-test interval and due-soon days the states are shown under.
    void setRetestRule(const tarvik::RetestRule& rule);
    // The day the states are computed for; nothing: the calendar's day at each showing (tests fix it).
    void setToday(std::optional<tarvik::CalendarDate> today);
    // The window's texts from the language catalogue; English until called.
    void applyTexts(const tarvik::TextCatalogue& catalogue);

    // Asks for a folder: (owner, initial folder) -> the chosen one, empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* owner, const QString& folder)>;
    void setFolderChooser(FolderChooser chooser);
    // Asks for the CSV file to write: (owner, proposed path) -> chosen path, empty when cancelled.
    // The chooser asks before replacing an existing file.
    using SaveFileChooser = std::function<QString(QWidget* owner, const QString& proposed)>;
    void setSaveFileChooser(SaveFileChooser chooser);
    // Called on the reading thread after each file, with the cancel flag (tests hold the
    // reading there to cancel it at a known point).
    void setFileReadHook(std::function<void(const std::atomic<bool>& cancel)> hook);

    // Reads `folder` anew on the worker thread; a reading still running is cancelled first.
    void scanFolder(const QString& folder);
    QString folder() const { return m_folder; }
    bool isScanning() const { return m_thread != nullptr; }
    // Asks the running reading to stop; what was read until then is shown.
    void cancelScan();

    // What the last finished reading found.
    const tarvik::HistoryScan& scan() const { return m_scan; }
    // Selects the machine at `row` of the list (its tests fill the table and the chart).
    void selectMachine(int row);
    // Selects position `positionRow` (a row under the machine) of the machine at `row`.
    void selectPosition(int row, int positionRow);
    // Shows only the machines and positions that are overdue or due soon.
    void setDueOnly(bool dueOnly);
    // Writes the chosen machine's tests, or every machine's with "All machines" checked, as
    // CSV to a file the save chooser gives. Returns whether a file was written.
    bool exportCsv();
    // The machine ID as the list shows it: control characters visible as U+FFFD.
    static QString displayedMachineId(const std::string& machineId, const QString& noMachineIdText);

signals:
    // A test was double-clicked: the main window is to open this project file.
    void openTestRequested(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ScanJob;
    QString text(const char* key) const;
    void retranslate();
    void chooseFolder();
    void showProgress();
    void scanFinished();
    // Stops the running reading (if any) and waits for its thread.
    void stopScan();
    void fillMachineList();
    // Shows the tests of the chosen list item: a machine's, or one position's.
    void showItem(QTreeWidgetItem* item);
    tarvik::CalendarDate today() const;
    void setScanControls(bool scanning);
    // "1 machine" or "2 machines": the catalogue's singular or plural with the count.
    QString counted(size_t count, const char* oneKey, const char* manyKey) const;
    void showUnreadableFiles();

    tarvik::NumberLocale m_locale;
    double m_trendWarningPercent = tarvik::kDefaultTrendWarningPercent;
    tarvik::RetestRule m_rule;
    std::optional<tarvik::CalendarDate> m_today;
    // key -> text: section MachineHistory, the device names, and section Files as "Files/key"
    QHash<QString, QString> m_texts;
    FolderChooser m_chooseFolder;
    SaveFileChooser m_chooseSaveFile;
    std::function<void(const std::atomic<bool>&)> m_fileReadHook;

    QString m_folder;
    tarvik::HistoryScan m_scan;
    std::shared_ptr<ScanJob> m_job;
    QThread* m_thread = nullptr; // owned by this window while it runs
    unsigned m_scanGeneration = 0;
    QTimer* m_progressTimer = nullptr;
    // The chosen machine (an index into the scan's machines) and position (-1: the machine).
    int m_machineIndex = -1;
    int m_positionIndex = -1;
    std::vector<tarvik::HistoryTest> m_shownTests; // what the table shows

    QLabel* m_folderCaption = nullptr;
    QLineEdit* m_folderField = nullptr;
    QPushButton* m_chooseFolderButton = nullptr;
    QPushButton* m_scanButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_status = nullptr;
    QTreeWidget* m_machines = nullptr;
    QTableView* m_tests = nullptr;
    MachineTestsModel* m_testsModel = nullptr;
    MachineHistoryChart* m_chart = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_unreadableCaption = nullptr;
    QListWidget* m_unreadable = nullptr; // the files that could not be read, each with its reason
    QCheckBox* m_dueOnly = nullptr;
    QCheckBox* m_exportAll = nullptr;
    QPushButton* m_exportButton = nullptr;
};

} // namespace tarvik
