/*
 * Lays out a column of inputs beside a grid of results and refills the grid whenever an input
 * changes. The constructor walks the device kinds and the standards to create the labels;
 * recalculate walks the same two lists and finds the labels again by index, so the order of both
 * lists must stay the same. For each row recalculate gathers one distance per standard and hands
 * them to showRow, which writes the texts and marks the largest. The signals are connected last,
 * so no half-built window is calculated; the first results come with showEvent.
 */
#include "ui/SafetyAdvisorWindow.h"

#include "core/SafetyDevice.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/SystemLocale.h"
#include "core/Units.h"
#include "ui/NumberField.h"
#include "ui/ResultIndicators.h"
#include "ui/StandardFields.h"
#include "ui/TextBindings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace tarvik {

namespace {

// Stands in for a distance that cannot be given. Only showRow writes it, so a bad stop time and a
// bad parameter end in the same text.
const QString unavailableText = QStringLiteral("- - -");

QLineEdit* namedEdit(const char* text, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(90);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The field names of the designed parameter fields; a parameter added later takes a name
// made from its kind and symbol.
QString fieldName(const SafetyDeviceDescriptor& kind, Parameter parameter)
{
    const struct {
        Parameter parameter;
        const char* name;
    } designed[] = { { Parameter::Resolution, "Edit2" }, { Parameter::HlcHeight, "Edit4" },
        { Parameter::ScannerHeight, "Edit5" }, { Parameter::DoorC, "Edit6" } };
    for (const auto& each : designed)
        if (each.parameter == parameter)
            return QString::fromLatin1(each.name);
    // Both values go into one arg call, which fills the two places in a single pass; a percent
    // sign inside the first value is therefore not taken for a place.
    return QStringLiteral("Edit_%1_%2")
        .arg(QString::fromLatin1(kind.identifier), QString::fromLatin1(parameterRange(parameter).symbol));
}

// The row name of a kind: its abbreviation, but where the advisor was designed with its own.
QString rowName(const SafetyDeviceDescriptor& kind)
{
    const struct {
        const char* identifier;
        const char* name;
    } designed[] = { { "EStop", "E-Stop" } };
    // The string_view makes this a comparison of characters; == on two const char pointers would
    // compare addresses.
    for (const auto& each : designed)
        if (std::string_view(each.identifier) == kind.identifier)
            return QString::fromLatin1(each.name);
    return QString::fromLatin1(kind.abbreviation);
}

// A standard's column suffix in the object names: none for the first, "_Ansi" for "ansi".
QString columnSuffix(SafetyStandard standard, bool first)
{
    if (first)
        return {};
    // The first character is replaced in place, so a standard's identifier must not be empty.
    QString id = QString::fromLatin1(standardIdentifier(standard));
    id[0] = id[0].toUpper();
    return QLatin1Char('_') + id;
}

// Unlike columnSuffix this gives the first standard a suffix too. The first value label has the
// bare row name, and its mark needs a name of its own; "ansi" gives "_AnsiMark".
QString markSuffix(SafetyStandard standard)
{
    QString id = QString::fromLatin1(standardIdentifier(standard));
    id[0] = id[0].toUpper();
    return QLatin1Char('_') + id + QStringLiteral("Mark");
}

// The catalogue text of a kind's abbreviation: the device dialog's, but where the advisor was
// designed with its own row name.
TextId abbreviationText(const SafetyDeviceDescriptor& kind)
{
    if (std::string_view(kind.identifier) == "EStop")
        return { "AdvisorWindow", "EStopRow" };
    return { "DevicesWindow", kind.abbreviationKey };
}

// A group with one parameter row: caption, field, unit.
QGroupBox* parameterGroup(const char* title, QLabel* label, QLineEdit* edit, QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* row = new QHBoxLayout(group);
    label->setParent(group);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addStretch(1);
    edit->setParent(group);
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("mm"), group));
    return group;
}

} // namespace

// Creates the inputs, then the result grid, then the connections. m_parameters and m_rows are
// filled on the way and keep their size afterwards; recalculate depends on both.
SafetyAdvisorWindow::SafetyAdvisorWindow(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
{
    setObjectName(QStringLiteral("SafetyAdvisorForm"));
    setWindowTitle(QStringLiteral("Safety Advisor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    TextBindings& texts = TextBindings::of(*this);
    texts.title({ "AdvisorWindow", "WindowCaption" });

    m_stopTime = namedEdit("100", "Edit1", this);

    auto* stopTimeRow = new QHBoxLayout;
    auto* stopTimeLabel = new QLabel(QStringLiteral("Stop Time t:"), this);
    QFont bold = stopTimeLabel->font();
    bold.setBold(true);
    stopTimeLabel->setFont(bold);
    stopTimeLabel->setBuddy(m_stopTime);
    texts.caption(stopTimeLabel, { "AdvisorWindow", "StopTimeLabel" });
    stopTimeRow->addWidget(stopTimeLabel);
    stopTimeRow->addStretch(1);
    stopTimeRow->addWidget(m_stopTime);
    stopTimeRow->addWidget(new QLabel(QStringLiteral("[ms]"), this));

    auto* parameters = new QVBoxLayout;
    parameters->addLayout(stopTimeRow);
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        for (const KindParameter& parameter : kind.parameters) {
            if (!parameter.enteredInAdvisor)
                continue; // its default counts
            // The byte arrays behind both constData pointers are temporaries that live until the
            // end of this statement. namedEdit copies the characters into QStrings, so the
            // pointers must not be kept beyond the call.
            QLineEdit* edit = namedEdit(QString::number(parameter.defaultValue).toLatin1().constData(),
                fieldName(kind, parameter.parameter).toLatin1().constData(), this);
            // The advisor's own caption: "Resolution:" rather than the dialog's "Resolution d:".
            const bool resolution = parameter.parameter == Parameter::Resolution;
            auto* caption = new QLabel(QString::fromLatin1(resolution ? "Resolution:" : parameter.caption), this);
            QGroupBox* group = parameterGroup(kind.abbreviation, caption, edit, this);
            parameters->addWidget(group);
            texts.caption(group, abbreviationText(kind));
            if (resolution)
                texts.caption(caption, { "AdvisorWindow", "ResolutionLabel" });
            else if (parameter.textKey)
                texts.caption(caption, { "DevicesWindow", parameter.textKey });
            // Remembers which parameter the field stands for, so that recalculate can read it
            // without knowing the kind or the object name.
            m_parameters.push_back({ parameter.parameter, edit });
        }
    // Joins the names of the standards that add device times: one such standard gives just its
    // name, two give "A, B". The separator is left out while the title is still empty.
    QString timesTitle;
    for (const SafetyStandard standard : allSafetyStandards())
        if (descriptorOf(standard).addsDeviceTimes)
            timesTitle += (timesTitle.isEmpty() ? QString() : QStringLiteral(", "))
                + QString::fromUtf8(standardName(standard));
    auto* ansiGroup = new QGroupBox(timesTitle, this);
    ansiGroup->setObjectName(QStringLiteral("GroupBox_Ansi"));
    m_ansiTimes = new StandardFields(StandardFields::Switch::Hidden, ansiGroup);
    (new QVBoxLayout(ansiGroup))->addWidget(m_ansiTimes);
    parameters->addWidget(ansiGroup);
    parameters->addStretch(1);

    auto* results = new QGroupBox(QStringLiteral("Results"), this);
    results->setObjectName(QStringLiteral("GroupBox_Results"));
    texts.caption(results, { "AdvisorWindow", "ResultsCaption" });
    auto* resultGrid = new QGridLayout(results);
    resultGrid->setHorizontalSpacing(16);
    resultGrid->setVerticalSpacing(10);
    // The style hint makes Qt look for another fixed-pitch font where this one is not installed,
    // which keeps the digits aligned from row to row.
    QFont valueFont(QStringLiteral("Courier New"));
    valueFont.setStyleHint(QFont::Monospace);
    valueFont.setBold(true);
    valueFont.setPixelSize(16);
    valueFont.setBold(false); // the larger of each pair is bold
    const auto valueLabel = [&](const QString& objectName) {
        auto* value = new QLabel(QStringLiteral("0"), results);
        value->setObjectName(objectName);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(150);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return value;
    };
    // The mark is bold from the start, as it has text only beside a largest value. Its minimum
    // width holds the column open while the text is empty, so the window does not change size when
    // a mark moves.
    const auto markLabel = [&](const QString& objectName) {
        auto* mark = new QLabel(results);
        mark->setObjectName(objectName);
        QFont bold = valueFont;
        bold.setBold(true);
        mark->setFont(bold);
        mark->setMinimumWidth(14);
        return mark;
    };
    // Column headings: the standards' names, a value and a mark column each.
    QFont headingFont = font();
    headingFont.setBold(true);
    const std::span<const SafetyStandard> standards = allSafetyStandards();
    // Column 0 holds the row names, and each standard takes two columns after it: standard 0 has
    // its values in column 1 and marks in 2, standard 1 in columns 3 and 4. The heading stands
    // over the value column.
    for (size_t column = 0; column < standards.size(); ++column) {
        auto* heading = new QLabel(QString::fromUtf8(standardName(standards[column])), results);
        heading->setObjectName(
            QStringLiteral("Label_Heading_%1").arg(QString::fromLatin1(standardIdentifier(standards[column]))));
        heading->setFont(headingFont);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        resultGrid->addWidget(heading, 0, static_cast<int>(1 + 2 * column));
    }
    // Row 0 is taken by the headings. After the loop, row is the first free one and receives the
    // note.
    int row = 1;
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds()) {
        const QString objectName = QStringLiteral("Label_") + QString::fromLatin1(kind.identifier);
        auto* name = new QLabel(rowName(kind), results);
        resultGrid->addWidget(name, row, 0);
        texts.caption(name, abbreviationText(kind));
        // The reference is good only until the next emplace_back, which may move the elements; it
        // is used within this pass alone.
        ResultRow& entry = m_rows.emplace_back();
        for (size_t column = 0; column < standards.size(); ++column) {
            QLabel* value = valueLabel(objectName + columnSuffix(standards[column], column == 0));
            QLabel* mark = markLabel(objectName + markSuffix(standards[column]));
            entry.values.push_back(value);
            entry.marks.push_back(mark);
            resultGrid->addWidget(value, row, static_cast<int>(1 + 2 * column));
            resultGrid->addWidget(mark, row, static_cast<int>(2 + 2 * column));
        }
        ++row;
    }
    auto* note = new QLabel(results);
    note->setObjectName(QStringLiteral("Label_LargerValueNote"));
    note->setWordWrap(true);
    // Gives the note a text from a default-constructed catalogue, or an empty one if the catalogue
    // has none. fromUtf8 copies the characters before the temporary catalogue is destroyed at the
    // end of the statement.
    note->setText(QString::fromUtf8(TextCatalogue().text({ "Standards", "LargerValueNote" }).value_or("")));
    texts.caption(note, { "Standards", "LargerValueNote" });
    // Spans the name column and both columns of each standard, five columns for two standards.
    resultGrid->addWidget(note, row, 0, 1, static_cast<int>(1 + 2 * standards.size()));
    // An empty row below the note takes the spare height, so the result rows stay together at the
    // top.
    resultGrid->setRowStretch(row + 1, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(parameters);
    columns->addSpacing(8);
    columns->addWidget(results);

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("Button1"));
    closeButton->setMinimumWidth(92);
    texts.caption(closeButton, { "Buttons", "CloseButtonCaption" });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addLayout(buttonRow);
    // Ties the window to its size hint: the user cannot resize it, and it follows when texts grow
    // or shrink.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textChanged also fires when a program sets the text, not only on typing. recalculate takes
    // no argument, and Qt drops the text the signal carries.
    connect(m_stopTime, &QLineEdit::textChanged, this, &SafetyAdvisorWindow::recalculate);
    for (const ParameterField& field : m_parameters)
        connect(field.edit, &QLineEdit::textChanged, this, &SafetyAdvisorWindow::recalculate);
    connect(m_ansiTimes, &StandardFields::changed, this, &SafetyAdvisorWindow::recalculate);
}

void SafetyAdvisorWindow::setStandardTexts(const StandardTexts& texts)
{
    m_ansiTimes->setTexts(texts);
}

// What stands in the fields is kept as typed and read anew with the new separators, so the locale
// must be stored before recalculate runs.
void SafetyAdvisorWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    recalculate();
}

// Replaces the "0" the labels were created with before the user sees them. Repeated show events do
// no harm, since the results follow from the fields alone.
void SafetyAdvisorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    recalculate();
}

// The stop time is read first because every distance needs it. One setup object is then filled and
// used for all kinds and standards, with only its standard changed between calls.
void SafetyAdvisorWindow::recalculate()
{
    const std::span<const SafetyStandard> standards = allSafetyStandards();
    const std::optional<double> t = checkField(*m_stopTime, Parameter::StopTime, m_locale);
    if (!t) {
        // No distance from a stop time that is not one, and none left over from an earlier one.
        for (size_t row = 0; row < m_rows.size(); ++row)
            showRow(row, std::vector<std::optional<double>>(standards.size()));
        return;
    }
    // Every parameter at its default, then the fields the advisor has; the mat lies on the floor.
    SafetyDeviceSetup inputs;
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        for (const KindParameter& parameter : kind.parameters)
            inputs.setValue(parameter.parameter, parameter.defaultValue);
    // Must come after the defaults. An unreadable field hands over an empty value, which replaces
    // the default, so the default is not used silently in place of what was typed.
    for (const ParameterField& field : m_parameters)
        inputs.setValue(field.parameter, checkField(*field.edit, field.parameter, m_locale));
    // Without valid times inputs.ansi keeps its initial content; timesMissing below keeps that
    // content out of the results.
    const std::optional<AnsiTimes> times = m_ansiTimes->checkedTimes(m_locale);
    if (times)
        inputs.ansi = *times;

    for (size_t row = 0; row < m_rows.size(); ++row) {
        // m_rows got one entry per kind in this same order, so one index serves both lists.
        const SafetyDeviceKind kind = allSafetyDeviceKinds()[row].kind;
        std::vector<std::optional<double>> lengths; // in each standard's own unit
        for (const SafetyStandard standard : standards) {
            inputs.standard = standard;
            // Only standards that add device times lose their distance here; the others are still
            // calculated in the same row.
            const bool timesMissing = descriptorOf(standard).addsDeviceTimes && !times;
            lengths.push_back(timesMissing ? std::nullopt : safetyDistanceInStandardUnit(kind, *t, inputs));
        }
        showRow(row, lengths);
    }
}

// Expects a valid row and one entry in lengths per standard, in the order of allSafetyStandards;
// neither is checked. Texts, weight and mark are all written on each call, so nothing of an
// earlier result remains.
void SafetyAdvisorWindow::showRow(size_t row, const std::vector<std::optional<double>>& lengths)
{
    const std::span<const SafetyStandard> standards = allSafetyStandards();
    ResultRow& entry = m_rows[row];
    std::vector<std::optional<double>> millimetres;
    // Lengths in different units cannot be compared as they are: 20 inches against 500 mm would
    // make 500 the larger number, while in millimetres it is 508 against 500 and the inch standard
    // wins.
    for (size_t column = 0; column < standards.size(); ++column)
        millimetres.push_back(lengths[column]
                ? std::optional(millimetresFrom(descriptorOf(standards[column]), *lengths[column]))
                : std::nullopt);
    // The larger is bold and carries the mark the note explains; all of them when they are equal.
    bool compared = true;
    double largest = 0;
    // One missing or non-finite value turns compared off for the whole row, and it stays off: with
    // 500 mm and an empty value no column is marked. largest counts only if compared is still true
    // at the end.
    for (const std::optional<double>& mm : millimetres) {
        compared = compared && mm && std::isfinite(*mm);
        if (compared)
            largest = std::max(largest, *mm);
    }
    for (size_t column = 0; column < standards.size(); ++column) {
        const std::optional<double>& mm = millimetres[column];
        const SafetyStandardDescriptor& standard = descriptorOf(standards[column]);
        QLabel* value = entry.values[column];
        if (!mm)
            value->setText(unavailableText);
        else if (standard.unit == LengthUnit::Inch)
            value->setText(QString::fromStdString(inchesFirstText(*lengths[column], *mm, m_locale)));
        else
            value->setText(distanceText(*mm, m_locale));
        // compared also guards the access to mm, which may be empty. largest is a copy of one of
        // the values, so the comparison needs no tolerance; 508 and 500 mark the first, 500 and
        // 500 mark both.
        const bool larger = compared && *mm >= largest;
        // Changes the weight alone and must clear it as well as set it, because the label may have
        // been the largest before.
        QFont font = value->font();
        font.setBold(larger);
        value->setFont(font);
        entry.marks[column]->setText(larger ? QStringLiteral("*") : QString());
    }
}

} // namespace tarvik
