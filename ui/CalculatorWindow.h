#pragma once
// The safety-distance calculator: seven pages, one per kind of safety device, each computing
// its distance at every keystroke from a typed stopping time and the kind's parameters, under
// the standard chosen on the page (ANSI adds Tr and the brake-monitor allowance and shows
// inches first). Nothing here touches the measurement or the selected device.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"
#include "core/SafetyDevice.h"
#include "settings/TextCatalogue.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class StandardFields;

class CalculatorWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* parent = nullptr);

    // Separators for parsing the fields and writing the results; the user's by default.
    void setNumberLocale(const tarvik::NumberLocale& locale);
    // Every page's standard switch (the program's setting changed).
    void setStandard(tarvik::SafetyStandard standard);
    void setStandardTexts(const tarvik::StandardTexts& texts);

    // Page index = safety device kind. The first opening shows the Mat page; afterwards the
    // window opens on the page last viewed.
    int currentPage() const;
    void setCurrentPage(int kind);

    // Input checks: colour the page's fields and write its results.
    void validateVlcInput();
    void validateHlcInput();
    void validateScannerInput();
    void validateTwoHandInput();
    void validateEStopInput();
    void validateDoorInput();
    void validateMatInput();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    void checkPage(int kind);
    // One parameter (or none) and one stop time, the result of `formula` or the placeholder.
    void checkSimplePage(int kind, QLineEdit* parameter, tarvik::Parameter range, QLineEdit& stopTime, QLabel& result,
        double (*formula)(double T, double parameter));
    // Under ANSI: the page's distance in inches first, from the stop time in ms and the kind's
    // parameters. False under ISO, when the page computes as it always did.
    bool showAnsiResult(
        int kind, std::optional<double> stopTimeMs, tarvik::SafetyDistanceInputs inputs, QLabel& result);
    void showStandardName(int kind);

    tarvik::NumberLocale m_locale;

    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_pageButtons = nullptr;
    std::array<QToolButton*, 7> m_pageButton {};
    std::array<QWidget*, 7> m_pageSheet {};
    std::array<QLabel*, 7> m_pageTitle {};
    std::array<StandardFields*, 7> m_standardFields {};
    std::array<QLabel*, 7> m_standardCaption {};
    std::array<QLabel*, 7> m_standardName {}; // the standard named with the result
    // The objectNames of the captions are those the language catalogue addresses.

    QLineEdit* m_vlcD = nullptr;
    QLineEdit* m_vlcDistEmRec = nullptr;
    QLineEdit* m_vlcT = nullptr;
    QCheckBox* m_nonIndustrial = nullptr;
    QLabel* m_vlcResult = nullptr;
    QLabel* m_vlcReflectiveResult = nullptr;

    QLineEdit* m_hlcH = nullptr;
    QLineEdit* m_hlcT = nullptr;
    QLabel* m_hlcResult = nullptr;

    QLineEdit* m_scannerH = nullptr;
    QLineEdit* m_scannerT = nullptr;
    QLabel* m_scannerResult = nullptr;

    QLineEdit* m_twoHandT = nullptr;
    QLabel* m_twoHandResult = nullptr;

    QLineEdit* m_eStopT = nullptr;
    QLabel* m_eStopResult = nullptr;

    QLineEdit* m_doorC = nullptr;
    QLineEdit* m_doorT = nullptr;
    QLabel* m_doorResult = nullptr;

    QLineEdit* m_matH = nullptr;
    QLineEdit* m_matT = nullptr;
    QLabel* m_matResult = nullptr;

    QPushButton* m_closeButton = nullptr;
};
