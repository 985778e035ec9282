#include "ui/MachineHistoryWindow.h"

#include "app/ReadFailureTexts.h"
#include "core/AtomicFile.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "language/TextCatalogue.h"
#include "project/MachineHistoryCsv.h"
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

// The machine list's columns.
enum MachineColumn { MachineIdColumn, TestCountColumn, LastDateColumn, LastVerdictColumn, TrendColumn };
constexpr int kMachineColumns = 5;

// How often the progress bar follows the reading.
constexpr int kProgressIntervalMs = 100;

QString localDate(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString verdictWord(const std::optional<MountingVerdict>& verdict)
{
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

} // namespace

// The chosen machine's tests, one row each, oldest first.
class MachineTestsModel : public QAbstractTableModel {
public:
    enum Column {
        Date,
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
    static constexpr const char* kHeaderKeys[ColumnCount]
        = { "DateColumn", "CountColumn", "MeanColumn", "MaximumColumn", "MeanPlus3SigmaColumn", "TestTimeColumn",
              "DeviceColumn", "SafetyDistanceColumn", "MountedDistanceColumn", "VerdictColumn", "FileColumn" };

    explicit MachineTestsModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }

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
        if (m_tests)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    }
    const HistoryTest* test(int row) const
    {
        return m_tests && row >= 0 && static_cast<size_t>(row) < m_tests->size() ? &(*m_tests)[static_cast<size_t>(row)]
                                                                                 : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_tests ? 0 : static_cast<int>(m_tests->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount && m_text)
            return m_text(kHeaderKeys[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const HistoryTest* t = test(index.row());
        if (!t)
            return {};
        if (role == Qt::ForegroundRole)
            return failed(t->verdict) ? QVariant(kFailText) : QVariant();
        if (role == Qt::BackgroundRole)
            return failed(t->verdict) ? QVariant(kFailBackground) : QVariant();
        if (role == Qt::TextAlignmentRole)
            return index.column() == Date || index.column() == Device || index.column() == Verdict
                    || index.column() == File
                ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ToolTipRole) {
            if (index.column() == Date && t->dateSource == DateSource::Modified && m_text)
                return m_text("ModifiedDateHint");
            if (index.column() == Device)
                return fromUtf8(standardName(t->standard));
            if (index.column() == File)
                return QDir::toNativeSeparators(QString::fromStdString(t->file));
            return {};
        }
        if (role != Qt::DisplayRole)
            return {};
        const bool values = t->statistics.count > 0;
        switch (index.column()) {
        case Date:
            return localDate(t->date) + (t->dateSource == DateSource::Modified ? QStringLiteral(" *") : QString());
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
        if (!value || !std::isfinite(*value))
            return {};
        return QString::fromStdString(formatNumber(*value, 0, 1, m_locale));
    }

    const std::vector<HistoryTest>* m_tests = nullptr;
    std::function<QString(const char*)> m_text;
    NumberLocale m_locale;
};

// What the reading thread and the window share: the thread writes, the window reads the
// counters while it runs and the result after it has finished.
struct MachineHistoryWindow::ScanJob {
    std::atomic<bool> cancel { false };
    std::atomic<size_t> read { 0 };
    std::atomic<size_t> found { 0 };
    std::optional<FileResult<HistoryScan>> result;
};

MachineHistoryWindow::MachineHistoryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_chooseFolder([](QWidget* owner, const QString& folder) {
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
    m_machines->setRootIsDecorated(false);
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
    panes->setSizes({ 450, 650 }); // the machine list shows its trend column whole
    panes->setStretchFactor(0, 0); // a wider window widens the table
    panes->setStretchFactor(1, 1);

    m_exportAll = new QCheckBox(this);
    m_exportAll->setObjectName(QStringLiteral("CheckBox_ExportAll"));
    m_exportButton = new QPushButton(this);
    m_exportButton->setObjectName(QStringLiteral("Button_ExportCsv"));
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(m_hint, 1);
    exportRow->addWidget(m_exportAll);
    exportRow->addWidget(m_exportButton);

    m_unreadableCaption = new QLabel(this);
    m_unreadableCaption->setObjectName(QStringLiteral("Label_Unreadable"));
    m_unreadable = new QListWidget(this);
    m_unreadable->setObjectName(QStringLiteral("List_Unreadable"));
    m_unreadable->setMaximumHeight(m_unreadable->fontMetrics().height() * 5);
    m_unreadableCaption->setBuddy(m_unreadable);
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
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressIntervalMs);
    connect(m_progressTimer, &QTimer::timeout, this, &MachineHistoryWindow::showProgress);
    connect(m_chooseFolderButton, &QPushButton::clicked, this, &MachineHistoryWindow::chooseFolder);
    connect(m_scanButton, &QPushButton::clicked, this, [this] { scanFolder(m_folder); });
    connect(m_cancelButton, &QPushButton::clicked, this, &MachineHistoryWindow::cancelScan);
    connect(m_exportButton, &QPushButton::clicked, this, &MachineHistoryWindow::exportCsv);
    connect(m_machines, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* item) { showMachine(item ? m_machines->indexOfTopLevelItem(item) : -1); });
    connect(m_tests, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const HistoryTest* test = m_testsModel->test(index.row()))
            emit openTestRequested(QString::fromStdString(test->file));
    });

    applyTexts(TextCatalogue());
    setScanControls(false);
}

MachineHistoryWindow::~MachineHistoryWindow()
{
    stopScan();
}

void MachineHistoryWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    retranslate();
}

void MachineHistoryWindow::setTrendWarningPercent(double percent)
{
    m_trendWarningPercent = percent;
}

void MachineHistoryWindow::applyTexts(const TextCatalogue& catalogue)
{
    m_texts.clear();
    const std::span<const CatalogueText> texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].id.section == "MachineHistory")
            m_texts.insert(fromUtf8(texts[i].id.key), fromUtf8(catalogue.text(i)));
        else if (texts[i].id.section == "Files")
            m_texts.insert(QStringLiteral("Files/") + fromUtf8(texts[i].id.key), fromUtf8(catalogue.text(i)));
    }
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        m_texts.insert(QString::fromLatin1(kind.abbreviationKey),
            fromUtf8(catalogue.text({ "DevicesWindow", kind.abbreviationKey }).value_or(kind.abbreviation)));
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
    return m_texts.value(QString::fromLatin1(key));
}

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
    m_unreadableCaption->setText(text("UnreadableListLabel"));
    m_hint->setText(text("OpenTestHint") + QStringLiteral("   ") + text("ModifiedDateHint"));
    m_machines->setHeaderLabels({ text("MachineIdColumn"), text("TestCountColumn"), text("LastDateColumn"),
        text("LastVerdictColumn"), text("TrendColumn") });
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
    stopScan();
    m_folder = folder;
    m_folderField->setText(QDir::toNativeSeparators(folder));
    m_job = std::make_shared<ScanJob>();
    HistoryScanOptions options;
    options.trendWarningPercent = m_trendWarningPercent;
    // The thread holds its own reference: the job outlives a window that stops waiting.
    options.cancelled = [job = m_job] { return job->cancel.load(); };
    options.progress = [job = m_job, hook = m_fileReadHook](size_t read, size_t found) {
        job->read = read;
        job->found = found;
        if (hook)
            hook(job->cancel);
    };
    m_thread = QThread::create(
        [job = m_job, path = tarvik::toUtf8(folder), options] { job->result = scanMachineHistory(path, options); });
    // A finished signal still queued from a reading that stopScan already took is ignored.
    connect(m_thread, &QThread::finished, this, [this, generation = ++m_scanGeneration] {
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
    if (m_job)
        m_job->cancel = true;
}

void MachineHistoryWindow::stopScan()
{
    if (!m_thread)
        return;
    m_job->cancel = true;
    m_thread->wait();
    scanFinished();
}

void MachineHistoryWindow::showProgress()
{
    if (!m_job)
        return;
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
    m_thread->wait();
    m_progressTimer->stop();
    delete m_thread; // not deleteLater: the window may be going away
    m_thread = nullptr;
    std::shared_ptr<ScanJob> job = std::move(m_job);
    setScanControls(false);
    m_progress->setRange(0, 1000);
    m_progress->setValue(1000);

    if (!job->result || !*job->result) {
        m_testsModel->setTests(nullptr);
        m_scan = HistoryScan();
        fillMachineList();
        showUnreadableFiles();
        const QString reason = job->result ? fromUtf8(job->result->error()) : QString();
        m_status->setText(text("FolderUnreadableText") + QLatin1Char(' ') + reason);
        return;
    }
    m_testsModel->setTests(nullptr); // it points into the scan being replaced
    m_scan = std::move(job->result->value());
    fillMachineList();
    size_t tests = 0;
    for (const MachineHistory& machine : m_scan.machines)
        tests += machine.tests.size();
    QString read = counted(m_scan.machines.size(), "MachineCountOne", "MachineCountMany") + QStringLiteral(", ")
        + counted(tests, "TestCountOne", "TestCountMany");
    if (!m_scan.unreadable.empty())
        read += QStringLiteral(", ") + counted(m_scan.unreadable.size(), "UnreadableCountOne", "UnreadableCountMany");
    m_status->setText(m_scan.cancelled ? text("CancelledStatus").arg(read) : read);
    showUnreadableFiles();
}

QString MachineHistoryWindow::counted(size_t count, const char* oneKey, const char* manyKey) const
{
    return count == 1 ? text(oneKey) : text(manyKey).arg(count);
}

void MachineHistoryWindow::showUnreadableFiles()
{
    m_unreadable->clear();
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

void MachineHistoryWindow::setScanControls(bool scanning)
{
    m_cancelButton->setEnabled(scanning);
    m_scanButton->setEnabled(!scanning && !m_folder.isEmpty());
    m_exportButton->setEnabled(!scanning);
    m_progress->setVisible(scanning);
}

void MachineHistoryWindow::fillMachineList()
{
    const int keep = m_machineRow;
    m_machines->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_scan.machines.size()));
    for (const MachineHistory& machine : m_scan.machines) {
        auto* item = new QTreeWidgetItem;
        item->setText(MachineIdColumn, displayedMachineId(machine.machineId, text("NoMachineId")));
        item->setText(TestCountColumn, QString::number(machine.tests.size()));
        item->setTextAlignment(TestCountColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (!machine.tests.empty()) {
            item->setText(LastDateColumn, localDate(machine.tests.back().date));
            item->setText(LastVerdictColumn, verdictWord(machine.tests.back().verdict));
            if (failed(machine.tests.back().verdict)) {
                item->setForeground(LastVerdictColumn, kFailText);
                item->setBackground(LastVerdictColumn, kFailBackground);
            }
        }
        // The mark is a word; its colour only repeats it.
        switch (machine.trend.mark) {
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
        if (machine.tests.size() > 1 && machine.trend.changePercent)
            item->setToolTip(TrendColumn,
                QStringLiteral("%1 %2 %").arg(*machine.trend.changePercent >= 0 ? QStringLiteral("+") : QString(),
                    QString::fromStdString(formatNumber(*machine.trend.changePercent, 0, 1, m_locale))));
        items.push_back(item);
    }
    m_machines->addTopLevelItems(items);
    for (int column = 0; column < kMachineColumns; ++column)
        m_machines->resizeColumnToContents(column);
    m_machineRow = -1;
    selectMachine(keep >= 0 && keep < m_machines->topLevelItemCount() ? keep : 0);
}

void MachineHistoryWindow::selectMachine(int row)
{
    QTreeWidgetItem* item = m_machines->topLevelItem(row);
    if (item)
        m_machines->setCurrentItem(item);
    showMachine(item ? row : -1);
}

void MachineHistoryWindow::showMachine(int row)
{
    if (row == m_machineRow && row >= 0)
        return;
    m_machineRow = row;
    const MachineHistory* machine = row >= 0 && static_cast<size_t>(row) < m_scan.machines.size()
        ? &m_scan.machines[static_cast<size_t>(row)]
        : nullptr;
    m_testsModel->setTests(machine ? &machine->tests : nullptr);
    m_tests->resizeColumnsToContents();
    m_chart->setTests(machine ? machine->tests : std::vector<HistoryTest>());
}

bool MachineHistoryWindow::exportCsv()
{
    std::span<const MachineHistory> chosen;
    if (m_exportAll->isChecked())
        chosen = m_scan.machines;
    else if (m_machineRow >= 0 && static_cast<size_t>(m_machineRow) < m_scan.machines.size())
        chosen = std::span(m_scan.machines).subspan(static_cast<size_t>(m_machineRow), 1);
    if (chosen.empty())
        return false;
    const QString proposed = QDir(m_folder).filePath(QStringLiteral("machine_history.csv"));
    const QString path = m_chooseSaveFile ? m_chooseSaveFile(this, proposed) : QString();
    if (path.isEmpty())
        return false;
    const FileStatus written = replaceFile(tarvik::toUtf8(path), machineHistoryCsv(chosen, m_locale));
    if (!written) {
        QMessageBox::warning(this, windowTitle(), fromUtf8(written.error()));
        return false;
    }
    return true;
}

void MachineHistoryWindow::closeEvent(QCloseEvent* event)
{
    stopScan();
    QWidget::closeEvent(event);
}

} // namespace tarvik
