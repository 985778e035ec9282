/*
 * Builds a small grid of input rows and keeps their visibility in step with the chosen standard.
 * The standard comes from the combo box, or is fixed to ANSI when there is none, and showRows asks
 * its descriptor whether the time rows apply. Edits to the controls all end in the one signal
 * changed, after which the owner can read standard() and checkedTimes(). The combo box and its
 * label stay null without the switch, so code that touches them tests for that first.
 */
#include "ui/StandardFields.h"

#include "core/QtText.h"
#include "core/SafetyStandardDescriptor.h"
#include "ui/NumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvik {

namespace {

QLineEdit* timeField(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* namedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

StandardFields::StandardFields(Switch standardSwitch, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StandardFields"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    if (standardSwitch == Switch::Shown) {
        m_standard = new QComboBox(this);
        m_standard->setObjectName(QStringLiteral("ComboBox_Standard"));
        // The standard's number goes along as item data, so standard() and setStandard() depend
        // neither on the order of the entries nor on their text.
        for (const SafetyStandard each : allSafetyStandards())
            m_standard->addItem(QString::fromUtf8(standardName(each)), static_cast<int>(each));
        m_standardLabel = namedLabel("Label_Standard", this);
        m_standardLabel->setBuddy(m_standard);
        grid->addWidget(m_standardLabel, 0, 0);
        grid->addWidget(m_standard, 0, 1, 1, 2);
        // Connected only after the list is filled: adding the first entry already changes the
        // current index, and showRows would then reach for rows that do not exist yet.
        connect(m_standard, &QComboBox::currentIndexChanged, this, [this] {
            showRows();
            emit changed();
        });
    }
    m_response = timeField("Edit_ResponseTime", this);
    m_responseLabel = namedLabel("Label_ResponseTime", this);
    m_responseLabel->setBuddy(m_response);
    m_responseUnit = new QLabel(QStringLiteral("[ms]"), this);
    grid->addWidget(m_responseLabel, 1, 0);
    grid->addWidget(m_response, 1, 1);
    grid->addWidget(m_responseUnit, 1, 2);

    m_brakeMonitor = timeField("Edit_BrakeMonitorTime", this);
    m_brakeMonitorLabel = namedLabel("Label_BrakeMonitorTime", this);
    m_brakeMonitorLabel->setBuddy(m_brakeMonitor);
    m_brakeMonitorUnit = new QLabel(QStringLiteral("[ms]"), this);
    grid->addWidget(m_brakeMonitorLabel, 2, 0);
    grid->addWidget(m_brakeMonitor, 2, 1);
    grid->addWidget(m_brakeMonitorUnit, 2, 2);

    m_noBrakeMonitor = new QCheckBox(this);
    m_noBrakeMonitor->setObjectName(QStringLiteral("CheckBox_NoBrakeMonitor"));
    grid->addWidget(m_noBrakeMonitor, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    for (QLineEdit* edit : { m_response, m_brakeMonitor })
        connect(edit, &QLineEdit::textChanged, this, &StandardFields::changed);
    // Ticking only disables the field; the typed time stays and counts again once the tick is
    // removed.
    connect(m_noBrakeMonitor, &QCheckBox::toggled, this, [this](bool noBrakeMonitor) {
        m_brakeMonitor->setEnabled(!noBrakeMonitor);
        emit changed();
    });
    // A default catalogue supplies the first captions, so the labels are not blank before the
    // owner calls setTexts.
    setTexts(TextCatalogue().standardTexts());
    showRows();
}

SafetyStandard StandardFields::standard() const
{
    if (!m_standard)
        return SafetyStandard::AnsiB11; // the fields without a switch are the ANSI times
    // A number that matches no known standard falls back to ISO 13855.
    return standardFromNumber(m_standard->currentData().toInt()).value_or(SafetyStandard::Iso13855);
}

void StandardFields::setStandard(SafetyStandard standard)
{
    if (m_standard)
        m_standard->setCurrentIndex(m_standard->findData(static_cast<int>(standard)));
}

std::optional<AnsiTimes> StandardFields::checkedTimes(const NumberLocale& locale)
{
    AnsiTimes times;
    const std::optional<double> response = checkField(*m_response, Parameter::ResponseTime, locale);
    times.brakeMonitor = !m_noBrakeMonitor->isChecked();
    // Starts as a valid zero, so a ticked box passes the test below whatever the disabled field
    // holds. With 50 typed as response time and the tick set, the result is 50 ms, brakeMonitor
    // false and 0 ms.
    std::optional<double> brakeMonitor = 0.0;
    if (times.brakeMonitor)
        brakeMonitor = checkField(*m_brakeMonitor, Parameter::BrakeMonitorTime, locale);
    // Tested only after both fields were checked, so two wrong entries are both marked in one go.
    if (!response || !brakeMonitor)
        return std::nullopt;
    times.responseMs = *response;
    times.brakeMonitorMs = *brakeMonitor;
    return times;
}

void StandardFields::setTexts(const StandardTexts& texts)
{
    if (m_standardLabel)
        m_standardLabel->setText(fromUtf8(texts.standardCaption));
    m_responseLabel->setText(fromUtf8(texts.responseTimeCaption));
    m_brakeMonitorLabel->setText(fromUtf8(texts.brakeMonitorCaption));
    m_noBrakeMonitor->setText(fromUtf8(texts.noBrakeMonitorCaption));
}

void StandardFields::showRows()
{
    const bool ansi = descriptorOf(standard()).addsDeviceTimes;
    // The units are separate labels and must be in this list, or they would stay behind when their
    // fields are hidden.
    for (QWidget* row : std::initializer_list<QWidget*> { m_responseLabel, m_response, m_responseUnit,
             m_brakeMonitorLabel, m_brakeMonitor, m_brakeMonitorUnit, m_noBrakeMonitor })
        row->setVisible(ansi);
}

} // namespace tarvik
