#pragma once
// The main window's controls, panel by panel, arranged by layouts: the banner over two columns,
// on the left the start panel, the automatic release, the tools with the selected safety device
// and the statistics; on the right the safety distance, the verdict and the list of measured
// values, which takes the height the window has. Each control keeps its designed objectName
// (language files and tests find it by that name, docs/GLOSSARY.md pairs the two). Owned by the
// window through Qt's parent ownership; this only points at them.

#include "ui/DesignScale.h"

#include <QFont>
#include <QString>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace tarvik {

struct MainWindowControls {
    // Builds the controls into `window`, once: a scrolling client area as its central widget
    // (on a screen too small for the window it scrolls) and the status line.
    void build(QMainWindow& window);
    // Calls `grown` (once the layout has settled) each time the client area comes to need more
    // room than it did (the longer texts of another language, a wider picture) and each time the
    // menu bar or the status line grows taller and leaves it less.
    void whenClientAreaGrows(std::function<void()> grown) const;

    QWidget* clientArea = nullptr;
    QLabel* banner = nullptr;
    QFrame* startPanel = nullptr;
    QToolButton* startButton = nullptr;
    QLabel* beacon = nullptr;
    QGroupBox* releaseGroup = nullptr;
    QCheckBox* releaseByDistance = nullptr;
    QLineEdit* releaseDistance = nullptr;
    QLabel* releaseDistanceUnit = nullptr;
    QCheckBox* releaseBySpeed = nullptr;
    QPushButton* demoButton = nullptr;
    QGroupBox* toolsGroup = nullptr;
    QToolButton* deviceSelectButton = nullptr;
    QToolButton* settingsButton = nullptr;
    QToolButton* picturesButton = nullptr;
    QToolButton* calculatorButton = nullptr;
    QToolButton* chartButton = nullptr;
    QFrame* deviceImageFrame = nullptr;
    QLabel* deviceImage = nullptr;
    QLabel* safetyDeviceCaption = nullptr;
    QLabel* safetyDevice = nullptr;
    QLabel* deviceParamsCaption = nullptr;
    QLabel* deviceParams = nullptr;
    QLabel* machineIdCaption = nullptr;
    QLabel* machineId = nullptr;
    QLabel* noteCaption = nullptr;
    QLabel* note = nullptr;
    QGroupBox* statisticsGroup = nullptr;
    QLabel* countCaption = nullptr;
    QLabel* meanCaption = nullptr;
    QLabel* sigmaCaption = nullptr;
    QLabel* meanPlus3SigmaCaption = nullptr;
    QLabel* maximumCaption = nullptr;
    QLabel* countValue = nullptr;
    QLabel* meanValue = nullptr;
    QLabel* sigmaValue = nullptr;
    QLabel* meanPlus3SigmaValue = nullptr;
    QLabel* maximumValue = nullptr;
    QFrame* safetyDistancePanel = nullptr;
    QLabel* safetyDistanceCaption = nullptr;
    QLabel* safetyDistanceValue = nullptr;
    QLabel* safetyDistanceStandard = nullptr;
    // Under the safety distance while a verdict exists; the list makes room for it. A long
    // verdict wraps rather than widening the window.
    QLabel* verdict = nullptr;
    QTableView* valuesList = nullptr;
    QLabel* statusLabel = nullptr;

    // The fonts of the results; a number wider than its label loses its middle (showFitted).
    QFont statisticFont;
    QFont safetyDistanceFont;
    QFont verdictFont;

private:
    void createBanner(QWidget* area);
    void createStartPanel(QWidget* area);
    void createReleasePanel(QWidget* area);
    void createToolsPanel(QWidget* area);
    void createSelectedDevicePanel();
    void createStatisticsPanel(QWidget* area);
    void createSafetyDistancePanel(QWidget* area);
    void createValueList(QWidget* area);
    void createStatusLine(QMainWindow& window);
    // The catalogue texts of the controls (ui/TextBindings.h).
    void bindTexts(QMainWindow& window);
    void arrange(QWidget* area);

    // Pictures and the frames around them keep their designed size in pixels at 120 dots per
    // inch, scaled to the screen (DesignScale); texts take the room their font needs.
    DesignScale m_scale { 120.0 };
};

// Gives `object` its designed object name; returns it.
template <typename Object> Object* named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace tarvik
