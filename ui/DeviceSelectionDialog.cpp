/*
 * Lets the user pick a safety device kind, its parameters, the mounting data and the test's
 * details, and turns the fields into a device setup. The kind number ties everything together: it
 * is the button id, the stack index and the index into the tables below. Each change of a number
 * field runs a check that marks the field and then decides whether OK is available. Showing the
 * dialog records the field contents, Cancel puts them back and OK drops the record, so callers
 * must fill the fields before showing it.
 */
#include "DeviceSelectionDialog.h"

#include "core/QtText.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/SystemLocale.h"
#include "core/TestReasons.h"
#include "settings/IniDocument.h"
#include "ui/NumberField.h"
#include "ui/SvgDrawing.h"
#include "ui/TextApplier.h"
#include "ui/TextBindings.h"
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

namespace tarvik {

using tarvik::SafetyDeviceKindCount;

namespace {

// Catalogue keys of the page captions (abbreviations) and titles (display names), in kind order.
// Names of the controls the language catalogue addresses, as designed, in kind order: the page
// buttons (tab captions), the page titles and the parameter groups (the Mat page's group keeps
// its caption and is not addressed).
constexpr std::array<const char*, SafetyDeviceKindCount> kPageButtonNames { "TabSheet1", "TabSheet2", "TabSheet3",
    "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7" };
constexpr std::array<const char*, SafetyDeviceKindCount> kTitleNames { "Label1", "Label2", "Label3", "Label4", "Label5",
    "Label21", "Label25" };
constexpr std::array<const char*, SafetyDeviceKindCount> kGroupNames { "GroupBox1", "GroupBox2", "GroupBox3",
    "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7" };

// How each kind's page looks, in kind order: the drawing, the advice line (its text comes from
// the catalogue), the formula lines, and the names and built-in captions of the parameter
// fields in the order of the kind's parameters.
struct PageLook {
    // Null for a page without a drawing; drawingName is then not read.
    const char* drawing;
    const char* drawingName;
    // Null for a page without an advice line. Where a name is given, kAdviceKeys needs a key at
    // the same index, because buildPage binds the line's text to it.
    const char* adviceName;
    // An empty initializer leaves both pointers null, and buildPage skips null lines. These texts
    // are read as UTF-8 because they contain the multiplication sign; the other built-in texts are
    // read as Latin-1.
    std::array<const char*, 2> formulaLines;
    const char* groupNote; // section DevicesWindow: key, built-in text
    const char* groupNoteKey;
    // Puts "[mm]" behind the parameter field.
    bool showsUnit;
    // One slot per page in this and the next two arrays. buildPage indexes them by the parameter's
    // position in its kind, so a kind that gets a second parameter needs all three enlarged first.
    std::array<const char*, 1> fieldNames;
    std::array<const char*, 1> captionNames;
    std::array<const char*, 1> captions;
};

// Indexed by kind number, so the order must match the kinds and the name arrays above. The fourth
// and fifth entries name no field and suit only kinds without parameters.
const std::array<PageLook, SafetyDeviceKindCount> kPageLooks { {
    { ":/devices/vlc_angle.svg", "Image_VLC", "Label9", {}, nullptr, nullptr, true, { "Edit_VLC_d" }, { "Label8" },
        { "Resolution d:" } },
    { ":/devices/hlc_angle.svg", "Image_HLC", "Label13", {}, nullptr, nullptr, true, { "Edit_HLC_H" }, { "Label10" },
        { "Height H:" } },
    { nullptr, nullptr, "Label15", {}, nullptr, nullptr, true, { "Edit_ScannerHeight" }, { "Label17" },
        { "Height H:" } },
    { nullptr, nullptr, nullptr, {}, nullptr, nullptr, false, {}, {}, {} },
    { nullptr, nullptr, nullptr, {}, nullptr, nullptr, false, {}, {}, {} },
    { nullptr, nullptr, nullptr, { "S = ( K \u00d7 T ) + C", "K = 1 600 mm/s" },
        "Safety distance from Table 4 or Table 5 of ISO 13857:2008", "DoorTableNote", false, { "Edit_Door_C" },
        { nullptr }, { "C" } },
    { nullptr, nullptr, nullptr, { "S = ( 1600 \u00d7 T ) + 1200", "S = ( 1600 \u00d7 T ) + (1200 - 0,4 x h)" },
        nullptr, nullptr, false, { "Edit_StepHeight" }, { nullptr }, { "Step Height h:" } },
} };

// The advice lines' catalogue keys (section DevicesWindow), in kind order; none for most kinds.
constexpr std::array<const char*, SafetyDeviceKindCount> kAdviceKeys { "VLCAngleText", "HLCAngleText",
    "ScannerCrawlingText", nullptr, nullptr, nullptr, nullptr };

tarvik::TextId devicesText(const char* key)
{
    return { "DevicesWindow", key };
}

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

// The text is set in the constructor, before the callers connect textChanged, so the initial value
// starts no check while the dialog is still being built.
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
    // The default format keeps six significant digits and drops trailing zeros: 1200 gives "1200",
    // but 1000000 would give "1e+06".
    return QString::number(value);
}

} // namespace

// The order matters: the texts and the first page both need the controls that buildPages makes,
// and choosing the page runs the first full check of its fields.
DeviceSelectionDialog::DeviceSelectionDialog(QWidget* parent)
    : QDialog(parent)
    , m_locale(tarvik::systemNumberLocale())
{
    setObjectName("devselectform");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildPages();
    // The built-in English texts until the catalogue's first load.
    tarvik::TextCatalogue english;
    // The catalogue's load call also takes program settings; nothing here reads them afterwards.
    tarvik::ProgramSettings unused;
    english.load(tarvik::IniDocument(), unused);
    tarvik::applyTexts(this, english);
    setCurrentPage(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc));
}

// Builds the dialog from top to bottom: page buttons, pages, mounting group, test information, OK
// and Cancel. Checks already run while the mounting group is built, before OK exists, so updateOk
// has to cope with a missing button.
void DeviceSelectionDialog::buildPages()
{
    auto* root = new QVBoxLayout(this);
    // Keeps the dialog at its layout's preferred size: it shrinks or grows when the ANSI rows are
    // hidden or shown or a text changes its height, and the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The page control: its pages are drawn as a row of buttons with the kinds' icons.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("PageControl_Devices");
    m_pages->setFrameShape(QFrame::StyledPanel);
    // The controls below are mostly created without text. They are bound to catalogue keys here
    // and get their texts when the constructor applies the catalogue.
    tarvik::TextBindings& texts = tarvik::TextBindings::of(*this);
    texts.title(devicesText("WindowCaption"));
    for (int32_t kind = 0; kind < SafetyDeviceKindCount; ++kind) {
        auto* button = new QToolButton(this);
        texts.caption(button, devicesText(tarvik::descriptorOf(kind)->abbreviationKey));
        button->setObjectName(QString::fromLatin1(kPageButtonNames[static_cast<size_t>(kind)]));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumWidth(68);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The button's id is the kind number. The page added at the end of this pass gets the same
        // number as its stack index, which currentPage relies on.
        m_pageButtons->addButton(button, kind);
        m_pageButton[static_cast<size_t>(kind)] = button;
        buttonRow->addWidget(button);
        m_pages->addWidget(buildPage(kind));
    }
    // idClicked comes from clicks, not from setChecked, so setCurrentPage can tick the button
    // without being called again.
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
    texts.caption(m_machineIdLabel, devicesText("MachineIDCaption"));
    texts.caption(m_noteLabel, devicesText("NoteCaption"));
    info->addWidget(m_machineIdLabel, 0, 0);
    info->addWidget(m_machineId, 0, 1);
    info->addWidget(m_noteLabel, 1, 0);
    info->addWidget(m_note, 1, 1);

    // Why this test, on which safety device of the machine, and who represents the customer.
    m_reasonLabel = new QLabel(infoPanel);
    m_reasonLabel->setObjectName("Label_Reason");
    m_reason = new QComboBox(infoPanel);
    m_reason->setObjectName("ComboBox_Reason");
    // The "not given" entry must stay at index 0: its text is bound to that index, and
    // prepareTestDetails falls back to it.
    m_reason->addItem(QString(), static_cast<int>(tarvik::TestReason::NotGiven));
    texts.item(m_reason, 0, devicesText("ReasonNotGiven"));
    for (const tarvik::TestReasonName& reason : tarvik::testReasonNames()) {
        // The text is bound before the item is added, so count() is the index the new item is
        // about to get: 1 for the first reason, after the "not given" entry at 0. Swapping the two
        // calls would bind each text one entry too far.
        texts.item(m_reason, m_reason->count(), devicesText(reason.catalogueKey));
        m_reason->addItem(QString::fromLatin1(reason.english), static_cast<int>(reason.reason));
    }
    m_reasonText = new QLineEdit(infoPanel);
    m_reasonText->setObjectName("Edit_ReasonText");
    m_reasonText->setMaxLength(static_cast<int>(tarvik::kTestReasonTextCapacity));
    m_reasonText->setEnabled(false);
    // The free text can be edited only for the reason "Other". Choosing another reason disables
    // the field but leaves its text, so it is there again when the user goes back to "Other".
    connect(m_reason, &QComboBox::currentIndexChanged, this, [this] {
        m_reasonText->setEnabled(m_reason->currentData().toInt() == static_cast<int>(tarvik::TestReason::Other));
    });
    auto* reasonRow = new QHBoxLayout;
    reasonRow->addWidget(m_reason);
    reasonRow->addWidget(m_reasonText, 1);
    m_reasonLabel->setBuddy(m_reason);
    m_positionLabel = new QLabel(infoPanel);
    m_positionLabel->setObjectName("Label_Position");
    m_position = new QComboBox(infoPanel);
    m_position->setObjectName("ComboBox_Position");
    m_position->setEditable(true);
    // The user may type a new position as well as pick an earlier one; pressing Enter does not add
    // the typed text to the list.
    m_position->setInsertPolicy(QComboBox::NoInsert);
    m_position->lineEdit()->setMaxLength(static_cast<int>(tarvik::kTestPositionCapacity));
    m_positionLabel->setBuddy(m_position);
    m_customerLabel = new QLabel(infoPanel);
    m_customerLabel->setObjectName("Label_Customer");
    m_customer = new QLineEdit(infoPanel);
    m_customer->setObjectName("Edit_Customer");
    m_customer->setMaxLength(static_cast<int>(tarvik::kCustomerRepresentativeCapacity));
    m_customerLabel->setBuddy(m_customer);
    texts.caption(m_reasonLabel, devicesText("ReasonCaption"));
    texts.hint(m_reasonText, devicesText("ReasonTextHint"));
    texts.caption(m_positionLabel, devicesText("PositionCaption"));
    texts.caption(m_customerLabel, devicesText("CustomerCaption"));
    info->addWidget(m_reasonLabel, 2, 0);
    info->addLayout(reasonRow, 2, 1);
    info->addWidget(m_positionLabel, 3, 0);
    info->addWidget(m_position, 3, 1);
    info->addWidget(m_customerLabel, 4, 0);
    info->addWidget(m_customer, 4, 1);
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
    texts.caption(m_ok, { "Buttons", "OKButtonCaption" });
    texts.caption(m_cancel, { "Buttons", "CancelButtonCaption" });
    // accept is virtual, so this connection reaches the override below, which checks the inputs
    // once more.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DeviceSelectionDialog::reject);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    root->addLayout(buttons);
}

// Builds the standard's combo box, the mounted distance and the ANSI times, and returns the group
// for the caller to place. The signals of the fields are connected after they are filled, and the
// closing setStandard brings the rows and marks into line with m_standard.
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
    for (const tarvik::SafetyStandard each : tarvik::allSafetyStandards())
        m_standardChoice->addItem(QString::fromUtf8(tarvik::standardName(each)), static_cast<int>(each));
    m_standardLabel = new QLabel(m_mountingGroup);
    m_standardLabel->setObjectName("Label_Standard");
    m_standardLabel->setBuddy(m_standardChoice);
    grid->addWidget(m_standardLabel, 0, 0);
    grid->addWidget(m_standardChoice, 0, 1, 1, 3, Qt::AlignLeft);
    // Connected after the items are added, so filling the box does not change m_standard. When
    // setStandard itself moves the index, this calls it a second time with the same standard; the
    // index then no longer changes and the recursion ends.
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

    // Just the two times are taken from the designed setup. They are the defaults of AnsiTimes and
    // do not depend on the standard passed in.
    const tarvik::AnsiTimes designed = designedSetup(m_standard).ansi;
    m_responseTime = makeNumberField("Edit_ResponseTime", number(designed.responseMs), m_mountingGroup);
    m_responseTimeLabel = caption("Label_ResponseTime", m_responseTime);
    QLabel* responseUnit = unit("[ms]");
    grid->addWidget(m_responseTimeLabel, 2, 0);
    grid->addWidget(m_responseTime, 2, 1);
    grid->addWidget(responseUnit, 2, 2);

    m_brakeMonitorTime = makeNumberField("Edit_BrakeMonitorTime", number(designed.brakeMonitorMs), m_mountingGroup);
    m_brakeMonitorLabel = caption("Label_BrakeMonitorTime", m_brakeMonitorTime);
    QLabel* brakeUnit = unit("[ms]");
    // Created after the three number fields, because validateMountingInput takes the existence of
    // this box as the sign that all of them exist.
    m_noBrakeMonitor = new QCheckBox(m_mountingGroup);
    m_noBrakeMonitor->setObjectName("CheckBox_NoBrakeMonitor");
    tarvik::TextBindings& texts = tarvik::TextBindings::of(*this);
    const auto standardsText = [](const char* key) { return tarvik::TextId { "Standards", key }; };
    texts.caption(m_mountingGroup, standardsText("MountingCaption"));
    texts.caption(m_standardLabel, standardsText("StandardLabel"));
    texts.caption(m_mountedLabel, standardsText("MountedDistanceLabel"));
    texts.hint(m_mounted, standardsText("MountedDistanceHint"));
    texts.caption(m_responseTimeLabel, standardsText("ResponseTimeLabel"));
    texts.caption(m_brakeMonitorLabel, standardsText("BrakeMonitorLabel"));
    texts.caption(m_noBrakeMonitor, standardsText("NoBrakeMonitorLabel"));
    grid->addWidget(m_brakeMonitorLabel, 3, 0);
    grid->addWidget(m_brakeMonitorTime, 3, 1);
    grid->addWidget(brakeUnit, 3, 2);
    grid->addWidget(m_noBrakeMonitor, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    // Labels and units are listed with their fields, so that a whole row disappears together. The
    // list must be complete before the setStandard call below, which shows or hides its members.
    m_ansiOnly = { m_responseTimeLabel, m_responseTime, responseUnit, m_brakeMonitorLabel, m_brakeMonitorTime,
        brakeUnit, m_noBrakeMonitor };

    for (QLineEdit* edit : { m_mounted, m_responseTime, m_brakeMonitorTime })
        connect(edit, &QLineEdit::textChanged, this, &DeviceSelectionDialog::validateMountingInput);
    connect(m_noBrakeMonitor, &QCheckBox::toggled, this, &DeviceSelectionDialog::validateMountingInput);
    setStandard(m_standard);
    return m_mountingGroup;
}

// The one place where the standard changes, whether through the combo box, the caller or the
// restoring of fields. Hiding the ANSI rows keeps their texts, so they return unchanged when the
// user switches back.
void DeviceSelectionDialog::setStandard(tarvik::SafetyStandard standard)
{
    m_standard = standard;
    // During building the combo box may not exist yet; findData looks for the number stored with
    // each item, so the order of the items does not matter.
    if (m_standardChoice)
        m_standardChoice->setCurrentIndex(m_standardChoice->findData(static_cast<int>(standard)));
    const bool ansi = tarvik::descriptorOf(standard).addsDeviceTimes;
    for (QWidget* widget : m_ansiOnly)
        widget->setVisible(ansi);
    // The ANSI times count towards OK only under a standard that adds them, so OK must be decided
    // again even though no text changed.
    validateMountingInput();
}

// Builds one kind's page from its descriptor and its PageLook, and stores the controls needed
// later in the member arrays. The kind must be valid, since the descriptor is dereferenced without
// a test.
QWidget* DeviceSelectionDialog::buildPage(int32_t kind)
{
    // Created without a parent; the stacked widget takes ownership when buildPages adds the page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_") + QString::fromLatin1(tarvik::kindIdentifier(kind)));
    page->setFixedWidth(kPageWidth);
    auto* layout = new QVBoxLayout(page);
    tarvik::TextBindings& texts = tarvik::TextBindings::of(*this);
    const tarvik::SafetyDeviceDescriptor& descriptor = *tarvik::descriptorOf(kind);

    auto* title = new QLabel(page);
    texts.caption(title, devicesText(descriptor.displayNameKey));
    title->setObjectName(QString::fromLatin1(kTitleNames[static_cast<size_t>(kind)]));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    layout->addWidget(title);
    // pageTitle reads the name back from this label, so a selected device is named in the language
    // shown.
    m_pageTitle[static_cast<size_t>(kind)] = title;

    const PageLook& look = kPageLooks[static_cast<size_t>(kind)];
    // The drawings are compiled-in SVG, drawn when the page is first shown.
    if (look.drawing) {
        auto* drawing = new SvgDrawing(QString::fromLatin1(look.drawing), kDrawingSize, page);
        drawing->setObjectName(QString::fromLatin1(look.drawingName));
        layout->addWidget(drawing, 0, Qt::AlignHCenter);
    }
    if (look.adviceName) {
        QLabel* advice = addLine(layout, {}, page);
        advice->setObjectName(QString::fromLatin1(look.adviceName));
        texts.caption(advice, devicesText(kAdviceKeys[static_cast<size_t>(kind)]));
        m_advice[static_cast<size_t>(kind)] = advice;
    }
    for (const char* line : look.formulaLines)
        if (line)
            addLine(layout, QString::fromUtf8(line), page);

    // The fields start with the kinds' default values; the standard has no influence on them.
    const tarvik::SafetyDeviceSetup designed = designedSetup(m_standard);
    auto* group = new QGroupBox(page);
    group->setObjectName(QString::fromLatin1(kGroupNames[static_cast<size_t>(kind)]));
    auto* groupLayout = new QGridLayout(group);
    m_parameterGroup[static_cast<size_t>(kind)] = group;
    texts.caption(group, devicesText("ParametersCaption"));
    // The next free grid row. A group note takes row 0 and moves the first field to row 1.
    int row = 0;
    if (look.groupNote) {
        auto* note = new QLabel(QString::fromLatin1(look.groupNote), group);
        texts.caption(note, devicesText(look.groupNoteKey));
        groupLayout->addWidget(note, row++, 0, 1, 4);
    }
    const auto& parameters = descriptor.parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const tarvik::KindParameter& parameter = parameters[i];
        const auto index = static_cast<size_t>(parameter.parameter);
        QLineEdit* field
            = makeNumberField(look.fieldNames[i], number(designed.value(parameter.parameter).value_or(0)), group);
        // Indexed by parameter, not by kind, so a value can be read whichever page is in front.
        // With one slot per parameter, a parameter shared by two kinds would leave only the field
        // built last reachable.
        m_parameterField[index] = field;
        // The parameter is copied into the lambda, because the loop's reference is gone by the
        // time the signal arrives.
        connect(
            field, &QLineEdit::textChanged, this, [this, which = parameter.parameter] { validateParameter(which); });
        // A caption without a catalogue text (a formula's symbol) keeps its built-in text.
        auto* caption = new QLabel(QString::fromLatin1(look.captions[i]), group);
        if (look.captionNames[i])
            caption->setObjectName(QString::fromLatin1(look.captionNames[i]));
        caption->setBuddy(field);
        if (parameter.textKey)
            texts.caption(caption, devicesText(parameter.textKey));
        groupLayout->addWidget(caption, row, 0);
        groupLayout->addWidget(field, row, 1);
        if (look.showsUnit)
            groupLayout->addWidget(new QLabel(QStringLiteral("[mm]"), group), row, 2);
        ++row;
        // The resolution's field has the extra check box below it. On the first page the field is
        // in row 0, the box in row 1 and its note in row 2. validateParameter uses the box
        // whenever it checks this parameter, so the two must be built together.
        if (parameter.parameter == tarvik::Parameter::Resolution) {
            m_nonIndustrial = new QCheckBox(QStringLiteral("Non Industrial"), group);
            m_nonIndustrial->setObjectName("CheckBox_VLC_nonindustrial");
            texts.caption(m_nonIndustrial, devicesText("NonIndustrialCaption"));
            groupLayout->addWidget(m_nonIndustrial, row++, 0, 1, 3);
            auto* children = new QLabel(QStringLiteral("Use for example in the presence of children."), group);
            texts.caption(children, devicesText("NonIndustrialNote"));
            groupLayout->addWidget(children, row++, 0, 1, 4);
        }
    }
    groupLayout->setColumnStretch(3, 1);
    layout->addWidget(group);
    // The stack is as tall as its tallest page; on shorter pages the spare height collects at the
    // bottom instead of spreading the controls.
    layout->addStretch(1);
    return page;
}

// The texts in the fields are not rewritten. They are parsed again with the new separators, so a
// field can turn valid or invalid without being edited.
void DeviceSelectionDialog::setNumberLocale(const tarvik::NumberLocale& locale)
{
    m_locale = locale;
    for (const tarvik::SafetyDeviceDescriptor& kind : tarvik::allSafetyDeviceKinds())
        for (const tarvik::KindParameter& parameter : kind.parameters)
            validateParameter(parameter.parameter);
    validateMountingInput();
}

// The source is kept until the dialog is shown, which spares the work of making icons for a dialog
// that is never opened. If the dialog is already visible, the icons are set at once.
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
    // The source is used once and then released, along with whatever it captured. Later openings
    // keep the icons until a new source is set.
    m_pageIconSource = nullptr;
}

// Call this before showing the dialog: showEvent records the texts set here as the state that
// Cancel returns to. The page is not part of that record, so it has to be chosen here for each
// opening.
void DeviceSelectionDialog::prepareSelection(int32_t selectedKind, const QString& machineId, const QString& note)
{
    setCurrentPage(tarvik::isValidSafetyDeviceKind(selectedKind) ? selectedKind
                                                                 : tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc));
    m_machineId->setText(machineId);
    m_note->setText(note);
}

void DeviceSelectionDialog::prepareTestDetails(const tarvik::TestDetails& details, const QStringList& earlierPositions)
{
    // A reason without an entry in the list gives -1 and is shown as "not given".
    const int reason = m_reason->findData(static_cast<int>(details.reason));
    m_reason->setCurrentIndex(reason >= 0 ? reason : 0);
    m_reasonText->setText(tarvik::fromUtf8(details.reasonText));
    m_position->clear();
    m_position->addItems(earlierPositions);
    // Must follow addItems: adding items to an empty combo box selects the first one and puts it
    // into the edit field. The measurement's own position then replaces it, even when that
    // position is empty.
    m_position->setEditText(tarvik::fromUtf8(details.position));
    m_customer->setText(tarvik::fromUtf8(details.customerRepresentative));
}

// Starts from the given details and replaces the four values this dialog edits, so anything else
// in them passes through unchanged.
tarvik::TestDetails DeviceSelectionDialog::testDetails(const tarvik::TestDetails& details) const
{
    tarvik::TestDetails chosen = details;
    // Each item carries its reason's number as data, so the result does not depend on the order of
    // the list.
    chosen.reason = static_cast<tarvik::TestReason>(m_reason->currentData().toInt());
    // Trimmed, so a text of spaces alone is stored as empty.
    chosen.reasonText = tarvik::toUtf8(m_reasonText->text().trimmed());
    chosen.position = tarvik::toUtf8(m_position->currentText().trimmed());
    chosen.customerRepresentative = tarvik::toUtf8(m_customer->text().trimmed());
    return chosen;
}

int32_t DeviceSelectionDialog::currentPage() const
{
    return m_pages->currentIndex();
}

// An invalid kind leaves the current page as it is. Otherwise the button, the stack and the checks
// change together, because OK depends on the parameters of the page in front.
void DeviceSelectionDialog::setCurrentPage(int32_t kind)
{
    if (!tarvik::isValidSafetyDeviceKind(kind))
        return;
    m_pageButton[static_cast<size_t>(kind)]->setChecked(true);
    m_pages->setCurrentIndex(kind);
    pageShown(kind);
}

// Asks the lookup for the title and hands it the built-in name along with the key; the page's
// label is not read. An unknown kind gives an empty text.
QString DeviceSelectionDialog::pageTitleText(int32_t kind, const TextLookup& text)
{
    const tarvik::SafetyDeviceDescriptor* descriptor = tarvik::descriptorOf(kind);
    if (!descriptor)
        return {};
    return text("DevicesWindow", descriptor->displayNameKey, descriptor->displayName);
}

// Gives the values the dialog starts with: the first kind selected, but the parameters of all
// kinds filled with their defaults, since each page needs a starting text.
tarvik::SafetyDeviceSetup DeviceSelectionDialog::designedSetup(tarvik::SafetyStandard standard)
{
    tarvik::SafetyDeviceSetup setup;
    setup.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc);
    for (const tarvik::SafetyDeviceDescriptor& kind : tarvik::allSafetyDeviceKinds())
        for (const tarvik::KindParameter& parameter : kind.parameters)
            setup.setValue(parameter.parameter, parameter.defaultValue);
    setup.nonIndustrial = false;
    setup.standard = standard;
    setup.ansi = tarvik::AnsiTimes {};
    return setup;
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
    return parameterValue(tarvik::Parameter::Resolution);
}

std::optional<double> DeviceSelectionDialog::hlcHeight() const
{
    return parameterValue(tarvik::Parameter::HlcHeight);
}

std::optional<double> DeviceSelectionDialog::scannerHeight() const
{
    return parameterValue(tarvik::Parameter::ScannerHeight);
}

std::optional<double> DeviceSelectionDialog::doorC() const
{
    return parameterValue(tarvik::Parameter::DoorC);
}

std::optional<double> DeviceSelectionDialog::stepHeight() const
{
    return parameterValue(tarvik::Parameter::StepHeight);
}

// Returns no value both for a parameter that has no field and for a text that parseField does not
// accept.
std::optional<double> DeviceSelectionDialog::parameterValue(tarvik::Parameter parameter) const
{
    const QLineEdit* field = m_parameterField[static_cast<size_t>(parameter)];
    return field ? parseField(field, parameter) : std::nullopt;
}

// No value can mean an empty field or a wrong one. inputsValid and validateMountingInput look at
// the text to tell the two apart.
std::optional<double> DeviceSelectionDialog::mountedDistance() const
{
    return parseField(m_mounted, tarvik::Parameter::MountedDistance);
}

// A time that cannot be read becomes NaN, which inputsValid finds with isfinite. Without a brake
// monitor its time is 0, a finite number, so whatever the disabled field contains cannot block OK.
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

// Decides whether OK is available, from the current texts and not from the marks on the fields. It
// looks at the parameters of the page in front, so a wrong value on another page does not hold the
// user up.
bool DeviceSelectionDialog::inputsValid() const
{
    bool valid = true;
    if (const tarvik::SafetyDeviceDescriptor* kind = tarvik::descriptorOf(currentPage()))
        for (const tarvik::KindParameter& parameter : kind->parameters)
            valid = valid && parameterValue(parameter.parameter).has_value();
    // An empty mounted distance means "not measured", not a mistake.
    if (!m_mounted->text().trimmed().isEmpty() && !mountedDistance())
        valid = false;
    // Under a standard that does not add device times these fields are hidden, and the user could
    // not correct them; they are therefore left out.
    if (tarvik::descriptorOf(m_standard).addsDeviceTimes) {
        const tarvik::AnsiTimes times = ansiTimes();
        if (!std::isfinite(times.responseMs) || !std::isfinite(times.brakeMonitorMs))
            valid = false;
    }
    return valid;
}

// The tick counts only while the box is enabled, that is while the resolution is within the limit.
// The page in front plays no part.
bool DeviceSelectionDialog::nonIndustrialInEffect() const
{
    return m_nonIndustrial->isChecked() && m_nonIndustrial->isEnabled();
}

// Collects the parameters of all kinds, not just those of the page in front, so values entered on
// other pages go along. A field that cannot be read is passed on as no value instead of a number.
tarvik::SafetyDeviceSetup DeviceSelectionDialog::deviceSetup() const
{
    tarvik::SafetyDeviceSetup setup;
    setup.kindNumber = currentPage();
    for (const tarvik::SafetyDeviceDescriptor& kind : tarvik::allSafetyDeviceKinds())
        for (const tarvik::KindParameter& parameter : kind.parameters)
            setup.setValue(parameter.parameter, parameterValue(parameter.parameter));
    setup.nonIndustrial = nonIndustrialInEffect();
    setup.standard = m_standard;
    setup.ansi = ansiTimes();
    return setup;
}

// Takes over the one parameter that a record holds for the setup's kind and leaves the other
// fields alone. Nothing happens for an unknown kind or one without such a parameter. The number is
// written with the current locale, so setNumberLocale should come first.
void DeviceSelectionDialog::takeSavedParameters(const tarvik::SafetyDeviceSetup& setup)
{
    const tarvik::SafetyDeviceDescriptor* kind = tarvik::descriptorOf(setup.kindNumber);
    const tarvik::KindParameter* stored = kind ? tarvik::recordParameter(kind->kind) : nullptr;
    if (!stored)
        return;
    const std::optional<double> value = setup.value(stored->parameter);
    // Changing the text also runs the parameter's check; a missing value empties the field, which
    // is then checked like typed input.
    m_parameterField[static_cast<size_t>(stored->parameter)]->setText(
        value ? QString::fromStdString(tarvik::formatGeneral(*value, m_locale)) : QString());
}

void DeviceSelectionDialog::takeSavedMounting(std::optional<double> mountedMm, const tarvik::AnsiTimes& times)
{
    // The counterpart of ansiTimes: a NaN that stood for an unreadable time comes back as an empty
    // field.
    auto text = [this](double value) {
        return std::isfinite(value) ? QString::fromStdString(tarvik::formatGeneral(value, m_locale)) : QString();
    };
    // An empty field stands for a distance that has not been measured, which is different from 0.
    m_mounted->setText(mountedMm ? text(*mountedMm) : QString());
    m_responseTime->setText(text(times.responseMs));
    m_brakeMonitorTime->setText(text(times.brakeMonitorMs));
    m_noBrakeMonitor->setChecked(!times.brakeMonitor);
}

// Runs at each change of the parameter's text, when its page is shown and when the locale changes.
// It marks the field, brings the non-industrial box into line if the resolution is concerned, and
// then decides OK again.
void DeviceSelectionDialog::validateParameter(tarvik::Parameter parameter)
{
    QLineEdit* field = m_parameterField[static_cast<size_t>(parameter)];
    // A parameter can be checked before its page is built, or may have no field at all.
    if (!field)
        return;
    const std::optional<double> value = parameterValue(parameter);
    markField(field, value.has_value(), parameter);
    if (parameter == tarvik::Parameter::Resolution) {
        // Above the limit the non-industrial variant does not apply; the tick stays as it was otherwise.
        const std::optional<double> limit = tarvik::descriptorOf(tarvik::SafetyDeviceKind::Vlc).nonIndustrialUpToMm;
        // A resolution equal to the limit still allows the variant. An unreadable resolution or a
        // kind without a limit does not.
        const bool nonIndustrialAllowed = value && limit && *value <= *limit;
        if (!nonIndustrialAllowed)
            m_nonIndustrial->setChecked(false);
        // Correcting the number enables the box again but does not bring back the tick. Clearing
        // the field for a moment is enough to lose it, which is why restoreFields sets the box
        // after the texts.
        m_nonIndustrial->setEnabled(nonIndustrialAllowed);
    }
    updateOk();
}

void DeviceSelectionDialog::validateVlcInput()
{
    validateParameter(tarvik::Parameter::Resolution);
}

void DeviceSelectionDialog::validateHlcInput()
{
    validateParameter(tarvik::Parameter::HlcHeight);
}

void DeviceSelectionDialog::validateScannerInput()
{
    validateParameter(tarvik::Parameter::ScannerHeight);
}

void DeviceSelectionDialog::validateDoorInput()
{
    validateParameter(tarvik::Parameter::DoorC);
}

void DeviceSelectionDialog::validateMatInput()
{
    validateParameter(tarvik::Parameter::StepHeight);
}

// The OK button is created last in buildPages, so the checks that run during building arrive here
// before it exists.
void DeviceSelectionDialog::updateOk()
{
    if (m_ok)
        m_ok->setEnabled(inputsValid());
}

// Marks the three mounting fields together, since the check box and the standard can change what
// counts without any text being edited.
void DeviceSelectionDialog::validateMountingInput()
{
    if (!m_noBrakeMonitor)
        return; // still building
    // An empty mounted distance means "not measured", not a mistake.
    markField(m_mounted, m_mounted->text().trimmed().isEmpty() || mountedDistance().has_value(),
        tarvik::Parameter::MountedDistance);
    // Marked under every standard, even while the row is hidden, so the colour is right as soon as
    // the row appears. Whether the value blocks OK is decided in inputsValid.
    markField(m_responseTime, parseField(m_responseTime, tarvik::Parameter::ResponseTime).has_value(),
        tarvik::Parameter::ResponseTime);
    // Without a brake monitor the allowance is a share of T: the field does not count.
    const bool brakeMonitor = !m_noBrakeMonitor->isChecked();
    // Disabling keeps the typed time, so it is there again when the box is unticked.
    m_brakeMonitorTime->setEnabled(brakeMonitor);
    markField(m_brakeMonitorTime,
        !brakeMonitor || parseField(m_brakeMonitorTime, tarvik::Parameter::BrakeMonitorTime).has_value(),
        tarvik::Parameter::BrakeMonitorTime);
    updateOk();
}

// Cancel, Escape and the close button all arrive here. The fields go back to their state at
// opening, so the next opening does not start with abandoned input.
void DeviceSelectionDialog::reject()
{
    // Set by showEvent and cleared here and in accept, so a call outside an opening cannot bring
    // back an outdated state.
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
    // The accepted values become the new state; the record from the opening must no longer be
    // restored.
    m_haveOpenedFields = false;
    QDialog::accept();
}

// Sets the icons, fits the dialog to the screen, checks the page and finally records the fields
// for Cancel.
void DeviceSelectionDialog::showEvent(QShowEvent* event)
{
    showPageIcons();
    QDialog::showEvent(event);
    // Centred over its owner, this tall dialog can reach past the bottom of a small screen and
    // hide OK: it is moved so that it lies on the screen, its top edge first. Again once shown,
    // when a wrapped text may have made it taller.
    placeOnScreen();
    // Runs once the events already waiting have been handled, when the layout has its final
    // height. The call is dropped if the dialog is destroyed before then.
    QTimer::singleShot(0, this, &DeviceSelectionDialog::placeOnScreen);
    pageShown(currentPage());
    // Recorded after the page check, which may untick or disable the non-industrial box, so Cancel
    // restores the state the user actually saw.
    m_openedWith = currentFields();
    m_haveOpenedFields = true;
}

// Works with the frame, title bar included, because move also places the frame's corner. The
// available area leaves out space reserved by the system, such as the taskbar. Only the position
// is taken, as the layout fixes the size.
void DeviceSelectionDialog::placeOnScreen()
{
    if (const QScreen* screen = this->screen(); screen && isVisible())
        move(fittedOnScreen(frameGeometry(), screen->availableGeometry()).topLeft());
}

// Checks the parameters of the page now in front. A kind without parameters has no field to check,
// so the closing updateOk is what releases OK when the previous page held a wrong value.
void DeviceSelectionDialog::pageShown(int32_t kind)
{
    if (const tarvik::SafetyDeviceDescriptor* descriptor = tarvik::descriptorOf(kind))
        for (const tarvik::KindParameter& parameter : descriptor->parameters)
            validateParameter(parameter.parameter);
    updateOk();
}

std::optional<double> DeviceSelectionDialog::parseField(const QLineEdit* edit, tarvik::Parameter parameter) const
{
    return tarvik::fieldValue(*edit, parameter, m_locale);
}

// The normal background comes from the application's palette for this type of widget, not from the
// field's own palette, which an earlier marking may have changed.
void DeviceSelectionDialog::markField(QLineEdit* edit, bool valid, tarvik::Parameter parameter)
{
    tarvik::markField(*edit, valid, parameter, m_locale, QApplication::palette(edit).color(QPalette::Base));
}

// Keeps the texts as typed instead of parsed numbers, so unfinished or wrong input also comes back
// exactly as it was. Parameters without a field keep an empty text.
DeviceSelectionDialog::Fields DeviceSelectionDialog::currentFields() const
{
    Fields fields;
    for (size_t i = 0; i < m_parameterField.size(); ++i)
        if (m_parameterField[i])
            fields.parameters[i] = m_parameterField[i]->text();
    fields.machineId = m_machineId->text();
    fields.note = m_note->text();
    // The index is enough here, because the list of reasons is filled once in buildPages and not
    // changed afterwards.
    fields.reason = m_reason->currentIndex();
    fields.reasonText = m_reasonText->text();
    fields.position = m_position->currentText();
    fields.customer = m_customer->text();
    fields.mounted = m_mounted->text();
    fields.responseTime = m_responseTime->text();
    fields.brakeMonitorTime = m_brakeMonitorTime->text();
    fields.noBrakeMonitor = m_noBrakeMonitor->isChecked();
    fields.standard = m_standard;
    fields.nonIndustrialChecked = m_nonIndustrial->isChecked();
    fields.nonIndustrialEnabled = m_nonIndustrial->isEnabled();
    return fields;
}

// Writes a recorded state back through the same controls the user works with, so the connected
// checks run and the marks and OK follow the restored values.
void DeviceSelectionDialog::restoreFields(const Fields& fields)
{
    // The texts first: their checks may untick the box, which is then set back as it was.
    for (size_t i = 0; i < m_parameterField.size(); ++i)
        if (m_parameterField[i])
            m_parameterField[i]->setText(fields.parameters[i]);
    m_machineId->setText(fields.machineId);
    m_note->setText(fields.note);
    // A change of index also enables or disables the free text field through the connected
    // handler, so that state needs no record of its own.
    m_reason->setCurrentIndex(fields.reason);
    m_reasonText->setText(fields.reasonText);
    m_position->setEditText(fields.position);
    m_customer->setText(fields.customer);
    m_mounted->setText(fields.mounted);
    m_responseTime->setText(fields.responseTime);
    m_brakeMonitorTime->setText(fields.brakeMonitorTime);
    m_noBrakeMonitor->setChecked(fields.noBrakeMonitor);
    // Also brings back the combo box and the visibility of the ANSI rows, and checks the mounting
    // fields again now that they all hold their old texts.
    setStandard(fields.standard);
    m_nonIndustrial->setEnabled(fields.nonIndustrialEnabled);
    m_nonIndustrial->setChecked(fields.nonIndustrialChecked);
}

} // namespace tarvik
