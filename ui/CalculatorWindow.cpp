/*
 * Works out safety distances on one page for each device kind and renews a page's results as its
 * fields change. The constructor builds the pages from the kind descriptors, adds the warning
 * lines and the close button, and then selects a page. Edits, the check box, the standard fields
 * and page changes lead to checkPage, which reads the inputs, chooses the rule for the page's
 * standard and writes the results. A kind's number serves as button id, stack index and index into
 * m_page, so the code relies on the pages being built in the order of those numbers.
 */
#include "ui/CalculatorWindow.h"

#include "core/AnsiFormulas.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/SystemLocale.h"
#include "core/Units.h"
#include "ui/DeviceImages.h"
#include "ui/NumberField.h"
#include "ui/ResultIndicators.h"
#include "ui/StandardFields.h"
#include "ui/SvgDrawing.h"
#include "ui/TextBindings.h"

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

#include <array>
#include <cmath>
#include <string_view>

// Q_INIT_RESOURCE declares the initialiser in the namespace it is used in: it must be global.
static void initCalculatorResources()
{
    Q_INIT_RESOURCE(calculator);
}

namespace tarvik {

namespace {

// The warning's lines (section CalculatorWindow), one label each.
const char* const warningKeys[] = { "WarningTitle", "WarningBasis", "WarningCountries", "WarningLiability" };

// The names the language files address on the seven designed pages, in kind order. A kind
// added later takes names made from its identifier (legacyNames falls back to them).
struct PageNames {
    const char* title;
    // Has room for the first parameter's caption alone. An entry left null, as on the rows with
    // empty braces, makes the page use a made name.
    std::array<const char*, 1> parameterCaptions;
    const char* stopTimeCaption;
    const char* resultCaption;
};
// Indexed by the stored kind number, so rows must not be reordered. Numbers from 7 up have no row
// here.
const std::array<PageNames, 7> kDesignedNames { {
    { "Label3", { "Label11" }, "Label12", "Label15" },
    { "Label4", { "Label46" }, "Label25", "Label27" },
    { "Label5", { "Label17" }, "Label18", "Label19" },
    { "Label6", {}, "Label26", "Label1" },
    { "Label7", {}, "Label48", "Label52" },
    { "Label45", { "Label_Door_C" }, "Label50", "Label55" },
    { "Label44", { "Label_Mat_h" }, "Label_Mat_t", "Label_Mat_SafetyDistanceCaption" },
} };

// What only some pages have, by kind identifier: a plan view beside the inputs, the formulas
// under them.
struct PageExtras {
    // Compared with the descriptor's identifier letter by letter; a different spelling leaves the
    // kind without extras.
    const char* identifier;
    const char* drawing;
    const char* formulas;
};
const PageExtras kPageExtras[] = {
    { "VLC", ":/calculator/vlc_plan.svg", nullptr },
    { "HLC", ":/calculator/hlc_plan.svg", nullptr },
    { "Scanner", ":/calculator/scanner_plan.svg", nullptr },
    { "Mat", nullptr, "S = ( 1600 \u00D7 T ) + 1200\nS = ( 1600 \u00D7 T ) + (1200 - 0,4 x h)" },
};

// The comparison goes through string_view so that the text counts and not the pointer. A kind
// without a row gets one with both extras null, so the caller needs to test just the field it
// wants.
PageExtras extrasOf(const SafetyDeviceDescriptor& kind)
{
    for (const PageExtras& extras : kPageExtras)
        if (std::string_view(extras.identifier) == kind.identifier)
            return extras;
    return { kind.identifier, nullptr, nullptr };
}

constexpr int kResultPixelSize = 22;
constexpr int kAnsiResultPixelSize = 16;

// The name is copied into a QString here, so callers may pass the data of a temporary byte array,
// which lives until the call is over.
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

// Starts with the no-distance text, which stays until a check finds a distance to show.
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
    // Both grids start without an owner. pageColumn puts the inputs into its column and the
    // results into their frame, and these then own them.
    explicit PageGrid(QWidget* page)
        : m_page(page)
        , m_inputs(new QGridLayout)
        , m_results(new QGridLayout)
    {
        m_inputs->setHorizontalSpacing(8);
        m_inputs->setVerticalSpacing(8);
        // Column 4 holds nothing and takes the spare width, which keeps number, caption, field and
        // unit together on the left.
        m_inputs->setColumnStretch(4, 1);
        m_results->setHorizontalSpacing(12);
        m_results->setColumnStretch(2, 1);
    }

    QLabel* addInput(const QString& caption, const char* captionName, QLineEdit* edit, const char* unit)
    {
        // An empty grid already reports one row, so the first input goes into row 1 and row 0
        // stays empty.
        const int row = m_inputs->rowCount();
        // Counts inputs, not rows. With one parameter and the check box ahead of it, the emitter
        // distance sits in row 3 but is numbered 2).
        m_inputs->addWidget(new QLabel(QStringLiteral("%1)").arg(++m_number), m_page), row, 0);
        QLabel* label = namedLabel(caption, captionName, m_page);
        label->setBuddy(edit);
        m_inputs->addWidget(label, row, 1);
        m_inputs->addWidget(edit, row, 2);
        m_inputs->addWidget(new QLabel(QString::fromLatin1(unit), m_page), row, 3);
        return label;
    }

    // Spans the caption, field and unit columns and leaves the number column empty, as the widget
    // takes no number.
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
    // The labels were made as children of the page; installing the layout makes them children of
    // the frame.
    frame->setLayout(results);
    frame->setMaximumWidth(360); // the same width on every page, drawing or not
    results->setContentsMargins(12, 8, 12, 8);
    return frame;
}

// A page's column: title, inputs, an optional extra below them, and the results at the bottom.
QVBoxLayout* pageColumn(
    QWidget* title, PageGrid& grid, QWidget* page, StandardFields* standard, QWidget* extra = nullptr)
{
    // Has no parent yet: buildPage makes it the sheet's own layout or puts it into a row beside
    // the drawing.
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

// The order of the steps counts. The pages must exist before their buttons are put in a row, and
// the first page is selected last, because that runs a check that reads the page's fields.
CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
{
    // The drawings live in this library's own resource file; a static library must ask for it.
    ::initCalculatorResources();
    setObjectName(QStringLiteral("CalcForm"));
    setWindowTitle(QStringLiteral("Calculator"));
    // Takes the context help button off the title bar and keeps the other flags as they are.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    buildPages();

    auto* warningPanel = new QFrame(this);
    warningPanel->setObjectName(QStringLiteral("Panel_Warning"));
    warningPanel->setFrameShape(QFrame::StyledPanel);
    warningPanel->setFrameShadow(QFrame::Sunken);
    auto* warningLayout = new QVBoxLayout(warningPanel);
    warningLayout->setContentsMargins(10, 6, 10, 6);
    warningLayout->setSpacing(0);
    // Gives the warning labels their first text. A key without a text leaves its label empty; the
    // binding under the same id is made either way.
    const TextCatalogue english;
    for (const char* key : warningKeys) {
        const TextId id { "CalculatorWindow", key };
        auto* line = new QLabel(QString::fromUtf8(english.text(id).value_or("")), warningPanel);
        line->setObjectName(QStringLiteral("Memo_Warning_") + QString::fromLatin1(key));
        line->setWordWrap(true);
        line->setFocusPolicy(Qt::NoFocus);
        warningLayout->addWidget(line);
        TextBindings::of(*this).caption(line, id);
    }

    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    m_closeButton->setMinimumWidth(92);
    TextBindings& texts = TextBindings::of(*this);
    texts.title({ "CalculatorWindow", "WindowCaption" });
    texts.caption(m_closeButton, { "Buttons", "CloseButtonCaption" });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    auto* pageButtonRow = new QHBoxLayout;
    pageButtonRow->setSpacing(4);
    for (const Page& page : m_page)
        pageButtonRow->addWidget(page.button);
    pageButtonRow->addStretch(1);
    layout->addLayout(pageButtonRow);
    layout->addWidget(m_pages, 1);
    layout->addWidget(warningPanel);
    layout->addLayout(buttonRow);
    // The window follows the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first opening shows the last page; afterwards the last viewed one.
    setCurrentPage(storedNumber(SafetyDeviceKind::Mat));
}

// Builds the pages first and connects the signals that switch between them afterwards. The
// standard's texts come last, since setStandardTexts walks over m_page and would reach nothing
// before.
void CalculatorWindow::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    m_page.reserve(allSafetyDeviceKinds().size());
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        buildPage(kind);
    connect(m_pageButtons, &QButtonGroup::idClicked, this, &CalculatorWindow::setCurrentPage);
    // Connected after the pages are built: a stack selects the first sheet added to it and emits
    // currentChanged, and a check at that moment would use fields that buildPage has not made yet.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int kind) {
        // Keeps the buttons in step when the page is changed by code and not by a click. The group
        // is exclusive, so the former button is released.
        if (QAbstractButton* button = m_pageButtons->button(kind))
            button->setChecked(true);
        checkPage(kind);
    });
    setStandardTexts(TextCatalogue().standardTexts());
}

// Enters the page in m_page first and fills it in as the widgets are made: button, title, standard
// fields, inputs, results, then the layout. Fields get their starting text before their signals
// are connected, so setting it runs no check on a half-built page.
void CalculatorWindow::buildPage(const SafetyDeviceDescriptor& kind)
{
    const int number = storedNumber(kind.kind);
    const QString id = QString::fromLatin1(kind.identifier);
    const auto legacy = static_cast<size_t>(number);
    // Guards each read of kDesignedNames below; a kind numbered beyond the table must not index
    // it.
    const bool designed = legacy < kDesignedNames.size();
    // Takes the designed name when there is one. On a designed page whose entry is null it still
    // falls back to the made name, so no label is left without one.
    const auto name = [&](const char* designedName, const QString& made) {
        return designed && designedName ? QString::fromLatin1(designedName) : made;
    };
    const PageExtras extras = extrasOf(kind);
    Page& page = m_page.emplace_back();
    TextBindings& texts = TextBindings::of(*this);
    const auto calculatorText = [](const char* key) { return TextId { "CalculatorWindow", key }; };

    auto* button = new QToolButton(this);
    // The page buttons bear the page names: the language catalogue sets their captions.
    button->setObjectName(QStringLiteral("TabSheet%1").arg(number + 1));
    button->setText(QString::fromLatin1(kind.abbreviation));
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setMinimumWidth(76);
    button->setIcon(DeviceImages::deviceIcon(number));
    m_pageButtons->addButton(button, number);
    page.button = button;
    texts.caption(button, calculatorText(kind.abbreviationKey));

    auto* sheet = new QWidget(m_pages);
    sheet->setObjectName(QStringLiteral("Page_") + id);
    page.sheet = sheet;
    auto* title = new QLabel(QString::fromLatin1(kind.displayName), sheet);
    title->setObjectName(
        name(designed ? kDesignedNames[legacy].title : nullptr, QStringLiteral("Label_%1_Title").arg(id)));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    page.title = title;
    texts.caption(title, calculatorText(kind.displayNameKey));
    auto* standard = new StandardFields(StandardFields::Switch::Shown, sheet);
    standard->setObjectName(QStringLiteral("StandardFields_") + id);
    // Captures the number, not the page: a reference into m_page would dangle if the vector ever
    // moved its entries.
    connect(standard, &StandardFields::changed, this, [this, number] { checkPage(number); });
    page.standardFields = standard;
    m_pages->addWidget(sheet);

    PageGrid grid(sheet);
    const auto check = [this, number] { checkPage(number); };
    for (size_t i = 0; i < kind.parameters.size(); ++i) {
        const KindParameter& parameter = kind.parameters[i];
        const ParameterRange& range = parameterRange(parameter.parameter);
        // The calculator starts from the designed values; a scanner's height starts at 100.
        const double start = parameter.parameter == Parameter::ScannerHeight ? 100 : parameter.defaultValue;
        QLineEdit* edit = namedEdit(QString::number(start),
            QStringLiteral("Edit_%1_%2").arg(id, QString::fromLatin1(range.symbol)).toLatin1().constData(), sheet);
        const QString captionName = name(designed && i < 1 ? kDesignedNames[legacy].parameterCaptions[i] : nullptr,
            QStringLiteral("Label_%1_%2").arg(id, QString::fromLatin1(range.symbol)));
        QLabel* caption = grid.addInput(QString::fromLatin1(parameter.caption), captionName.toLatin1().constData(),
            edit, (QStringLiteral("[") + QString::fromLatin1(range.unit) + QStringLiteral("]")).toLatin1().constData());
        // Without a key the caption keeps the descriptor's text.
        if (parameter.textKey)
            texts.caption(caption, calculatorText(parameter.textKey));
        connect(edit, &QLineEdit::textChanged, this, check);
        // Kept in descriptor order, because checkPage pairs field i with parameter i of the kind.
        page.parameters.push_back(edit);
        // Just a kind with both a resolution and a non-industrial limit gets the check box and the
        // emitter distance. On other pages both pointers stay null, and checkPage tests them
        // before use.
        if (parameter.parameter == Parameter::Resolution && kind.nonIndustrialUpToMm) {
            page.nonIndustrial = new QCheckBox(QStringLiteral("Non Industrial"), sheet);
            page.nonIndustrial->setObjectName(QStringLiteral("CheckBox_NonIndustrial"));
            texts.caption(page.nonIndustrial, { "DevicesWindow", "NonIndustrialCaption" });
            grid.addBelowInput(page.nonIndustrial);
            // clicked comes from the user alone. With toggled, the setChecked(false) in checkPage
            // would start a second check inside the first.
            connect(page.nonIndustrial, &QCheckBox::clicked, this, check);
            // A curtain's beams keep a distance from reflective surfaces.
            page.emitterReceiver = namedEdit(QStringLiteral("600"), "Edit_VLC_DistEmRec", sheet);
            page.emitterReceiver->setObjectName(QStringLiteral("Edit_%1_DistEmRec").arg(id));
            texts.caption(
                grid.addInput(QStringLiteral("Distance Emitter-Receiver D:"), "Label16", page.emitterReceiver, "[mm]"),
                calculatorText("DistEmitterReceiverLabel"));
            connect(page.emitterReceiver, &QLineEdit::textChanged, this, check);
        }
    }
    // Starts empty, unlike the parameters. Neither rule in checkPage gives a safety distance until
    // there is a valid stop time.
    page.stopTime = namedEdit(QString(), QStringLiteral("Edit_%1_t").arg(id).toLatin1().constData(), sheet);
    QLabel* stopTimeCaption = grid.addInput(QStringLiteral("Stop Time t:"),
        name(designed ? kDesignedNames[legacy].stopTimeCaption : nullptr, QStringLiteral("Label_%1_t").arg(id))
            .toLatin1()
            .constData(),
        page.stopTime, "[ms]");
    connect(page.stopTime, &QLineEdit::textChanged, this, check);
    page.result = resultLabel(QStringLiteral("Label_%1_SafetyDistance").arg(id).toLatin1().constData(), sheet);
    QLabel* resultCaption = grid.addResult(QStringLiteral("Safety Distance:"),
        name(designed ? kDesignedNames[legacy].resultCaption : nullptr,
            QStringLiteral("Label_%1_SafetyDistanceCaption").arg(id))
            .toLatin1()
            .constData(),
        page.result);
    // The distance to a reflecting surface is worked out from the emitter distance, so its row
    // exists just where that field does.
    if (page.emitterReceiver) {
        page.reflectiveResult
            = resultLabel(QStringLiteral("Label_%1_ReflectingDistance").arg(id).toLatin1().constData(), sheet);
        texts.caption(grid.addResult(QStringLiteral("to reflecting surface:"), "Label10", page.reflectiveResult),
            calculatorText("SDtoReflectingLabel"));
    }

    texts.caption(stopTimeCaption, calculatorText("StopTimeLabel"));
    texts.caption(resultCaption, calculatorText("SafetyDistanceLabel"));

    // The standard is named with the result, on a row of its own.
    auto* standardName = new QLabel(sheet);
    standardName->setObjectName(QStringLiteral("Label_%1_Standard").arg(id));
    QFont bold = standardName->font();
    bold.setBold(true);
    standardName->setFont(bold);
    page.standardName = standardName;
    // Caption and name are empty here: the name is made from the identifier on the next line, and
    // the text comes from setStandardTexts once the pages are built.
    QLabel* standardCaption = grid.addResult(QString(), "", standardName);
    standardCaption->setObjectName(QStringLiteral("Label_%1_StandardCaption").arg(id));
    page.standardCaption = standardCaption;

    QLabel* formulas = nullptr;
    if (extras.formulas) {
        // Read as UTF-8, unlike the Latin-1 captions, because of the multiplication sign in the
        // formulas.
        formulas = new QLabel(QString::fromUtf8(extras.formulas), sheet);
        formulas->setObjectName(QStringLiteral("Label_%1_Formulas").arg(id));
    }
    QVBoxLayout* column = pageColumn(title, grid, sheet, standard, formulas);
    if (extras.drawing) {
        // A plan view beside the inputs.
        auto* row = new QHBoxLayout(sheet);
        row->addLayout(column, 1);
        auto* drawing = new SvgDrawing(QString::fromLatin1(extras.drawing), QSize(300, 225), sheet);
        drawing->setObjectName(QStringLiteral("Image_Plan%1").arg(number + 1));
        row->addWidget(drawing, 0, Qt::AlignTop);
    } else {
        // A widget takes one layout, so the column is installed directly here; with a drawing the
        // row is the sheet's layout and holds the column.
        sheet->setLayout(column);
    }
    sheet->setMinimumSize(680, 300);
}

// Each page has standard fields of its own, so pages can differ; this call brings them to one
// standard. It writes no result itself, which is left to checkPage.
void CalculatorWindow::setStandard(SafetyStandard standard)
{
    for (Page& page : m_page)
        page.standardFields->setStandard(standard);
}

// Covers the fields and the caption beside the standard's name. The name itself is written by
// showStandardName at each check.
void CalculatorWindow::setStandardTexts(const StandardTexts& texts)
{
    for (Page& page : m_page) {
        page.standardFields->setTexts(texts);
        page.standardCaption->setText(fromUtf8(texts.standardCaption));
    }
}

void CalculatorWindow::showStandardName(Page& page)
{
    page.standardName->setText(QString::fromUtf8(standardName(page.standardFields->standard())));
}

// Checks just the page in view. The others are read with the new locale when they become current,
// as currentChanged runs their check.
void CalculatorWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    checkPage(currentPage());
}

int CalculatorWindow::currentPage() const
{
    return m_pages->currentIndex();
}

// A number that is no kind is ignored and the present page stays.
void CalculatorWindow::setCurrentPage(int kind)
{
    if (!isValidSafetyDeviceKind(kind))
        return;
    // Selecting the index already current emits no currentChanged, so the button and the check are
    // seen to here. This happens for the first page, which the stack selected as it was added.
    if (m_pages->currentIndex() == kind) {
        m_page[static_cast<size_t>(kind)].button->setChecked(true);
        checkPage(kind);
    } else {
        m_pages->setCurrentIndex(kind); // currentChanged runs the page's check
    }
}

// The window can be hidden and shown again, so the page in view is worked out anew at each
// showing.
void CalculatorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    checkPage(currentPage());
}

// Reads the page afresh from its widgets and keeps nothing from the check before. The entries are
// gathered in a SafetyDeviceSetup, the standard decides which of them must be valid, and each
// result label then gets a distance or the no-distance text, so no outdated figure stays in view.
void CalculatorWindow::checkPage(int number)
{
    const SafetyDeviceDescriptor* kind = descriptorOf(number);
    if (!kind)
        return;
    Page& page = m_page[static_cast<size_t>(number)];
    SafetyDeviceSetup inputs;
    inputs.kindNumber = number;
    bool parametersValid = true;
    for (size_t i = 0; i < kind->parameters.size(); ++i) {
        const Parameter parameter = kind->parameters[i].parameter;
        const std::optional<double> value = checkField(*page.parameters[i], parameter, m_locale);
        inputs.setValue(parameter, value);
        // Asks whether there is a value, not whether it is non-zero, so an accepted 0 is valid.
        // The loop goes on after a refused entry, so the remaining fields are checked too.
        parametersValid = parametersValid && value;
        if (page.nonIndustrial && parameter == Parameter::Resolution) {
            // The limit itself still counts: were it 40, an entry of 40 would keep the box usable
            // and 41 would clear and disable it. A box cleared this way stays unchecked when the
            // resolution comes down again.
            if (value && *value <= *kind->nonIndustrialUpToMm) {
                page.nonIndustrial->setEnabled(true);
            } else {
                // Above the limit (or without a resolution) only the body-approach formula applies.
                page.nonIndustrial->setChecked(false);
                page.nonIndustrial->setEnabled(false);
            }
        }
    }
    // Read after the loop, which may just have cleared and disabled the box.
    inputs.nonIndustrial = page.nonIndustrial && page.nonIndustrial->isChecked() && page.nonIndustrial->isEnabled();
    // Empty either because the page has no such field or because the entry was refused. The rule
    // below therefore asks for the field before it asks for D.
    const std::optional<double> D = page.emitterReceiver
        ? checkField(*page.emitterReceiver, Parameter::EmitterReceiverDistance, m_locale)
        : std::nullopt;
    const std::optional<double> t = checkField(*page.stopTime, Parameter::StopTime, m_locale);
    showStandardName(page);

    StandardFields& fields = *page.standardFields;
    inputs.standard = fields.standard();
    const SafetyStandardDescriptor& standard = descriptorOf(inputs.standard);
    const bool inchesFirst = standard.unit == LengthUnit::Inch;
    // Inches and millimetres side by side take a smaller type than the designed one.
    QFont font = page.result->font();
    // Set at each check because the page's standard may have changed since the last one. The
    // reflecting distance keeps the larger type.
    font.setPixelSize(inchesFirst ? kAnsiResultPixelSize : kResultPixelSize);
    page.result->setFont(font);

    std::optional<double> length;
    // Two rules decide whether there is a distance. When the standard adds device times, the times
    // and the stop time must be valid, and a refused parameter is left to the formula. Otherwise
    // the parameters, the stop time and, where there is one, the emitter distance must all be
    // valid.
    if (standard.addsDeviceTimes) {
        // The formula reads only the parameters it needs; the times must be numbers.
        const std::optional<AnsiTimes> times = fields.checkedTimes(m_locale);
        if (times && t) {
            inputs.ansi = *times;
            length = safetyDistanceInStandardUnit(kind->kind, *t, inputs);
        }
    } else if (parametersValid && t && (!page.emitterReceiver || D)) {
        // Every field of the page counts: both results show, or neither.
        length = safetyDistanceInStandardUnit(kind->kind, *t, inputs);
    }
    if (!length) {
        page.result->setText(noDistanceText);
    } else if (inchesFirst) {
        // Both figures are converted from the same length, so neither carries the other's
        // rounding. An infinite or undefined length is shown as no distance.
        const double mm = millimetresFrom(standard, *length);
        page.result->setText(std::isfinite(*length)
                ? fromUtf8(inchesFirstText(inchesFrom(standard, *length), mm, m_locale))
                : noDistanceText);
    } else {
        // The length is in the standard's own unit until converted here.
        page.result->setText(distanceText(millimetresFrom(standard, *length), m_locale));
    }
    if (page.reflectiveResult) {
        // With device times this result does not wait for the main one: D and a resolution of at
        // least 0 are enough, so it can show while the stop time is still empty. Otherwise it
        // appears just when the safety distance does. D is tested first, which makes reading it
        // below valid.
        const bool shown
            = D && (standard.addsDeviceTimes ? inputs.value(Parameter::Resolution) >= 0.0 : length.has_value());
        page.reflectiveResult->setText(shown ? distanceText(reflectiveDistance(*D), m_locale) : noDistanceText);
    }
}

} // namespace tarvik
