#pragma once
// The settings dialog: user name and company for the reports, direction-change detection, the
// sound of each new value, the interface language, the standard of the safety distance, the
// report's chart page, the machine history's trend warning, the re-test interval and due-soon
// days, and the tester's signature picture for the report's sign-off. It edits ProgramSettings in memory only (the
// settings file is written when the program closes) and applies on OK alone; Cancel and the close box change nothing.
// Each opening fills the controls again from the settings.

#include "core/NumberFormat.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace tarvik {

struct ProgramSettings;
class SoundPlayer;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The record the dialog edits; it must outlive the dialog. Without one the dialog shows
    // empty fields and OK changes nothing.
    void setProgramSettings(tarvik::ProgramSettings* settings);
    // Separators for the standstill speed; the user's by default.
    void setNumberLocale(const tarvik::NumberLocale& locale);
    // The program whose "Languages" and "Sounds" folders are offered; the running one by default.
    void setExecutablePath(const QString& executable);
    // Plays the sound test; QSoundEffect by default.
    void setSoundPlayer(tarvik::SoundPlayer& player);
    // Asks for a sound file: (owner, initial folder, filter, preselected filter) -> chosen path,
    // empty when cancelled. A file dialog by default.
    using FileChooser = std::function<QString(
        QWidget* owner, const QString& folder, const QString& filter, const QString& selectedFilter)>;
    void setSoundFileChooser(FileChooser chooser);
    // Asks for the signature picture, in the same way; an open dialog for an existing file by default.
    void setSignatureFileChooser(FileChooser chooser);

    // Fills the controls from the settings; runs each time the dialog opens.
    void showSettings();
    // "...": lets the user choose a sound file from the "Sounds" folder into Edit_SoundFile.
    void chooseSoundFile();
    // Lets the user choose the signature picture (PNG or JPEG); taken on OK.
    void chooseSignatureFile();
    // Back to a line to sign on; taken on OK.
    void clearSignatureFile();
    // "T": plays the file named in Edit_SoundFile.
    void playSoundFile();
    // The OK step: stores the controls into the settings; a changed language (exact comparison)
    // is stored and announced by languageChanged.
    void applySettings();
    // Every number field inside its range (core/ParameterRanges.h); OK is available only then.
    bool inputsValid() const;

signals:
    // The language was changed by OK: the catalogue is to be reloaded now and the main window's
    // safety device label renamed.
    void languageChanged(const QString& language);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Marks a field outside its range, with the range as its tool tip, and sets OK's state.
    void validateInputs();
    // Shows the chosen signature's file name, or that there is none.
    void showSignature(const QString& path);

    tarvik::ProgramSettings* m_settings = nullptr;
    tarvik::NumberLocale m_locale;
    QString m_executable;
    tarvik::SoundPlayer* m_player = nullptr;
    FileChooser m_chooseFile;
    FileChooser m_chooseSignature;
    QString m_signaturePath; // as chosen, until OK

    QLineEdit* m_name = nullptr;
    QLineEdit* m_company = nullptr;
    QCheckBox* m_directionChange = nullptr;
    QLineEdit* m_ssSpeed = nullptr;
    QComboBox* m_language = nullptr;
    QCheckBox* m_playSound = nullptr;
    QCheckBox* m_reportChartPage = nullptr;
    QLineEdit* m_soundFile = nullptr;
    QComboBox* m_standard = nullptr;
    QLineEdit* m_trendWarning = nullptr;
    QSpinBox* m_retestInterval = nullptr;
    QSpinBox* m_dueSoonDays = nullptr;
    QLabel* m_signatureName = nullptr;
    QLabel* m_noSignature = nullptr;
    QPushButton* m_clearSignature = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace tarvik
