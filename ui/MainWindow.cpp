#include "ui/MainWindow.h"

#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "core/SystemLocale.h"
#include "device/Clock.h"
#include "device/DeviceBackendFactory.h"
#include "device/MeasurementCycle.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"
#include "settings/DeviceSettings.h"
#include "settings/ProgramFiles.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/ConfirmationBox.h"
#include "ui/DesignScale.h"
#include "ui/DesignedControls.h"
#include "ui/DeviceImages.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/DeviceWorker.h"
#include "ui/GuardedApplication.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/MainDeviceLink.h"
#include "ui/MainWindowFileCommands.h"
#include "ui/MainWindowReport.h"
#include "ui/NumberField.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/ResultIndicators.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/ShellActions.h"
#include "ui/StartArguments.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/StopTimeListModel.h"
#include "ui/TextApplier.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace tarvik;

namespace {

std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// The designed window: client area 725 x 831 at 120 dots per inch, the status bar inside it.
constexpr int DesignClientWidth = 725;
constexpr int DesignClientHeight = 831;
constexpr int DesignStatusBarHeight = 19;

const QString kProgramTitle = QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik");

const QColor kVerdictPassColour(0, 128, 0);
const QColor kVerdictFailColour(192, 0, 0);

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    m_shell = &desktopShell();
    setObjectName(QStringLiteral("MainForm"));
    updateTitle();
    // Fixed single border: system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_scale = DesignScale::forWidget(this).factor();
    m_state.numberLocale = systemNumberLocale();
    setMessageDlgOwner(this);

    createControls();
    createMenus();
    m_state.measurement.addObserver([this](unsigned changes) { showMeasurement(changes); });

    m_pollTimer = named(new QTimer(this), "Timer1");
    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &MainWindow::pollDevice);

    const DesignScale scale(m_scale * 120.0);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(scale.px(DesignClientWidth), scale.px(DesignClientHeight) + menuHeight);
}

MainWindow::~MainWindow()
{
    // The pictures dialog outlives this part of the window while Qt deletes the children.
    if (m_windows.reportPicturesDialog)
        disconnect(m_windows.reportPicturesDialog, nullptr, this, nullptr);
    // The chart observes the measurement, which goes before Qt deletes the children.
    if (m_chartWindow)
        m_chartWindow->setMeasurement(nullptr);
}

void MainWindow::setWindows(const AppWindows& windows)
{
    m_windows = windows;
    if (DeviceSelectionDialog* deviceSelection = m_windows.deviceSelectionDialog)
        setUpDeviceSelectionDialog(*deviceSelection);
    if (m_windows.calculatorWindow)
        m_windows.calculatorWindow->setNumberLocale(m_state.numberLocale);
    if (m_windows.safetyAdvisorWindow)
        m_windows.safetyAdvisorWindow->setNumberLocale(m_state.numberLocale);
    if (m_windows.aboutDialog)
        m_windows.aboutDialog->setShellOpener(*m_shell);
    if (ReportPicturesDialog* images = m_windows.reportPicturesDialog) {
        // The dialog's slots as designed become the measurement's; from now on it edits them.
        for (int slot = 0; slot < kMeasurementPictureSlots; ++slot)
            takePictureSlot(slot);
        connect(images, &ReportPicturesDialog::slotChanged, this, &MainWindow::takePictureSlot);
    }
}

void MainWindow::makeDialogsWhenFirstOpened()
{
    m_makesDialogs = true;
}

DeviceSelectionDialog* MainWindow::deviceSelectionDialog()
{
    if (!m_windows.deviceSelectionDialog && m_makesDialogs) {
        m_windows.deviceSelectionDialog = new DeviceSelectionDialog(this);
        setUpDeviceSelectionDialog(*m_windows.deviceSelectionDialog);
        adoptDialog(m_windows.deviceSelectionDialog, m_state.windowSettings.deviceSelectWindow);
        // Its fields start from the device the window shows, as after opening the project it
        // came from; a first start's device is the designed fields' own.
        const SafetyDeviceSelection& selection = m_state.measurement.selection();
        showSavedDeviceParameters(selection.ID, selection.d, selection.Height);
    }
    return m_windows.deviceSelectionDialog;
}

void MainWindow::setUpDeviceSelectionDialog(DeviceSelectionDialog& dialog)
{
    dialog.setPageIconSource([](int32_t kind) { return DeviceImages::deviceIcon(kind); });
    dialog.setNumberLocale(m_state.numberLocale);
    // Before the show step the settings and texts are not read; it hands them over then.
    if (m_shown) {
        dialog.setStandard(m_state.measurement.device().parameters.standard);
        dialog.applyTexts(textLookup());
    }
}

DeviceSelectionDialog::TextLookup MainWindow::textLookup() const
{
    return [this](const char* section, const char* key, const char* defaultText) {
        return text(section, key, defaultText);
    };
}

CalculatorWindow* MainWindow::calculatorWindow()
{
    if (!m_windows.calculatorWindow && m_makesDialogs) {
        m_windows.calculatorWindow = new CalculatorWindow(this);
        m_windows.calculatorWindow->setNumberLocale(m_state.numberLocale);
        // Its pages start under the standard of the settings, as at start-up.
        m_windows.calculatorWindow->setStandard(m_state.settings.Standard);
        m_windows.calculatorWindow->setStandardTexts(m_state.texts.standardTexts());
        adoptDialog(m_windows.calculatorWindow, m_state.windowSettings.calculatorWindow);
    }
    return m_windows.calculatorWindow;
}

SettingsDialog* MainWindow::settingsDialog()
{
    if (!m_windows.settingsDialog && m_makesDialogs) {
        m_windows.settingsDialog = new SettingsDialog(this);
        adoptDialog(m_windows.settingsDialog, m_state.windowSettings.settingsWindow);
    }
    return m_windows.settingsDialog;
}

AboutDialog* MainWindow::aboutDialog()
{
    if (!m_windows.aboutDialog && m_makesDialogs) {
        m_windows.aboutDialog = new AboutDialog(this);
        m_windows.aboutDialog->setShellOpener(*m_shell);
        m_windows.aboutDialog->setMakerContact(
            fromUtf8(m_state.settings.MakerWebAddress), fromUtf8(m_state.settings.MakerEmail));
        m_windows.aboutDialog->setDeviceLines(m_deviceLines);
        // Centred over the main window when shown: no stored position.
        applyTexts(m_windows.aboutDialog, m_state.texts);
    }
    return m_windows.aboutDialog;
}

ReportPicturesDialog* MainWindow::reportPicturesDialog()
{
    if (!m_windows.reportPicturesDialog && m_makesDialogs) {
        m_windows.reportPicturesDialog = new ReportPicturesDialog(this);
        adoptDialog(m_windows.reportPicturesDialog, m_state.windowSettings.imagesWindow);
        // It shows the measurement's slots; from now on it edits them.
        showPictureSlots();
        connect(m_windows.reportPicturesDialog, &ReportPicturesDialog::slotChanged, this, &MainWindow::takePictureSlot);
    }
    return m_windows.reportPicturesDialog;
}

SafetyAdvisorWindow* MainWindow::safetyAdvisorWindow()
{
    if (!m_windows.safetyAdvisorWindow && m_makesDialogs) {
        m_windows.safetyAdvisorWindow = new SafetyAdvisorWindow(this);
        m_windows.safetyAdvisorWindow->setNumberLocale(m_state.numberLocale);
        m_windows.safetyAdvisorWindow->setStandardTexts(m_state.texts.standardTexts());
        adoptDialog(m_windows.safetyAdvisorWindow, m_state.windowSettings.safetyAdvisor);
    }
    return m_windows.safetyAdvisorWindow;
}

void MainWindow::adoptDialog(QWidget* window, const WindowPosition& position)
{
    applyTexts(window, m_state.texts);
    // Before the show step the settings are not read; it places the window then.
    if (m_shown) {
        window->move(position.left, position.top);
        keepOnScreen(window);
    }
}

void MainWindow::keepOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
        screens << each->availableGeometry();
    window->move(correctedOffScreenPosition(window->pos(), screen->size()));
    window->move(
        reachablePosition(QRect(window->pos(), window->frameGeometry().size()), screens, screen->availableGeometry()));
    placeWhollyOnScreen(window, window->frameGeometry());
}

void MainWindow::placeWhollyOnScreen(QWidget* window, QRect frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    // The title bar and borders: known once the window is shown, none before.
    const QSize decoration = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize();
    const QRect fitted = fittedOnScreen(frame, screen->availableGeometry());
    const QSize inner = fitted.size() - decoration;
    if (inner != window->size()) {
        // A window of fixed size shrinks only when it can scroll (the main window).
        if (window == this)
            setFixedSize(inner);
        else if (window->minimumSize() != window->maximumSize())
            window->resize(inner.expandedTo(window->minimumSize()));
    }
    window->move(fitted.topLeft());
}

void MainWindow::placeBeside(QWidget* toolWindow)
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect placed = besideWindow(frameGeometry(), toolWindow->frameGeometry().size(), screen->availableGeometry());
    toolWindow->move(placed.topLeft());
    placeWhollyOnScreen(toolWindow, placed);
}

void MainWindow::setNumberLocale(const NumberLocale& locale)
{
    m_state.numberLocale = locale;
    if (m_windows.deviceSelectionDialog)
        m_windows.deviceSelectionDialog->setNumberLocale(locale);
    if (m_windows.calculatorWindow)
        m_windows.calculatorWindow->setNumberLocale(locale);
    if (m_windows.safetyAdvisorWindow)
        m_windows.safetyAdvisorWindow->setNumberLocale(locale);
    if (m_chartWindow)
        m_chartWindow->setNumberLocale(locale);
    if (m_machineHistoryWindow)
        m_machineHistoryWindow->setNumberLocale(locale);
}

void MainWindow::setCommandLineArguments(const QStringList& arguments)
{
    m_arguments = arguments;
}

void MainWindow::createControls()
{
    const DesignScale s(m_scale * 120.0);
    setFont(s.font(QStringLiteral("MS Sans Serif"), 14));
    // The client area keeps its designed size; on a screen too small for it (150 % or 200 % on
    // a small display) the window is made smaller and the area scrolls.
    auto* scroller = named(new QScrollArea(this), "ClientScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    auto* central = named(new QWidget(scroller), "ClientArea");
    central->setFixedSize(s.px(DesignClientWidth), s.px(DesignClientHeight) - s.px(DesignStatusBarHeight));
    scroller->setWidget(central);
    setCentralWidget(scroller);
    const DesignedControls make(s, central, font());
    m_statisticFont = make.valueFont();

    createBanner(make);
    createStartPanel(make);
    createReleasePanel(make);
    createToolsPanel(make);
    createSelectedDevicePanel(make);
    createStatisticsPanel(make);
    createSafetyDistancePanel(make);
    createValueList(make);
    createListMenu();
    createStatusLine(make);
}

void MainWindow::createBanner(const DesignedControls& make)
{
    QWidget* central = make.clientArea();
    m_banner = make.label(central, "Image1", QString(), 0, 0, 714, 86);
    m_banner->setAlignment(Qt::AlignCenter);
}

void MainWindow::createStartPanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Start panel: start button and device lamp.
    m_startPanel = named(new QFrame(central), "Panel2");
    s.place(m_startPanel, 0, 89, 257, 86);
    m_startPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_startButton = make.toolButton(m_startPanel, "SB_Start", QStringLiteral("Start Measurement"), 18, 12, 62, 62);
    m_startButton->setIcon(DeviceImages::startButtonIcon());
    m_startButton->setIconSize(QSize(s.px(56), s.px(56)));
    m_startButton->setEnabled(false);
    connect(m_startButton, &QToolButton::clicked, this, &MainWindow::startMeasurement);
    m_beacon = make.label(m_startPanel, "Image_Semafor", QString(), 108, 23, 120, 41);
    m_beacon->setToolTip(QStringLiteral("Device State"));
    m_beacon->setScaledContents(true);
    showBeaconState(0);
}

void MainWindow::createReleasePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Automatic actuator release.
    m_releaseGroup = make.group("GroupBox1", QStringLiteral("Automatic Actuator Release"), 0, 177, 257, 99);
    m_releaseByDistance = named(new QCheckBox(QStringLiteral("Distance"), m_releaseGroup), "CheckBox_Distance");
    s.place(m_releaseByDistance, 10, 31, 129, 21);
    m_releaseByDistance->setFont(make.plainFont());
    m_releaseByDistance->setToolTip(QStringLiteral("Automatic Actuator Release based on Distance"));
    m_releaseDistance = named(new QLineEdit(QStringLiteral("100"), m_releaseGroup), "Edit_Distance");
    s.place(m_releaseDistance, 148, 28, 60, 24);
    m_releaseDistance->setFont(make.plainFont());
    m_releaseDistance->setToolTip(QStringLiteral("Automatic Actuator Release Distance"));
    // A distance the instrument cannot take is marked, with its range as the tool tip.
    connect(m_releaseDistance, &QLineEdit::textChanged, this, [this] {
        const bool valid = fieldValue(*m_releaseDistance, Parameter::ReleaseDistance, m_state.numberLocale).has_value();
        markField(*m_releaseDistance, valid, Parameter::ReleaseDistance, m_state.numberLocale,
            QApplication::palette(m_releaseDistance).color(QPalette::Base));
    });
    m_releaseDistanceUnit = make.label(m_releaseGroup, "Label10", QStringLiteral("mm"), 217, 33, 30, 17);
    m_releaseDistanceUnit->setFont(make.plainFont());
    m_releaseBySpeed = named(new QCheckBox(QStringLiteral("Speed"), m_releaseGroup), "CheckBox_Speed");
    s.place(m_releaseBySpeed, 10, 59, 129, 21);
    m_releaseBySpeed->setFont(make.plainFont());
    m_releaseBySpeed->setToolTip(QStringLiteral("Automatic Actuator Release based on Speed"));

    m_demoButton = named(new QPushButton(QStringLiteral("Demo"), central), "Btn_Demo");
    s.place(m_demoButton, 148, 236, 60, 31);
    m_demoButton->setVisible(false);
    m_demoButton->setEnabled(false);
    connect(m_demoButton, &QPushButton::clicked, this, &MainWindow::measureDemoValue);
}

void MainWindow::createToolsPanel(const DesignedControls& make)
{
    // Tools and the selected safety device.
    m_toolsGroup = make.group("GroupBox5", QStringLiteral("Tools"), 0, 278, 257, 353);
    m_deviceSelectButton
        = make.toolButton(m_toolsGroup, "SB_DeviceSelect", QStringLiteral("Select Safety Device"), 10, 27, 40, 41);
    m_settingsButton = make.toolButton(m_toolsGroup, "SB_Settings", QStringLiteral("Settings"), 59, 27, 41, 41);
    m_settingsButton->setIcon(DeviceImages::settingsIcon());
    m_picturesButton
        = make.toolButton(m_toolsGroup, "SB_Images", QStringLiteral("Select Images for PDF Report"), 10, 76, 40, 41);
    m_picturesButton->setIcon(DeviceImages::imagesIcon());
    m_calculatorButton
        = make.toolButton(m_toolsGroup, "SB_Calculator", QStringLiteral("Safety Distance Calculator"), 59, 76, 41, 41);
    m_calculatorButton->setIcon(DeviceImages::calculatorIcon());
    connect(m_deviceSelectButton, &QToolButton::clicked, this, &MainWindow::selectSafetyDevice);
    connect(m_settingsButton, &QToolButton::clicked, this, &MainWindow::openSettings);
    connect(m_picturesButton, &QToolButton::clicked, this, &MainWindow::editReportPictures);
    connect(m_calculatorButton, &QToolButton::clicked, this, &MainWindow::openCalculator);
    // Under the four tool buttons, as wide as two of them.
    m_chartButton
        = make.toolButton(m_toolsGroup, "SB_StopTimeChart", QStringLiteral("Stop-Time Chart"), 10, 122, 90, 28);
    m_chartButton->setIcon(stopTimeChartIcon());
    m_chartButton->setIconSize(QSize(make.scale().px(40), make.scale().px(20)));
    connect(m_chartButton, &QToolButton::clicked, this, &MainWindow::openStopTimeChart);
}

void MainWindow::createSelectedDevicePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    m_deviceImageFrame = named(new QFrame(m_toolsGroup), "Bevel1");
    s.place(m_deviceImageFrame, 128, 30, 113, 113);
    m_deviceImageFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_deviceImage = make.label(m_toolsGroup, "Image_Device", QString(), 129, 31, 111, 111);
    m_deviceImage->setAlignment(Qt::AlignCenter);
    const QString deviceHint = QStringLiteral("Currently selected Safety device");
    m_deviceImageFrame->setToolTip(deviceHint);
    m_deviceImage->setToolTip(deviceHint);

    const QFont deviceNameFont = s.font(QStringLiteral("MS Sans Serif"), 17);
    m_safetyDeviceCaption
        = make.label(m_toolsGroup, "Label_SafetyDeviceCaption", QStringLiteral("Safety Device"), 10, 154, 240, 17);
    m_safetyDevice = make.label(m_toolsGroup, "Label_SafetyDevice", QString(), 18, 172, 234, 22);
    m_deviceParamsCaption
        = make.label(m_toolsGroup, "Label_DeviceParamsCaption", QStringLiteral("Device parameters"), 10, 203, 240, 17);
    m_deviceParams = make.label(m_toolsGroup, "Label_DeviceParams", QString(), 18, 222, 234, 22);
    m_machineIdCaption
        = make.label(m_toolsGroup, "Label_MachineIDCaption", QStringLiteral("Machine ID"), 10, 252, 240, 17);
    m_machineId = make.label(m_toolsGroup, "Label_MachineID", QString(), 18, 271, 234, 22);
    m_noteCaption = make.label(m_toolsGroup, "Label_NoteCaption", QStringLiteral("Note"), 14, 298, 236, 17);
    m_note = make.label(m_toolsGroup, "Label_Note", QString(), 26, 321, 226, 22);
    for (QLabel* caption : { m_safetyDeviceCaption, m_deviceParamsCaption, m_machineIdCaption, m_noteCaption })
        caption->setFont(make.plainFont());
    for (QLabel* value : { m_safetyDevice, m_deviceParams, m_machineId, m_note })
        value->setFont(deviceNameFont);
}

void MainWindow::createStatisticsPanel(const DesignedControls& make)
{
    // Statistics.
    m_statisticsGroup = make.group("GroupBox2", QStringLiteral("Statistics"), 0, 639, 257, 161);
    const int statTops[] = { 31, 55, 80, 105, 129 };
    const char* captionNames[] = { "Label_CountCaption", "Label_MeanCaption", "Label_SigmaCaption",
        "Label_3SigmaCaption", "Label_MaximumCaption" };
    const char* captionTexts[] = { "Count:", "Mean:", "Standard Deviation:", "+3 Standard Deviation:", "Maximum:" };
    const char* valueNames[] = { "Label_Count", "Label_Mean", "Label_Sigma", "Label_3Sigma", "Label_Maximum" };
    QLabel* captions[5];
    QLabel* values[5];
    for (int i = 0; i < 5; ++i) {
        captions[i]
            = make.label(m_statisticsGroup, captionNames[i], QLatin1String(captionTexts[i]), 10, statTops[i], 139, 21);
        captions[i]->setFont(make.plainFont());
        captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[i] = make.label(m_statisticsGroup, valueNames[i],
            i == 0 ? QStringLiteral("0") : QStringLiteral("-- ---"), 154, statTops[i], 98, 21);
        values[i]->setFont(make.valueFont());
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_countCaption = captions[0];
    m_meanCaption = captions[1];
    m_sigmaCaption = captions[2];
    m_meanPlus3SigmaCaption = captions[3];
    m_maximumCaption = captions[4];
    m_countValue = values[0];
    m_meanValue = values[1];
    m_sigmaValue = values[2];
    m_meanPlus3SigmaValue = values[3];
    m_maximumValue = values[4];
}

void MainWindow::createSafetyDistancePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Safety distance.
    m_safetyDistancePanel = named(new QFrame(central), "Panel1");
    s.place(m_safetyDistancePanel, 266, 89, 454, 119);
    m_safetyDistancePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_safetyDistancePanel->setAutoFillBackground(true);
    QPalette silver = m_safetyDistancePanel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_safetyDistancePanel->setPalette(silver);
    m_safetyDistancePanel->setToolTip(QStringLiteral("Calculated Safety Distance"));
    QPalette red = m_safetyDistancePanel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_safetyDistanceCaption
        = make.label(m_safetyDistancePanel, "Label14", QStringLiteral("Safety Distance"), 10, 14, 250, 17);
    m_safetyDistanceCaption->setFont(s.font(QStringLiteral("Arial"), 15, true));
    m_safetyDistanceCaption->setPalette(red);
    // The standard is named wherever a distance is shown.
    m_safetyDistanceStandard = make.label(m_safetyDistancePanel, "Label_SafetyDistanceStandard",
        QString::fromUtf8(standardName(SafetyStandard::Iso13855)), 264, 14, 180, 17);
    m_safetyDistanceStandard->setFont(s.font(QStringLiteral("Arial"), 13, true));
    m_safetyDistanceStandard->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_safetyDistanceStandard->setToolTip(QStringLiteral("Standard of the safety distance"));
    m_safetyDistanceValue
        = make.label(m_safetyDistancePanel, "Label_SafetyDistanceValue", QStringLiteral("-- --- mm"), 10, 39, 434, 67);
    m_safetyDistanceFont = s.font(QStringLiteral("Courier New"), 60, true);
    m_safetyDistanceValue->setFont(m_safetyDistanceFont);
    m_safetyDistanceValue->setPalette(red);
    m_safetyDistanceValue->setAlignment(Qt::AlignCenter);

    m_verdict = make.label(central, "Label_Verdict", QString(), 265, 211, 455, 26);
    m_verdictFont = s.font(QStringLiteral("Arial"), 15, true);
    m_verdict->setFont(m_verdictFont);
    m_verdict->setAlignment(Qt::AlignCenter);
    m_verdict->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_verdict->setAutoFillBackground(true);
    m_verdict->setVisible(false);
}

void MainWindow::createValueList(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Measured values.
    m_listModel = new StopTimeListModel(this);
    m_valuesList = named(new QTableView(central), "LW_data");
    s.place(m_valuesList, 265, 217, 454, 583);
    m_valuesList->setModel(m_listModel);
    m_valuesList->setFont(make.valueFont());
    m_valuesList->setShowGrid(true);
    m_valuesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_valuesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_valuesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_valuesList->setWordWrap(false);
    m_valuesList->verticalHeader()->setVisible(false);
    m_valuesList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_valuesList->verticalHeader()->setDefaultSectionSize(s.px(22));
    m_valuesList->horizontalHeader()->setSectionsClickable(false);
    m_valuesList->horizontalHeader()->setHighlightSections(false);
    m_valuesList->horizontalHeader()->setFont(make.plainFont());
    m_valuesList->horizontalHeader()->setStretchLastSection(false);
    connect(m_valuesList->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_fittingListColumns && column >= 0 && column < 2)
            m_listColumnWidths[static_cast<size_t>(column)] = width;
    });
    m_valuesList->horizontalHeader()->resizeSection(0, s.px(50));
    m_valuesList->horizontalHeader()->resizeSection(1, s.px(140));
    m_valuesList->setContextMenuPolicy(Qt::CustomContextMenu);
}

void MainWindow::createListMenu()
{
    m_listMenu = named(new QMenu(this), "PopupMenu1");
    m_deleteRowAction = named(m_listMenu->addAction(QStringLiteral("&Delete Row")), "PopupDeleteRows");
    // The key works while the list has the focus; the menu shows it.
    m_deleteRowAction->setShortcuts(QKeySequence::Delete);
    m_deleteRowAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_valuesList->addAction(m_deleteRowAction);
    m_listMenu->addSeparator();
    m_deleteAllAction = named(m_listMenu->addAction(QStringLiteral("Delete &All")), "DeleteAll1");
    connect(m_deleteRowAction, &QAction::triggered, this, &MainWindow::deleteSelectedValues);
    connect(m_deleteAllAction, &QAction::triggered, this, &MainWindow::deleteAllValues);
    connect(m_valuesList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { m_listMenu->popup(m_valuesList->viewport()->mapToGlobal(pos)); });
}

void MainWindow::createStatusLine(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    // Device status line: one simple panel.
    auto* bar = named(new QStatusBar(this), "StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(s.px(DesignStatusBarHeight));
    m_statusLabel = named(new QLabel(bar), "StatusBar1Text");
    bar->addWidget(m_statusLabel, 1);
    setStatusBar(bar);
}

void MainWindow::createMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*handler)(),
                    const QList<QKeySequence>& keys = {}) {
        QAction* action = named(menu->addAction(caption), name);
        // The menu shows the first key beside the caption.
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The platform's keys; a platform without one (Quit on Windows, where Alt+F4 closes) has none.
    const auto standard = [](std::initializer_list<QKeySequence::StandardKey> which) {
        QList<QKeySequence> keys;
        for (QKeySequence::StandardKey key : which) {
            for (const QKeySequence& sequence : QKeySequence::keyBindings(key)) {
                if (!keys.contains(sequence))
                    keys << sequence;
            }
        }
        return keys;
    };

    m_fileMenu = named(menuBar()->addMenu(QStringLiteral("&File")), "menu_file");
    m_newAction = item(
        m_fileMenu, "submenu_New", QStringLiteral("&New"), &MainWindow::newProject, standard({ QKeySequence::New }));
    m_openAction = item(m_fileMenu, "submenu_Open", QStringLiteral("&Open"), &MainWindow::openProject,
        standard({ QKeySequence::Open }));
    m_importAction = item(m_fileMenu, "Import1", QStringLiteral("&Import Values..."), &MainWindow::importValues);
    // There is no plain Save: the save keys both choose the file.
    m_saveAsAction = item(m_fileMenu, "submenu_SaveAs", QStringLiteral("Save &as..."), &MainWindow::saveProjectAs,
        standard({ QKeySequence::SaveAs, QKeySequence::Save }));
    m_reportAction = item(m_fileMenu, "submenu_Report", QStringLiteral("Generate pdf &Report"),
        &MainWindow::writeReport, { QKeySequence(Qt::CTRL | Qt::Key_R) });
    m_fileMenu->addSeparator();
    m_exitAction = item(m_fileMenu, "submenu_Exit", QStringLiteral("E&xit"), &MainWindow::exitProgram,
        standard({ QKeySequence::Quit }));

    m_toolsMenu = named(menuBar()->addMenu(QStringLiteral("&Tools")), "menu_tools");
    // The start button's command, here so that its key shows; enabled with the button.
    m_startAction = item(m_toolsMenu, "submenu_Start", QStringLiteral("Start &Measurement"),
        &MainWindow::startMeasurement, { QKeySequence(Qt::Key_F5) });
    m_startAction->setEnabled(false);
    m_toolsMenu->addSeparator();
    m_deviceSelectAction
        = item(m_toolsMenu, "submenu_DeviceSelect", QStringLiteral("&Device Select"), &MainWindow::selectSafetyDevice);
    m_picturesAction = item(m_toolsMenu, "submenu_Images", QStringLiteral("&Images"), &MainWindow::editReportPictures);
    m_calculatorAction
        = item(m_toolsMenu, "submenu_Calculator", QStringLiteral("&Calculator"), &MainWindow::openCalculator);
    m_chartAction = item(
        m_toolsMenu, "submenu_StopTimeChart", QStringLiteral("Stop-Time C&hart"), &MainWindow::openStopTimeChart);
    m_toolsMenu->addSeparator();
    m_settingsAction = item(m_toolsMenu, "submenu_Settings", QStringLiteral("&Settings"), &MainWindow::openSettings);
    m_toolsMenu->addSeparator();
    m_installDriversAction = item(
        m_toolsMenu, "submenu_Driversinstall", QStringLiteral("D&rivers Installation"), &MainWindow::installDrivers);
    m_toolsMenu->addSeparator();
    m_safetyAdvisorAction
        = item(m_toolsMenu, "SafetyAdvisor1", QStringLiteral("Safety &Advisor"), &MainWindow::openSafetyAdvisor);
    m_vlcTableAction
        = item(m_toolsMenu, "GenerateVLCtable1", QStringLiteral("Generate &VLC table"), &MainWindow::generateVlcTable);
    m_machineHistoryAction = item(
        m_toolsMenu, "submenu_MachineHistory", QStringLiteral("Machine His&tory"), &MainWindow::openMachineHistory);

    m_helpMenu = named(menuBar()->addMenu(QStringLiteral("&Help")), "menu_help");
    m_helpAction = item(m_helpMenu, "submenu_help", QStringLiteral("&Help"), &MainWindow::openHelp,
        standard({ QKeySequence::HelpContents }));
    m_helpMenu->addSeparator();
    m_aboutAction = item(m_helpMenu, "submenu_about", QStringLiteral("&About..."), &MainWindow::openAbout);
}

QFileDialog* MainWindow::openFileDialog()
{
    if (!m_openDialog) {
        m_openDialog = named(new QFileDialog(this), "OpenDialog1");
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return m_openDialog;
}

QFileDialog* MainWindow::saveFileDialog()
{
    if (!m_saveDialog) {
        m_saveDialog = named(new QFileDialog(this), "SaveDialog1");
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        // Any new name inside an existing folder; asks before overwriting (Qt's default).
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        m_saveDialog->setSizeGripEnabled(true);
    }
    return m_saveDialog;
}

// ---------------------------------------------------------------------------------------------
// Show step and closing

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        fitToClientArea();
        showOnce();
    }
}

void MainWindow::fitToClientArea()
{
    // The size was set from the menu bar's size hint before the window was shown; a style can
    // make the menu bar or the status line taller once laid out (Windows), and the client area
    // would then scroll on a screen with room for it.
    const auto* scroller = qobject_cast<QScrollArea*>(centralWidget());
    if (!scroller || !scroller->widget())
        return;
    const QSize missing = (scroller->widget()->size() - scroller->maximumViewportSize()).expandedTo(QSize(0, 0));
    if (missing.isNull())
        return;
    setFixedSize(size() + missing);
    placeWhollyOnScreen(this, frameGeometry());
}

void MainWindow::showOnce()
{
    // 1. "/demo" as the only argument, in any case, offers the demonstration button.
    const StartArguments start = readStartArguments(m_arguments ? *m_arguments : QCoreApplication::arguments().mid(1));
    m_demoButton->setEnabled(start.demo);
    m_demoButton->setVisible(start.demo);

    // 2. Qt paints double-buffered already. 3. No measurement until the device is ready.
    m_startButton->setEnabled(false);
    DeviceInfo info = m_state.measurement.deviceInfo();
    info.connected = false;
    m_state.measurement.setDeviceInfo(info);

    // 4. and 5. Settings, then the texts in the language they name. The device link is made
    // in between: the settings say which instrument, the texts give its messages.
    readSettings();
    startUnderSettingsStandard();
    createDeviceLink();
    loadTexts();

    // 6. An empty series.
    m_state.measurement.clearValues();

    // 7. The banner: "logo.jpg" in the working folder, else the one beside the program (the
    // install ships a plain one). The first file that decodes is shown.
    for (const QString& path :
        { QStringLiteral("logo.jpg"), QFileInfo(executablePath()).dir().filePath(QStringLiteral("logo.jpg")) }) {
        if (!QFileInfo::exists(path))
            continue;
        QImageReader reader(path);
        // A picture larger than the band is decoded at the size shown: a JPEG decoder then skips
        // the detail the band cannot show, several times faster than decoding it all.
        const QSize full = reader.size();
        const QSize shown = full.scaled(m_banner->size(), Qt::KeepAspectRatio);
        if (full.isValid() && shown.width() < full.width())
            reader.setScaledSize(shown);
        const QImage logo = reader.read();
        if (logo.isNull())
            continue;
        m_banner->setPixmap(logo.size() == shown
                ? QPixmap::fromImage(logo)
                : QPixmap::fromImage(logo).scaled(m_banner->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        break;
    }

    // 8. Windows stored beyond the right or bottom edge come back onto the primary screen, and
    // so does a window stored where no screen shows its title strip (a monitor since removed).
    for (QWidget* window : positionedWindows()) {
        if (window)
            keepOnScreen(window);
    }

    // 9. Device options that must not carry over from an earlier run.
    m_state.settings.DirectionChangeDetection = false;
    m_state.settings.SSSpeed = 10;

    // 10. and 11. The initial safety device: a vertical light curtain with d = 14 mm, named
    // as the device dialog's heading of that page.
    // The dialog's parameter fields as designed go with it.
    SelectedSafetyDevice device;
    device.selection.ID = storedNumber(SafetyDeviceKind::Vlc);
    device.selection.Name = DeviceSelectionDialog::pageTitleText(device.selection.ID, textLookup()).toStdString();
    device.selection.d = 14;
    device.selection.Height = -1;
    device.parameters = m_windows.deviceSelectionDialog
        ? m_windows.deviceSelectionDialog->safetyDistanceInputs(device.selection.d)
        : DeviceSelectionDialog::designedInputs(device.selection.d, m_state.settings.Standard);
    device.displayedName = device.selection.Name;
    device.displayedParams = deviceParamsText(device.selection, m_state.numberLocale);
    // 12. and 13. The pictures, the list and the results follow the measurement.
    m_state.measurement.select(device);

    // Nothing measured yet: nothing to lose.
    projectFileChanged({});

    // 14. Polling starts last, so the first tick sees a finished window.
    m_pollTimer->start();

    // A project named on the command line (a double-clicked project file) opens as File > Open
    // opens it, once the window is on screen, so that a warning about the file has its owner.
    if (!start.projectPath.isEmpty()) {
        const QString path = QFileInfo(start.projectPath).absoluteFilePath();
        QTimer::singleShot(0, this, [this, path] { fileCommands().actions().openProjectFromCommandLine(path); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    saveSettingsOnClose();
    event->accept();
}

bool MainWindow::mayClose()
{
    if (!hasUnsavedChanges())
        return true;
    return askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
}

void MainWindow::endOnTerminationRequest()
{
    if (m_closing)
        return;
    m_closing = true;
    keepUnsavedValues();
    saveSettingsOnClose();
    close();
}

void MainWindow::commitSessionData(QSessionManager& manager)
{
    if (m_closing)
        return;
    if (!m_state.measurement.series().empty()) {
        if (manager.allowsInteraction()) {
            const bool mayEnd = askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
            manager.release();
            if (!mayEnd) {
                manager.cancel();
                return;
            }
        } else {
            keepUnsavedValues();
        }
    }
    // The session closes the window next; it must not ask again.
    m_closing = true;
    saveSettingsOnClose();
}

void MainWindow::keepUnsavedValues()
{
    m_recoveryFile.clear();
    if (m_state.measurement.series().empty())
        return;
    const QString lastFolder = lastDirectory();
    const QString folder
        = !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : fromUtf8(tarvik::userDocumentsFolder());
    const auto kept = fileCommands().actions().saveRecoveryCopy(folder);
    // Nobody may be there to read a message box: standard error reaches the session's log.
    if (kept) {
        m_recoveryFile = kept.value();
        qWarning("Tarvik: unsaved values kept in %s", qUtf8Printable(m_recoveryFile));
    } else {
        qWarning("Tarvik: unsaved values could not be kept: %s", kept.error().c_str());
    }
}

void MainWindow::saveSettingsOnClose()
{
    m_pollTimer->stop();
    if (m_deviceLink)
        m_deviceLink->stop();
    // A window that was never shown has read no settings; writing would replace the user's
    // file with defaults.
    if (m_shown)
        writeSettings();
}

// ---------------------------------------------------------------------------------------------
// Settings and texts

void MainWindow::setExecutablePath(const QString& path)
{
    m_executablePath = path;
}

QString MainWindow::executablePath() const
{
    return m_executablePath ? *m_executablePath : QCoreApplication::applicationFilePath();
}

std::array<QWidget*, 6> MainWindow::positionedWindows()
{
    return { this, m_windows.calculatorWindow, m_windows.deviceSelectionDialog, m_windows.settingsDialog,
        m_windows.reportPicturesDialog, m_windows.safetyAdvisorWindow };
}

void MainWindow::readSettings()
{
    WindowSettings& stored = m_state.windowSettings;
    // Chosen once: a first save in a per-user install writes where this read looked.
    m_settingsFile = settingsFileFor(toPath(executablePath()));
    // The file dialogs start in the user's documents folder until a folder was chosen, also in
    // a portable install; a remembered folder that is not there (another computer's "C:\")
    // starts there too.
    const std::string defaultDirectory = userDocumentsFolder();
    tarvik::readSettings(m_settingsFile.path, m_state.numberLocale, m_state.settings, stored, defaultDirectory);
    for (std::string* folder : { &m_state.settings.LastDirectory, &m_state.settings.LastPictureDirectory })
        if (!QFileInfo(fromUtf8(*folder)).isDir())
            *folder = defaultDirectory;

    const std::array<WindowPosition, 6> positions = { stored.mainWindow, stored.calculatorWindow,
        stored.deviceSelectWindow, stored.settingsWindow, stored.imagesWindow, stored.safetyAdvisor };
    const std::array<QWidget*, 6> windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            windows[i]->move(positions[i].left, positions[i].top);
    }
    m_releaseDistance->setText(fromUtf8(stored.autoReleaseDistance));
    m_releaseByDistance->setChecked(stored.autoReleaseByDistance);
    m_releaseBySpeed->setChecked(stored.autoReleaseBySpeed);
    // Column widths are kept in designed pixels, like the rest of the layout.
    const DesignScale scale(m_scale * 120.0);
    m_valuesList->horizontalHeader()->resizeSection(0, scale.px(stored.numberColumnWidth));
    m_valuesList->horizontalHeader()->resizeSection(1, scale.px(stored.timeColumnWidth));
    // The device dialog takes machine ID and note from the measurement each time it opens.
    m_state.measurement.setTexts(stored.lastMachineID, stored.lastNote);
    if (m_windows.aboutDialog)
        m_windows.aboutDialog->setMakerContact(
            fromUtf8(m_state.settings.MakerWebAddress), fromUtf8(m_state.settings.MakerEmail));
}

bool MainWindow::writeSettings()
{
    WindowSettings& stored = m_state.windowSettings;
    const std::array<QWidget*, 6> windows = positionedWindows();
    std::array<WindowPosition*, 6> positions = { &stored.mainWindow, &stored.calculatorWindow,
        &stored.deviceSelectWindow, &stored.settingsWindow, &stored.imagesWindow, &stored.safetyAdvisor };
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            *positions[i] = { windows[i]->x(), windows[i]->y() };
    }
    stored.autoReleaseDistance = m_releaseDistance->text().toStdString();
    stored.autoReleaseByDistance = m_releaseByDistance->isChecked();
    stored.autoReleaseBySpeed = m_releaseBySpeed->isChecked();
    stored.numberColumnWidth = qRound(m_listColumnWidths[0] / m_scale);
    stored.timeColumnWidth = qRound(m_listColumnWidths[1] / m_scale);
    stored.lastMachineID = m_state.measurement.machineId();
    stored.lastNote = m_state.measurement.note();

    const tarvik::FileResult<tarvik::SettingsWrite> result = tarvik::writeSettings(
        toPath(executablePath()), m_settingsFile.path, m_state.numberLocale, m_state.settings, stored);
    if (result)
        return true;
    // The program still ends; the user learns that the settings were not kept.
    QMessageBox::warning(this, QStringLiteral("Tarvik"), fromUtf8(result.error()));
    return false;
}

void MainWindow::loadTexts()
{
    tarvik::loadTexts(
        languageFilePath(toPath(executablePath()), m_state.settings.Language), m_state.texts, m_state.settings);
    setRangeHintPattern(text("InputChecks", "RangeHint", "Allowed: %1"));
    GuardedApplication::setOutOfMemoryText(messageText("NotEnoughMemoryText"));
    applyLanguageTexts();
}

void MainWindow::reloadTexts()
{
    loadTexts();
}

QString MainWindow::messageText(const char* key) const
{
    const std::optional<std::string_view> text = m_state.texts.text("HMI", key);
    return text ? fromUtf8(*text) : QString();
}

void MainWindow::applyLanguageTexts()
{
    const TextCatalogue& texts = m_state.texts;
    applyTexts(this, texts);
    for (QLabel* caption : { m_countCaption, m_meanCaption, m_sigmaCaption, m_meanPlus3SigmaCaption, m_maximumCaption })
        fitFontToWidth(caption, font());
    if (m_chartWindow) {
        applyTexts(m_chartWindow, texts);
        m_chartWindow->setTexts(texts);
    }
    for (QWidget* window :
        std::initializer_list<QWidget*> { m_windows.calculatorWindow, m_windows.settingsDialog, m_windows.aboutDialog,
            m_windows.deviceSelectionDialog, m_windows.reportPicturesDialog, m_windows.safetyAdvisorWindow }) {
        if (window)
            applyTexts(window, texts);
    }
    if (DeviceSelectionDialog* deviceSelection = m_windows.deviceSelectionDialog)
        deviceSelection->applyTexts(textLookup());
    // The device name follows the language; the parameter text does not change.
    const int32_t kind = m_state.measurement.selection().ID;
    if (isValidSafetyDeviceKind(kind))
        m_state.measurement.setDisplayedDeviceName(
            DeviceSelectionDialog::pageTitleText(kind, textLookup()).toStdString());
    if (m_windows.calculatorWindow)
        m_windows.calculatorWindow->setStandardTexts(texts.standardTexts());
    if (m_windows.safetyAdvisorWindow)
        m_windows.safetyAdvisorWindow->setStandardTexts(texts.standardTexts());
    refreshIndicators(); // the verdict's sentence is in the language too
    if (m_machineHistoryWindow)
        m_machineHistoryWindow->applyTexts(texts);
    if (m_deviceLink) {
        DeviceLinkTexts link;
        const MessageTexts& messages = texts.messages();
        link.NoDeviceFound = messages.NoDeviceFound;
        link.DeviceConnected = messages.DeviceConnected;
        link.DeviceReady = messages.DeviceReady;
        link.DeviceShouldBeCalibrated = messages.DeviceShouldBeCalibrated;
        link.InstrumentInvalidData = messages.InstrumentInvalidData;
        link.ZeroCountLeftOut = messages.ZeroCountLeftOut;
        m_deviceLink->setTexts(link);
    }
}

// ---------------------------------------------------------------------------------------------
// Device link

void MainWindow::setDeviceBackend(
    std::unique_ptr<SerialBackend> backend, bool simulated, Clock& clock, RandomSource& random)
{
    m_injectedBackend = std::move(backend);
    m_injectedSimulated = simulated;
    m_clock = &clock;
    m_random = &random;
}

void MainWindow::setShellOpener(ShellOpener& shell)
{
    m_shell = &shell;
    if (m_windows.aboutDialog)
        m_windows.aboutDialog->setShellOpener(shell);
}

void MainWindow::createDeviceLink()
{
    if (m_deviceLink)
        return;
    if (!m_injectedBackend) {
        m_systemClock = std::make_unique<SystemClock>();
        m_systemRandom = std::make_unique<SystemRandomSource>();
        m_clock = m_systemClock.get();
        m_random = m_systemRandom.get();
        // The instrument on its tty, or the simulated one when the settings or TARVIK_PORT ask for it.
        const DeviceSettings device = readDeviceSettings(m_settingsFile.path); // chosen by readSettings
        const std::string port = chooseDevicePort({}, device.Port, device.Backend);
        m_injectedSimulated = port == SimulatorPort;
        m_injectedBackend = makeDeviceBackend(port, *m_clock);
    }
    m_deviceLink = std::make_unique<MainDeviceLink>(
        static_cast<DeviceLinkWindow&>(*this), std::move(m_injectedBackend), m_injectedSimulated, *m_clock, *m_random);
    connect(m_deviceLink.get(), &MainDeviceLink::pollFinished, this, &MainWindow::devicePollFinished);
}

void MainWindow::setStartEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
    m_startAction->setEnabled(m_startButton->isEnabled());
}

void MainWindow::setMeasurementControlsEnabled(bool enabled)
{
    m_startPanel->setEnabled(enabled);
    m_releaseGroup->setEnabled(enabled);
    m_startAction->setEnabled(m_startButton->isEnabled());
}

void MainWindow::showDeviceLines(const QStringList& lines)
{
    m_deviceLines = lines;
    if (m_windows.aboutDialog)
        m_windows.aboutDialog->setDeviceLines(lines);
}

void MainWindow::clearReleaseByDistance()
{
    m_releaseByDistance->setChecked(false);
}

StartRequest MainWindow::startRequest() const
{
    StartRequest request;
    request.releaseDistanceText = m_releaseDistance->text().toStdString();
    request.releaseByDistance = m_releaseByDistance->isChecked();
    request.releaseBySpeed = m_releaseBySpeed->isChecked();
    request.directionChangeDetection = m_state.settings.DirectionChangeDetection;
    request.numberLocale = m_state.numberLocale;
    return request;
}

void MainWindow::devicePollFinished()
{
    m_pollRunning = false;
    if (!m_closing && !m_deviceWarningOpen)
        m_pollTimer->start();
}

void MainWindow::showDeviceWarning(const QString& text)
{
    // No poll while the user reads it, as when the box stood inside the tick.
    m_deviceWarningOpen = true;
    m_pollTimer->stop();
    askConfirmation(text, this);
    m_deviceWarningOpen = false;
    if (!m_closing && !m_pollRunning)
        m_pollTimer->start();
}

// ---------------------------------------------------------------------------------------------
// Device pictures, list and indicators

void MainWindow::showPicturesForDevice(int32_t kind)
{
    // A kind out of range draws nothing over the current picture.
    if (isValidSafetyDeviceKind(kind))
        m_deviceImage->setPixmap(
            DeviceImages::render(DeviceImages::devicePicturePath(kind), m_deviceImage->size(), devicePixelRatioF()));
    m_deviceSelectButton->setIcon(DeviceImages::deviceIcon(kind));
}

void MainWindow::showBeaconState(int state)
{
    const QString path = DeviceImages::beaconPath(state);
    if (path.isEmpty())
        return;
    m_beacon->setPixmap(DeviceImages::render(path, m_beacon->size(), devicePixelRatioF()));
    m_beacon->setProperty("beaconState", state);
}

void MainWindow::refreshList()
{
    const auto values = m_state.measurement.series().values();
    m_listModel->setRows(std::vector<double>(values.begin(), values.end()), m_state.numberLocale);
    fitListColumns();
    // The newest value is the one the user is waiting for.
    m_valuesList->scrollToBottom();
}

void MainWindow::fitListColumns()
{
    const QFontMetrics metrics(m_valuesList->font());
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margin
        = 2 * (m_valuesList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_valuesList) + 1) + 2;
    QHeaderView* header = m_valuesList->horizontalHeader();
    m_fittingListColumns = true;
    for (int column = 0; column < 2; ++column) {
        const QString widest = m_listModel->widestText(column);
        const int chosen = m_listColumnWidths[static_cast<size_t>(column)];
        const bool fits = widest.isEmpty() || textFits(metrics, widest, chosen - margin);
        const int width = fits ? chosen : std::max(chosen, metrics.horizontalAdvance(widest) + margin);
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
    m_fittingListColumns = false;
}

void MainWindow::refreshIndicators()
{
    const StandardTexts& standardTexts = m_state.texts.standardTexts();
    const IndicatorTexts texts
        = computeIndicators(m_state.measurement.results(), m_state.measurement.lastSafetyDistance(),
            m_state.numberLocale, { .pass = standardTexts.VerdictPass, .fail = standardTexts.VerdictFail });
    // The test time's source is underlined; the other statistic stays plain bold.
    const auto statisticFont = [this](bool underlined) {
        QFont font = m_statisticFont;
        font.setBold(true);
        font.setUnderline(underlined);
        return font;
    };
    showFitted(m_countValue, m_statisticFont, fromUtf8(texts.count));
    showFitted(m_meanValue, m_statisticFont, fromUtf8(texts.mean));
    showFitted(m_sigmaValue, m_statisticFont, fromUtf8(texts.sigma));
    showFitted(m_meanPlus3SigmaValue, statisticFont(texts.underlined == UnderlinedStatistic::MeanPlus3Sigma),
        fromUtf8(texts.meanPlus3Sigma));
    showFitted(
        m_maximumValue, statisticFont(texts.underlined == UnderlinedStatistic::Maximum), fromUtf8(texts.maximum));
    showFitted(m_safetyDistanceValue, m_safetyDistanceFont, fromUtf8(texts.safetyDistance));
    if (texts.safetyDistanceHint)
        m_safetyDistanceValue->setToolTip(fromUtf8(*texts.safetyDistanceHint));
    m_safetyDistanceStandard->setText(fromUtf8(texts.standard));
    showVerdict(texts);
}

void MainWindow::showVerdict(const IndicatorTexts& texts)
{
    const DesignScale s(m_scale * 120.0);
    const bool shown = texts.verdict.has_value();
    if (shown) {
        // The word says it; the colour only repeats it.
        QPalette palette = m_verdict->palette();
        palette.setColor(QPalette::WindowText, texts.verdictPass ? kVerdictPassColour : kVerdictFailColour);
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        m_verdict->setPalette(palette);
        showFitted(m_verdict, m_verdictFont, fromUtf8(*texts.verdict));
        m_verdict->setToolTip(fromUtf8(*texts.verdict));
    }
    m_verdict->setVisible(shown);
    // Without a verdict the list keeps its designed place.
    if (shown)
        s.place(m_valuesList, 265, 241, 454, 559);
    else
        s.place(m_valuesList, 265, 217, 454, 583);
}

void MainWindow::showMeasurement(unsigned changes)
{
    const Measurement& measurement = m_state.measurement;
    if (changes & (ValuesChanged | SelectionChanged | TextsChanged | PicturesChanged)) {
        m_changedSinceSave = true;
        setWindowModified(hasUnsavedChanges());
    }
    if (changes & ValuesChanged)
        refreshList();
    if (changes & SelectionChanged)
        showPicturesForDevice(measurement.selection().ID);
    if (changes & TextsChanged) {
        m_safetyDevice->setText(fromUtf8(measurement.device().displayedName));
        m_deviceParams->setText(fromUtf8(measurement.device().displayedParams));
        m_machineId->setText(fromUtf8(measurement.machineId()));
        m_note->setText(fromUtf8(measurement.note()));
    }
    if (changes & (ValuesChanged | SelectionChanged))
        refreshIndicators();
    if (changes & PicturesChanged)
        showPictureSlots();
    // The sound output belongs to the device link, made at the show step.
    if ((changes & ValueAnnounced) && m_deviceLink && m_state.settings.SoundEnable)
        m_deviceLink->playSound(m_state.settings.SoundFile);
}

void MainWindow::showPictureSlots()
{
    ReportPicturesDialog* images = m_windows.reportPicturesDialog;
    if (!images)
        return;
    m_showingPictureSlots = true;
    for (int slot = 0; slot < kMeasurementPictureSlots; ++slot) {
        const MeasurementPicture& shown = m_state.measurement.picture(slot);
        images->setPicture(slot, shown.picture);
        images->setNote(slot, fromUtf8(shown.note));
        images->setIncludeInReport(slot, shown.include);
    }
    m_showingPictureSlots = false;
}

void MainWindow::takePictureSlot(int slot)
{
    const ReportPicturesDialog* images = m_windows.reportPicturesDialog;
    if (m_showingPictureSlots || !images)
        return;
    m_state.measurement.setPicture(
        slot, { images->picture(slot), images->note(slot).toStdString(), images->includeInReport(slot) });
}

void MainWindow::resetReleaseCheckBoxes(bool enabled)
{
    for (QCheckBox* box : { m_releaseByDistance, m_releaseBySpeed }) {
        box->setChecked(false);
        box->setEnabled(enabled);
    }
}

void MainWindow::acceptStopTime(double stoptime)
{
    m_state.measurement.append(stoptime);
}

QString MainWindow::statusText() const
{
    return m_statusLabel->text();
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusLabel->setText(text);
}

void MainWindow::deleteSelectedValues()
{
    const QItemSelectionModel* selection = m_valuesList->selectionModel();
    std::vector<int> rows;
    for (const QModelIndex& index : selection->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    const QString question = rows.size() == 1
        ? text("HMI", "DeleteRowQuery", "Are you sure you want to delete the selected value?")
        : text("HMI", "DeleteRowsQuery", "Are you sure you want to delete the %1 selected values?").arg(rows.size());
    if (askConfirmation(question, this) != MessageDlgResult::OK)
        return;
    // From the last row up, so that the rows still to go keep their indexes.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows)
        m_state.measurement.removeAt(row);
}

void MainWindow::deleteAllValues()
{
    const QString question = messageText("DeleteAllValuesQuery");
    if (askConfirmation(question, this) != MessageDlgResult::OK)
        return;
    m_state.measurement.clearValues();
}

// ---------------------------------------------------------------------------------------------
// Menus and tool buttons

void MainWindow::showModal(QDialog* dialog)
{
    // Dialogs are re-used: they keep their fields between openings. How they were closed does
    // not matter here.
    if (dialog)
        dialog->exec();
}

MainWindowFileCommands& MainWindow::fileCommands()
{
    if (!m_fileCommands)
        m_fileCommands = std::make_unique<MainWindowFileCommands>(
            static_cast<ProjectWindow&>(*this), openFileDialog(), saveFileDialog());
    return *m_fileCommands;
}

QString MainWindow::lastDirectory() const
{
    return fromUtf8(m_state.settings.LastDirectory);
}

void MainWindow::setLastDirectory(const QString& directory)
{
    m_state.settings.LastDirectory = directory.toStdString();
}

QString MainWindow::text(const char* section, const char* key, const char* defaultText) const
{
    const std::optional<std::string_view> found = m_state.texts.text(section, key);
    return found ? fromUtf8(*found) : QString::fromUtf8(defaultText);
}

void MainWindow::showSavedDeviceParameters(int32_t kind, double d, double height)
{
    if (!m_windows.deviceSelectionDialog)
        return;
    m_windows.deviceSelectionDialog->takeSavedParameters(kind, d, height);
    // What the file kept of the mounting, or nothing: the fields must not carry the last
    // measurement's mounted distance into this one.
    const SelectedSafetyDevice& device = m_state.measurement.device();
    m_windows.deviceSelectionDialog->takeSavedMounting(device.mountedDistanceMm, device.parameters.ansi);
}

bool MainWindow::confirm(const QString& text)
{
    return askConfirmation(text, this) == MessageDlgResult::OK;
}

void MainWindow::showError(const QString& text)
{
    QMessageBox::critical(this, QCoreApplication::applicationName(), text);
}

void MainWindow::showInformation(const QString& text)
{
    QMessageBox::information(this, QCoreApplication::applicationName(), text);
}

void MainWindow::showWarning(const QString& text)
{
    showWarningBox(text, this);
}

void MainWindow::projectFileChanged(const QString& path)
{
    m_projectFile = path;
    m_changedSinceSave = false;
    updateTitle();
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_changedSinceSave && !m_state.measurement.series().empty();
}

void MainWindow::updateTitle()
{
    // Qt shows "[*]" as "*" while the window is modified, and hides it otherwise.
    setWindowTitle(m_projectFile.isEmpty()
            ? kProgramTitle + QStringLiteral("[*]")
            : QFileInfo(m_projectFile).fileName() + QStringLiteral("[*] - ") + kProgramTitle);
    setWindowModified(hasUnsavedChanges());
}

void MainWindow::newProject()
{
    fileCommands().actions().newProject();
}

void MainWindow::openProject()
{
    fileCommands().actions().openProject();
}

void MainWindow::importValues()
{
    fileCommands().actions().importValues();
}

void MainWindow::saveProjectAs()
{
    fileCommands().actions().saveProjectAs();
}

void MainWindow::writeReport()
{
    tarvik::runReportFromMainWindow(*this);
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::selectSafetyDevice()
{
    if (DeviceSelectionDialog* dialog = deviceSelectionDialog())
        runDeviceSelection(*dialog, *this);
}

void MainWindow::editReportPictures()
{
    showModal(reportPicturesDialog());
}

void MainWindow::openMachineHistory()
{
    if (!m_machineHistoryWindow) {
        m_machineHistoryWindow = new MachineHistoryWindow(this);
        m_machineHistoryWindow->setNumberLocale(m_state.numberLocale);
        m_machineHistoryWindow->applyTexts(m_state.texts);
        connect(m_machineHistoryWindow, &MachineHistoryWindow::openTestRequested, this,
            [this](const QString& path) { fileCommands().actions().openProjectFile(path); });
        placeBeside(m_machineHistoryWindow);
    }
    MachineHistoryWindow& history = *m_machineHistoryWindow;
    history.setTrendWarningPercent(m_state.settings.TrendWarningPercent);
    // A window already open keeps the folder the user chose in it.
    if (!history.isVisible() || history.folder().isEmpty())
        history.scanFolder(lastDirectory());
    history.show();
    history.raise();
    history.activateWindow();
}

void MainWindow::openCalculator()
{
    showModal(calculatorWindow());
}

void MainWindow::openStopTimeChart()
{
    // Made on first use: most sessions never open it. Modeless, it stays open beside this window.
    if (!m_chartWindow) {
        m_chartWindow = new StopTimeChartWindow(this);
        m_chartWindow->setNumberLocale(m_state.numberLocale);
        m_chartWindow->setTexts(m_state.texts);
        applyTexts(m_chartWindow, m_state.texts);
        m_chartWindow->setMeasurement(&m_state.measurement);
        placeBeside(m_chartWindow);
    }
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

void MainWindow::openSettings()
{
    const std::string language = m_state.settings.Language;
    if (SettingsDialog* dialog = settingsDialog()) {
        // The dialog edits the program's settings; it looks for Languages/ and Sounds/ beside
        // the executable.
        dialog->setProgramSettings(&m_state.settings);
        dialog->setNumberLocale(m_state.numberLocale);
        dialog->setExecutablePath(executablePath());
    }
    const SafetyStandard standardBefore = m_state.settings.Standard;
    showModal(m_windows.settingsDialog);
    if (m_state.settings.Standard != standardBefore)
        applyChangedStandardSetting();
    // A new language takes effect at once (also when only its letter case changed).
    if (m_state.settings.Language != language)
        reloadTexts();
}

void MainWindow::startUnderSettingsStandard()
{
    m_state.measurement.setStandard(m_state.settings.Standard);
    if (m_windows.deviceSelectionDialog)
        m_windows.deviceSelectionDialog->setStandard(m_state.settings.Standard);
}

void MainWindow::applyChangedStandardSetting()
{
    // The calculator's pages keep the standards the user chose on them until the setting changes.
    if (m_windows.calculatorWindow)
        m_windows.calculatorWindow->setStandard(m_state.settings.Standard);
    // The setting is the standard of new measurements. One that holds values keeps the standard
    // it was measured, opened or set with in the device dialog: confirming the settings must
    // never turn its verdict.
    if (m_state.measurement.series().count() == 0)
        startUnderSettingsStandard();
}

void MainWindow::selectDeviceForNewMeasurement()
{
    startUnderSettingsStandard();
    selectSafetyDevice();
}

void MainWindow::installDrivers()
{
    // A package install brings the rule along: nothing to install, and no administrator to ask.
    const QString rule = installedUdevRule();
    if (!rule.isEmpty()) {
        QMessageBox::information(
            this, QStringLiteral("Drivers Installation"), messageText("DriversInstalledText").arg(rule));
        return;
    }
    // Windows installs the bridge's driver by itself, and no installer of the bridge's maker ships
    // with the program: when none was put beside it, say so and where to get one.
    const bool systemInstallsDriver = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    tarvik::installDrivers(
        this, QFileInfo(executablePath()).absolutePath(), fromUtf8(m_state.settings.DriversFilename),
        messageText("DriversInstallText"),
        [this](const QString& text) { return askConfirmation(text, this) == MessageDlgResult::OK; }, *m_shell,
        systemInstallsDriver ? messageText("DriversMissingText") : QString());
}

void MainWindow::openSafetyAdvisor()
{
    showModal(safetyAdvisorWindow());
}

void MainWindow::generateVlcTable()
{
    fileCommands().actions().generateVlcTable();
}
void MainWindow::openHelp()
{
    HelpDocumentTexts texts;
    texts.notOpened = text("Files", "HelpNotOpenedText", qPrintable(texts.notOpened));
    texts.missing = text("Files", "HelpMissingText", qPrintable(texts.missing));
    showHelpDocument(
        this, QFileInfo(executablePath()).absolutePath(), fromUtf8(m_state.settings.HelpFileName), texts, *m_shell);
}

void MainWindow::openAbout()
{
    if (AboutDialog* about = aboutDialog())
        about->showCentredOver(*this);
}

// ---------------------------------------------------------------------------------------------
// Measurement

void MainWindow::pollDevice()
{
    // Ticks never overlap: the timer stays stopped while the device thread runs one poll step
    // (devicePollFinished starts it again), and while a calibration warning waits for the user.
    m_pollTimer->stop();
    if (m_deviceLink) {
        m_pollRunning = true;
        m_deviceLink->poll();
    } else if (!m_closing) {
        m_pollTimer->start();
    }
}

void MainWindow::startMeasurement()
{
    if (m_deviceLink)
        m_deviceLink->start();
}

void MainWindow::measureDemoValue()
{
    if (!m_demoRandom)
        m_demoRandom = std::make_unique<SystemRandomSource>();
    acceptStopTime(demoStopTime(*m_demoRandom));
}
