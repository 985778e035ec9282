#pragma once
// The safety-distance calculator: seven pages, one per kind of safety device, each computing
// its distance at every keystroke from a typed stopping time and the kind's parameters, under
// the standard chosen on the page (ANSI adds Tr and the brake-monitor allowance and shows
// inches first). Nothing here touches the measurement or the selected device.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"
#include "core/SafetyDevice.h"
#include "language/TextCatalogue.h"

#include <QDialog>

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tarvik {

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

    // Input checks of a page: colour its fields and write its results.
    void checkPage(int kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One page's controls, built from the kind's descriptor.
    struct Page {
        QWidget* sheet = nullptr;
        QToolButton* button = nullptr;
        QLabel* title = nullptr;
        StandardFields* standardFields = nullptr;
        QLabel* standardCaption = nullptr;
        QLabel* standardName = nullptr;       // the standard named with the result
        std::vector<QLineEdit*> parameters;   // in the order of the kind's parameters
        QCheckBox* nonIndustrial = nullptr;   // curtains with a non-industrial variant
        QLineEdit* emitterReceiver = nullptr; // curtains: D for the reflective distance
        QLabel* reflectiveResult = nullptr;
        QLineEdit* stopTime = nullptr;
        QLabel* result = nullptr;
    };

    void buildPages();
    void buildPage(const tarvik::SafetyDeviceDescriptor& kind);
    void showStandardName(Page& page);

    tarvik::NumberLocale m_locale;

    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_pageButtons = nullptr;
    // The objectNames of the captions are those the language catalogue addresses.
    std::vector<Page> m_page; // one per kind, in kind order

    QPushButton* m_closeButton = nullptr;
};

} // namespace tarvik
