/*
 * Edits a ProgramSettings object that belongs to the caller. Each showEvent copies the settings
 * into the controls through showSettings; OK checks the input, copies the controls back through
 * applySettings and closes, while Cancel writes nothing. Until OK is pressed all changes live in
 * the controls and in m_signaturePath. Number format, executable path, sound player and file
 * choosers have defaults from the constructor and can be replaced by setters; the locale has to be
 * set before the dialog is shown, because numbers are written and read back with it.
 */
#include "ui/SettingsDialog.h"

#include "core/QtText.h"
#include "core/SystemLocale.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramSettings.h"
#include "ui/DialogKeys.h"
#include "ui/NumberField.h"
#include "ui/SoundPlayer.h"
#include "ui/TextBindings.h"
#include "ui/UiFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

namespace tarvik {

namespace {

// An open dialog for a file in `mode`; empty when cancelled.
QString chooseFile(QWidget* owner, QFileDialog::FileMode mode, const QString& folder, const QString& filter,
    const QString& selectedFilter)
{
    // Runs modally and returns only when the user has decided. The two wrappers below differ in
    // the mode alone, which settles whether a name without a file is accepted.
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    dialog.setDirectory(folder);
    dialog.setNameFilter(filter);
    // Has to follow setNameFilter, as it picks one entry of that list; selectedFilter must
    // therefore be one of the entries that ";;" separates in filter.
    dialog.selectNameFilter(selectedFilter);
    // The second test protects constFirst, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// An open dialog that accepts a file name that does not exist, as long as its folder does.
QString chooseWithFileDialog(
    QWidget* owner, const QString& folder, const QString& filter, const QString& selectedFilter)
{
    return chooseFile(owner, QFileDialog::AnyFile, folder, filter, selectedFilter);
}

// An open dialog for a file that is there.
QString chooseExistingFile(QWidget* owner, const QString& folder, const QString& filter, const QString& selectedFilter)
{
    return chooseFile(owner, QFileDialog::ExistingFile, folder, filter, selectedFilter);
}

} // namespace

// Builds the page without any settings; values arrive with the first showEvent. The default player
// is a child of the dialog and is deleted with it. The controls come first, then the texts, the
// layout and the connections, since each later step uses the widgets of the earlier ones.
SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_locale(systemNumberLocale())
    , m_executable(QCoreApplication::applicationFilePath())
    , m_player(new EffectSoundPlayer(this))
    , m_chooseFile(&chooseWithFileDialog)
    , m_chooseSignature(&chooseExistingFile)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    const QFont captionFont = uiFont(1.0, true);
    // These helpers capture by reference and are used only while the constructor runs. Each gives
    // its widget an object name, by which it can be found from outside.
    const auto group = [&](const char* name, const char* title) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto caption = [&](QWidget* parentBox, const char* name, const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), parentBox);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(captionFont);
        return label;
    };
    const auto edit = [&](QWidget* parentBox, const char* name) {
        auto* field = new QLineEdit(parentBox);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    const auto checkBox = [&](QWidget* parentBox, const char* name, const char* text) {
        auto* box = new QCheckBox(QString::fromLatin1(text), parentBox);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    // A QPushButton in a QDialog is auto-default unless told otherwise, and Enter in a text field
    // would then press one.
    const auto button = [&](QWidget* parentBox, const char* name, const char* text) {
        auto* pushButton = new QPushButton(QString::fromLatin1(text), parentBox);
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setAutoDefault(false); // Enter is bound to no button
        return pushButton;
    };
    // A field under its caption is indented a little.
    const int indent = QFontMetrics(font()).averageCharWidth() * 2;

    QGroupBox* user = group("GroupBox1", "User");
    auto* userLayout = new QGridLayout(user);
    // The captions span columns 0 and 1 while the fields sit in column 1 only; the minimum width
    // of column 0 is what indents the fields.
    userLayout->setColumnMinimumWidth(0, indent);
    QLabel* nameCaption = caption(user, "Label_NameCaption", "User Name:");
    nameCaption->setBuddy(m_name = edit(user, "Edit_Name"));
    QLabel* companyCaption = caption(user, "Label_CompanyCaption", "Company:");
    companyCaption->setBuddy(m_company = edit(user, "Edit_Company"));
    userLayout->addWidget(nameCaption, 0, 0, 1, 2);
    userLayout->addWidget(m_name, 1, 1);
    userLayout->addWidget(companyCaption, 2, 0, 1, 2);
    userLayout->addWidget(m_company, 3, 1);

    QGroupBox* standstill = group("GroupBox2", "Standstill Speed");
    m_directionChange = checkBox(standstill, "CHB_DirectionChangeDetection", "Detect Direction Change");
    m_ssSpeed = edit(standstill, "Edit_SSSpeed");
    m_ssSpeed->setEnabled(false); // the device's value, shown only
    auto* standstillLayout = new QVBoxLayout(standstill);
    standstillLayout->addWidget(m_directionChange);
    QLabel* ssSpeedCaption = caption(standstill, "Label_SSSpeedCaption", "SS Speed [mm/s]");
    standstillLayout->addWidget(ssSpeedCaption);
    standstillLayout->addWidget(m_ssSpeed);
    standstillLayout->addStretch(1);

    QGroupBox* language = group("GroupBox6", "Language");
    m_language = new QComboBox(language);
    m_language->setObjectName(QStringLiteral("ComboBox_Language"));
    // Editable without inserting: a name that is not in the list can be shown or typed, and it
    // does not become an entry.
    m_language->setEditable(true);
    m_language->setInsertPolicy(QComboBox::NoInsert);
    auto* languageLayout = new QVBoxLayout(language);
    languageLayout->addWidget(m_language);
    languageLayout->addStretch(1);

    QGroupBox* sound = group("GroupBox5", "Sound");
    m_playSound = checkBox(sound, "CHB_SoundEnable", "Sound Enable");
    m_soundFile = edit(sound, "Edit_SoundFile");
    QPushButton* choose = button(sound, "Button1", "...");
    QPushButton* test = button(sound, "Button2", "T");
    test->setToolTip(QStringLiteral("Sound Test"));
    // Two small square buttons beside the file name, not the style's width for a word.
    for (QPushButton* small : { choose, test }) {
        // The space a button needs around its text on one side; it is counted twice below.
        const int margins = small->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, small)
            + small->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, small);
        // Takes the height as width unless the text needs more. With a height of 24, a text of 12
        // and margins of 5, the text needs 22 and the button stays square at 24; a text of 20
        // needs 30 and widens it.
        small->setMaximumWidth(
            std::max(small->sizeHint().height(), small->fontMetrics().horizontalAdvance(small->text()) + 2 * margins));
    }
    connect(choose, &QPushButton::clicked, this, &SettingsDialog::chooseSoundFile);
    connect(test, &QPushButton::clicked, this, &SettingsDialog::playSoundFile);
    auto* soundLayout = new QGridLayout(sound);
    soundLayout->setHorizontalSpacing(0);
    soundLayout->addWidget(m_playSound, 0, 0, 1, 3);
    soundLayout->addWidget(m_soundFile, 1, 0);
    soundLayout->addWidget(choose, 1, 1);
    soundLayout->addWidget(test, 1, 2);
    soundLayout->setColumnStretch(0, 1);
    soundLayout->setRowStretch(2, 1);

    QGroupBox* standard = group("GroupBox_Standard", "Safety Distance Standard");
    m_standard = new QComboBox(standard);
    m_standard->setObjectName(QStringLiteral("ComboBox_Standard"));
    // Each entry carries the number of its standard as data. showSettings and applySettings go by
    // that number, so the order of the entries is free to change.
    for (const SafetyStandard each : allSafetyStandards())
        m_standard->addItem(QString::fromUtf8(standardName(each)), static_cast<int>(each));
    auto* standardLayout = new QHBoxLayout(standard);
    standardLayout->addWidget(m_standard, 1);
    standardLayout->addStretch(1);

    // Under the groups, above the buttons.
    m_reportChartPage = checkBox(this, "CHB_ReportChartPage", "Add a chart page to the report");

    QGroupBox* history = group("GroupBox_History", "Machine History");
    auto* trendCaption = new QLabel(QStringLiteral("Trend warning above [%]:"), history);
    trendCaption->setObjectName(QStringLiteral("Label_TrendWarningCaption"));
    m_trendWarning = edit(history, "Edit_TrendWarningPercent");
    // Room for eight zeros in the dialog's font, so the limit grows with the font.
    m_trendWarning->setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000000")));
    trendCaption->setBuddy(m_trendWarning);
    auto* historyLayout = new QHBoxLayout(history);
    historyLayout->addWidget(trendCaption, 1);
    historyLayout->addWidget(m_trendWarning);
    historyLayout->addStretch(1);

    // Re-test planning and the signature the report's sign-off draws.
    QGroupBox* retest = group("GroupBox_Retest", "Re-test Planning");
    // The range must be set before a value is: QSpinBox limits each value to its range. A stored
    // -3 would show as 0, and OK would then save 0.
    const auto spinBox = [&](const char* name, int highest) {
        auto* field = new QSpinBox(retest);
        field->setObjectName(QString::fromLatin1(name));
        field->setRange(0, highest);
        return field;
    };
    m_retestInterval = spinBox("SpinEdit_RetestInterval", kHighestRetestIntervalMonths);
    m_dueSoonDays = spinBox("SpinEdit_DueSoonDays", kHighestDueSoonDays);
    auto* intervalCaption = new QLabel(QStringLiteral("Re-test interval [months]:"), retest);
    intervalCaption->setObjectName(QStringLiteral("Label_RetestIntervalCaption"));
    intervalCaption->setBuddy(m_retestInterval);
    auto* dueSoonCaption = new QLabel(QStringLiteral("Due soon within [days]:"), retest);
    dueSoonCaption->setObjectName(QStringLiteral("Label_DueSoonDaysCaption"));
    dueSoonCaption->setBuddy(m_dueSoonDays);
    auto* signatureCaption = new QLabel(QStringLiteral("Signature picture:"), retest);
    signatureCaption->setObjectName(QStringLiteral("Label_SignatureCaption"));
    // Two labels share one place in the row: the file name, or the text for no picture.
    // showSignature makes exactly one of them visible.
    m_signatureName = new QLabel(retest);
    m_signatureName->setObjectName(QStringLiteral("Label_SignatureFile"));
    m_noSignature = new QLabel(QStringLiteral("(none: a line to sign on)"), retest);
    m_noSignature->setObjectName(QStringLiteral("Label_NoSignature"));
    QPushButton* chooseSignature = button(retest, "Button_ChooseSignature", "Choose...");
    m_clearSignature = button(retest, "Button_ClearSignature", "Clear");
    signatureCaption->setBuddy(chooseSignature);
    connect(chooseSignature, &QPushButton::clicked, this, &SettingsDialog::chooseSignatureFile);
    connect(m_clearSignature, &QPushButton::clicked, this, &SettingsDialog::clearSignatureFile);
    auto* retestLayout = new QGridLayout(retest);
    retestLayout->addWidget(intervalCaption, 0, 0);
    retestLayout->addWidget(m_retestInterval, 0, 1);
    retestLayout->addWidget(dueSoonCaption, 1, 0);
    retestLayout->addWidget(m_dueSoonDays, 1, 1);
    retestLayout->addWidget(signatureCaption, 2, 0);
    auto* signatureRow = new QHBoxLayout;
    // A hidden widget takes no room in the layout, so whichever label is visible gets the whole
    // stretch.
    signatureRow->addWidget(m_signatureName, 1);
    signatureRow->addWidget(m_noSignature, 1);
    signatureRow->addWidget(chooseSignature);
    signatureRow->addWidget(m_clearSignature);
    retestLayout->addLayout(signatureRow, 2, 1, 1, 2);
    retestLayout->setColumnStretch(2, 1);

    // Kept as a member because validateInputs switches it on and off.
    m_ok = button(this, "Button3", "OK");
    QPushButton* cancel = button(this, "Button4", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    // The catalogue's texts of these controls, put in after each load (ui/TextApplier.h).
    TextBindings& texts = TextBindings::of(*this);
    // The English texts given above are what the controls start with; each control is tied here to
    // its catalogue entry. A new control with a fixed text needs a line here too, or it stays
    // English.
    texts.title({ "SettingsWindow", "WindowCaption" });
    texts.caption(user, { "SettingsWindow", "UserBoxLabel" });
    texts.caption(nameCaption, { "SettingsWindow", "UserNameLabel" });
    texts.caption(companyCaption, { "SettingsWindow", "CompanyLabel" });
    texts.caption(language, { "SettingsWindow", "LanguageBoxLabel" });
    texts.caption(standstill, { "SettingsWindow", "SSSpeedBoxLabel" });
    texts.caption(m_directionChange, { "SettingsWindow", "DirChangeDetectLabel" });
    texts.caption(ssSpeedCaption, { "SettingsWindow", "SSSpeedLabel" });
    texts.caption(sound, { "SettingsWindow", "SoundBoxLabel" });
    texts.caption(m_playSound, { "SettingsWindow", "SoundEnableLabel" });
    texts.hint(test, { "SettingsWindow", "TestButtonHint" });
    texts.caption(standard, { "Standards", "SettingsBoxLabel" });
    texts.caption(m_reportChartPage, { "ChartWindow", "ReportChartPageCaption" });
    texts.caption(history, { "MachineHistory", "SettingsBoxLabel" });
    texts.caption(trendCaption, { "MachineHistory", "TrendWarningLabel" });
    texts.caption(retest, { "SettingsWindow", "RetestBoxLabel" });
    texts.caption(intervalCaption, { "SettingsWindow", "RetestIntervalLabel" });
    texts.caption(dueSoonCaption, { "SettingsWindow", "DueSoonDaysLabel" });
    texts.caption(signatureCaption, { "SettingsWindow", "SignatureLabel" });
    // Only the text for no picture is bound. m_signatureName shows a file name, which no catalogue
    // may replace.
    texts.caption(m_noSignature, { "SettingsWindow", "NoSignatureText" });
    texts.caption(chooseSignature, { "SettingsWindow", "ChooseSignatureButton" });
    texts.caption(m_clearSignature, { "SettingsWindow", "ClearSignatureButton" });
    texts.caption(m_ok, { "Buttons", "OKButtonCaption" });
    texts.caption(cancel, { "Buttons", "CancelButtonCaption" });

    auto* layout = new QGridLayout(this);
    layout->addWidget(user, 0, 0);
    layout->addWidget(standstill, 0, 1);
    layout->addWidget(language, 1, 0);
    layout->addWidget(sound, 1, 1);
    layout->addWidget(standard, 2, 0, 1, 2);
    layout->addWidget(m_reportChartPage, 3, 0, 1, 2);
    layout->addWidget(history, 4, 0, 1, 2);
    layout->addWidget(retest, 5, 0, 1, 2);
    layout->addLayout(buttons, 6, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // As large as the texts of the language need, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The input is tested again although the button is disabled for bad input, so applySettings
    // does not depend on the button's state. The settings are written before accept, so whoever
    // waits for the dialog to close finds them complete.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!inputsValid())
            return;
        applySettings();
        accept();
    });
    // A percentage outside its range is marked and keeps OK unavailable until it is fixed.
    connect(m_trendWarning, &QLineEdit::textChanged, this, &SettingsDialog::validateInputs);
    // Nothing has to be undone here, as the settings were not touched; the next showEvent
    // overwrites what was typed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab follows the page: down the left column, down the right one, then the rows below.
    QWidget* previous = nullptr;
    for (QWidget* next : std::initializer_list<QWidget*> { m_name, m_company, m_language, m_directionChange, m_ssSpeed,
             m_playSound, m_soundFile, choose, test, m_standard, m_reportChartPage, m_trendWarning, m_retestInterval,
             m_dueSoonDays, chooseSignature, m_clearSignature, m_ok, cancel }) {
        // setTabOrder links one pair at a time, so the pairs have to be made in sequence: name to
        // company, then company to language, and so on. The first widget has no predecessor. A
        // disabled one keeps its place and is skipped by Tab.
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

// Keeps the pointer without taking ownership, so the object must outlive its use here. The
// controls change only at the next showEvent. With null the dialog shows default settings and OK
// stores nothing.
void SettingsDialog::setProgramSettings(ProgramSettings* settings)
{
    m_settings = settings;
}

// Texts already in the fields are not rewritten. Changed while the dialog is open, the new
// separators would be applied to numbers written with the old ones.
void SettingsDialog::setNumberLocale(const NumberLocale& locale)
{
    m_locale = locale;
}

// The path is the starting point for two folders: that of the language files and "Sounds" next to
// the executable.
void SettingsDialog::setExecutablePath(const QString& executable)
{
    m_executable = executable;
}

// The player stays the caller's and must live as long as the dialog may use it. The default player
// is merely no longer used; it remains a child until the dialog is destroyed.
void SettingsDialog::setSoundPlayer(SoundPlayer& player)
{
    m_player = &player;
}

// Replaces the file dialog, for instance by a function that returns a fixed path. An empty chooser
// has the effect of a cancelled choice.
void SettingsDialog::setSoundFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

// Follows the same rules as the sound file chooser, but its default insists on a file that exists.
void SettingsDialog::setSignatureFileChooser(FileChooser chooser)
{
    m_chooseSignature = std::move(chooser);
}

// Reloads on each showing, so input left behind by Cancel does not come back.
void SettingsDialog::showEvent(QShowEvent* event)
{
    showSettings();
    QDialog::showEvent(event);
    // Each opening starts at the top, not where the last one was left.
    m_name->setFocus(Qt::TabFocusReason);
}

// A key claimed by ignoreClosingKey stops here. QDialog's own handler would close the dialog on
// Escape; it gets only the remaining keys.
void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (!ignoreClosingKey(event))
        QDialog::keyPressEvent(event);
}

// The counterpart of applySettings: a setting added to one has to be added to the other, or OK
// would lose it or store a stale control.
void SettingsDialog::showSettings()
{
    // Default settings stand in while no object is set, so the controls are filled in either case.
    const ProgramSettings empty;
    const ProgramSettings& settings = m_settings ? *m_settings : empty;
    m_name->setText(fromUtf8(settings.userName));
    m_company->setText(fromUtf8(settings.companyName));
    m_directionChange->setChecked(settings.directionChangeDetection);
    m_ssSpeed->setText(QString::fromStdString(formatGeneral(settings.standstillSpeed, m_locale)));
    m_soundFile->setText(fromUtf8(settings.soundFile));
    m_playSound->setChecked(settings.soundEnabled);
    // findData returns -1 for a standard the list does not have, and the box then shows no
    // selection.
    m_standard->setCurrentIndex(m_standard->findData(static_cast<int>(settings.standard)));
    m_reportChartPage->setChecked(settings.reportChartPage);
    m_trendWarning->setText(QString::fromStdString(formatGeneral(settings.trendWarningPercent, m_locale)));
    m_retestInterval->setValue(settings.retestIntervalMonths);
    m_dueSoonDays->setValue(settings.dueSoonDays);
    showSignature(fromUtf8(settings.signaturePicture));
    // Setting the percentage calls this only if the text really changes. With the same text as
    // last time there is no signal, so the mark and the OK button are brought up to date here.
    validateInputs();

    // The language files in the order the file system lists them; the current name is shown
    // even when no file of that name exists.
    m_language->clear();
    for (const std::string& name : availableLanguages(languagesDirectory(m_executable.toStdString())))
        m_language->addItem(fromUtf8(name));
    // The first item added to an empty box becomes the current one. That selection is removed
    // first, because doing so also clears the edit text; the next line then writes the name that
    // counts.
    m_language->setCurrentIndex(-1);
    m_language->setEditText(fromUtf8(settings.language));
}

// Starts in the "Sounds" folder beside the executable: for /opt/app/tool that is /opt/app/Sounds.
// The choice goes into the text field only and is stored with OK.
void SettingsDialog::chooseSoundFile()
{
    const QString folder = QFileInfo(m_executable).absoluteDir().filePath(QStringLiteral("Sounds"));
    const QString wave = QStringLiteral("Wav files (*.wav *.WAV)");
    // The wave filter is passed twice, as the second entry of the list and as the one to
    // preselect.
    const QString chosen = m_chooseFile
        ? m_chooseFile(this, folder, QStringLiteral("All files (*)") + QStringLiteral(";;") + wave, wave)
        : QString();
    // A cancelled choice is an empty string and leaves the field as it was. Otherwise the path is
    // made absolute, so it does not depend on the working directory, and gets the platform's
    // separators.
    if (!chosen.isEmpty())
        m_soundFile->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

void SettingsDialog::chooseSignatureFile()
{
    // Opens where the current picture lies; without one the folder is empty and the choice of a
    // start is left to the chooser.
    const QString folder = m_signaturePath.isEmpty() ? QString() : QFileInfo(m_signaturePath).absolutePath();
    const QString pictures = QStringLiteral("PNG, JPEG (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)");
    const QString chosen = m_chooseSignature ? m_chooseSignature(this, folder, pictures, pictures) : QString();
    if (!chosen.isEmpty())
        showSignature(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

// Forgets the path in the dialog only. The picture file is not touched, and the stored setting
// changes with OK.
void SettingsDialog::clearSignatureFile()
{
    showSignature({});
}

// The one place that sets m_signaturePath, so path, labels and Clear button cannot disagree. For
// /data/sig.png the label reads sig.png and Clear is enabled; for an empty path the other label
// appears and Clear is disabled.
void SettingsDialog::showSignature(const QString& path)
{
    m_signaturePath = path;
    // The name alone; the whole path is the tool tip.
    m_signatureName->setText(QFileInfo(path).fileName());
    m_signatureName->setToolTip(path);
    m_signatureName->setVisible(!path.isEmpty());
    m_noSignature->setVisible(path.isEmpty());
    m_clearSignature->setEnabled(!path.isEmpty());
}

// Plays what the field holds now, so a file can be heard before it is saved. The check box for
// sound is not consulted.
void SettingsDialog::playSoundFile()
{
    if (m_player)
        m_player->play(m_soundFile->text());
}

// Looks at the percentage alone: the spin boxes keep to their ranges, and the other controls
// accept whatever they hold. It changes nothing, so both the OK handler and validateInputs can
// call it.
bool SettingsDialog::inputsValid() const
{
    return fieldValue(*m_trendWarning, Parameter::TrendWarningPercent, m_locale).has_value();
}

// Runs on each change of the percentage and at the end of showSettings. It sets both the mark and
// the OK button from one result, so they agree.
void SettingsDialog::validateInputs()
{
    const bool valid = inputsValid();
    // The normal colour comes from the application's palette for this widget. The field's own
    // palette may still hold the colour of an earlier mark.
    markField(*m_trendWarning, valid, Parameter::TrendWarningPercent, m_locale,
        QApplication::palette(m_trendWarning).color(QPalette::Base));
    m_ok->setEnabled(valid);
}

// Writes straight into the caller's object, field by field, and does nothing without one. It is
// meant to run after inputsValid has agreed.
void SettingsDialog::applySettings()
{
    if (!m_settings)
        return;
    ProgramSettings& settings = *m_settings;
    settings.userName = toAnsiCodePage(m_name->text().toStdString());
    settings.companyName = toAnsiCodePage(m_company->text().toStdString());
    settings.directionChangeDetection = m_directionChange->isChecked();
    // The field is disabled, but its text still makes the round trip: showSettings formats the
    // number and this line parses it with the same locale. A text that does not parse gives 10.0.
    settings.standstillSpeed = parseNumber(m_ssSpeed->text().toStdString(), m_locale).value_or(10.0);
    settings.soundFile = m_soundFile->text().toStdString();
    settings.soundEnabled = m_playSound->isChecked();
    // A number that belongs to no standard falls back to ISO 13855.
    settings.standard = standardFromNumber(m_standard->currentData().toInt()).value_or(SafetyStandard::Iso13855);
    settings.reportChartPage = m_reportChartPage->isChecked();
    // OK is unavailable while the percentage is outside its range; never another value in its place.
    if (const std::optional<double> trend = fieldValue(*m_trendWarning, Parameter::TrendWarningPercent, m_locale))
        settings.trendWarningPercent = *trend;
    settings.retestIntervalMonths = m_retestInterval->value();
    settings.dueSoonDays = m_dueSoonDays->value();
    settings.signaturePicture = toUtf8(m_signaturePath);
    const QString language = m_language->currentText();
    // Compared before the stored name is overwritten, so the signal is sent only for a real
    // change: "English" to "German" sends it once, "English" again does not. It comes last, when
    // all other settings are stored, so a directly connected slot reads the new values.
    if (language != fromUtf8(settings.language)) {
        settings.language = language.toStdString();
        emit languageChanged(language);
    }
}

} // namespace tarvik
