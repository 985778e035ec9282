#include "ui/SafetyAdvisorWindow.h"

#include "core/SafetyFormulas.h"
#include "core/SystemLocale.h"
#include "ui/NumberField.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    int row = 0;
    for (const auto& entry : rows) {
        auto* name = new QLabel(QString::fromLatin1(entry.name), results);
        auto* value = new QLabel(QStringLiteral("0"), results);
        value->setObjectName(QString::fromLatin1(entry.objectName));
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(150);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        resultGrid->addWidget(name, row, 0);
        resultGrid->addWidget(value, row, 1);
        *entry.value = value;
        ++row;
    }
    resultGrid->setRowStretch(row, 1);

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
    const std::optional<double> t = checkField(*m_stopTime, m_locale);
    if (!t)
        return; // the results keep what they showed
    const double T = *t / 1000;
    const auto show
        = [this](QLabel* label, double millimetres) { label->setText(distanceText(millimetres, m_locale)); };

    if (const auto H = fieldValue(*m_scannerHeight, m_locale))
        show(m_scanner, scannerDistance(T, *H));
    else
        m_scanner->setText(unavailableText);
    if (const auto H = fieldValue(*m_hlcHeight, m_locale))
        show(m_hlc, hlcDistance(T, *H));
    else
        m_hlc->setText(unavailableText);
    if (const auto C = fieldValue(*m_doorC, m_locale))
        show(m_door, doorDistance(T, *C));
    else
        m_door->setText(unavailableText);
    if (const auto d = fieldValue(*m_resolution, m_locale))
        show(m_vlc, vlcDistance(T, *d));
    else
        m_vlc->setText(unavailableText);
    show(m_twoHand, twoHandDistance(T));
    show(m_eStop, emergencyStopDistance(T));
    show(m_mat, matDistance(T, 0)); // the mat is taken as lying on the floor
}
