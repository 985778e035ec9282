/*
 * Reads a folder of test files on a separate thread and shows the machines found as a tree, a
 * table and a chart, with an export to CSV. scanFolder starts the thread, and a ScanJob carries
 * the counters, the cancel flag and the result. scanFinished, reached through the queued finished
 * signal or straight from stopScan, moves the result into m_scan. From there fillMachineList
 * builds the tree, and showItem copies the chosen row's tests to m_shownTests for the table model
 * and passes the chart its own. Tree items hold indexes into m_scan, so the tree must be rebuilt
 * whenever m_scan is replaced.
 */
#include "ui/MachineHistoryWindow.h"

#include "app/ReadFailureTexts.h"
#include "core/AtomicFile.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "core/TestReasons.h"
#include "language/TextCatalogue.h"
#include "project/MachineHistoryCsv.h"
#include "project/MachineHistoryDue.h"
#include "ui/MachineHistoryChart.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <span>

namespace tarvik {

namespace {

// The machine list's columns. A machine's row shows its most due position (state, dates, reason
// and verdict of its last test), its number of tests and its trend; a machine with
// several positions, or a named one, has a row under it for each.
enum MachineColumn {
    MachineIdColumn,
    DueStateColumn,
    NextDueColumn,
    LastDateColumn,
    ReasonColumn,
    TestCountColumn,
    LastVerdictColumn,
    TrendColumn
};
// Must equal the number of MachineColumn values: TrendColumn is 7, so there are 8. The header
// labels in retranslate follow the same order.
constexpr int kMachineColumns = 8;
// The list items' data: the machine's index in the scan, the position's in the machine (-1: none).
constexpr int kMachineIndexRole = Qt::UserRole;
constexpr int kPositionIndexRole = Qt::UserRole + 1;

// How often the progress bar follows the reading.
constexpr int kProgressIntervalMs = 100;

// A test's day in the user's locale, and the time to the minute.
QString localDate(int64_t seconds)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + time.time().toString(QStringLiteral("HH:mm"));
}

QString verdictWord(const std::optional<MountingVerdict>& verdict)
{
    // A test without a verdict gives an empty cell, which is not the same as FAIL; failed() makes
    // the same distinction.
    if (!verdict)
        return {};
    return verdict->pass ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

// A failed test's row: the word says FAIL; the colours only repeat it.
const QColor kFailText(150, 0, 0);
const QColor kFailBackground(255, 222, 222);

bool failed(const std::optional<MountingVerdict>& verdict)
{
    return verdict && !verdict->pass;
}

// A calendar date in the user's locale.
QString shownDate(CalendarDate date)
{
    // QLocale gives an empty text for an invalid QDate, so such a date leaves its cell blank.
    return QLocale().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat);
}

// The reason's text from the catalogue (section DevicesWindow); "Other" with what the user typed.
QString reasonText(const TestDetails& details, const std::function<QString(const char*)>& text)
{
    const TestReasonName* name = testReasonName(details.reason);
    if (!name)
        return {};
    // The model's text function is empty until setTexts has run, and calling an empty
    // std::function throws, so the English name stands in.
    QString shown = text ? text(name->catalogueKey) : QString::fromLatin1(name->english);
    if (details.reason == TestReason::Other && !details.reasonText.empty())
        shown += QStringLiteral(": ") + fromUtf8(details.reasonText);
    // A repair or change explains a jump in the trend: marked so that it is seen beside it.
    return explainsTrendJump(details.reason) ? QStringLiteral("⚒ ") + shown : shown;
}

} // namespace

// The chosen machine's tests, one row each, oldest first.
class MachineTestsModel : public QAbstractTableModel {
public:
    // The order is both the column order and the index into kHeaderKeys. A new column needs its
    // key at the same place there, a case in data() and, if it holds words, an entry in the
    // alignment list.
    enum Column {
        Date,
        Position,
        Reason,
        Count,
        Mean,
        Maximum,
        MeanPlus3Sigma,
        TestTime,
        Device,
        SafetyDistance,
        MountedDistance,
        Verdict,
        File,
        ColumnCount
    };
    static constexpr const char* kHeaderKeys[ColumnCount] = { "DateColumn", "PositionColumn", "ReasonColumn",
        "CountColumn", "MeanColumn", "MaximumColumn", "MeanPlus3SigmaColumn", "TestTimeColumn", "DeviceColumn",
        "SafetyDistanceColumn", "MountedDistanceColumn", "VerdictColumn", "FileColumn" };

    explicit MachineTestsModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }

    // Borrows the vector and keeps only the pointer. The owner must pass nullptr before changing
    // the vector and hand it over again afterwards, as showItem does. The reset around the swap
    // makes the view forget its old rows and selection.
    void setTests(const std::vector<HistoryTest>* tests)
    {
        beginResetModel();
        m_tests = tests;
        endResetModel();
    }
    void setTexts(std::function<QString(const char*)> text, const NumberLocale& locale)
    {
        m_text = std::move(text);
        m_locale = locale;
        // The rows themselves stay the same, so the view only asks for the cell texts again and
        // keeps its selection.
        if (m_tests)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    }
    // The pointer holds until the shown vector changes. A row out of range, such as the -1 of an
    // invalid index, gives nullptr, so callers need no range check of their own.
    const HistoryTest* test(int row) const
    {
        return m_tests && row >= 0 && static_cast<size_t>(row) < m_tests->size() ? &(*m_tests)[static_cast<size_t>(row)]
                                                                                 : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Qt also asks for the rows below a cell; a table has none, so a valid parent must give 0.
        return parent.isValid() || !m_tests ? 0 : static_cast<int>(m_tests->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The view gets the model in the window's constructor before any texts are set; until then
        // the base class supplies its plain section numbers.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount && m_text)
            return m_text(kHeaderKeys[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const HistoryTest* t = test(index.row());
        if (!t)
            return {};
        // The column is not looked at, so a failed test is coloured across its whole row.
        if (role == Qt::ForegroundRole)
            return failed(t->verdict) ? QVariant(kFailText) : QVariant();
        if (role == Qt::BackgroundRole)
            return failed(t->verdict) ? QVariant(kFailBackground) : QVariant();
        // Words and names stand on the left, figures on the right so that their digits line up. A
        // column missing from this list is treated as a figure.
        if (role == Qt::TextAlignmentRole)
            return index.column() == Date || index.column() == Position || index.column() == Reason
                    || index.column() == Device || index.column() == Verdict || index.column() == File
                ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ToolTipRole) {
            if (index.column() == Date && t->dateSource == DateSource::Modified && m_text)
                return m_text("ModifiedDateHint");
            // The cell holds only the device's abbreviation. The standard has no column of its
            // own, so it is shown here.
            if (index.column() == Device)
                return fromUtf8(standardName(t->standard));
            if (index.column() == Reason && explainsTrendJump(t->details.reason) && m_text)
                return m_text("TrendJumpHint");
            if (index.column() == File)
                return QDir::toNativeSeparators(QString::fromStdString(t->file));
            return {};
        }
        if (role != Qt::DisplayRole)
            return {};
        // Without values there is nothing to take a mean or maximum of: those cells stay empty,
        // while the count is still shown.
        const bool values = t->statistics.count > 0;
        switch (index.column()) {
        case Date:
            return localDate(t->date) + (t->dateSource == DateSource::Modified ? QStringLiteral(" *") : QString());
        case Position:
            return t->details.position.empty() && m_text ? m_text("NoPosition") : fromUtf8(t->details.position);
        case Reason:
            return reasonText(t->details, m_text);
        case Count:
            return t->statistics.count;
        case Mean:
            return values ? number(t->statistics.mean) : QString();
        case Maximum:
            return values ? number(t->statistics.maximum) : QString();
        case MeanPlus3Sigma:
            return values ? number(t->statistics.meanPlus3Sigma) : QString();
        case TestTime:
            return number(t->testTimeMs());
        case Device:
            if (const SafetyDeviceDescriptor* kind = descriptorOf(t->kind); kind && m_text)
                return m_text(kind->abbreviationKey);
            return QString();
        case SafetyDistance:
            return number(t->safetyDistanceMm);
        case MountedDistance:
            return number(t->mountedDistanceMm);
        case Verdict:
            return verdictWord(t->verdict);
        case File:
            return QFileInfo(QString::fromStdString(t->file)).fileName();
        default:
            return {};
        }
    }

private:
    QString number(std::optional<double> value) const
    {
        // An absent value and one that is infinite or not a number both leave the cell blank.
        if (!value || !std::isfinite(*value))
            return {};
        return QString::fromStdString(formatNumber(*value, 0, 1, m_locale));
    }

    // Not owned: points at the window's m_shownTests, or is null when no machine is shown.
    const std::vector<HistoryTest>* m_tests = nullptr;
    std::function<QString(const char*)> m_text;
    NumberLocale m_locale;
};

// What the reading thread and the window share: the thread writes, the window reads the
// counters while it runs and the result after it has finished.
struct MachineHistoryWindow::ScanJob {
    // Set by the window, polled by the reading thread through the options' cancelled function.
    std::atomic<bool> cancel { false };
    std::atomic<size_t> read { 0 };
    std::atomic<size_t> found { 0 };
    // Not atomic and without a lock: the thread stores it as its last step, and scanFinished waits
    // for the thread before looking at it.
    std::optional<FileResult<HistoryScan>> result;
};

// Creates the widgets without captions; applyTexts at the end fills them in. A new widget with a
// caption therefore also needs a line in retranslate.
MachineHistoryWindow::MachineHistoryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_chooseFolder([](QWidget* owner, const QString& folder) {
        // Both default choosers return an empty string when the user cancels, which chooseFolder
        // and exportCsv take as nothing to do.
        return QFileDialog::getExistingDirectory(owner, QString(), folder);
    })
    , m_chooseSaveFile([](QWidget* owner, const QString& proposed) {
        return QFileDialog::getSaveFileName(owner, QString(), proposed, QStringLiteral("CSV files (*.csv)"));
    })
{
    setObjectName(QStringLiteral("MachineHistoryForm"));
    resize(1100, 720);

    m_folderCaption = new QLabel(this);
    m_folderField = new QLineEdit(this);
    m_folderField->setObjectName(QStringLiteral("Edit_Folder"));
    m_folderField->setReadOnly(true);
    m_chooseFolderButton = new QPushButton(this);
    m_chooseFolderButton->setObjectName(QStringLiteral("Button_ChooseFolder"));
    m_scanButton = new QPushButton(this);
    m_scanButton->setObjectName(QStringLiteral("Button_Scan"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderCaption);
    folderRow->addWidget(m_folderField, 1);
    folderRow->addWidget(m_chooseFolderButton);
    folderRow->addWidget(m_scanButton);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress_Scan"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("Button_CancelScan"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label_Status"));
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancelButton);
    progressRow->addWidget(m_status, 2);

    m_machines = new QTreeWidget(this);
    m_machines->setObjectName(QStringLiteral("List_Machines"));
    m_machines->setColumnCount(kMachineColumns);
    m_machines->setUniformRowHeights(true);
    m_machines->setSelectionMode(QAbstractItemView::SingleSelection);

    m_testsModel = new MachineTestsModel(this);
    m_tests = new QTableView(this);
    m_tests->setObjectName(QStringLiteral("Table_Tests"));
    m_tests->setModel(m_testsModel);
    m_tests->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tests->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tests->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tests->verticalHeader()->hide();
    m_tests->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the first rows, not from all of a machine's thousands of tests.
    m_tests->horizontalHeader()->setResizeContentsPrecision(100);
    m_chart = new MachineHistoryChart(this);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label_Hint"));
    m_hint->setWordWrap(true);

    auto* machinePane = new QSplitter(Qt::Vertical, this);
    machinePane->addWidget(m_tests);
    machinePane->addWidget(m_chart);
    machinePane->setSizes({ 260, 400 });
    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->addWidget(m_machines);
    panes->addWidget(machinePane);
    panes->setSizes({ 700, 700 }); // the machine list shows its trend column whole
    panes->setStretchFactor(0, 0); // a wider window widens the table
    panes->setStretchFactor(1, 1);

    m_dueOnly = new QCheckBox(this);
    m_dueOnly->setObjectName(QStringLiteral("CheckBox_DueOnly"));
    m_exportAll = new QCheckBox(this);
    m_exportAll->setObjectName(QStringLiteral("CheckBox_ExportAll"));
    m_exportButton = new QPushButton(this);
    m_exportButton->setObjectName(QStringLiteral("Button_ExportCsv"));
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(m_dueOnly);
    exportRow->addWidget(m_hint, 1);
    exportRow->addWidget(m_exportAll);
    exportRow->addWidget(m_exportButton);

    m_unreadableCaption = new QLabel(this);
    m_unreadableCaption->setObjectName(QStringLiteral("Label_Unreadable"));
    m_unreadable = new QListWidget(this);
    m_unreadable->setObjectName(QStringLiteral("List_Unreadable"));
    m_unreadable->setMaximumHeight(m_unreadable->fontMetrics().height() * 5);
    m_unreadableCaption->setBuddy(m_unreadable);
    // Both stay hidden until showUnreadableFiles has a file to list.
    m_unreadableCaption->hide();
    m_unreadable->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(progressRow);
    layout->addWidget(panes, 1);
    layout->addWidget(m_unreadableCaption);
    layout->addWidget(m_unreadable);
    layout->addLayout(exportRow);

    // A tool window: Escape closes it, as it closes the dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // close() passes through closeEvent, so Escape also stops a running reading.
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressIntervalMs);
    connect(m_progressTimer, &QTimer::timeout, this, &MachineHistoryWindow::showProgress);
    connect(m_chooseFolderButton, &QPushButton::clicked, this, &MachineHistoryWindow::chooseFolder);
    // Reads the same folder again; setScanControls keeps the button disabled while no folder is
    // known.
    connect(m_scanButton, &QPushButton::clicked, this, [this] { scanFolder(m_folder); });
    connect(m_cancelButton, &QPushButton::clicked, this, &MachineHistoryWindow::cancelScan);
    connect(m_exportButton, &QPushButton::clicked, this, &MachineHistoryWindow::exportCsv);
    connect(m_machines, &QTreeWidget::currentItemChanged, this, &MachineHistoryWindow::showItem);
    // During a reading the list is left alone: scanFinished rebuilds it anyway and takes the box's
    // state then.
    connect(m_dueOnly, &QCheckBox::toggled, this, [this] {
        if (!isScanning())
            fillMachineList();
    });
    connect(m_tests, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const HistoryTest* test = m_testsModel->test(index.row()))
            emit openTestRequested(QString::fromStdString(test->file));
    });

    // Has to come after the widgets, the model and the chart exist, because retranslate writes to
    // them and fills the still empty machine list.
    applyTexts(TextCatalogue());
    setScanControls(false);
}

MachineHistoryWindow::~MachineHistoryWindow()
{
    // The thread has to end before the members go. At this point the child widgets still exist,
    // which matters because stopScan calls scanFinished and that writes to them.
    stopScan();
}

void MachineHistoryWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    retranslate();
}

void MachineHistoryWindow::setTrendWarningPercent(double percent)
{
    // Only stored: scanFolder copies it into the scan's options, so a changed limit shows from the
    // next reading on.
    m_trendWarningPercent = percent;
}

void MachineHistoryWindow::setRetestRule(const RetestRule& rule)
{
    // Due dates are worked out in fillMachineList and not during the reading, so a new rule shows
    // without reading the files again.
    m_rule = rule;
    if (!isScanning())
        fillMachineList();
}

void MachineHistoryWindow::setToday(std::optional<CalendarDate> today)
{
    // A fixed date makes the due states repeatable; nullopt goes back to the computer's date.
    m_today = today;
    if (!isScanning())
        fillMachineList();
}

CalendarDate MachineHistoryWindow::today() const
{
    if (m_today)
        return *m_today;
    const QDate date = QDate::currentDate();
    return { date.year(), date.month(), date.day() };
}

void MachineHistoryWindow::setDueOnly(bool dueOnly)
{
    // The list follows through the box's toggled signal, which is emitted only when the state
    // really changes.
    m_dueOnly->setChecked(dueOnly);
}

void MachineHistoryWindow::applyTexts(const TextCatalogue& catalogue)
{
    // One map serves the window, the table model and the failure reasons. Keys of MachineHistory
    // go in bare; those of Files get their section in front, because showUnreadableFiles looks
    // them up as section, slash, key.
    m_texts.clear();
    const std::span<const CatalogueText> texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].id.section == "MachineHistory")
            m_texts.insert(fromUtf8(texts[i].id.key), fromUtf8(catalogue.text(i)));
        else if (texts[i].id.section == "Files")
            m_texts.insert(QStringLiteral("Files/") + fromUtf8(texts[i].id.key), fromUtf8(catalogue.text(i)));
    }
    // Abbreviations and reasons go in bare, since the table asks by abbreviationKey and reasonText
    // by catalogueKey. They would overwrite a MachineHistory key of the same name. A text the
    // catalogue lacks falls back to the built-in one.
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        m_texts.insert(QString::fromLatin1(kind.abbreviationKey),
            fromUtf8(catalogue.text({ "DevicesWindow", kind.abbreviationKey }).value_or(kind.abbreviation)));
    for (const TestReasonName& reason : testReasonNames())
        m_texts.insert(QString::fromLatin1(reason.catalogueKey),
            fromUtf8(catalogue.text({ "DevicesWindow", reason.catalogueKey }).value_or(reason.english)));
    retranslate();
}

void MachineHistoryWindow::setFolderChooser(FolderChooser chooser)
{
    m_chooseFolder = std::move(chooser);
}

void MachineHistoryWindow::setSaveFileChooser(SaveFileChooser chooser)
{
    m_chooseSaveFile = std::move(chooser);
}

void MachineHistoryWindow::setFileReadHook(std::function<void(const std::atomic<bool>&)> hook)
{
    m_fileReadHook = std::move(hook);
}

QString MachineHistoryWindow::text(const char* key) const
{
    // A key that is not in the map gives an empty string, not an error.
    return m_texts.value(QString::fromLatin1(key));
}

// Keeps an id on one line of the list: control characters and the Unicode line and paragraph
// separators become U+FFFD. In an id of "A", a line feed and "1", the line feed is 0x0A, below
// 0x20, so it is replaced and the length stays 3. A no-break space (0xA0) is just outside the
// range and stays. Only the shown copy changes, not the stored id.
QString MachineHistoryWindow::displayedMachineId(const std::string& machineId, const QString& noMachineIdText)
{
    if (machineId.empty())
        return noMachineIdText;
    QString shown = fromUtf8(machineId);
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029)
            c = QChar(0xFFFD);
    }
    return shown;
}

void MachineHistoryWindow::retranslate()
{
    setWindowTitle(text("WindowCaption"));
    m_folderCaption->setText(text("FolderLabel"));
    m_chooseFolderButton->setText(text("ChooseFolderButton"));
    m_scanButton->setText(text("ScanButton"));
    m_cancelButton->setText(text("CancelButton"));
    m_exportButton->setText(text("ExportButton"));
    m_exportAll->setText(text("ExportAllCheckBox"));
    m_dueOnly->setText(text("DueOnlyCheckBox"));
    m_unreadableCaption->setText(text("UnreadableListLabel"));
    m_hint->setText(text("OpenTestHint") + QStringLiteral("   ") + text("ModifiedDateHint"));
    m_machines->setHeaderLabels(
        { text("MachineIdColumn"), text("DueStateColumn"), text("NextDueColumn"), text("LastDateColumn"),
            text("ReasonColumn"), text("TestCountColumn"), text("LastVerdictColumn"), text("TrendColumn") });
    // The model keeps its own copy of the texts: Qt can ask it for headers while the window's
    // base class is being destroyed, after this window's members are gone.
    m_testsModel->setTexts(
        [texts = m_texts](const char* key) { return texts.value(QString::fromLatin1(key)); }, m_locale);
    MachineHistoryChart::Texts chartTexts;
    chartTexts.testTime = text("ChartTestTime");
    chartTexts.safetyDistance = text("ChartSafetyDistance");
    chartTexts.mountedDistance = text("ChartMountedDistance");
    m_chart->setTexts(chartTexts);
    m_chart->setNumberLocale(m_locale);
    // The rows hold finished strings, so a new language or number format needs them built again.
    if (!isScanning())
        fillMachineList();
}

void MachineHistoryWindow::chooseFolder()
{
    const QString chosen = m_chooseFolder ? m_chooseFolder(this, m_folder) : QString();
    if (!chosen.isEmpty())
        scanFolder(chosen);
}

void MachineHistoryWindow::scanFolder(const QString& folder)
{
    // Ends a running reading and takes over its result, which frees m_thread and m_job for the new
    // one. The scan button passes m_folder itself as `folder`, so m_folder must not be cleared
    // before the last use of `folder`.
    stopScan();
    m_folder = folder;
    m_folderField->setText(QDir::toNativeSeparators(folder));
    // A new job for each reading: its cancel flag and counters start fresh, and an earlier reading
    // cannot write into them.
    m_job = std::make_shared<ScanJob>();
    HistoryScanOptions options;
    options.trendWarningPercent = m_trendWarningPercent;
    // The thread holds its own reference: the job outlives a window that stops waiting.
    options.cancelled = [job = m_job] { return job->cancel.load(); };
    // Runs on the reading thread, and so does the hook: it may store the counters but must not
    // touch a widget. The timer carries the numbers to the screen.
    options.progress = [job = m_job, hook = m_fileReadHook](size_t read, size_t found) {
        job->read = read;
        job->found = found;
        if (hook)
            hook(job->cancel);
    };
    // The thread works on its own copies of the job, the path and the options and does not capture
    // the window. The QThread object has no parent; scanFinished deletes it.
    m_thread = QThread::create(
        [job = m_job, path = tarvik::toUtf8(folder), options] { job->result = scanMachineHistory(path, options); });
    // A finished signal still queued from a reading that stopScan already took is ignored.
    connect(m_thread, &QThread::finished, this, [this, generation = ++m_scanGeneration] {
        // Say reading 1 has ended and its signal is still queued when reading 2 starts. stopScan
        // has already taken result 1, m_scanGeneration is now 2 and the late signal carries 1.
        // Without the comparison, scanFinished would wait for reading 2 and block the window
        // meanwhile.
        if (generation == m_scanGeneration)
            scanFinished();
    });
    setScanControls(true);
    m_status->setText(text("ScanningStatus").arg(0).arg(0));
    m_thread->start();
    m_progressTimer->start();
}

void MachineHistoryWindow::cancelScan()
{
    // Returns at once. The thread sees the flag the next time the scan asks, and the result then
    // arrives through the finished signal like that of a complete reading.
    if (m_job)
        m_job->cancel = true;
}

void MachineHistoryWindow::stopScan()
{
    if (!m_thread)
        return;
    // Blocks the window's thread until the reading has noticed the flag. The finished signal would
    // be handled only later, in the event loop, so the result is taken directly; afterwards
    // m_thread is null and a new reading can start.
    m_job->cancel = true;
    m_thread->wait();
    scanFinished();
}

void MachineHistoryWindow::showProgress()
{
    if (!m_job)
        return;
    // Each counter is loaded once, so the bar and the text show the same numbers. With 30 files
    // read of 120 found, 30 * 1000 / 120 sets the bar to 250 of 1000. A found of 0 must not reach
    // that division and gives the bar without an end instead.
    const size_t found = m_job->found;
    const size_t read = m_job->read;
    if (found == 0) {
        m_progress->setRange(0, 0); // still looking for files
    } else {
        m_progress->setRange(0, 1000);
        m_progress->setValue(static_cast<int>(read * 1000 / found));
    }
    m_status->setText(text("ScanningStatus").arg(read).arg(found));
}

void MachineHistoryWindow::scanFinished()
{
    if (!m_thread)
        return; // already taken by stopScan
    // The finished signal is emitted while the thread is still winding up, and deleting a QThread
    // that is still running ends the program.
    m_thread->wait();
    m_progressTimer->stop();
    delete m_thread; // not deleteLater: the window may be going away
    m_thread = nullptr;
    // With m_job empty, showProgress and cancelScan do nothing. The local reference keeps the
    // result alive until this method returns.
    std::shared_ptr<ScanJob> job = std::move(m_job);
    setScanControls(false);
    m_progress->setRange(0, 1000);
    m_progress->setValue(1000);

    // Without a usable result the old machines are dropped too; otherwise the list would show
    // another folder's machines under the new folder's name. The status names the reader's reason
    // if there is one.
    if (!job->result || !*job->result) {
        m_testsModel->setTests(nullptr);
        m_machineIndex = -1;
        m_scan = HistoryScan();
        fillMachineList();
        showUnreadableFiles();
        const QString reason = job->result ? fromUtf8(job->result->error()) : QString();
        m_status->setText(text("FolderUnreadableText") + QLatin1Char(' ') + reason);
        return;
    }
    m_testsModel->setTests(nullptr);
    // The tree still holds indexes of the old scan until fillMachineList has run, so no row may be
    // chosen in between.
    m_scan = std::move(job->result->value());
    m_machineIndex = -1; // the list's order is the new scan's
    fillMachineList();
    size_t tests = 0;
    for (const MachineHistory& machine : m_scan.machines)
        tests += machine.tests.size();
    QString read = counted(m_scan.machines.size(), "MachineCountOne", "MachineCountMany") + QStringLiteral(", ")
        + counted(tests, "TestCountOne", "TestCountMany");
    if (!m_scan.unreadable.empty())
        read += QStringLiteral(", ") + counted(m_scan.unreadable.size(), "UnreadableCountOne", "UnreadableCountMany");
    // A cancelled reading keeps what it had read; its counts are put into the cancelled text
    // instead of standing alone.
    m_status->setText(m_scan.cancelled ? text("CancelledStatus").arg(read) : read);
    showUnreadableFiles();
}

QString MachineHistoryWindow::counted(size_t count, const char* oneKey, const char* manyKey) const
{
    // Exactly 1 takes the singular text, which gets no number filled in. Both 0 and 5 take the
    // plural text, with the number put in its place marker.
    return count == 1 ? text(oneKey) : text(manyKey).arg(count);
}

void MachineHistoryWindow::showUnreadableFiles()
{
    m_unreadable->clear();
    // Lets readFailureReason reach the window's texts under the prefixed keys that applyTexts
    // stored. The default text covers a key that is not in the map.
    const CatalogueLookup lookup = [this](const char* section, const char* key, const char* defaultText) {
        return m_texts.value(
            QString::fromLatin1(section) + QLatin1Char('/') + QLatin1String(key), QString::fromUtf8(defaultText));
    };
    for (const UnreadableFile& file : m_scan.unreadable) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(file.file));
        auto* item = new QListWidgetItem(QFileInfo(path).fileName() + QStringLiteral(": ")
            + readFailureReason(classifyReadFailure(file.reason, file.systemError), lookup));
        // The whole path and the reader's own words, for whoever looks into it.
        item->setToolTip(QDir::toNativeSeparators(path) + QLatin1Char('\n') + fromUtf8(file.reason));
        m_unreadable->addItem(item);
    }
    const bool shown = !m_scan.unreadable.empty();
    m_unreadableCaption->setVisible(shown);
    m_unreadable->setVisible(shown);
}

// The folder button is left enabled: choosing another folder during a reading makes scanFolder
// stop the running one. Export is off meanwhile because m_scan is about to be replaced.
void MachineHistoryWindow::setScanControls(bool scanning)
{
    m_cancelButton->setEnabled(scanning);
    m_scanButton->setEnabled(!scanning && !m_folder.isEmpty());
    m_exportButton->setEnabled(!scanning);
    m_progress->setVisible(scanning);
}

namespace {

// The state as a word with its colours: the word says it, the colours only repeat it.
void showState(QTreeWidgetItem* item, DueState state, const std::function<QString(const char*)>& text)
{
    switch (state) {
    case DueState::Overdue: {
        item->setText(DueStateColumn, text("StateOverdue"));
        item->setForeground(DueStateColumn, QColor(255, 255, 255));
        item->setBackground(DueStateColumn, QColor(190, 30, 30));
        QFont bold = item->font(DueStateColumn);
        bold.setBold(true);
        item->setFont(DueStateColumn, bold);
        break;
    }
    case DueState::DueSoon:
        item->setText(DueStateColumn, text("StateDueSoon"));
        item->setForeground(DueStateColumn, QColor(90, 60, 0));
        item->setBackground(DueStateColumn, QColor(255, 214, 110));
        break;
    // There is no background or bold font to take back here, because fillMachineList calls this on
    // newly created items.
    case DueState::Fine:
        item->setText(DueStateColumn, text("StateFine"));
        item->setForeground(DueStateColumn, QColor(30, 120, 50));
        break;
    }
}

void showTrend(QTreeWidgetItem* item, const MachineTrend& trend, size_t tests, const NumberLocale& locale,
    const std::function<QString(const char*)>& text)
{
    // The mark is a word; its colour only repeats it.
    switch (trend.mark) {
    case TrendMark::Steady:
        item->setText(TrendColumn, QStringLiteral("● ") + text("TrendSteady"));
        item->setForeground(TrendColumn, QColor(30, 120, 50));
        break;
    case TrendMark::Rising:
        item->setText(TrendColumn, QStringLiteral("▲ ") + text("TrendRising"));
        item->setForeground(TrendColumn, QColor(170, 100, 0));
        break;
    case TrendMark::Warning: {
        item->setText(TrendColumn, QStringLiteral("⚠ ") + text("TrendWarning"));
        item->setForeground(TrendColumn, QColor(255, 255, 255));
        item->setBackground(TrendColumn, QColor(190, 30, 30));
        QFont bold = item->font(TrendColumn);
        bold.setBold(true);
        item->setFont(TrendColumn, bold);
        break;
    }
    }
    // A change needs an earlier test to compare with, so a single test gets no tooltip. The plus
    // sign is added for zero and above; a negative number brings its own minus.
    if (tests > 1 && trend.changePercent)
        item->setToolTip(TrendColumn,
            QStringLiteral("%1 %2 %").arg(*trend.changePercent >= 0 ? QStringLiteral("+") : QString(),
                QString::fromStdString(formatNumber(*trend.changePercent, 0, 1, locale))));
}

void showLastTest(QTreeWidgetItem* item, const HistoryTest* last, const std::function<QString(const char*)>& text)
{
    // Without a last test the reason and verdict cells stay empty.
    if (!last)
        return;
    item->setText(ReasonColumn, reasonText(last->details, text));
    if (explainsTrendJump(last->details.reason))
        item->setToolTip(ReasonColumn, text("TrendJumpHint"));
    item->setText(LastVerdictColumn, verdictWord(last->verdict));
    if (failed(last->verdict)) {
        item->setForeground(LastVerdictColumn, kFailText);
        item->setBackground(LastVerdictColumn, kFailBackground);
    }
}

} // namespace

// Builds the tree anew from m_scan, the day, the retest rule and the filter, then restores the
// earlier choice where its row still exists. Must not run while m_scan is being replaced.
void MachineHistoryWindow::fillMachineList()
{
    // Taken before clear(): removing the current item makes the tree emit currentItemChanged, and
    // showItem then sets both members to -1.
    const int keepMachine = m_machineIndex;
    const int keepPosition = m_positionIndex;
    const std::function<QString(const char*)> texts = [this](const char* key) { return text(key); };
    m_machines->clear();
    const CalendarDate day = today();
    const bool dueOnly = m_dueOnly->isChecked();

    // Most due first: the positions by due date, each machine where its most due position is.
    std::vector<std::vector<DuePosition>> byMachine(m_scan.machines.size());
    std::vector<size_t> machineOrder;
    // This loop only groups and keeps the order it is given. Positions arriving as B1, A1, B2 put
    // machine B before A, with B1 and B2 as the rows under B.
    for (const DuePosition& due : positionsByDueDate(m_scan.machines, day, m_rule)) {
        // A machine enters machineOrder with its first position that passes the filter, so one
        // whose positions are all fine is not listed.
        if (dueOnly && due.status.state == DueState::Fine)
            continue;
        // The due position points into m_scan.machines, so its distance from the start is the
        // machine's index. This holds only while m_scan.machines itself is passed above and is not
        // resized.
        const auto machine = static_cast<size_t>(due.machine - m_scan.machines.data());
        if (byMachine[machine].empty())
            machineOrder.push_back(machine);
        byMachine[machine].push_back(due);
    }

    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* keep = nullptr;
    for (size_t machineIndex : machineOrder) {
        const MachineHistory& machine = m_scan.machines[machineIndex];
        const std::vector<DuePosition>& positions = byMachine[machineIndex];
        // There is always a first one: a machine is listed only together with a position.
        const DuePosition& mostDue = positions.front();
        auto* item = new QTreeWidgetItem;
        item->setData(MachineIdColumn, kMachineIndexRole, static_cast<int>(machineIndex));
        // -1 marks the machine's own row, for which showItem lists the tests of its positions
        // together.
        item->setData(MachineIdColumn, kPositionIndexRole, -1);
        item->setText(MachineIdColumn, displayedMachineId(machine.machineId, text("NoMachineId")));
        // Counts the machine's tests at all positions, including those the filter hides.
        item->setText(TestCountColumn, QString::number(machine.tests.size()));
        item->setTextAlignment(TestCountColumn, Qt::AlignRight | Qt::AlignVCenter);
        showState(item, mostDue.status.state, texts);
        item->setText(NextDueColumn, shownDate(mostDue.status.nextDue));
        // The last test of the position that makes the machine due, beside its due date.
        item->setText(LastDateColumn, shownDate(mostDue.status.lastTest));
        showLastTest(item, mostDue.lastTest, texts);
        showTrend(item, machine.trend, machine.tests.size(), m_locale, texts);
        if (keepMachine == static_cast<int>(machineIndex) && keepPosition < 0)
            keep = item;

        // Each position under its machine, when there is more than the one without a name.
        const bool positionRows = machine.positions.size() > 1 || !machine.positions.front().position.empty();
        // The choice yields a temporary vector, which the loop keeps alive while it runs; the
        // empty one means no rows below the machine.
        for (const DuePosition& due : positionRows ? positions : std::vector<DuePosition>()) {
            // The index in the machine's own list, not the row number: rows follow the due date,
            // so the first row can belong to position 2. Selecting and restoring both rely on this
            // index.
            const int positionIndex = static_cast<int>(due.position - machine.positions.data());
            auto* child = new QTreeWidgetItem(item);
            child->setData(MachineIdColumn, kMachineIndexRole, static_cast<int>(machineIndex));
            child->setData(MachineIdColumn, kPositionIndexRole, positionIndex);
            child->setText(MachineIdColumn,
                due.position->position.empty() ? text("NoPosition")
                                               : displayedMachineId(due.position->position, QString()));
            child->setText(TestCountColumn, QString::number(due.position->tests.size()));
            child->setTextAlignment(TestCountColumn, Qt::AlignRight | Qt::AlignVCenter);
            showState(child, due.status.state, texts);
            child->setText(NextDueColumn, shownDate(due.status.nextDue));
            if (due.lastTest) {
                child->setText(LastDateColumn, shownDate(due.status.lastTest));
                if (due.status.lastTestInFuture)
                    child->setToolTip(LastDateColumn, text("FutureDateHint"));
            }
            // A position stores indexes into machine.tests, not tests of its own, so its last
            // entry has to be looked up there.
            showLastTest(child, &machine.tests[due.position->tests.back()], texts);
            showTrend(child, due.position->trend, due.position->tests.size(), m_locale, texts);
            if (keepMachine == static_cast<int>(machineIndex) && keepPosition == positionIndex)
                keep = child;
        }
        // Where there are position rows, the hint stands on the position it concerns and not on
        // the machine.
        if (!positionRows && mostDue.status.lastTestInFuture)
            item->setToolTip(LastDateColumn, text("FutureDateHint"));
        items.push_back(item);
    }
    m_machines->addTopLevelItems(items);
    // Expanded before the widths are set, so that the position rows count towards them too.
    m_machines->expandAll();
    for (int column = 0; column < kMachineColumns; ++column)
        m_machines->resizeColumnToContents(column);
    m_machineIndex = -2; // whatever is chosen now is shown anew
    // Setting the current item makes showItem run through the signal. The earlier row can be gone,
    // for instance when the filter hides it; then the first machine is chosen, and on an empty
    // list the table and chart are cleared.
    if (keep)
        m_machines->setCurrentItem(keep);
    else
        selectMachine(0);
}

// `row` counts the machines as listed, most due first; it is not an index into m_scan.
void MachineHistoryWindow::selectMachine(int row)
{
    QTreeWidgetItem* item = m_machines->topLevelItem(row);
    if (item)
        m_machines->setCurrentItem(item);
    // Usually the signal from setCurrentItem has already shown the item and this call returns
    // early. It is needed when there is no item, and when the item was current before and no
    // signal came.
    showItem(item);
}

void MachineHistoryWindow::selectPosition(int row, int positionRow)
{
    QTreeWidgetItem* machine = m_machines->topLevelItem(row);
    QTreeWidgetItem* item = machine ? machine->child(positionRow) : nullptr;
    if (item)
        m_machines->setCurrentItem(item);
    // A machine or position row that does not exist arrives here as nullptr and clears the table
    // and the chart.
    showItem(item);
}

void MachineHistoryWindow::showItem(QTreeWidgetItem* item)
{
    const int machineIndex = item ? item->data(MachineIdColumn, kMachineIndexRole).toInt() : -1;
    const int positionIndex = item ? item->data(MachineIdColumn, kPositionIndexRole).toInt() : -1;
    // Showing the same row again would reset the table and lose its selection. No choice (-1) goes
    // on, so that clearing always takes effect.
    if (machineIndex == m_machineIndex && positionIndex == m_positionIndex && machineIndex >= 0)
        return;
    m_machineIndex = machineIndex;
    m_positionIndex = positionIndex;
    const MachineHistory* machine = machineIndex >= 0 && static_cast<size_t>(machineIndex) < m_scan.machines.size()
        ? &m_scan.machines[static_cast<size_t>(machineIndex)]
        : nullptr;
    // The model points at m_shownTests, which is about to change, so it has to let go first; it
    // gets the vector back further down.
    m_testsModel->setTests(nullptr);
    std::vector<HistoryTest> charted;
    if (!machine) {
        m_shownTests.clear();
    } else if (positionIndex >= 0 && static_cast<size_t>(positionIndex) < machine->positions.size()) {
        m_shownTests = machine->testsOf(machine->positions[static_cast<size_t>(positionIndex)]);
        charted = m_shownTests;
    } else {
        // A copy, so the table does not depend on the vectors in m_scan. It lists the tests of the
        // machine's positions together.
        m_shownTests = machine->tests;
        // Tests of different positions are not one series: the chart shows the machine's most
        // due position (its first row), or its only one.
        if (machine->positions.size() == 1)
            charted = m_shownTests;
        else if (QTreeWidgetItem* first = item->child(0))
            charted = machine->testsOf(
                machine->positions[static_cast<size_t>(first->data(MachineIdColumn, kPositionIndexRole).toInt())]);
    }
    m_testsModel->setTests(machine ? &m_shownTests : nullptr);
    m_tests->resizeColumnsToContents();
    // An empty vector leaves the chart with its frame and axes only.
    m_chart->setTests(std::move(charted));
}

// True only when the file was written. Nothing to export, a cancelled dialog and a failed write
// give false, and only the failed write shows a message.
bool MachineHistoryWindow::exportCsv()
{
    std::span<const MachineHistory> chosen;
    // Exporting all takes the whole scan, including machines the filter hides. Otherwise the
    // chosen machine goes out whole, even when one of its positions is selected. The span refers
    // into m_scan without copying, so m_scan must stay unchanged until the CSV text is built.
    if (m_exportAll->isChecked())
        chosen = m_scan.machines;
    else if (m_machineIndex >= 0 && static_cast<size_t>(m_machineIndex) < m_scan.machines.size())
        chosen = std::span(m_scan.machines).subspan(static_cast<size_t>(m_machineIndex), 1);
    if (chosen.empty())
        return false;
    const QString proposed = QDir(m_folder).filePath(QStringLiteral("machine_history.csv"));
    const QString path = m_chooseSaveFile ? m_chooseSaveFile(this, proposed) : QString();
    if (path.isEmpty())
        return false;
    // Uses the same day and retest rule as the list, so both work from the same basis.
    const FileStatus written = replaceFile(tarvik::toUtf8(path), machineHistoryCsv(chosen, m_locale, today(), m_rule));
    if (!written) {
        QMessageBox::warning(this, windowTitle(), fromUtf8(written.error()));
        return false;
    }
    return true;
}

void MachineHistoryWindow::closeEvent(QCloseEvent* event)
{
    // Closing waits until the reading has noticed the cancel flag. What had been read by then goes
    // into the list through scanFinished, as with any other stop.
    stopScan();
    QWidget::closeEvent(event);
}

} // namespace tarvik
