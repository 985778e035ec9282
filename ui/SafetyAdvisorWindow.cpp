#include "ui/SafetyAdvisorWindow.h"

#include "core/AnsiFormulas.h"
#include "core/SafetyFormulas.h"
#include "core/SystemLocale.h"
#include "core/Units.h"
#include "ui/NumberField.h"
#include "ui/ResultIndicators.h"
#include "ui/StandardFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

using namespace tarvik;

namespace {

const QString unavailableText = QStringLiteral("- - -");

QLineEdit* namedEdit(const char* text, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(90);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A group with one parameter row: caption, field, unit.
QGroupBox* parameterGroup(const char* title, const char* caption, QLineEdit* edit, QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* row = new QHBoxLayout(group);
    auto* label = new QLabel(QString::fromLatin1(caption), group);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addStretch(1);
    edit->setParent(group);
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("mm"), group));
    return group;
}

} // namespace

SafetyAdvisorWindow::SafetyAdvisorWindow(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
{
    setObjectName(QStringLiteral("SafetyAdvisorForm"));
    setWindowTitle(QStringLiteral("Safety Advisor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_stopTime = namedEdit("100", "Edit1", this);
    m_resolution = namedEdit("14", "Edit2", this);
    m_hlcHeight = namedEdit("100", "Edit4", this);
    m_scannerHeight = namedEdit("300", "Edit5", this);
    m_doorC = namedEdit("0", "Edit6", this);

    auto* stopTimeRow = new QHBoxLayout;
    auto* stopTimeLabel = new QLabel(QStringLiteral("Stop Time t:"), this);
    QFont bold = stopTimeLabel->font();
    bold.setBold(true);
    stopTimeLabel->setFont(bold);
    stopTimeLabel->setBuddy(m_stopTime);
    stopTimeRow->addWidget(stopTimeLabel);
    stopTimeRow->addStretch(1);
    stopTimeRow->addWidget(m_stopTime);
    stopTimeRow->addWidget(new QLabel(QStringLiteral("[ms]"), this));

    auto* parameters = new QVBoxLayout;
    parameters->addLayout(stopTimeRow);
    parameters->addWidget(parameterGroup("VLC", "Resolution:", m_resolution, this));
    parameters->addWidget(parameterGroup("HLC", "Height H:", m_hlcHeight, this));
    parameters->addWidget(parameterGroup("Scanner", "Height H:", m_scannerHeight, this));
    parameters->addWidget(parameterGroup("Door", "C:", m_doorC, this));
    auto* ansiGroup = new QGroupBox(QString::fromUtf8(standardName(SafetyStandard::AnsiB11)), this);
    ansiGroup->setObjectName(QStringLiteral("GroupBox_Ansi"));
    m_ansiTimes = new StandardFields(StandardFields::Switch::Hidden, ansiGroup);
    (new QVBoxLayout(ansiGroup))->addWidget(m_ansiTimes);
    parameters->addWidget(ansiGroup);
    parameters->addStretch(1);

    auto* results = new QGroupBox(QStringLiteral("Results"), this);
    results->setObjectName(QStringLiteral("GroupBox_Results"));
    auto* resultGrid = new QGridLayout(results);
    resultGrid->setHorizontalSpacing(16);
    resultGrid->setVerticalSpacing(10);
    QFont valueFont(QStringLiteral("Courier New"));
    valueFont.setStyleHint(QFont::Monospace);
    valueFont.setBold(true);
    valueFont.setPixelSize(16);
    const struct {
        const char* name;
        const char* objectName;
        QLabel** value;
    } rows[] = {
        { "VLC", "Label_VLC", &m_vlc },
        { "HLC", "Label_HLC", &m_hlc },
        { "Scanner", "Label_Scanner", &m_scanner },
        { "Two Hand", "Label_TwoHand", &m_twoHand },
        { "E-Stop", "Label_EStop", &m_eStop },
        { "Door", "Label_Door", &m_door },
        { "Mat", "Label_Mat", &m_mat },
    };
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
    const auto markLabel = [&](const QString& objectName) {
        auto* mark = new QLabel(results);
        mark->setObjectName(objectName);
        QFont bold = valueFont;
        bold.setBold(true);
        mark->setFont(bold);
        mark->setMinimumWidth(14);
        return mark;
    };
    // Column headings: the standards' names.
    QFont headingFont = font();
    headingFont.setBold(true);
    for (const auto& [column, standard] :
        { std::pair { 1, SafetyStandard::Iso13855 }, { 3, SafetyStandard::AnsiB11 } }) {
        auto* heading = new QLabel(QString::fromUtf8(standardName(standard)), results);
        heading->setObjectName(
            QStringLiteral("Label_Heading_%1").arg(QString::fromLatin1(standardIdentifier(standard))));
        heading->setFont(headingFont);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        resultGrid->addWidget(heading, 0, column);
    }
    int row = 1;
    for (const auto& entry : rows) {
        const auto i = static_cast<size_t>(row - 1);
        const QString objectName = QString::fromLatin1(entry.objectName);
        auto* name = new QLabel(QString::fromLatin1(entry.name), results);
        *entry.value = valueLabel(objectName);
        m_isoMark[i] = markLabel(objectName + QStringLiteral("_IsoMark"));
        m_ansi[i] = valueLabel(objectName + QStringLiteral("_Ansi"));
        m_ansiMark[i] = markLabel(objectName + QStringLiteral("_AnsiMark"));
        resultGrid->addWidget(name, row, 0);
        resultGrid->addWidget(*entry.value, row, 1);
        resultGrid->addWidget(m_isoMark[i], row, 2);
        resultGrid->addWidget(m_ansi[i], row, 3);
        resultGrid->addWidget(m_ansiMark[i], row, 4);
        ++row;
    }
    auto* note = new QLabel(results);
    note->setObjectName(QStringLiteral("Label_LargerValueNote"));
    note->setWordWrap(true);
    note->setText(
        QString::fromUtf8(TextCatalogue().captionOf("SafetyAdvisorForm", "Label_LargerValueNote").value_or("")));
    resultGrid->addWidget(note, row, 0, 1, 5);
    resultGrid->setRowStretch(row + 1, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(parameters);
    columns->addSpacing(8);
    columns->addWidget(results);

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("Button1"));
    closeButton->setMinimumWidth(92);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* edit : { m_stopTime, m_resolution, m_hlcHeight, m_scannerHeight, m_doorC })
        connect(edit, &QLineEdit::textChanged, this, &SafetyAdvisorWindow::recalculate);
    connect(m_ansiTimes, &StandardFields::changed, this, &SafetyAdvisorWindow::recalculate);
}

void SafetyAdvisorWindow::setStandardTexts(const StandardTexts& texts)
{
    m_ansiTimes->setTexts(texts);
}

void SafetyAdvisorWindow::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
    recalculate();
}

void SafetyAdvisorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    recalculate();
}

void SafetyAdvisorWindow::recalculate()
{
    const std::optional<double> t = checkField(*m_stopTime, Parameter::StopTime, m_locale);
    if (!t) {
        // No distance from a stop time that is not one, and none left over from an earlier one.
        for (int row = VLC; row <= Mat; ++row)
            showPair(row, std::nullopt, std::nullopt);
        return;
    }
    const double T = *t / 1000;
    const std::optional<AnsiTimes> times = m_ansiTimes->checkedTimes(m_locale);
    SafetyDistanceInputs ansiInputs;
    ansiInputs.standard = SafetyStandard::AnsiB11;
    if (times)
        ansiInputs.ansi = *times;
    const auto ansi = [&](int32_t kind) -> std::optional<double> {
        if (!times)
            return std::nullopt;
        const std::optional<AnsiDistanceTerms> terms = ansiDistance(kind, *t, ansiInputs);
        return terms ? std::optional(terms->distanceInches) : std::nullopt;
    };
    const auto iso = [](std::optional<double> parameter, auto formula) -> std::optional<double> {
        return parameter ? std::optional(formula(*parameter)) : std::nullopt;
    };

    const std::optional<double> H = checkField(*m_scannerHeight, Parameter::ScannerHeight, m_locale);
    showPair(Scanner, iso(H, [T](double h) { return scannerDistance(T, h); }), ansi(Scanner));
    showPair(HLC,
        iso(checkField(*m_hlcHeight, Parameter::HlcHeight, m_locale), [T](double h) { return hlcDistance(T, h); }),
        ansi(HLC));
    const std::optional<double> C = checkField(*m_doorC, Parameter::DoorC, m_locale);
    ansiInputs.doorC = C;
    showPair(Door, iso(C, [T](double c) { return doorDistance(T, c); }), C ? ansi(Door) : std::nullopt);
    const std::optional<double> d = checkField(*m_resolution, Parameter::Resolution, m_locale);
    if (d)
        ansiInputs.d = *d;
    showPair(VLC, iso(d, [T](double r) { return vlcDistance(T, r); }), d ? ansi(VLC) : std::nullopt);
    showPair(TwoHand, twoHandDistance(T), ansi(TwoHand));
    showPair(EStop, emergencyStopDistance(T), ansi(EStop));
    showPair(Mat, matDistance(T, 0), ansi(Mat)); // the mat is taken as lying on the floor
}

void SafetyAdvisorWindow::showPair(int row, std::optional<double> isoMm, std::optional<double> ansiInches)
{
    QLabel* isoLabel
        = std::array { m_vlc, m_hlc, m_scanner, m_twoHand, m_eStop, m_door, m_mat }[static_cast<size_t>(row)];
    const auto i = static_cast<size_t>(row);
    isoLabel->setText(isoMm ? distanceText(*isoMm, m_locale) : unavailableText);
    const std::optional<double> ansiMm = ansiInches ? std::optional(*ansiInches * kMillimetresPerInch) : std::nullopt;
    m_ansi[i]->setText(
        ansiInches ? QString::fromStdString(inchesFirstText(*ansiInches, *ansiMm, m_locale)) : unavailableText);
    // The larger is bold and carries the mark the note explains; both when they are equal.
    const bool compared = isoMm && ansiMm && std::isfinite(*isoMm) && std::isfinite(*ansiMm);
    const bool isoLarger = compared && *isoMm >= *ansiMm;
    const bool ansiLarger = compared && *ansiMm >= *isoMm;
    for (const auto& [label, mark, larger] :
        { std::tuple { isoLabel, m_isoMark[i], isoLarger }, std::tuple { m_ansi[i], m_ansiMark[i], ansiLarger } }) {
        QFont font = label->font();
        font.setBold(larger);
        label->setFont(font);
        mark->setText(larger ? QStringLiteral("*") : QString());
    }
}
