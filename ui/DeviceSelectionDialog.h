#pragma once
// The safety device selection dialog: seven pages, one per kind of safety device, with the
// kind's parameters, the distance at which the device is mounted (and, under ANSI, the device's
// response time and the brake-monitor allowance), plus the machine identifier and a note for
// the test. The dialog lives
// as long as the program; its fields keep their texts between openings. OK hands every
// parameter to the measurement (ui/DeviceSelection.h), which computes the results with them.
//
// Cancel (button, Escape or closing the window) puts every field back as it was when the
// dialog was shown, so a cancelled edit never changes the results.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"
#include "core/SafetyDevice.h"
#include "core/TestDetails.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tarvik {

class SvgDrawing;

class DeviceSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // Looks a text up in the language catalogue: (section, key, built-in default) -> text.
    using TextLookup = std::function<QString(const char* section, const char* key, const char* defaultText)>;

    explicit DeviceSelectionDialog(QWidget* parent = nullptr);

    // The number format every field is parsed in; the user's locale unless told otherwise.
    void setNumberLocale(const tarvik::NumberLocale& locale);
    const tarvik::NumberLocale& numberLocale() const { return m_locale; }

    // The measurement's standard, which the dialog's "Standard" box changes: under ANSI the
    // response time and brake-monitor fields show.
    void setStandard(tarvik::SafetyStandard standard);
    tarvik::SafetyStandard standard() const { return m_standard; }

    // The title of a kind's page, the display name of the kind, in the catalogue's words; empty
    // for a kind out of range. The same text as pageTitle() once the texts were applied.
    static QString pageTitleText(int32_t kind, const TextLookup& text);
    // What a newly made dialog gives on its first page under `standard`: a VLC and every
    // parameter as designed, the device a measurement has before the dialog is first opened.
    static tarvik::SafetyDeviceSetup designedSetup(tarvik::SafetyStandard standard);

    // Page i shows the icon `source` gives for kind i (the 32 x 32 pictures of the kinds). They
    // are drawn when the dialog is first shown: seven pictures cost the program's start time.
    void setPageIconSource(std::function<QIcon(int32_t kind)> source);

    // Prepares the next opening: the page of the selected kind in front (the first page for a
    // kind out of range), machine ID and note taken from the main window's labels.
    void prepareSelection(int32_t selectedKind, const QString& machineId, const QString& note);

    // The kind whose page is in front.
    int32_t currentPage() const;
    void setCurrentPage(int32_t kind);

    // The page title of a kind (the display name the main window shows); empty out of range.
    QString pageTitle(int32_t kind) const;

    QString machineId() const;
    QString note() const;

    // Prepares the next opening with the measurement's test details: reason, its text,
    // position and customer's representative; `earlierPositions` are offered in the position's
    // list (the machine's positions in earlier projects).
    void prepareTestDetails(const tarvik::TestDetails& details, const QStringList& earlierPositions);
    // `details` with the dialog's reason, reason text, position and customer's representative;
    // the tester and report language as they were.
    tarvik::TestDetails testDetails(const tarvik::TestDetails& details) const;

    // The texts of the parameter fields parsed in the dialog's locale; empty when not a number
    // inside the parameter's range (core/ParameterRanges.h).
    std::optional<double> vlcResolution() const;
    std::optional<double> hlcHeight() const;
    std::optional<double> scannerHeight() const;
    std::optional<double> doorC() const;
    std::optional<double> stepHeight() const;
    // The field of any kind's parameter, parsed as above; nothing for a parameter no page has.
    std::optional<double> parameterValue(tarvik::Parameter parameter) const;
    // The mounted distance in mm: nothing when the field is empty or not a number.
    std::optional<double> mountedDistance() const;
    // Tr and Tbm as the fields give them. A field that is not a number in range gives NaN, so
    // the distance computed with it is none rather than one that looks valid.
    tarvik::AnsiTimes ansiTimes() const;
    // Every field that counts for the page in front is inside its range: its parameter, the
    // mounted distance (or empty) and, under ANSI, Tr and Tbm. OK is available only then; a
    // field outside is marked red with a tool tip that says its range.
    bool inputsValid() const;
    // The "Non Industrial" box counts only while it is both checked and enabled.
    bool nonIndustrialInEffect() const;

    // The device a confirmed selection computes with: the kind of the page in front and every
    // parameter read from its field (an empty optional for one that is not a number), under
    // the dialog's standard.
    tarvik::SafetyDeviceSetup deviceSetup() const;

    // After a project is opened: the parameter its record keeps for the selected kind (d of a
    // VLC, Height of an HLC or Scanner) goes into that kind's field, as the measurement took it;
    // one that was not a number when saved empties the field. Other kinds change nothing.
    void takeSavedParameters(const tarvik::SafetyDeviceSetup& setup);
    // After a project is opened: its mounted distance (empty when none) and ANSI times go into
    // their fields, so that OK keeps them.
    void takeSavedMounting(std::optional<double> mountedMm, const tarvik::AnsiTimes& times);

public slots:
    void validateVlcInput();
    void validateHlcInput();
    void validateScannerInput();
    void validateDoorInput();
    void validateMatInput();
    // Marks the field of a parameter (and, for the resolution, the non-industrial box).
    void validateParameter(tarvik::Parameter parameter);
    void validateMountingInput();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void placeOnScreen();

private:
    struct Fields {
        std::array<QString, tarvik::kParameterCount> parameters;
        QString machineId, note;
        int reason = 0;
        QString reasonText, position, customer;
        QString mounted, responseTime, brakeMonitorTime;
        bool noBrakeMonitor = false;
        tarvik::SafetyStandard standard = tarvik::SafetyStandard::Iso13855;
        bool nonIndustrialChecked = false;
        bool nonIndustrialEnabled = true;
    };

    void buildPages();
    QWidget* buildMountingGroup();
    QWidget* buildPage(int32_t kind);
    void pageShown(int32_t kind);
    void showPageIcons();
    std::optional<double> parseField(const QLineEdit* edit, tarvik::Parameter parameter) const;
    void markField(QLineEdit* edit, bool valid, tarvik::Parameter parameter);
    void updateOk();
    Fields currentFields() const;
    void restoreFields(const Fields& fields);

    tarvik::NumberLocale m_locale;
    tarvik::SafetyStandard m_standard = tarvik::SafetyStandard::Iso13855;
    Fields m_openedWith;
    bool m_haveOpenedFields = false;

    QButtonGroup* m_pageButtons = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QAbstractButton*, tarvik::SafetyDeviceKindCount> m_pageButton {};
    std::function<QIcon(int32_t kind)> m_pageIconSource; // emptied once the icons are set
    std::array<QLabel*, tarvik::SafetyDeviceKindCount> m_pageTitle {};
    std::array<QGroupBox*, tarvik::SafetyDeviceKindCount> m_parameterGroup {};
    std::array<QLabel*, tarvik::SafetyDeviceKindCount> m_advice {}; // null for a page without advice
    QLabel* m_machineIdLabel = nullptr;
    QLabel* m_noteLabel = nullptr;

    QCheckBox* m_nonIndustrial = nullptr;
    // Every page's parameter fields, by parameter; null for a parameter no page has.
    std::array<QLineEdit*, tarvik::kParameterCount> m_parameterField {};
    QGroupBox* m_mountingGroup = nullptr;
    QLabel* m_standardLabel = nullptr;
    QComboBox* m_standardChoice = nullptr;
    QLabel* m_mountedLabel = nullptr;
    QLineEdit* m_mounted = nullptr;
    QLabel* m_responseTimeLabel = nullptr;
    QLineEdit* m_responseTime = nullptr;
    QLabel* m_brakeMonitorLabel = nullptr;
    QLineEdit* m_brakeMonitorTime = nullptr;
    QCheckBox* m_noBrakeMonitor = nullptr;
    std::vector<QWidget*> m_ansiOnly; // the response time and brake-monitor rows
    QLineEdit* m_machineId = nullptr;
    QLineEdit* m_note = nullptr;
    QLabel* m_reasonLabel = nullptr;
    QComboBox* m_reason = nullptr;     // item data: the stored reason number
    QLineEdit* m_reasonText = nullptr; // what "Other" means; enabled with it
    QLabel* m_positionLabel = nullptr;
    QComboBox* m_position = nullptr; // editable
    QLabel* m_customerLabel = nullptr;
    QLineEdit* m_customer = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tarvik
