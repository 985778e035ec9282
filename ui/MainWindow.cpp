#include "ui/MainWindow.h"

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
#include "ui/MainDeviceLink.h"
#include "ui/MainFormFileCommands.h"
#include "ui/MainReport.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/ResultIndicators.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/ShellActions.h"
#include "ui/StopTimeListModel.h"
#include "ui/TextApplier.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace tarvik;

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// The designed window: client area 725 x 831 at 120 dots per inch, the status bar inside it.
constexpr int DesignClientWidth = 725;
constexpr int DesignClientHeight = 831;
constexpr int DesignStatusBarHeight = 19;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    m_shell = &desktopShell();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tarvik - Tarvik v5.01 - Tarvik"));
    // Fixed single border: system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_scale = DesignScale::forWidget(this).factor();
    m_state.numberLocale = systemNumberLocale();
    setMessageDlgOwner(this);

    createControls();
    createMenus();
    m_state.measurement.addObserver([this](unsigned changes) { showMeasurement(changes); });

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);

    const DesignScale scale(m_scale * 120.0);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(scale.px(DesignClientWidth), scale.px(DesignClientHeight) + menuHeight);
}

MainWindow::~MainWindow()
{
    // The pictures dialog outlives this part of the window while Qt deletes the children.
    if (m_windows.imagesform)
        disconnect(m_windows.imagesform, nullptr, this, nullptr);
}

void MainWindow::setWindows(const AppWindows& windows)
{
    m_windows = windows;
    if (DeviceSelectionDialog* devselect = m_windows.devselectform) {
        std::array<QIcon, SafetyDeviceKindCount> icons;
        for (int kind = 0; kind < SafetyDeviceKindCount; ++kind)
            icons[static_cast<size_t>(kind)] = DeviceImages::deviceIcon(kind);
        devselect->setPageIcons(icons);
        devselect->setNumberLocale(m_state.numberLocale);
    }
    if (m_windows.calcForm)
        m_windows.calcForm->setNumberLocale(m_state.numberLocale);
    if (m_windows.safetyAdvisorForm)
        m_windows.safetyAdvisorForm->setNumberLocale(m_state.numberLocale);
    if (m_windows.aboutForm)
        m_windows.aboutForm->setShellOpener(*m_shell);
    if (ReportPicturesDialog* images = m_windows.imagesform) {
        // The dialog's slots as designed become the measurement's; from now on it edits them.
        for (int slot = 0; slot < kMeasurementPictureSlots; ++slot)
            takePictureSlot(slot);
        connect(images, &ReportPicturesDialog::slotChanged, this, &MainWindow::takePictureSlot);
    }
}

void MainWindow::setNumberLocale(const NumberLocale& locale)
{
    m_state.numberLocale = locale;
    if (m_windows.devselectform)
        m_windows.devselectform->setNumberLocale(locale);
    if (m_windows.calcForm)
        m_windows.calcForm->setNumberLocale(locale);
    if (m_windows.safetyAdvisorForm)
        m_windows.safetyAdvisorForm->setNumberLocale(locale);
}

void MainWindow::setCommandLineArguments(const QStringList& arguments)
{
    m_arguments = arguments;
}

void MainWindow::createControls()
{
    const DesignScale s(m_scale * 120.0);
    setFont(s.font(QStringLiteral("MS Sans Serif"), 14));
    auto* central = named(new QWidget(this), "ClientArea");
    setCentralWidget(central);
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
    Image1 = make.label(central, "Image1", QString(), 0, 0, 714, 86);
    Image1->setAlignment(Qt::AlignCenter);
}

void MainWindow::createStartPanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Start panel: start button and device lamp.
    Panel2 = named(new QFrame(central), "Panel2");
    s.place(Panel2, 0, 89, 257, 86);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SB_Start = make.toolButton(Panel2, "SB_Start", QStringLiteral("Start Measurement"), 18, 12, 62, 62);
    SB_Start->setIcon(DeviceImages::startButtonIcon());
    SB_Start->setIconSize(QSize(s.px(56), s.px(56)));
    SB_Start->setEnabled(false);
    connect(SB_Start, &QToolButton::clicked, this, &MainWindow::startMeasurement);
    Image_Semafor = make.label(Panel2, "Image_Semafor", QString(), 108, 23, 120, 41);
    Image_Semafor->setToolTip(QStringLiteral("Device State"));
    Image_Semafor->setScaledContents(true);
    showBeaconState(0);
}

void MainWindow::createReleasePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Automatic actuator release.
    GroupBox1 = make.group("GroupBox1", QStringLiteral("Automatic Actuator Release"), 0, 177, 257, 99);
    CheckBox_Distance = named(new QCheckBox(QStringLiteral("Distance"), GroupBox1), "CheckBox_Distance");
    s.place(CheckBox_Distance, 10, 31, 129, 21);
    CheckBox_Distance->setFont(make.plainFont());
    CheckBox_Distance->setToolTip(QStringLiteral("Automatic Actuator Release based on Distance"));
    Edit_Distance = named(new QLineEdit(QStringLiteral("100"), GroupBox1), "Edit_Distance");
    s.place(Edit_Distance, 148, 28, 60, 24);
    Edit_Distance->setFont(make.plainFont());
    Edit_Distance->setToolTip(QStringLiteral("Automatic Actuator Release Distance"));
    Label10 = make.label(GroupBox1, "Label10", QStringLiteral("mm"), 217, 33, 30, 17);
    Label10->setFont(make.plainFont());
    CheckBox_Speed = named(new QCheckBox(QStringLiteral("Speed"), GroupBox1), "CheckBox_Speed");
    s.place(CheckBox_Speed, 10, 59, 129, 21);
    CheckBox_Speed->setFont(make.plainFont());
    CheckBox_Speed->setToolTip(QStringLiteral("Automatic Actuator Release based on Speed"));

    Btn_Demo = named(new QPushButton(QStringLiteral("Demo"), central), "Btn_Demo");
    s.place(Btn_Demo, 148, 236, 60, 31);
    Btn_Demo->setVisible(false);
    Btn_Demo->setEnabled(false);
    connect(Btn_Demo, &QPushButton::clicked, this, &MainWindow::measureDemoValue);
}

void MainWindow::createToolsPanel(const DesignedControls& make)
{
    // Tools and the selected safety device.
    GroupBox5 = make.group("GroupBox5", QStringLiteral("Tools"), 0, 278, 257, 353);
    SB_DeviceSelect
        = make.toolButton(GroupBox5, "SB_DeviceSelect", QStringLiteral("Select Safety Device"), 10, 27, 40, 41);
    SB_Settings = make.toolButton(GroupBox5, "SB_Settings", QStringLiteral("Settings"), 59, 27, 41, 41);
    SB_Settings->setIcon(DeviceImages::settingsIcon());
    SB_Images = make.toolButton(GroupBox5, "SB_Images", QStringLiteral("Select Images for pdf Report"), 10, 76, 40, 41);
    SB_Images->setIcon(DeviceImages::imagesIcon());
    SB_Calculator
        = make.toolButton(GroupBox5, "SB_Calculator", QStringLiteral("Safety Distance Calculator"), 59, 76, 41, 41);
    SB_Calculator->setIcon(DeviceImages::calculatorIcon());
    connect(SB_DeviceSelect, &QToolButton::clicked, this, &MainWindow::submenu_DeviceSelectClick);
    connect(SB_Settings, &QToolButton::clicked, this, &MainWindow::submenu_SettingsClick);
    connect(SB_Images, &QToolButton::clicked, this, &MainWindow::submenu_ImagesClick);
    connect(SB_Calculator, &QToolButton::clicked, this, &MainWindow::SB_CalculatorClick);
}

void MainWindow::createSelectedDevicePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    Bevel1 = named(new QFrame(GroupBox5), "Bevel1");
    s.place(Bevel1, 128, 30, 113, 113);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Image_Device = make.label(GroupBox5, "Image_Device", QString(), 129, 31, 111, 111);
    Image_Device->setAlignment(Qt::AlignCenter);
    const QString deviceHint = QStringLiteral("Currently selected Safety device");
    Bevel1->setToolTip(deviceHint);
    Image_Device->setToolTip(deviceHint);

    const QFont deviceNameFont = s.font(QStringLiteral("MS Sans Serif"), 17);
    Label_SafetyDeviceCaption
        = make.label(GroupBox5, "Label_SafetyDeviceCaption", QStringLiteral("Safety Device"), 10, 154, 240, 17);
    Label_SafetyDevice = make.label(GroupBox5, "Label_SafetyDevice", QString(), 18, 172, 234, 22);
    Label_DeviceParamsCaption
        = make.label(GroupBox5, "Label_DeviceParamsCaption", QStringLiteral("Device paramaters"), 10, 203, 240, 17);
    Label_DeviceParams = make.label(GroupBox5, "Label_DeviceParams", QString(), 18, 222, 234, 22);
    Label_MachineIDCaption
        = make.label(GroupBox5, "Label_MachineIDCaption", QStringLiteral("Machine ID"), 10, 252, 240, 17);
    Label_MachineID = make.label(GroupBox5, "Label_MachineID", QString(), 18, 271, 234, 22);
    Label_NoteCaption = make.label(GroupBox5, "Label_NoteCaption", QStringLiteral("Note"), 14, 298, 236, 17);
    Label_Note = make.label(GroupBox5, "Label_Note", QString(), 26, 321, 226, 22);
    for (QLabel* caption :
        { Label_SafetyDeviceCaption, Label_DeviceParamsCaption, Label_MachineIDCaption, Label_NoteCaption })
        caption->setFont(make.plainFont());
    for (QLabel* value : { Label_SafetyDevice, Label_DeviceParams, Label_MachineID, Label_Note })
        value->setFont(deviceNameFont);
}

void MainWindow::createStatisticsPanel(const DesignedControls& make)
{
    // Statistics.
    GroupBox2 = make.group("GroupBox2", QStringLiteral("Statistics"), 0, 639, 257, 161);
    const int statTops[] = { 31, 55, 80, 105, 129 };
    const char* captionNames[] = { "Label_CountCaption", "Label_MeanCaption", "Label_SigmaCaption",
        "Label_3SigmaCaption", "Label_MaximumCaption" };
    const char* captionTexts[] = { "Count:", "Mean:", "Standard Deviation:", "+3 Standard Deviation:", "Maximum:" };
    const char* valueNames[] = { "Label_Count", "Label_Mean", "Label_Sigma", "Label_3Sigma", "Label_Maximum" };
    QLabel* captions[5];
    QLabel* values[5];
    for (int i = 0; i < 5; ++i) {
        captions[i] = make.label(GroupBox2, captionNames[i], QLatin1String(captionTexts[i]), 10, statTops[i], 139, 21);
        captions[i]->setFont(make.plainFont());
        captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[i] = make.label(GroupBox2, valueNames[i], i == 0 ? QStringLiteral("0") : QStringLiteral("-- ---"), 154,
            statTops[i], 98, 21);
        values[i]->setFont(make.valueFont());
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label_CountCaption = captions[0];
    Label_MeanCaption = captions[1];
    Label_SigmaCaption = captions[2];
    Label_3SigmaCaption = captions[3];
    Label_MaximumCaption = captions[4];
    Label_Count = values[0];
    Label_Mean = values[1];
    Label_Sigma = values[2];
    Label_3Sigma = values[3];
    Label_Maximum = values[4];
}

void MainWindow::createSafetyDistancePanel(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Safety distance.
    Panel1 = named(new QFrame(central), "Panel1");
    s.place(Panel1, 266, 89, 454, 119);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette silver = Panel1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Panel1->setPalette(silver);
    Panel1->setToolTip(QStringLiteral("Calculated Safety Distance"));
    QPalette red = Panel1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label14 = make.label(Panel1, "Label14", QStringLiteral("Safety Distance"), 10, 14, 434, 17);
    Label14->setFont(s.font(QStringLiteral("Arial"), 15, true));
    Label14->setPalette(red);
    Label_SafetyDistanceValue
        = make.label(Panel1, "Label_SafetyDistanceValue", QStringLiteral("-- --- mm"), 10, 39, 434, 67);
    m_safetyDistanceFont = s.font(QStringLiteral("Courier New"), 60, true);
    Label_SafetyDistanceValue->setFont(m_safetyDistanceFont);
    Label_SafetyDistanceValue->setPalette(red);
    Label_SafetyDistanceValue->setAlignment(Qt::AlignCenter);
}

void MainWindow::createValueList(const DesignedControls& make)
{
    const DesignScale& s = make.scale();
    QWidget* central = make.clientArea();
    // Measured values.
    m_listModel = new StopTimeListModel(this);
    LW_data = named(new QTableView(central), "LW_data");
    s.place(LW_data, 265, 217, 454, 583);
    LW_data->setModel(m_listModel);
    LW_data->setFont(make.valueFont());
    LW_data->setShowGrid(true);
    LW_data->setSelectionBehavior(QAbstractItemView::SelectRows);
    LW_data->setSelectionMode(QAbstractItemView::SingleSelection);
    LW_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LW_data->setWordWrap(false);
    LW_data->verticalHeader()->setVisible(false);
    LW_data->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    LW_data->verticalHeader()->setDefaultSectionSize(s.px(22));
    LW_data->horizontalHeader()->setSectionsClickable(false);
    LW_data->horizontalHeader()->setHighlightSections(false);
    LW_data->horizontalHeader()->setFont(make.plainFont());
    LW_data->horizontalHeader()->setStretchLastSection(false);
    connect(LW_data->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_fittingListColumns && column >= 0 && column < 2)
            m_listColumnWidths[static_cast<size_t>(column)] = width;
    });
    LW_data->horizontalHeader()->resizeSection(0, s.px(50));
    LW_data->horizontalHeader()->resizeSection(1, s.px(140));
    LW_data->setContextMenuPolicy(Qt::CustomContextMenu);
}

void MainWindow::createListMenu()
{
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    PopupDeleteRows = named(PopupMenu1->addAction(QStringLiteral("Delete Row")), "PopupDeleteRows");
    PopupMenu1->addSeparator();
    DeleteAll1 = named(PopupMenu1->addAction(QStringLiteral("Delete All")), "DeleteAll1");
    connect(PopupDeleteRows, &QAction::triggered, this, &MainWindow::PopupDeleteRowsClick);
    connect(DeleteAll1, &QAction::triggered, this, &MainWindow::DeleteAll1Click);
    connect(LW_data, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(LW_data->viewport()->mapToGlobal(pos)); });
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
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*handler)()) {
        QAction* action = named(menu->addAction(caption), name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    menu_file = named(menuBar()->addMenu(QStringLiteral("File")), "menu_file");
    submenu_New = item(menu_file, "submenu_New", QStringLiteral("New"), &MainWindow::submenu_NewClick);
    submenu_Open = item(menu_file, "submenu_Open", QStringLiteral("Open"), &MainWindow::submenu_OpenClick);
    Import1 = item(menu_file, "Import1", QStringLiteral("Import Values..."), &MainWindow::Import1Click);
    submenu_SaveAs = item(menu_file, "submenu_SaveAs", QStringLiteral("Save as..."), &MainWindow::submenu_SaveAsClick);
    submenu_Report
        = item(menu_file, "submenu_Report", QStringLiteral("Generate pdf Report"), &MainWindow::submenu_ReportClick);
    menu_file->addSeparator();
    submenu_Exit = item(menu_file, "submenu_Exit", QStringLiteral("Exit"), &MainWindow::submenu_ExitClick);

    menu_tools = named(menuBar()->addMenu(QStringLiteral("Tools")), "menu_tools");
    submenu_DeviceSelect = item(
        menu_tools, "submenu_DeviceSelect", QStringLiteral("Device Select"), &MainWindow::submenu_DeviceSelectClick);
    submenu_Images = item(menu_tools, "submenu_Images", QStringLiteral("Images"), &MainWindow::submenu_ImagesClick);
    submenu_Calculator
        = item(menu_tools, "submenu_Calculator", QStringLiteral("Calculator"), &MainWindow::submenu_CalculatorClick);
    menu_tools->addSeparator();
    submenu_Settings
        = item(menu_tools, "submenu_Settings", QStringLiteral("Settings"), &MainWindow::submenu_SettingsClick);
    menu_tools->addSeparator();
    submenu_Driversinstall = item(menu_tools, "submenu_Driversinstall", QStringLiteral("Drivers Installation"),
        &MainWindow::submenu_DriversinstallClick);
    menu_tools->addSeparator();
    SafetyAdvisor1
        = item(menu_tools, "SafetyAdvisor1", QStringLiteral("Safety Advisor"), &MainWindow::SafetyAdvisor1Click);
    GenerateVLCtable1 = item(
        menu_tools, "GenerateVLCtable1", QStringLiteral("Generate VLC table"), &MainWindow::GenerateVLCtable1Click);

    menu_help = named(menuBar()->addMenu(QStringLiteral("Help")), "menu_help");
    submenu_help = item(menu_help, "submenu_help", QStringLiteral("Help"), &MainWindow::submenu_helpClick);
    menu_help->addSeparator();
    submenu_about = item(menu_help, "submenu_about", QStringLiteral("About..."), &MainWindow::submenu_aboutClick);
}

QFileDialog* MainWindow::OpenDialog1()
{
    if (!m_openDialog) {
        m_openDialog = named(new QFileDialog(this), "OpenDialog1");
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return m_openDialog;
}

QFileDialog* MainWindow::SaveDialog1()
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
        FormShow();
    }
}

void MainWindow::FormShow()
{
    // 1. "/demo" as the only argument, in any case, offers the demonstration button.
    const QStringList arguments = m_arguments ? *m_arguments : QCoreApplication::arguments().mid(1);
    const bool demo = arguments.size() == 1 && arguments.front().toLower() == QLatin1String("/demo");
    Btn_Demo->setEnabled(demo);
    Btn_Demo->setVisible(demo);

    // 2. Qt paints double-buffered already. 3. No measurement until the device is ready.
    SB_Start->setEnabled(false);
    DeviceInfo info = m_state.measurement.deviceInfo();
    info.connected = false;
    m_state.measurement.setDeviceInfo(info);

    // 4. and 5. Settings, then the texts in the language they name. The device link is made
    // in between: the settings say which instrument, the texts give its messages.
    readSettings();
    createDeviceLink();
    loadTexts();

    // 6. An empty series.
    m_state.measurement.clearValues();

    // 7. The banner, looked up relative to the working folder; an undecodable file leaves it empty.
    if (QFileInfo::exists(QStringLiteral("logo.jpg"))) {
        QImageReader reader(QStringLiteral("logo.jpg"));
        const QImage logo = reader.read();
        if (!logo.isNull())
            Image1->setPixmap(
                QPixmap::fromImage(logo).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // 8. Windows stored beyond the right or bottom edge come back onto the primary screen, and
    // so does a window stored where no screen shows its title strip (a monitor since removed).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QList<QRect> screens;
        for (const QScreen* each : QGuiApplication::screens())
            screens << each->availableGeometry();
        for (QWidget* window : positionedWindows()) {
            if (!window)
                continue;
            window->move(correctedOffScreenPosition(window->pos(), screen->size()));
            window->move(reachablePosition(
                QRect(window->pos(), window->frameGeometry().size()), screens, screen->availableGeometry()));
        }
    }

    // 9. Device options that must not carry over from an earlier run.
    m_state.settings.DirectionChangeDetection = false;
    m_state.settings.SSSpeed = 10;

    // 10. and 11. The initial safety device: a vertical light curtain with d = 14 mm, named
    // as the device dialog's heading of that page.
    // The dialog's parameter fields as designed go with it.
    SelectedSafetyDevice device;
    device.selection.ID = VLC;
    device.selection.Name = m_windows.devselectform ? m_windows.devselectform->pageTitle(VLC).toStdString()
                                                    : std::string(defaultDisplayName(VLC));
    device.selection.d = 14;
    device.selection.Height = -1;
    if (m_windows.devselectform)
        device.parameters = m_windows.devselectform->safetyDistanceInputs(device.selection.d);
    device.displayedName = device.selection.Name;
    device.displayedParams = deviceParamsText(device.selection, m_state.numberLocale);
    // 12. and 13. The pictures, the list and the results follow the measurement.
    m_state.measurement.select(device);

    // 14. Polling starts last, so the first tick sees a finished window.
    Timer1->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_closing = true;
    FormClose();
    event->accept();
}

bool MainWindow::FormCloseQuery()
{
    if (m_state.measurement.series().empty())
        return true;
    return askConfirmation(messageText("CloseQueryText"), this) == MessageDlgResult::OK;
}

void MainWindow::FormClose()
{
    Timer1->stop();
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
    return { this, m_windows.calcForm, m_windows.devselectform, m_windows.settingsForm, m_windows.imagesform,
        m_windows.safetyAdvisorForm };
}

void MainWindow::readSettings()
{
    WindowSettings& stored = m_state.windowSettings;
    tarvik::readSettings(settingsFilePath(toPath(executablePath())), m_state.numberLocale, m_state.settings, stored);

    const std::array<WindowPosition, 6> positions = { stored.mainWindow, stored.calculatorWindow,
        stored.deviceSelectWindow, stored.settingsWindow, stored.imagesWindow, stored.safetyAdvisor };
    const std::array<QWidget*, 6> windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i])
            windows[i]->move(positions[i].left, positions[i].top);
    }
    Edit_Distance->setText(fromUtf8(stored.autoReleaseDistance));
    CheckBox_Distance->setChecked(stored.autoReleaseByDistance);
    CheckBox_Speed->setChecked(stored.autoReleaseBySpeed);
    // Column widths are kept in designed pixels, like the rest of the layout.
    const DesignScale scale(m_scale * 120.0);
    LW_data->horizontalHeader()->resizeSection(0, scale.px(stored.numberColumnWidth));
    LW_data->horizontalHeader()->resizeSection(1, scale.px(stored.timeColumnWidth));
    // The device dialog takes machine ID and note from the measurement each time it opens.
    m_state.measurement.setTexts(stored.lastMachineID, stored.lastNote);
    if (m_windows.aboutForm)
        m_windows.aboutForm->setMakerContact(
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
    stored.autoReleaseDistance = Edit_Distance->text().toStdString();
    stored.autoReleaseByDistance = CheckBox_Distance->isChecked();
    stored.autoReleaseBySpeed = CheckBox_Speed->isChecked();
    stored.numberColumnWidth = qRound(m_listColumnWidths[0] / m_scale);
    stored.timeColumnWidth = qRound(m_listColumnWidths[1] / m_scale);
    stored.lastMachineID = m_state.measurement.machineId();
    stored.lastNote = m_state.measurement.note();

    const tarvik::FileResult<tarvik::SettingsWrite> result
        = tarvik::writeSettings(toPath(executablePath()), m_state.numberLocale, m_state.settings, stored);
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
    applyLanguageTexts();
}

void MainWindow::reloadTexts()
{
    loadTexts();
}

QString MainWindow::messageText(const char* key) const
{
    const std::optional<std::string_view> text = m_state.texts.text("HMI", key);
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

void MainWindow::applyLanguageTexts()
{
    const TextCatalogue& texts = m_state.texts;
    applyTexts(this, texts);
    for (QLabel* caption :
        { Label_CountCaption, Label_MeanCaption, Label_SigmaCaption, Label_3SigmaCaption, Label_MaximumCaption })
        fitFontToWidth(caption, font());
    for (QWidget* window : std::initializer_list<QWidget*> { m_windows.calcForm, m_windows.settingsForm,
             m_windows.aboutForm, m_windows.devselectform, m_windows.imagesform, m_windows.safetyAdvisorForm }) {
        if (window)
            applyTexts(window, texts);
    }
    if (DeviceSelectionDialog* devselect = m_windows.devselectform) {
        devselect->applyTexts([&texts](const char* section, const char* key, const char* defaultText) {
            const std::optional<std::string_view> text = texts.text(section, key);
            return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()))
                        : QString::fromUtf8(defaultText);
        });
        // The device name follows the language; the parameter text does not change.
        const int32_t kind = m_state.measurement.selection().ID;
        if (isValidSafetyDeviceKind(kind))
            m_state.measurement.setDisplayedDeviceName(devselect->pageTitle(kind).toStdString());
    }
    if (m_deviceLink) {
        DeviceLinkTexts link;
        const MessageTexts& messages = texts.messages();
        link.NoDeviceFound = messages.NoDeviceFound;
        link.DeviceConnected = messages.DeviceConnected;
        link.DeviceReady = messages.DeviceReady;
        link.DeviceShouldBeCalibrated = messages.DeviceShouldBeCalibrated;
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
    if (m_windows.aboutForm)
        m_windows.aboutForm->setShellOpener(shell);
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
        const DeviceSettings device = readDeviceSettings(settingsFilePath(toPath(executablePath())));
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
    SB_Start->setEnabled(enabled);
}

void MainWindow::setMeasurementControlsEnabled(bool enabled)
{
    Panel2->setEnabled(enabled);
    GroupBox1->setEnabled(enabled);
}

void MainWindow::showDeviceLines(const QStringList& lines)
{
    if (m_windows.aboutForm)
        m_windows.aboutForm->setDeviceLines(lines);
}

void MainWindow::clearReleaseByDistance()
{
    CheckBox_Distance->setChecked(false);
}

StartRequest MainWindow::startRequest() const
{
    StartRequest request;
    request.releaseDistanceText = Edit_Distance->text().toStdString();
    request.releaseByDistance = CheckBox_Distance->isChecked();
    request.releaseBySpeed = CheckBox_Speed->isChecked();
    request.directionChangeDetection = m_state.settings.DirectionChangeDetection;
    request.numberLocale = m_state.numberLocale;
    return request;
}

void MainWindow::devicePollFinished()
{
    m_pollRunning = false;
    if (!m_closing && !m_deviceWarningOpen)
        Timer1->start();
}

void MainWindow::showDeviceWarning(const QString& text)
{
    // No poll while the user reads it, as when the box stood inside the tick.
    m_deviceWarningOpen = true;
    Timer1->stop();
    askConfirmation(text, this);
    m_deviceWarningOpen = false;
    if (!m_closing && !m_pollRunning)
        Timer1->start();
}

// ---------------------------------------------------------------------------------------------
// Device pictures, list and indicators

void MainWindow::showPicturesForDevice(int32_t kind)
{
    // A kind out of range draws nothing over the current picture.
    if (isValidSafetyDeviceKind(kind))
        Image_Device->setPixmap(
            DeviceImages::render(DeviceImages::devicePicturePath(kind), Image_Device->size(), devicePixelRatioF()));
    SB_DeviceSelect->setIcon(DeviceImages::deviceIcon(kind));
}

void MainWindow::showBeaconState(int state)
{
    const QString path = DeviceImages::beaconPath(state);
    if (path.isEmpty())
        return;
    Image_Semafor->setPixmap(DeviceImages::render(path, Image_Semafor->size(), devicePixelRatioF()));
    Image_Semafor->setProperty("beaconState", state);
}

void MainWindow::refreshList()
{
    const auto values = m_state.measurement.series().values();
    m_listModel->setRows(std::vector<double>(values.begin(), values.end()), m_state.numberLocale);
    fitListColumns();
    // The newest value is the one the user is waiting for.
    LW_data->scrollToBottom();
}

void MainWindow::fitListColumns()
{
    const QFontMetrics metrics(LW_data->font());
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margin = 2 * (LW_data->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LW_data) + 1) + 2;
    QHeaderView* header = LW_data->horizontalHeader();
    m_fittingListColumns = true;
    for (int column = 0; column < 2; ++column) {
        const QString widest = m_listModel->widestText(column);
        const int needed = widest.isEmpty() ? 0 : metrics.horizontalAdvance(widest) + margin;
        const int width = std::max(m_listColumnWidths[static_cast<size_t>(column)], needed);
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
    m_fittingListColumns = false;
}

void MainWindow::refreshIndicators()
{
    const IndicatorTexts texts = computeIndicators(
        m_state.measurement.results(), m_state.measurement.lastSafetyDistance(), m_state.numberLocale);
    showFitted(Label_Count, m_statisticFont, fromUtf8(texts.count));
    showFitted(Label_Mean, m_statisticFont, fromUtf8(texts.mean));
    showFitted(Label_Sigma, m_statisticFont, fromUtf8(texts.sigma));
    showFitted(Label_3Sigma, m_statisticFont, fromUtf8(texts.meanPlus3Sigma));
    showFitted(Label_Maximum, m_statisticFont, fromUtf8(texts.maximum));
    showFitted(Label_SafetyDistanceValue, m_safetyDistanceFont, fromUtf8(texts.safetyDistance));
    if (texts.safetyDistanceHint)
        Label_SafetyDistanceValue->setToolTip(fromUtf8(*texts.safetyDistanceHint));

    // The test time's source is underlined; the other statistic stays plain bold.
    for (QLabel* statistic : { Label_3Sigma, Label_Maximum }) {
        QFont f = statistic->font();
        f.setBold(true);
        f.setUnderline((statistic == Label_3Sigma && texts.underlined == UnderlinedStatistic::MeanPlus3Sigma)
            || (statistic == Label_Maximum && texts.underlined == UnderlinedStatistic::Maximum));
        statistic->setFont(f);
    }
}

void MainWindow::showMeasurement(unsigned changes)
{
    const Measurement& measurement = m_state.measurement;
    if (changes & ValuesChanged)
        refreshList();
    if (changes & SelectionChanged)
        showPicturesForDevice(measurement.selection().ID);
    if (changes & TextsChanged) {
        Label_SafetyDevice->setText(fromUtf8(measurement.device().displayedName));
        Label_DeviceParams->setText(fromUtf8(measurement.device().displayedParams));
        Label_MachineID->setText(fromUtf8(measurement.machineId()));
        Label_Note->setText(fromUtf8(measurement.note()));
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
    ReportPicturesDialog* images = m_windows.imagesform;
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
    const ReportPicturesDialog* images = m_windows.imagesform;
    if (m_showingPictureSlots || !images)
        return;
    m_state.measurement.setPicture(
        slot, { images->picture(slot), images->note(slot).toStdString(), images->includeInReport(slot) });
}

void MainWindow::resetReleaseCheckBoxes(bool enabled)
{
    for (QCheckBox* box : { CheckBox_Distance, CheckBox_Speed }) {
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

void MainWindow::PopupDeleteRowsClick()
{
    const QItemSelectionModel* selection = LW_data->selectionModel();
    const int rows = m_listModel->rowCount();
    // Single selection: at most one row goes; its index is still valid when it is removed.
    for (int row = 0; row < rows; ++row) {
        if (selection->isRowSelected(row, {})) {
            m_state.measurement.removeAt(row);
            break;
        }
    }
}

void MainWindow::DeleteAll1Click()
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

MainFormFileCommands& MainWindow::fileCommands()
{
    if (!m_fileCommands)
        m_fileCommands
            = std::make_unique<MainFormFileCommands>(static_cast<ProjectWindow&>(*this), OpenDialog1(), SaveDialog1());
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
    return found ? QString::fromUtf8(found->data(), static_cast<qsizetype>(found->size()))
                 : QString::fromUtf8(defaultText);
}

void MainWindow::showSavedDeviceParameters(int32_t kind, double d, double height)
{
    if (m_windows.devselectform)
        m_windows.devselectform->takeSavedParameters(kind, d, height);
}

bool MainWindow::confirm(const QString& text)
{
    return askConfirmation(text, this) == MessageDlgResult::OK;
}

void MainWindow::showError(const QString& text)
{
    QMessageBox::critical(this, QCoreApplication::applicationName(), text);
}

void MainWindow::submenu_NewClick()
{
    fileCommands().actions().New();
}

void MainWindow::submenu_OpenClick()
{
    fileCommands().actions().Open();
}

void MainWindow::Import1Click()
{
    fileCommands().actions().ImportValues();
}

void MainWindow::submenu_SaveAsClick()
{
    fileCommands().actions().SaveAs();
}

void MainWindow::submenu_ReportClick()
{
    tarvik::runReportFromMainWindow(*this);
}

void MainWindow::submenu_ExitClick()
{
    close();
}

void MainWindow::submenu_DeviceSelectClick()
{
    if (m_windows.devselectform)
        runDeviceSelection(*m_windows.devselectform, *this);
}

void MainWindow::submenu_ImagesClick()
{
    showModal(m_windows.imagesform);
}

void MainWindow::submenu_CalculatorClick()
{
    showModal(m_windows.calcForm);
}

void MainWindow::SB_CalculatorClick()
{
    submenu_CalculatorClick();
}

void MainWindow::submenu_SettingsClick()
{
    const std::string language = m_state.settings.Language;
    if (m_windows.settingsForm) {
        // The dialog edits the program's settings; it looks for Languages/ and Sounds/ beside
        // the executable.
        m_windows.settingsForm->setProgramSettings(&m_state.settings);
        m_windows.settingsForm->setNumberLocale(m_state.numberLocale);
        m_windows.settingsForm->setExecutablePath(executablePath());
    }
    showModal(m_windows.settingsForm);
    // A new language takes effect at once (also when only its letter case changed).
    if (m_state.settings.Language != language)
        reloadTexts();
}

void MainWindow::submenu_DriversinstallClick()
{
    installDrivers(
        this, QFileInfo(executablePath()).absolutePath(), fromUtf8(m_state.settings.DriversFilename),
        messageText("DriversInstallText"),
        [this](const QString& text) { return askConfirmation(text, this) == MessageDlgResult::OK; }, *m_shell);
}

void MainWindow::SafetyAdvisor1Click()
{
    showModal(m_windows.safetyAdvisorForm);
}

void MainWindow::GenerateVLCtable1Click()
{
    fileCommands().actions().GenerateVLCtable1Click();
}
void MainWindow::submenu_helpClick()
{
    showHelpDocument(
        this, QFileInfo(executablePath()).absolutePath(), fromUtf8(m_state.settings.HelpFileName), *m_shell);
}

void MainWindow::submenu_aboutClick()
{
    if (m_windows.aboutForm)
        m_windows.aboutForm->showCentredOver(*this);
}

// ---------------------------------------------------------------------------------------------
// Measurement

void MainWindow::Timer1Timer()
{
    // Ticks never overlap: the timer stays stopped while the device thread runs one poll step
    // (devicePollFinished starts it again), and while a calibration warning waits for the user.
    Timer1->stop();
    if (m_deviceLink) {
        m_pollRunning = true;
        m_deviceLink->poll();
    } else if (!m_closing) {
        Timer1->start();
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
