#include "ui/CalculatorWindow.h"

#include "core/AnsiFormulas.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"
#include "core/SystemLocale.h"
#include "core/Units.h"
#include "ui/DeviceImages.h"
#include "ui/NumberField.h"
#include "ui/ResultIndicators.h"
#include "ui/StandardFields.h"
#include "ui/SvgDrawing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace tarvik;

namespace {

const char* const warningLines[] = {
    "Attention:",
    "The calculations are based on the data of the EN 13855.",
    "Consider all country-specific defaults for the determination of the safety distance outside of EU area.",
    "All safety data in the manual are to be considered. For the determined safety distances we do not take over any "
    "liability.",
};

const char* const titleLabelNames[] = { "Label3", "Label4", "Label5", "Label6", "Label7", "Label45", "Label44" };
const char* const drawings[]
    = { ":/calculator/vlc_plan.svg", ":/calculator/hlc_plan.svg", ":/calculator/scanner_plan.svg" };

constexpr int kResultPixelSize = 22;
constexpr int kAnsiResultPixelSize = 16;

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* namedEdit(const QString& text, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* resultLabel(const char* name, QWidget* parent)
{
    auto* label = namedLabel(noDistanceText, name, parent);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    font.setPixelSize(kResultPixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The input rows and result rows of one page: "n)" caption field unit, then caption result.
class PageGrid {
public:
    explicit PageGrid(QWidget* page)
        : m_page(page)
        , m_inputs(new QGridLayout)
        , m_results(new QGridLayout)
    {
        m_inputs->setHorizontalSpacing(8);
        m_inputs->setVerticalSpacing(8);
        m_inputs->setColumnStretch(4, 1);
        m_results->setHorizontalSpacing(12);
        m_results->setColumnStretch(2, 1);
    }

    QLabel* addInput(const QString& caption, const char* captionName, QLineEdit* edit, const char* unit)
    {
        const int row = m_inputs->rowCount();
        m_inputs->addWidget(new QLabel(QStringLiteral("%1)").arg(++m_number), m_page), row, 0);
        QLabel* label = namedLabel(caption, captionName, m_page);
        label->setBuddy(edit);
        m_inputs->addWidget(label, row, 1);
        m_inputs->addWidget(edit, row, 2);
        m_inputs->addWidget(new QLabel(QString::fromLatin1(unit), m_page), row, 3);
        return label;
    }

    void addBelowInput(QWidget* widget) { m_inputs->addWidget(widget, m_inputs->rowCount(), 1, 1, 3); }

    QLabel* addResult(const QString& caption, const char* captionName, QLabel* result)
    {
        const int row = m_results->rowCount();
        QLabel* label = namedLabel(caption, captionName, m_page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_results->addWidget(label, row, 0);
        m_results->addWidget(result, row, 1);
        return label;
    }

    QGridLayout* inputs() const { return m_inputs; }
    QGridLayout* results() const { return m_results; }

private:
    QWidget* m_page;
    QGridLayout* m_inputs;
    QGridLayout* m_results;
    int m_number = 0;
};

QFrame* resultsFrame(QGridLayout* results, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLayout(results);
    frame->setMaximumWidth(360); // the same width on every page, drawing or not
    results->setContentsMargins(12, 8, 12, 8);
    return frame;
}

// A page's column: title, inputs, an optional extra below them, and the results at the bottom.
QVBoxLayout* pageColumn(
    QWidget* title, PageGrid& grid, QWidget* page, StandardFields* standard, QWidget* extra = nullptr)
{
    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addSpacing(8);
    column->addLayout(grid.inputs());
    column->addSpacing(8);
    column->addWidget(standard);
    column->addSpacing(8);
    if (extra) {
        column->addSpacing(12);
        column->addWidget(extra);
    }
    column->addStretch(1);
    column->addWidget(resultsFrame(grid.results(), page));
    return column;
}

} // namespace

CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
{
    // The drawings live in this library's own resource file; a static library must ask for it.
    Q_INIT_RESOURCE(calculator);
    setObjectName(QStringLiteral("CalcForm"));
    setWindowTitle(QStringLiteral("Calculator"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    buildPages();

    auto* warningPanel = new QFrame(this);
    warningPanel->setObjectName(QStringLiteral("Panel_Warning"));
    warningPanel->setFrameShape(QFrame::StyledPanel);
    warningPanel->setFrameShadow(QFrame::Sunken);
    auto* warningText = new QLabel(warningPanel);
    warningText->setObjectName(QStringLiteral("Memo_Warning"));
    QStringList lines;
    for (const char* line : warningLines)
        lines << QString::fromLatin1(line);
    warningText->setText(lines.join(QLatin1Char('\n')));
    warningText->setWordWrap(true);
    warningText->setFocusPolicy(Qt::NoFocus);
    auto* warningLayout = new QVBoxLayout(warningPanel);
    warningLayout->setContentsMargins(10, 6, 10, 6);
    warningLayout->addWidget(warningText);

    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    m_closeButton->setMinimumWidth(92);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    auto* pageButtonRow = new QHBoxLayout;
    pageButtonRow->setSpacing(4);
    for (QToolButton* button : m_pageButton)
        pageButtonRow->addWidget(button);
    pageButtonRow->addStretch(1);
    layout->addLayout(pageButtonRow);
    layout->addWidget(m_pages, 1);
    layout->addWidget(warningPanel);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first opening shows the last page; afterwards the last viewed one.
    setCurrentPage(Mat);
}

void CalculatorWindow::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);

    for (int kind = 0; kind < SafetyDeviceKindCount; ++kind) {
        auto* button = new QToolButton(this);
        // The page buttons bear the page names: the language catalogue sets their captions.
        button->setObjectName(QStringLiteral("TabSheet%1").arg(kind + 1));
        button->setText(QString::fromLatin1(defaultAbbreviation(kind)));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumWidth(76);
        button->setIcon(DeviceImages::deviceIcon(kind));
        m_pageButtons->addButton(button, kind);
        m_pageButton[static_cast<size_t>(kind)] = button;

        auto* sheet = new QWidget(m_pages);
        sheet->setObjectName(QStringLiteral("Page_%1").arg(QString::fromLatin1(kindIdentifier(kind))));
        m_pageSheet[static_cast<size_t>(kind)] = sheet;
        QLabel* title = namedLabel(QString::fromLatin1(defaultDisplayName(kind)), titleLabelNames[kind], sheet);
        QFont titleFont = title->font();
        titleFont.setBold(true);
        titleFont.setPixelSize(18);
        title->setFont(titleFont);
        m_pageTitle[static_cast<size_t>(kind)] = title;
        auto* standard = new StandardFields(StandardFields::Switch::Shown, sheet);
        standard->setObjectName(QStringLiteral("StandardFields_%1").arg(QString::fromLatin1(kindIdentifier(kind))));
        connect(standard, &StandardFields::changed, this, [this, kind] { checkPage(kind); });
        m_standardFields[static_cast<size_t>(kind)] = standard;
        m_pages->addWidget(sheet);
    }
    connect(m_pageButtons, &QButtonGroup::idClicked, this, &CalculatorWindow::setCurrentPage);
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int kind) {
        if (QAbstractButton* button = m_pageButtons->button(kind))
            button->setChecked(true);
        checkPage(kind);
    });

    // The standard is named with the result, on a row of its own.
    const auto addStandardRow = [this](PageGrid& grid, int kind) {
        QWidget* page = m_pageSheet[static_cast<size_t>(kind)];
        auto* name = new QLabel(page);
        name->setObjectName(QStringLiteral("Label_%1_Standard").arg(QString::fromLatin1(kindIdentifier(kind))));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        m_standardName[static_cast<size_t>(kind)] = name;
        QLabel* caption = grid.addResult(QString(), "", name);
        caption->setObjectName(
            QStringLiteral("Label_%1_StandardCaption").arg(QString::fromLatin1(kindIdentifier(kind))));
        m_standardCaption[static_cast<size_t>(kind)] = caption;
    };
    const QString stopTime = QStringLiteral("Stop Time t:");
    const QString safetyDistance = QStringLiteral("Safety Distance:");
    const QString height = QStringLiteral("Height H:");

    // Page 0: vertical light curtain.
    {
        QWidget* page = m_pageSheet[VLC];
        PageGrid grid(page);
        m_vlcD = namedEdit(QStringLiteral("14"), "Edit_VLC_d", page);
        grid.addInput(QStringLiteral("Resolution d:"), "Label11", m_vlcD, "[mm]");
        m_nonIndustrial = new QCheckBox(QStringLiteral("Non Industrial"), page);
        m_nonIndustrial->setObjectName(QStringLiteral("CheckBox_NonIndustrial"));
        grid.addBelowInput(m_nonIndustrial);
        m_vlcDistEmRec = namedEdit(QStringLiteral("600"), "Edit_VLC_DistEmRec", page);
        grid.addInput(QStringLiteral("Distance Emitter-Receiver D:"), "Label16", m_vlcDistEmRec, "[mm]");
        m_vlcT = namedEdit(QString(), "Edit_VLC_t", page);
        grid.addInput(stopTime, "Label12", m_vlcT, "[ms]");
        m_vlcResult = resultLabel("Label_VLC_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label15", m_vlcResult);
        m_vlcReflectiveResult = resultLabel("Label_VLC_ReflectingDistance", page);
        grid.addResult(QStringLiteral("to reflecting surface:"), "Label10", m_vlcReflectiveResult);
        for (QLineEdit* edit : { m_vlcD, m_vlcDistEmRec, m_vlcT })
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::validateVlcInput);
        connect(m_nonIndustrial, &QCheckBox::clicked, this, &CalculatorWindow::validateVlcInput);
        addStandardRow(grid, VLC);
        auto* row = new QHBoxLayout(page);
        row->addLayout(pageColumn(m_pageTitle[VLC], grid, page, m_standardFields[VLC]), 1);
    }
    // Page 1: horizontal light curtain.
    {
        QWidget* page = m_pageSheet[HLC];
        PageGrid grid(page);
        m_hlcH = namedEdit(QStringLiteral("100"), "Edit_HLC_H", page);
        grid.addInput(height, "Label46", m_hlcH, "[mm]");
        m_hlcT = namedEdit(QString(), "Edit_HLC_t", page);
        grid.addInput(stopTime, "Label25", m_hlcT, "[ms]");
        m_hlcResult = resultLabel("Label_HLC_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label27", m_hlcResult);
        for (QLineEdit* edit : { m_hlcH, m_hlcT })
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::validateHlcInput);
        addStandardRow(grid, HLC);
        auto* row = new QHBoxLayout(page);
        row->addLayout(pageColumn(m_pageTitle[HLC], grid, page, m_standardFields[HLC]), 1);
    }
    // Page 2: safety laser scanner.
    {
        QWidget* page = m_pageSheet[Scanner];
        PageGrid grid(page);
        m_scannerH = namedEdit(QStringLiteral("100"), "Edit_Scanner_H", page);
        grid.addInput(height, "Label17", m_scannerH, "[mm]");
        m_scannerT = namedEdit(QString(), "Edit_Scanner_t", page);
        grid.addInput(stopTime, "Label18", m_scannerT, "[ms]");
        m_scannerResult = resultLabel("Label_Scanner_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label19", m_scannerResult);
        for (QLineEdit* edit : { m_scannerH, m_scannerT })
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::validateScannerInput);
        addStandardRow(grid, Scanner);
        auto* row = new QHBoxLayout(page);
        row->addLayout(pageColumn(m_pageTitle[Scanner], grid, page, m_standardFields[Scanner]), 1);
    }
    // Page 3: two-hand control.
    {
        QWidget* page = m_pageSheet[TwoHand];
        PageGrid grid(page);
        m_twoHandT = namedEdit(QString(), "Edit_TwoHand_t", page);
        grid.addInput(stopTime, "Label26", m_twoHandT, "[ms]");
        m_twoHandResult = resultLabel("Label_TwoHand_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label1", m_twoHandResult);
        connect(m_twoHandT, &QLineEdit::textChanged, this, &CalculatorWindow::validateTwoHandInput);
        addStandardRow(grid, TwoHand);
        page->setLayout(pageColumn(m_pageTitle[TwoHand], grid, page, m_standardFields[TwoHand]));
    }
    // Page 4: emergency stop.
    {
        QWidget* page = m_pageSheet[EStop];
        PageGrid grid(page);
        m_eStopT = namedEdit(QString(), "Edit_EStop_t", page);
        grid.addInput(stopTime, "Label48", m_eStopT, "[ms]");
        m_eStopResult = resultLabel("Label_EStop_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label52", m_eStopResult);
        connect(m_eStopT, &QLineEdit::textChanged, this, &CalculatorWindow::validateEStopInput);
        addStandardRow(grid, EStop);
        page->setLayout(pageColumn(m_pageTitle[EStop], grid, page, m_standardFields[EStop]));
    }
    // Page 5: interlocked door.
    {
        QWidget* page = m_pageSheet[Door];
        PageGrid grid(page);
        m_doorC = namedEdit(QStringLiteral("0"), "Edit_Door_C", page);
        grid.addInput(QStringLiteral("C:"), "Label_Door_C", m_doorC, "[mm]");
        m_doorT = namedEdit(QString(), "Edit_Door_t", page);
        grid.addInput(stopTime, "Label50", m_doorT, "[ms]");
        m_doorResult = resultLabel("Label_Door_SafetyDistance", page);
        grid.addResult(safetyDistance, "Label55", m_doorResult);
        for (QLineEdit* edit : { m_doorC, m_doorT })
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::validateDoorInput);
        addStandardRow(grid, Door);
        page->setLayout(pageColumn(m_pageTitle[Door], grid, page, m_standardFields[Door]));
    }
    // Page 6: pressure-sensitive mat. Its stop-time and result captions are fixed texts.
    {
        QWidget* page = m_pageSheet[Mat];
        PageGrid grid(page);
        m_matH = namedEdit(QStringLiteral("0"), "Edit_Mat_h", page);
        grid.addInput(QStringLiteral("Step Height h:"), "Label_Mat_h", m_matH, "[mm]");
        m_matT = namedEdit(QString(), "Edit_Mat_t", page);
        grid.addInput(QStringLiteral("Stop Time t:"), "Label_Mat_t", m_matT, "[ms]");
        m_matResult = resultLabel("Label_Mat_SafetyDistance", page);
        grid.addResult(QStringLiteral("Safety distance:"), "Label_Mat_SafetyDistanceCaption", m_matResult);
        for (QLineEdit* edit : { m_matH, m_matT })
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::validateMatInput);
        addStandardRow(grid, Mat);
        auto* formulas = new QLabel(
            QStringLiteral("S = ( 1600 \u00D7 T ) + 1200\nS = ( 1600 \u00D7 T ) + (1200 - 0,4 x h)"), page);
        formulas->setObjectName(QStringLiteral("Label_Mat_Formulas"));
        page->setLayout(pageColumn(m_pageTitle[Mat], grid, page, m_standardFields[Mat], formulas));
    }

    // Plan views beside the inputs of pages 0 to 2.
    for (int kind = VLC; kind <= Scanner; ++kind) {
        QWidget* page = m_pageSheet[static_cast<size_t>(kind)];
        auto* drawing = new SvgDrawing(QString::fromLatin1(drawings[kind]), QSize(300, 225), page);
        drawing->setObjectName(QStringLiteral("Image_Plan%1").arg(kind + 1));
        auto* row = qobject_cast<QHBoxLayout*>(page->layout());
        row->addWidget(drawing, 0, Qt::AlignTop);
    }
    for (QWidget* page : m_pageSheet)
        page->setMinimumSize(680, 300);
    setStandardTexts(TextCatalogue().standardTexts());
}

void CalculatorWindow::setStandard(SafetyStandard standard)
{
    for (StandardFields* fields : m_standardFields)
        fields->setStandard(standard);
}

void CalculatorWindow::setStandardTexts(const StandardTexts& texts)
{
    for (StandardFields* fields : m_standardFields)
        fields->setTexts(texts);
    for (QLabel* caption : m_standardCaption)
        caption->setText(fromUtf8(texts.StandardCaption));
}

void CalculatorWindow::showStandardName(int kind)
{
    const auto i = static_cast<size_t>(kind);
    m_standardName[i]->setText(QString::fromUtf8(standardName(m_standardFields[i]->standard())));
}

bool CalculatorWindow::showAnsiResult(
    int kind, std::optional<double> stopTimeMs, SafetyDistanceInputs inputs, QLabel& result)
{
    StandardFields& fields = *m_standardFields[static_cast<size_t>(kind)];
    const bool ansi = fields.standard() == SafetyStandard::AnsiB11;
    // Inches and millimetres side by side take a smaller type than the designed one.
    QFont font = result.font();
    font.setPixelSize(ansi ? kAnsiResultPixelSize : kResultPixelSize);
    result.setFont(font);
    if (!ansi)
        return false;
    const std::optional<AnsiTimes> times = fields.checkedTimes(m_locale);
    if (!times || !stopTimeMs) {
        result.setText(noDistanceText);
        return true;
    }
    inputs.standard = SafetyStandard::AnsiB11;
    inputs.ansi = *times;
    const std::optional<AnsiDistanceTerms> terms = ansiDistance(kind, *stopTimeMs, inputs);
    if (!terms || !std::isfinite(terms->distanceInches)) {
        result.setText(noDistanceText);
        return true;
    }
    result.setText(
        fromUtf8(inchesFirstText(terms->distanceInches, terms->distanceInches * kMillimetresPerInch, m_locale)));
    return true;
}

void CalculatorWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    checkPage(currentPage());
}

int CalculatorWindow::currentPage() const
{
    return m_pages->currentIndex();
}

void CalculatorWindow::setCurrentPage(int kind)
{
    if (!isValidSafetyDeviceKind(kind))
        return;
    if (m_pages->currentIndex() == kind) {
        m_pageButton[static_cast<size_t>(kind)]->setChecked(true);
        checkPage(kind);
    } else {
        m_pages->setCurrentIndex(kind); // currentChanged runs the page's check
    }
}

void CalculatorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    checkPage(currentPage());
}

void CalculatorWindow::checkPage(int kind)
{
    switch (kind) {
    case VLC:
        validateVlcInput();
        break;
    case HLC:
        validateHlcInput();
        break;
    case Scanner:
        validateScannerInput();
        break;
    case TwoHand:
        validateTwoHandInput();
        break;
    case EStop:
        validateEStopInput();
        break;
    case Door:
        validateDoorInput();
        break;
    case Mat:
        validateMatInput();
        break;
    default:
        break;
    }
}

void CalculatorWindow::validateVlcInput()
{
    const std::optional<double> d = checkField(*m_vlcD, Parameter::Resolution, m_locale);
    if (d && *d <= 40) {
        m_nonIndustrial->setEnabled(true);
    } else {
        // Above 40 mm (or without a resolution) only the body-approach formula applies.
        m_nonIndustrial->setChecked(false);
        m_nonIndustrial->setEnabled(false);
    }
    const std::optional<double> D = checkField(*m_vlcDistEmRec, Parameter::EmitterReceiverDistance, m_locale);
    const std::optional<double> t = checkField(*m_vlcT, Parameter::StopTime, m_locale);
    showStandardName(VLC);
    SafetyDistanceInputs ansiInputs;
    ansiInputs.d = d.value_or(0);
    if (d && showAnsiResult(VLC, t, ansiInputs, *m_vlcResult)) {
        m_vlcReflectiveResult->setText(D ? distanceText(reflectiveDistance(*D), m_locale) : noDistanceText);
        return;
    }
    if (!d || !D || !t) {
        m_vlcResult->setText(noDistanceText);
        m_vlcReflectiveResult->setText(noDistanceText);
        return;
    }
    const double T = *t / 1000;
    const bool nonIndustrial = m_nonIndustrial->isChecked() && m_nonIndustrial->isEnabled();
    const double S = nonIndustrial ? vlcDistanceNonIndustrial(T, *d) : vlcDistance(T, *d);
    m_vlcResult->setText(distanceText(S, m_locale));
    m_vlcReflectiveResult->setText(distanceText(reflectiveDistance(*D), m_locale));
}

void CalculatorWindow::checkSimplePage(int kind, QLineEdit* parameter, Parameter range, QLineEdit& stopTime,
    QLabel& result, double (*formula)(double T, double parameter))
{
    const std::optional<double> value
        = parameter ? checkField(*parameter, range, m_locale) : std::optional<double>(0.0);
    const std::optional<double> t = checkField(stopTime, Parameter::StopTime, m_locale);
    showStandardName(kind);
    // Only the door's C enters the ANSI formula; the heights are ISO's.
    SafetyDistanceInputs ansiInputs;
    if (kind == Door)
        ansiInputs.doorC = value;
    if ((value || kind != Door) && showAnsiResult(kind, t, ansiInputs, result))
        return;
    if (!value || !t) {
        result.setText(noDistanceText);
        return;
    }
    result.setText(distanceText(formula(*t / 1000, *value), m_locale));
}

void CalculatorWindow::validateHlcInput()
{
    checkSimplePage(HLC, m_hlcH, Parameter::HlcHeight, *m_hlcT, *m_hlcResult, &hlcDistance);
}

void CalculatorWindow::validateScannerInput()
{
    checkSimplePage(Scanner, m_scannerH, Parameter::ScannerHeight, *m_scannerT, *m_scannerResult, &scannerDistance);
}

void CalculatorWindow::validateTwoHandInput()
{
    checkSimplePage(TwoHand, nullptr, Parameter::StopTime, *m_twoHandT, *m_twoHandResult,
        [](double T, double) { return twoHandDistance(T); });
}

void CalculatorWindow::validateEStopInput()
{
    checkSimplePage(EStop, nullptr, Parameter::StopTime, *m_eStopT, *m_eStopResult,
        [](double T, double) { return emergencyStopDistance(T); });
}

void CalculatorWindow::validateDoorInput()
{
    checkSimplePage(Door, m_doorC, Parameter::DoorC, *m_doorT, *m_doorResult, &doorDistance);
}

void CalculatorWindow::validateMatInput()
{
    checkSimplePage(Mat, m_matH, Parameter::StepHeight, *m_matT, *m_matResult, &matDistance);
}
