#include "ui/SettingsDialog.h"

#include "core/QtText.h"
#include "core/SystemLocale.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramSettings.h"
#include "ui/DesignScale.h"
#include "ui/DialogKeys.h"
#include "ui/NumberField.h"
#include "ui/SoundPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <filesystem>

using namespace tarvik;

namespace {

// An open dialog that accepts a file name that does not exist, as long as its folder does.
QString chooseWithFileDialog(
    QWidget* owner, const QString& folder, const QString& filter, const QString& selectedFilter)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.setNameFilter(filter);
    dialog.selectNameFilter(selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
    , m_executable(QCoreApplication::applicationFilePath())
    , m_player(new EffectSoundPlayer(this))
    , m_chooseFile(&chooseWithFileDialog)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    const DesignScale scale = DesignScale::forWidget(parent);
    setFixedSize(scale.px(523), scale.px(504));
    setFont(scale.font(QStringLiteral("MS Sans Serif"), 14));
    m_captionFont = scale.font(QStringLiteral("MS Sans Serif"), 15, true);

    const auto group = [&](const char* name, const char* title, int left, int top, int width, int height) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        box->setObjectName(QString::fromLatin1(name));
        scale.place(box, left, top, width, height);
        return box;
    };
    const auto caption = [&](QWidget* parentBox, const char* name, const char* text, int left, int top) {
        auto* label = new QLabel(QString::fromLatin1(text), parentBox);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(m_captionFont);
        // As wide as the group allows: the caption's text comes from the language file.
        label->setGeometry(
            scale.px(left), scale.px(top), parentBox->width() - scale.px(left + 6), label->sizeHint().height());
        m_captions.push_back(label);
        return label;
    };
    const auto edit = [&](QWidget* parentBox, const char* name, int left, int top, int width, int height) {
        auto* field = new QLineEdit(parentBox);
        field->setObjectName(QString::fromLatin1(name));
        scale.place(field, left, top, width, height);
        return field;
    };
    const auto checkBox
        = [&](QWidget* parentBox, const char* name, const char* text, int left, int top, int width, int height) {
              auto* box = new QCheckBox(QString::fromLatin1(text), parentBox);
              box->setObjectName(QString::fromLatin1(name));
              scale.place(box, left, top, width, height);
              return box;
          };
    const auto button
        = [&](QWidget* parentBox, const char* name, const char* text, int left, int top, int width, int height) {
              auto* pushButton = new QPushButton(QString::fromLatin1(text), parentBox);
              pushButton->setObjectName(QString::fromLatin1(name));
              pushButton->setAutoDefault(false); // Enter is bound to no button
              scale.place(pushButton, left, top, width, height);
              return pushButton;
          };

    QGroupBox* user = group("GroupBox1", "User", 4, 10, 252, 149);
    caption(user, "Label_NameCaption", "User Name:", 10, 25)
        ->setBuddy(m_name = edit(user, "Edit_Name", 20, 49, 218, 24));
    caption(user, "Label_CompanyCaption", "Company:", 10, 84)
        ->setBuddy(m_company = edit(user, "Edit_Company", 20, 108, 218, 24));

    QGroupBox* standstill = group("GroupBox2", "Standstill Speed", 266, 10, 252, 149);
    m_directionChange
        = checkBox(standstill, "CHB_DirectionChangeDetection", "Detect Direction Change", 12, 39, 226, 21);
    caption(standstill, "Label_SSSpeedCaption", "SS Speed [mm/s]", 10, 74);
    m_ssSpeed = edit(standstill, "Edit_SSSpeed", 12, 97, 198, 24);
    m_ssSpeed->setEnabled(false); // the device's value, shown only

    QGroupBox* language = group("GroupBox6", "Language", 4, 167, 252, 105);
    m_language = new QComboBox(language);
    m_language->setObjectName(QStringLiteral("ComboBox_Language"));
    m_language->setEditable(true);
    m_language->setInsertPolicy(QComboBox::NoInsert);
    scale.place(m_language, 10, 39, 230, 24);

    QGroupBox* sound = group("GroupBox5", "Sound", 266, 167, 252, 105);
    m_soundEnable = checkBox(sound, "CHB_SoundEnable", "Sound Enable", 12, 30, 226, 20);
    m_soundFile = edit(sound, "Edit_SoundFile", 12, 59, 166, 24);
    QPushButton* choose = button(sound, "Button1", "...", 180, 59, 26, 26);
    QPushButton* test = button(sound, "Button2", "T", 207, 59, 26, 26);
    test->setToolTip(QStringLiteral("Sound Test"));
    connect(choose, &QPushButton::clicked, this, &SettingsDialog::chooseSoundFile);
    connect(test, &QPushButton::clicked, this, &SettingsDialog::playSoundFile);

    QGroupBox* standard = group("GroupBox_Standard", "Safety Distance Standard", 4, 280, 514, 64);
    m_standard = new QComboBox(standard);
    m_standard->setObjectName(QStringLiteral("ComboBox_Standard"));
    for (const SafetyStandard each : allSafetyStandards())
        m_standard->addItem(QString::fromUtf8(standardName(each)), static_cast<int>(each));
    scale.place(m_standard, 10, 28, 300, 24);

    // Under the groups, above the buttons.
    m_reportChartPage = checkBox(this, "CHB_ReportChartPage", "Add a chart page to the report", 14, 352, 500, 20);

    QGroupBox* history = group("GroupBox_History", "Machine History", 4, 378, 514, 64);
    auto* trendCaption = new QLabel(QStringLiteral("Trend warning above [%]:"), history);
    trendCaption->setObjectName(QStringLiteral("Label_TrendWarningCaption"));
    scale.place(trendCaption, 10, 30, 300, 20);
    m_trendWarning = edit(history, "Edit_TrendWarningPercent", 320, 28, 80, 24);
    trendCaption->setBuddy(m_trendWarning);

    m_ok = button(this, "Button3", "OK", 159, 452, 92, 30);
    QPushButton* cancel = button(this, "Button4", "Cancel", 273, 452, 93, 30);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!inputsValid())
            return;
        applySettings();
        accept();
    });
    // A percentage outside its range is marked and keeps OK unavailable until it is fixed.
    connect(m_trendWarning, &QLineEdit::textChanged, this, &SettingsDialog::validateInputs);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab follows the page: down the left column, down the right one, then the rows below.
    QWidget* previous = nullptr;
    for (QWidget* next : std::initializer_list<QWidget*> { m_name, m_company, m_language, m_directionChange, m_ssSpeed,
             m_soundEnable, m_soundFile, choose, test, m_standard, m_reportChartPage, m_trendWarning, m_ok, cancel }) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

void SettingsDialog::setProgramSettings(ProgramSettings* settings)
{
    m_settings = settings;
}

void SettingsDialog::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
}

void SettingsDialog::setExecutablePath(const QString& executable)
{
    m_executable = executable;
}

void SettingsDialog::setSoundPlayer(SoundPlayer& player)
{
    m_player = &player;
}

void SettingsDialog::setSoundFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    showSettings();
    QDialog::showEvent(event);
    // Each opening starts at the top, not where the last one was left.
    m_name->setFocus(Qt::TabFocusReason);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (!ignoreClosingKey(event))
        QDialog::keyPressEvent(event);
}

void SettingsDialog::showSettings()
{
    for (QLabel* caption : m_captions)
        fitFontToWidth(caption, m_captionFont);
    const ProgramSettings empty;
    const ProgramSettings& settings = m_settings ? *m_settings : empty;
    m_name->setText(fromUtf8(settings.UserName));
    m_company->setText(fromUtf8(settings.CompanyName));
    m_directionChange->setChecked(settings.DirectionChangeDetection);
    m_ssSpeed->setText(QString::fromStdString(formatGeneral(settings.SSSpeed, m_locale)));
    m_soundFile->setText(fromUtf8(settings.SoundFile));
    m_soundEnable->setChecked(settings.SoundEnable);
    m_standard->setCurrentIndex(m_standard->findData(static_cast<int>(settings.Standard)));
    m_reportChartPage->setChecked(settings.ReportChartPage);
    m_trendWarning->setText(QString::fromStdString(formatGeneral(settings.TrendWarningPercent, m_locale)));
    validateInputs();

    // The language files in the order the file system lists them; the current name is shown
    // even when no file of that name exists.
    m_language->clear();
    for (const std::string& name : availableLanguages(languagesDirectory(m_executable.toStdString())))
        m_language->addItem(fromUtf8(name));
    m_language->setCurrentIndex(-1);
    m_language->setEditText(fromUtf8(settings.Language));
}

void SettingsDialog::chooseSoundFile()
{
    const QString folder = QFileInfo(m_executable).absoluteDir().filePath(QStringLiteral("Sounds"));
    const QString wave = QStringLiteral("Wav files (*.wav *.WAV)");
    const QString chosen = m_chooseFile
        ? m_chooseFile(this, folder, QStringLiteral("All files (*)") + QStringLiteral(";;") + wave, wave)
        : QString();
    if (!chosen.isEmpty())
        m_soundFile->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

void SettingsDialog::playSoundFile()
{
    if (m_player)
        m_player->play(m_soundFile->text());
}

bool SettingsDialog::inputsValid() const
{
    return fieldValue(*m_trendWarning, Parameter::TrendWarningPercent, m_locale).has_value();
}

void SettingsDialog::validateInputs()
{
    const bool valid = inputsValid();
    markField(*m_trendWarning, valid, Parameter::TrendWarningPercent, m_locale,
        QApplication::palette(m_trendWarning).color(QPalette::Base));
    m_ok->setEnabled(valid);
}

void SettingsDialog::applySettings()
{
    if (!m_settings)
        return;
    ProgramSettings& settings = *m_settings;
    settings.UserName = toAnsiCodePage(m_name->text().toStdString());
    settings.CompanyName = toAnsiCodePage(m_company->text().toStdString());
    settings.DirectionChangeDetection = m_directionChange->isChecked();
    settings.SSSpeed = parseNumber(m_ssSpeed->text().toStdString(), m_locale).value_or(10.0);
    settings.SoundFile = m_soundFile->text().toStdString();
    settings.SoundEnable = m_soundEnable->isChecked();
    settings.Standard = standardFromNumber(m_standard->currentData().toInt()).value_or(SafetyStandard::Iso13855);
    settings.ReportChartPage = m_reportChartPage->isChecked();
    // OK is unavailable while the percentage is outside its range; never another value in its place.
    if (const std::optional<double> trend = fieldValue(*m_trendWarning, Parameter::TrendWarningPercent, m_locale))
        settings.TrendWarningPercent = *trend;
    const QString language = m_language->currentText();
    if (language != fromUtf8(settings.Language)) {
        settings.Language = language.toStdString();
        emit languageChanged(language);
    }
}
