#include "DeviceSelectionDialog.h"

#include "core/SystemLocale.h"
#include "ui/NumberField.h"
#include "ui/SvgDrawing.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <string>

using tarvik::SafetyDeviceKindCount;

namespace {

// Catalogue keys of the page captions (abbreviations) and titles (display names), in kind order.
constexpr std::array<const char*, SafetyDeviceKindCount> kAbbreviationKeys { "VLCAbbreviation", "HLCAbbreviation",
    "ScannerAbbreviation", "TwoHandAbbreviation", "EStopAbbreviation", "DoorAbbreviation", "MatAbbreviation" };
constexpr std::array<const char*, SafetyDeviceKindCount> kTitleKeys { "VLCText", "HLCText", "ScannerText",
    "TwoHandText", "EStopText", "DoorText", "MatText" };

// Names of the controls the language catalogue addresses, as designed, in kind order: the page
// buttons (tab captions), the page titles and the parameter groups (the Mat page's group keeps
// its caption and is not addressed).
constexpr std::array<const char*, SafetyDeviceKindCount> kPageButtonNames { "TabSheet1", "TabSheet2", "TabSheet3",
    "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7" };
constexpr std::array<const char*, SafetyDeviceKindCount> kTitleNames { "Label1", "Label2", "Label3", "Label4", "Label5",
    "Label21", "Label25" };
constexpr std::array<const char*, SafetyDeviceKindCount> kGroupNames { "GroupBox1", "GroupBox2", "GroupBox3",
    "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7" };

// Width of the page area; the advice lines wrap inside it.
constexpr int kPageWidth = 520;
// The drawings of the light curtain pages, as drawn.
constexpr QSize kDrawingSize(360, 200);

QLabel* addLine(QVBoxLayout* layout, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

QLineEdit* makeNumberField(const char* name, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(80);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A designed field's text: the designed values are whole numbers, the same in every locale.
QString number(double value)
{
    return QString::number(value);
}

} // namespace

DeviceSelectionDialog::DeviceSelectionDialog(QWidget* parent)
    : QDialog(parent)
    , m_locale(tarvik::systemNumberLocale())
{
    setObjectName("devselectform");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildPages();
    applyTexts([](const char*, const char*, const char* defaultText) { return QString::fromUtf8(defaultText); });
    setCurrentPage(tarvik::VLC);
}

void DeviceSelectionDialog::buildPages()
{
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The page control: its pages are drawn as a row of buttons with the kinds' icons.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("PageControl_Devices");
    m_pages->setFrameShape(QFrame::StyledPanel);
    for (int32_t kind = 0; kind < SafetyDeviceKindCount; ++kind) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kPageButtonNames[static_cast<size_t>(kind)]));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumWidth(68);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_pageButtons->addButton(button, kind);
        m_pageButton[static_cast<size_t>(kind)] = button;
        buttonRow->addWidget(button);
        m_pages->addWidget(buildPage(kind));
    }
    connect(m_pageButtons, &QButtonGroup::idClicked, this, [this](int kind) { setCurrentPage(kind); });
    root->addLayout(buttonRow);
    root->addWidget(m_pages);
    root->addWidget(buildMountingGroup());

    // Machine identifier and note of the test.
    auto* infoPanel = new QFrame(this);
    infoPanel->setObjectName("Panel_MachineInfo");
    infoPanel->setFrameShape(QFrame::StyledPanel);
    auto* info = new QGridLayout(infoPanel);
    m_machineIdLabel = new QLabel(infoPanel);
    m_machineIdLabel->setObjectName("Label19");
    m_noteLabel = new QLabel(infoPanel);
    m_noteLabel->setObjectName("Label20");
    m_machineId = new QLineEdit(infoPanel);
    m_machineId->setObjectName("Edit_MachineID");
    m_note = new QLineEdit(infoPanel);
    m_note->setObjectName("Edit_Note");
    m_machineIdLabel->setBuddy(m_machineId);
    m_noteLabel->setBuddy(m_note);
    info->addWidget(m_machineIdLabel, 0, 0);
    info->addWidget(m_machineId, 0, 1);
    info->addWidget(m_noteLabel, 1, 0);
    info->addWidget(m_note, 1, 1);
    info->setColumnStretch(1, 1);
    root->addWidget(infoPanel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName("Button_OK");
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(90);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("Button_Cancel");
    m_cancel->setMinimumWidth(90);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DeviceSelectionDialog::reject);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    root->addLayout(buttons);

    connect(m_vlcD, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateVlcInput);
    connect(m_hlcH, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateHlcInput);
    connect(m_scannerH, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateScannerInput);
    connect(m_doorC, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateDoorInput);
    connect(m_stepHeight, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateMatInput);
}

QWidget* DeviceSelectionDialog::buildMountingGroup()
{
    m_mountingGroup = new QGroupBox(this);
    m_mountingGroup->setObjectName("GroupBox_Mounting");
    auto* grid = new QGridLayout(m_mountingGroup);
    const auto unit = [this](const char* text) { return new QLabel(QString::fromLatin1(text), m_mountingGroup); };
    const auto caption = [this](const char* name, QLineEdit* buddy) {
        auto* label = new QLabel(m_mountingGroup);
        label->setObjectName(QString::fromLatin1(name));
        label->setBuddy(buddy);
        return label;
    };
    // The standard this measurement's distance is computed under: the settings' one for a new
    // measurement, the saved one for an opened project, until the user chooses another here.
    m_standardChoice = new QComboBox(m_mountingGroup);
    m_standardChoice->setObjectName("ComboBox_Standard");
    for (const tarvik::SafetyStandard each : { tarvik::SafetyStandard::Iso13855, tarvik::SafetyStandard::AnsiB11 })
        m_standardChoice->addItem(QString::fromUtf8(tarvik::standardName(each)), static_cast<int>(each));
    m_standardLabel = new QLabel(m_mountingGroup);
    m_standardLabel->setObjectName("Label_Standard");
    m_standardLabel->setBuddy(m_standardChoice);
    grid->addWidget(m_standardLabel, 0, 0);
    grid->addWidget(m_standardChoice, 0, 1, 1, 3, Qt::AlignLeft);
    connect(m_standardChoice, &QComboBox::currentIndexChanged, this, [this] {
        setStandard(tarvik::standardFromNumber(m_standardChoice->currentData().toInt())
                        .value_or(tarvik::SafetyStandard::Iso13855));
    });

    // Empty until the user measured where the device is mounted.
    m_mounted = makeNumberField("Edit_MountedDistance", QString(), m_mountingGroup);
    m_mountedLabel = caption("Label_MountedDistance", m_mounted);
    grid->addWidget(m_mountedLabel, 1, 0);
    grid->addWidget(m_mounted, 1, 1);
    grid->addWidget(unit("[mm]"), 1, 2);

    const tarvik::AnsiTimes designed = designedInputs(tarvik::SafetyDistanceInputs {}.d, m_standard).ansi;
    m_responseTime = makeNumberField("Edit_ResponseTime", number(designed.responseMs), m_mountingGroup);
    m_responseTimeLabel = caption("Label_ResponseTime", m_responseTime);
    QLabel* responseUnit = unit("[ms]");
    grid->addWidget(m_responseTimeLabel, 2, 0);
    grid->addWidget(m_responseTime, 2, 1);
    grid->addWidget(responseUnit, 2, 2);

    m_brakeMonitorTime = makeNumberField("Edit_BrakeMonitorTime", number(designed.brakeMonitorMs), m_mountingGroup);
    m_brakeMonitorLabel = caption("Label_BrakeMonitorTime", m_brakeMonitorTime);
    QLabel* brakeUnit = unit("[ms]");
    m_noBrakeMonitor = new QCheckBox(m_mountingGroup);
    m_noBrakeMonitor->setObjectName("CheckBox_NoBrakeMonitor");
    grid->addWidget(m_brakeMonitorLabel, 3, 0);
    grid->addWidget(m_brakeMonitorTime, 3, 1);
    grid->addWidget(brakeUnit, 3, 2);
    grid->addWidget(m_noBrakeMonitor, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    m_ansiOnly = { m_responseTimeLabel, m_responseTime, responseUnit, m_brakeMonitorLabel, m_brakeMonitorTime,
        brakeUnit, m_noBrakeMonitor };

    for (QLineEdit* edit : { m_mounted, m_responseTime, m_brakeMonitorTime })
        connect(edit, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateMountingInput);
    connect(m_noBrakeMonitor, &QCheckBox::toggled, this, &DeviceSelectionDialog::validateMountingInput);
    setStandard(m_standard);
    return m_mountingGroup;
}

void DeviceSelectionDialog::setStandard(tarvik::SafetyStandard standard)
{
    m_standard = standard;
    if (m_standardChoice)
        m_standardChoice->setCurrentIndex(m_standardChoice->findData(static_cast<int>(standard)));
    const bool ansi = standard == tarvik::SafetyStandard::AnsiB11;
    for (QWidget* widget : m_ansiOnly)
        widget->setVisible(ansi);
    validateMountingInput();
}

QWidget* DeviceSelectionDialog::buildPage(int32_t kind)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_") + QString::fromLatin1(tarvik::kindIdentifier(kind)));
    page->setFixedWidth(kPageWidth);
    auto* layout = new QVBoxLayout(page);

    auto* title = new QLabel(page);
    title->setObjectName(QString::fromLatin1(kTitleNames[static_cast<size_t>(kind)]));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    layout->addWidget(title);
    m_pageTitle[static_cast<size_t>(kind)] = title;

    // The drawings are compiled-in SVG, drawn when the page is first shown.
    auto makeDrawing = [page, layout](const char* name, const QString& resource) {
        auto* drawing = new SvgDrawing(resource, kDrawingSize, page);
        drawing->setObjectName(QString::fromLatin1(name));
        layout->addWidget(drawing, 0, Qt::AlignHCenter);
        return drawing;
    };

    const tarvik::SafetyDistanceInputs designed = designedInputs(tarvik::SafetyDistanceInputs {}.d, m_standard);
    auto* group = new QGroupBox(page);
    group->setObjectName(QString::fromLatin1(kGroupNames[static_cast<size_t>(kind)]));
    auto* groupLayout = new QGridLayout(group);
    m_parameterGroup[static_cast<size_t>(kind)] = group;

    switch (kind) {
    case tarvik::VLC: {
        m_vlcDrawing = makeDrawing("Image_VLC", QStringLiteral(":/devices/vlc_angle.svg"));
        m_vlcAdvice = addLine(layout, {}, page);
        m_vlcAdvice->setObjectName("Label9");
        m_resolutionLabel = new QLabel(group);
        m_resolutionLabel->setObjectName("Label8");
        m_vlcD = makeNumberField("Edit_VLC_d", number(designed.d), group);
        m_resolutionLabel->setBuddy(m_vlcD);
        m_nonIndustrial = new QCheckBox(QStringLiteral("Non Industrial"), group);
        m_nonIndustrial->setObjectName("CheckBox_VLC_nonindustrial");
        groupLayout->addWidget(m_resolutionLabel, 0, 0);
        groupLayout->addWidget(m_vlcD, 0, 1);
        groupLayout->addWidget(new QLabel(QStringLiteral("[mm]"), group), 0, 2);
        groupLayout->addWidget(m_nonIndustrial, 1, 0, 1, 3);
        groupLayout->addWidget(
            new QLabel(QStringLiteral("Use for example in the presence of children."), group), 2, 0, 1, 4);
        break;
    }
    case tarvik::HLC:
        m_hlcDrawing = makeDrawing("Image_HLC", QStringLiteral(":/devices/hlc_angle.svg"));
        m_hlcAdvice = addLine(layout, {}, page);
        m_hlcAdvice->setObjectName("Label13");
        m_hlcHeightLabel = new QLabel(group);
        m_hlcHeightLabel->setObjectName("Label10");
        m_hlcH = makeNumberField("Edit_HLC_H", number(*designed.hlcHeight), group);
        m_hlcHeightLabel->setBuddy(m_hlcH);
        groupLayout->addWidget(m_hlcHeightLabel, 0, 0);
        groupLayout->addWidget(m_hlcH, 0, 1);
        groupLayout->addWidget(new QLabel(QStringLiteral("[mm]"), group), 0, 2);
        break;
    case tarvik::Scanner:
        m_scannerAdvice = addLine(layout, {}, page);
        m_scannerAdvice->setObjectName("Label15");
        m_scannerHeightLabel = new QLabel(group);
        m_scannerHeightLabel->setObjectName("Label17");
        m_scannerH = makeNumberField("Edit_ScannerHeight", number(*designed.scannerHeight), group);
        m_scannerHeightLabel->setBuddy(m_scannerH);
        groupLayout->addWidget(m_scannerHeightLabel, 0, 0);
        groupLayout->addWidget(m_scannerH, 0, 1);
        groupLayout->addWidget(new QLabel(QStringLiteral("[mm]"), group), 0, 2);
        break;
    case tarvik::Door: {
        addLine(layout, QStringLiteral("S = ( K \u00d7 T ) + C"), page);
        addLine(layout, QStringLiteral("K = 1 600 mm/s"), page);
        groupLayout->addWidget(
            new QLabel(QStringLiteral("Safety distance from Table 4 or Table 5 of ISO 13857:2008"), group), 0, 0, 1, 4);
        m_doorC = makeNumberField("Edit_Door_C", number(*designed.doorC), group);
        auto* cLabel = new QLabel(QStringLiteral("C"), group);
        cLabel->setBuddy(m_doorC);
        groupLayout->addWidget(cLabel, 1, 0);
        groupLayout->addWidget(m_doorC, 1, 1);
        break;
    }
    case tarvik::Mat: {
        addLine(layout, QStringLiteral("S = ( 1600 \u00d7 T ) + 1200"), page);
        addLine(layout, QStringLiteral("S = ( 1600 \u00d7 T ) + (1200 - 0,4 x h)"), page);
        // This group keeps its own caption; the catalogue does not translate it.
        group->setTitle(QStringLiteral("Parameters"));
        m_stepHeight = makeNumberField("Edit_StepHeight", number(*designed.stepHeight), group);
        auto* hLabel = new QLabel(QStringLiteral("Step Height h:"), group);
        hLabel->setBuddy(m_stepHeight);
        groupLayout->addWidget(hLabel, 0, 0);
        groupLayout->addWidget(m_stepHeight, 0, 1);
        break;
    }
    default:
        break; // two-hand control and emergency stop have no parameter
    }
    groupLayout->setColumnStretch(3, 1);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

void DeviceSelectionDialog::setNumberLocale(const tarvik::NumberLocale& locale)
{
    m_locale = locale;
    validateVlcInput();
    validateHlcInput();
    validateScannerInput();
    validateDoorInput();
    validateMatInput();
    validateMountingInput();
}

void DeviceSelectionDialog::applyTexts(const TextLookup& text)
{
    auto devices
        = [&text](const char* key, const char* defaultText) { return text("DevicesWindow", key, defaultText); };
    setWindowTitle(devices("WindowCaption", "Device Select"));
    for (int32_t kind = 0; kind < SafetyDeviceKindCount; ++kind) {
        const auto i = static_cast<size_t>(kind);
        m_pageButton[i]->setText(devices(kAbbreviationKeys[i], tarvik::defaultAbbreviation(kind)));
        m_pageTitle[i]->setText(pageTitleText(kind, text));
        if (kind != tarvik::Mat)
            m_parameterGroup[i]->setTitle(devices("ParametersCaption", "Parameters"));
    }
    m_resolutionLabel->setText(devices("ResolutionLabel", "Resolution d:"));
    m_hlcHeightLabel->setText(devices("HeightLabel", "Height H:"));
    m_scannerHeightLabel->setText(devices("HeightLabel", "Height H:"));
    m_vlcAdvice->setText(devices("VLCAngleText",
        "If the Angle between safety curtain and ground is more than 30 degrees, vertical safety curtain should be "
        "used!"));
    m_hlcAdvice->setText(devices("HLCAngleText",
        "If the Angle between safety curtain and ground is less than 30 degrees, horizontal safety curtain should be "
        "used!"));
    m_scannerAdvice->setText(devices("ScannerCrawlingText",
        "Prevent the possibility of crawling beneath the protective device if you mount the scanner higher than "
        "300mm!"));
    auto standards = [&text](const char* key, const char* defaultText) { return text("Standards", key, defaultText); };
    m_mountingGroup->setTitle(standards("MountingCaption", "Mounting"));
    m_standardLabel->setText(standards("StandardLabel", "Standard:"));
    m_mountedLabel->setText(standards("MountedDistanceLabel", "Mounted distance:"));
    m_mounted->setToolTip(
        standards("MountedDistanceHint", "Where the safety device is mounted; leave empty when not measured"));
    m_responseTimeLabel->setText(standards("ResponseTimeLabel", "Response time Tr:"));
    m_brakeMonitorLabel->setText(standards("BrakeMonitorLabel", "Brake monitor Tbm:"));
    m_noBrakeMonitor->setText(standards("NoBrakeMonitorLabel", "No brake monitor (Tbm = 20 % of T)"));
    m_machineIdLabel->setText(devices("MachineIDCaption", "Machine ID:"));
    m_noteLabel->setText(devices("NoteCaption", "Note:"));
    m_ok->setText(text("Buttons", "OKButtonCaption", "OK"));
    m_cancel->setText(text("Buttons", "CancelButtonCaption", "Cancel"));
}

void DeviceSelectionDialog::setPageIconSource(std::function<QIcon(int32_t kind)> source)
{
    m_pageIconSource = std::move(source);
    if (isVisible())
        showPageIcons();
}

void DeviceSelectionDialog::showPageIcons()
{
    if (!m_pageIconSource)
        return;
    for (int32_t kind = 0; kind < SafetyDeviceKindCount; ++kind)
        m_pageButton[static_cast<size_t>(kind)]->setIcon(m_pageIconSource(kind));
    m_pageIconSource = nullptr;
}

void DeviceSelectionDialog::prepareSelection(int32_t selectedKind, const QString& machineId, const QString& note)
{
    setCurrentPage(tarvik::isValidSafetyDeviceKind(selectedKind) ? selectedKind : tarvik::VLC);
    m_machineId->setText(machineId);
    m_note->setText(note);
}

int32_t DeviceSelectionDialog::currentPage() const
{
    return m_pages->currentIndex();
}

void DeviceSelectionDialog::setCurrentPage(int32_t kind)
{
    if (!tarvik::isValidSafetyDeviceKind(kind))
        return;
    m_pageButton[static_cast<size_t>(kind)]->setChecked(true);
    m_pages->setCurrentIndex(kind);
    pageShown(kind);
}

QString DeviceSelectionDialog::pageTitleText(int32_t kind, const TextLookup& text)
{
    if (!tarvik::isValidSafetyDeviceKind(kind))
        return {};
    return text("DevicesWindow", kTitleKeys[static_cast<size_t>(kind)], tarvik::defaultDisplayName(kind));
}

tarvik::SafetyDistanceInputs DeviceSelectionDialog::designedInputs(double selectedD, tarvik::SafetyStandard standard)
{
    tarvik::SafetyDistanceInputs inputs;
    inputs.d = selectedD;
    inputs.nonIndustrial = false;
    inputs.hlcHeight = tarvik::kDefaultHlcHeightMm;
    inputs.scannerHeight = tarvik::kDefaultScannerHeightMm;
    inputs.doorC = 0;
    inputs.stepHeight = 0;
    inputs.standard = standard;
    inputs.ansi = tarvik::AnsiTimes {};
    return inputs;
}

QString DeviceSelectionDialog::pageTitle(int32_t kind) const
{
    return tarvik::isValidSafetyDeviceKind(kind) ? m_pageTitle[static_cast<size_t>(kind)]->text() : QString();
}

QString DeviceSelectionDialog::machineId() const
{
    return m_machineId->text();
}

QString DeviceSelectionDialog::note() const
{
    return m_note->text();
}

std::optional<double> DeviceSelectionDialog::vlcResolution() const
{
    return parseField(m_vlcD, tarvik::Parameter::Resolution);
}

std::optional<double> DeviceSelectionDialog::hlcHeight() const
{
    return parseField(m_hlcH, tarvik::Parameter::HlcHeight);
}

std::optional<double> DeviceSelectionDialog::scannerHeight() const
{
    return parseField(m_scannerH, tarvik::Parameter::ScannerHeight);
}

std::optional<double> DeviceSelectionDialog::doorC() const
{
    return parseField(m_doorC, tarvik::Parameter::DoorC);
}

std::optional<double> DeviceSelectionDialog::stepHeight() const
{
    return parseField(m_stepHeight, tarvik::Parameter::StepHeight);
}

std::optional<double> DeviceSelectionDialog::mountedDistance() const
{
    return parseField(m_mounted, tarvik::Parameter::MountedDistance);
}

tarvik::AnsiTimes DeviceSelectionDialog::ansiTimes() const
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    tarvik::AnsiTimes times;
    times.responseMs = parseField(m_responseTime, tarvik::Parameter::ResponseTime).value_or(notANumber);
    times.brakeMonitor = !m_noBrakeMonitor->isChecked();
    times.brakeMonitorMs = times.brakeMonitor
        ? parseField(m_brakeMonitorTime, tarvik::Parameter::BrakeMonitorTime).value_or(notANumber)
        : 0;
    return times;
}

bool DeviceSelectionDialog::inputsValid() const
{
    bool valid = true;
    switch (currentPage()) {
    case tarvik::VLC:
        valid = vlcResolution().has_value();
        break;
    case tarvik::HLC:
        valid = hlcHeight().has_value();
        break;
    case tarvik::Scanner:
        valid = scannerHeight().has_value();
        break;
    case tarvik::Door:
        valid = doorC().has_value();
        break;
    case tarvik::Mat:
        valid = stepHeight().has_value();
        break;
    default:
        break;
    }
    // An empty mounted distance means "not measured", not a mistake.
    if (!m_mounted->text().trimmed().isEmpty() && !mountedDistance())
        valid = false;
    if (m_standard == tarvik::SafetyStandard::AnsiB11) {
        const tarvik::AnsiTimes times = ansiTimes();
        if (!std::isfinite(times.responseMs) || !std::isfinite(times.brakeMonitorMs))
            valid = false;
    }
    return valid;
}

bool DeviceSelectionDialog::nonIndustrialInEffect() const
{
    return m_nonIndustrial->isChecked() && m_nonIndustrial->isEnabled();
}

tarvik::SafetyDistanceInputs DeviceSelectionDialog::safetyDistanceInputs(double selectedD) const
{
    tarvik::SafetyDistanceInputs inputs;
    inputs.d = selectedD;
    inputs.nonIndustrial = nonIndustrialInEffect();
    inputs.hlcHeight = hlcHeight();
    inputs.scannerHeight = scannerHeight();
    inputs.doorC = doorC();
    inputs.stepHeight = stepHeight();
    inputs.standard = m_standard;
    inputs.ansi = ansiTimes();
    return inputs;
}

void DeviceSelectionDialog::takeSavedParameters(int32_t kind, double d, double height)
{
    auto put = [this](QLineEdit* edit, double value) {
        edit->setText(value == -1 ? QString() : QString::fromStdString(tarvik::formatGeneral(value, m_locale)));
    };
    switch (kind) {
    case tarvik::VLC:
        put(m_vlcD, d);
        break;
    case tarvik::HLC:
        put(m_hlcH, height);
        break;
    case tarvik::Scanner:
        put(m_scannerH, height);
        break;
    default:
        break;
    }
}

void DeviceSelectionDialog::takeSavedMounting(std::optional<double> mountedMm, const tarvik::AnsiTimes& times)
{
    auto text = [this](double value) {
        return std::isfinite(value) ? QString::fromStdString(tarvik::formatGeneral(value, m_locale)) : QString();
    };
    m_mounted->setText(mountedMm ? text(*mountedMm) : QString());
    m_responseTime->setText(text(times.responseMs));
    m_brakeMonitorTime->setText(text(times.brakeMonitorMs));
    m_noBrakeMonitor->setChecked(!times.brakeMonitor);
}

void DeviceSelectionDialog::validateVlcInput()
{
    const auto d = vlcResolution();
    markField(m_vlcD, d.has_value(), tarvik::Parameter::Resolution);
    // Above 40 mm the non-industrial variant does not apply; the tick stays as it was otherwise.
    const bool nonIndustrialAllowed = d && *d <= 40;
    if (!nonIndustrialAllowed)
        m_nonIndustrial->setChecked(false);
    m_nonIndustrial->setEnabled(nonIndustrialAllowed);
    updateOk();
}

void DeviceSelectionDialog::validateHlcInput()
{
    markField(m_hlcH, hlcHeight().has_value(), tarvik::Parameter::HlcHeight);
    updateOk();
}

void DeviceSelectionDialog::validateScannerInput()
{
    markField(m_scannerH, scannerHeight().has_value(), tarvik::Parameter::ScannerHeight);
    updateOk();
}

void DeviceSelectionDialog::validateDoorInput()
{
    markField(m_doorC, doorC().has_value(), tarvik::Parameter::DoorC);
    updateOk();
}

void DeviceSelectionDialog::validateMatInput()
{
    markField(m_stepHeight, stepHeight().has_value(), tarvik::Parameter::StepHeight);
    updateOk();
}

void DeviceSelectionDialog::updateOk()
{
    if (m_ok)
        m_ok->setEnabled(inputsValid());
}

void DeviceSelectionDialog::validateMountingInput()
{
    if (!m_noBrakeMonitor)
        return; // still building
    // An empty mounted distance means "not measured", not a mistake.
    markField(m_mounted, m_mounted->text().trimmed().isEmpty() || mountedDistance().has_value(),
        tarvik::Parameter::MountedDistance);
    markField(m_responseTime, parseField(m_responseTime, tarvik::Parameter::ResponseTime).has_value(),
        tarvik::Parameter::ResponseTime);
    // Without a brake monitor the allowance is a share of T: the field does not count.
    const bool brakeMonitor = !m_noBrakeMonitor->isChecked();
    m_brakeMonitorTime->setEnabled(brakeMonitor);
    markField(m_brakeMonitorTime,
        !brakeMonitor || parseField(m_brakeMonitorTime, tarvik::Parameter::BrakeMonitorTime).has_value(),
        tarvik::Parameter::BrakeMonitorTime);
    updateOk();
}

void DeviceSelectionDialog::reject()
{
    if (m_haveOpenedFields) {
        restoreFields(m_openedWith);
        m_haveOpenedFields = false;
    }
    QDialog::reject();
}

void DeviceSelectionDialog::accept()
{
    // OK is unavailable while a field that counts is outside its range; Enter must not get past it.
    if (!inputsValid())
        return;
    m_haveOpenedFields = false;
    QDialog::accept();
}

void DeviceSelectionDialog::showEvent(QShowEvent* event)
{
    showPageIcons();
    QDialog::showEvent(event);
    // Centred over its owner, this tall dialog can reach past the bottom of a small screen and
    // hide OK: it is moved so that it lies on the screen, its top edge first. Again once shown,
    // when a wrapped text may have made it taller.
    placeOnScreen();
    QTimer::singleShot(0, this, &DeviceSelectionDialog::placeOnScreen);
    pageShown(currentPage());
    m_openedWith = currentFields();
    m_haveOpenedFields = true;
}

void DeviceSelectionDialog::placeOnScreen()
{
    if (const QScreen* screen = this->screen(); screen && isVisible())
        move(fittedOnScreen(frameGeometry(), screen->availableGeometry()).topLeft());
}

void DeviceSelectionDialog::pageShown(int32_t kind)
{
    switch (kind) {
    case tarvik::VLC:
        validateVlcInput();
        break;
    case tarvik::HLC:
        validateHlcInput();
        break;
    case tarvik::Scanner:
        validateScannerInput();
        break;
    case tarvik::Door:
        validateDoorInput();
        break;
    case tarvik::Mat:
        validateMatInput();
        break;
    default:
        updateOk();
        break;
    }
}

std::optional<double> DeviceSelectionDialog::parseField(const QLineEdit* edit, tarvik::Parameter parameter) const
{
    return tarvik::fieldValue(*edit, parameter, m_locale);
}

void DeviceSelectionDialog::markField(QLineEdit* edit, bool valid, tarvik::Parameter parameter)
{
    tarvik::markField(*edit, valid, parameter, m_locale, QApplication::palette(edit).color(QPalette::Base));
}

DeviceSelectionDialog::Fields DeviceSelectionDialog::currentFields() const
{
    Fields fields;
    fields.vlcD = m_vlcD->text();
    fields.hlcH = m_hlcH->text();
    fields.scannerH = m_scannerH->text();
    fields.doorC = m_doorC->text();
    fields.stepHeight = m_stepHeight->text();
    fields.machineId = m_machineId->text();
    fields.note = m_note->text();
    fields.mounted = m_mounted->text();
    fields.responseTime = m_responseTime->text();
    fields.brakeMonitorTime = m_brakeMonitorTime->text();
    fields.noBrakeMonitor = m_noBrakeMonitor->isChecked();
    fields.standard = m_standard;
    fields.nonIndustrialChecked = m_nonIndustrial->isChecked();
    fields.nonIndustrialEnabled = m_nonIndustrial->isEnabled();
    return fields;
}

void DeviceSelectionDialog::restoreFields(const Fields& fields)
{
    // The texts first: their checks may untick the box, which is then set back as it was.
    m_vlcD->setText(fields.vlcD);
    m_hlcH->setText(fields.hlcH);
    m_scannerH->setText(fields.scannerH);
    m_doorC->setText(fields.doorC);
    m_stepHeight->setText(fields.stepHeight);
    m_machineId->setText(fields.machineId);
    m_note->setText(fields.note);
    m_mounted->setText(fields.mounted);
    m_responseTime->setText(fields.responseTime);
    m_brakeMonitorTime->setText(fields.brakeMonitorTime);
    m_noBrakeMonitor->setChecked(fields.noBrakeMonitor);
    setStandard(fields.standard);
    m_nonIndustrial->setEnabled(fields.nonIndustrialEnabled);
    m_nonIndustrial->setChecked(fields.nonIndustrialChecked);
}
