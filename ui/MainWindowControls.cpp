/*
 * Creates the widgets of the main window, names them, gives them their starting look and text, and
 * puts them into nested layouts. Building runs in a fixed order: scale and fonts first because the
 * panels measure with them, then the panels, then the layout that joins them, and last the
 * catalogue texts, which need the finished widgets. The results stay behind as plain pointers and
 * three fonts, while Qt's parent chain owns the widgets. After building, a watcher object can be
 * attached that reports when the content needs more room or the bars take some away.
 */
#include "ui/MainWindowControls.h"

#include "core/SafetyDevice.h"
#include "ui/DeviceImages.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/TextBindings.h"
#include "ui/UiFont.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvik {

namespace {

// The parent given at construction owns the label, so callers just keep the pointer. Without a
// text the label starts empty.
QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    return named(new QLabel(text, parent), name);
}

// Makes a flat button that is raised under the mouse. `iconSize` is in screen pixels, so callers
// scale it first. The icon itself is left to the caller.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, int iconSize)
{
    auto* button = named(new QToolButton(parent), name);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

// A label for a number: as wide as `widest` in its font, never wider for its text (a number
// wider than that loses its middle to an ellipsis instead of widening the window).
void holdNumbersLike(QLabel* value, const QString& widest)
{
    // Ignored makes the layout disregard the width of the label's text, which leaves the minimum
    // width set next as the one width that counts.
    value->setSizePolicy(QSizePolicy::Ignored, value->sizePolicy().verticalPolicy());
    const QMargins margins = value->contentsMargins();
    // Measured in the label's present font, so the font has to be set before this call; a later
    // font change would leave the old width standing. The label's own margin counts on both sides,
    // and two pixels are spare.
    value->setMinimumWidth(QFontMetrics(value->font()).horizontalAdvance(widest) + margins.left() + margins.right()
        + 2 * value->margin() + 2);
}

// Watches the client area's layout and reports when its size hint has grown, and the bars above
// and below it (the menu bar, the status line) when they have grown taller: both leave the area
// less room than it asks (under Windows the bars take their height from their fonts only once
// shown).
class GrowthWatcher : public QObject {
public:
    // The area is the parent, so the watcher goes away with it. The first hint is taken here,
    // which means growth is counted from the moment of attaching and not from the building of the
    // window.
    GrowthWatcher(QWidget* area, QList<QWidget*> bars, std::function<void()> grown)
        : QObject(area)
        , m_area(area)
        , m_bars(std::move(bars))
        , m_grown(std::move(grown))
        , m_known(area->sizeHint())
    {
        // Events reach eventFilter from here on, for the area and the bars alike.
        area->installEventFilter(this);
        for (QWidget* bar : m_bars)
            bar->installEventFilter(this);
    }

protected:
    // It just observes: the result of the base class is passed on, so the watched widgets still
    // get their events. The callback runs from a zero timer, after the current event is finished,
    // and a timer still pending when the watcher dies is dropped with it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the layout has been redone: its size hint is the new one then.
        if (watched == m_area && event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] {
                // Against the hint seen last: one that shrank (a shorter text) and grows again
                // may need more room than the window has.
                const QSize hint = m_area->sizeHint();
                // Growth in one direction is enough: from 800 x 600 to 790 x 620 counts, although
                // the width shrank.
                const bool grew = hint.width() > m_known.width() || hint.height() > m_known.height();
                // Stored on a shrink too. With widths 600, 560, 590 the last step is reported
                // although 590 is below the first value. Several layout requests in a row queue
                // several timers; the first one stores the new hint, so the others see no change
                // and stay silent.
                m_known = hint;
                if (grew)
                    m_grown();
            });
        // The area is not among the bars, so its own resizing is ignored here and a callback that
        // resizes the window does not set itself off this way.
        if (event->type() == QEvent::Resize && m_bars.contains(qobject_cast<QWidget*>(watched))) {
            // The cast is valid because the event type was checked just before.
            const auto* resize = static_cast<QResizeEvent*>(event);
            // The first resize of a widget has an invalid old size of -1 x -1. Without the second
            // test, a bar getting its first height would count as grown. A change of width alone
            // is not reported.
            if (resize->size().height() > resize->oldSize().height() && resize->oldSize().isValid())
                QTimer::singleShot(0, this, [this] { m_grown(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. It is also the parent, so it lives at least as long as the watcher.
    QWidget* m_area;
    // After the constructor these are compared by address and no longer dereferenced.
    QList<QWidget*> m_bars;
    std::function<void()> m_grown;
    // The hint seen last, not the largest one so far.
    QSize m_known;
};

} // namespace

// Needs the widgets from build, since it starts from the client area and the status label. Each
// call adds a further watcher with its own callback; earlier ones stay active.
void MainWindowControls::whenClientAreaGrows(std::function<void()> grown) const
{
    // The label was created as a child of the status bar, so its parent is the bar.
    QList<QWidget*> bars { statusLabel->parentWidget() };
    // menuBar() makes an empty bar when the window has none yet, and that one is then watched. A
    // different bar put in later with setMenuBar would not be.
    if (auto* window = qobject_cast<QMainWindow*>(clientArea->window()))
        bars << window->menuBar();
    new GrowthWatcher(clientArea, bars, std::move(grown)); // owned by the area
}

// To be called once per object: a second call would create a second set of widgets and overwrite
// the pointers to the first.
void MainWindowControls::build(QMainWindow& window)
{
    // Comes first because the panel methods turn their designed sizes into screen pixels with it.
    // The fonts follow for the same reason: column widths and row heights are measured from them.
    m_scale = DesignScale::forWidget(&window);
    statisticFont = numberFont(1.2, true);
    safetyDistanceFont = numberFont(3.0, true);
    verdictFont = uiFont(1.1, true);
    // On a screen too small for the window (150 % or 200 % on a small display) the window is
    // made smaller and the area scrolls.
    auto* scroller = named(new QScrollArea(&window), "ClientScroller");
    // Without a frame, so that the panels can reach the window's edges.
    scroller->setFrameShape(QFrame::NoFrame);
    // Lets the area follow the size of the view. Otherwise it would stay at its own size, and the
    // list would not gain height when the window is enlarged.
    scroller->setWidgetResizable(true);
    auto* area = named(new QWidget(scroller), "ClientArea");
    clientArea = area;

    // The panel methods create widgets but do not place them in the area; arrange does that, so it
    // has to follow them.
    createBanner(area);
    createStartPanel(area);
    createReleasePanel(area);
    createToolsPanel(area);
    // Must follow createToolsPanel: it uses the tools group as parent and lays out the tool
    // buttons made there.
    createSelectedDevicePanel();
    createStatisticsPanel(area);
    createSafetyDistancePanel(area);
    createValueList(area);
    arrange(area);
    // Handed over once the area has its layout, because a scroll area does not show a widget
    // properly whose layout arrives later.
    scroller->setWidget(area);
    window.setCentralWidget(scroller);
    createStatusLine(window);
    // Last, because it dereferences or passes on the pointers set by the panel methods.
    bindTexts(window);
}

// Ties the controls to catalogue keys. Labels that hold values, the unit label, the verdict and
// the status text are not bound, as their content does not come from a fixed caption.
void MainWindowControls::bindTexts(QMainWindow& window)
{
    TextBindings& texts = TextBindings::of(window);
    // Shortens the common case of a key in section MainWindow. The hints of the chart button and
    // of the standard name their own sections.
    const auto mainText = [](const char* key) { return TextId { "MainWindow", key }; };
    texts.hint(startButton, mainText("StartButtonHint"));
    texts.hint(beacon, mainText("DeviceStateHint"));
    texts.caption(releaseGroup, mainText("AutomaticReleaseCaption"));
    texts.caption(releaseByDistance, mainText("DistanceCaption"));
    texts.hint(releaseByDistance, mainText("DistanceHint"));
    texts.hint(releaseDistance, mainText("DistanceEditHint"));
    texts.caption(releaseBySpeed, mainText("SpeedCaption"));
    texts.hint(releaseBySpeed, mainText("SpeedHint"));
    texts.caption(demoButton, mainText("DemoButtonCaption"));
    texts.caption(toolsGroup, mainText("ToolsCaption"));
    texts.hint(deviceSelectButton, mainText("DeviceSelectButtonHint"));
    texts.hint(settingsButton, mainText("SettingsButtonHint"));
    texts.hint(picturesButton, mainText("ImagesButtonHint"));
    texts.hint(calculatorButton, mainText("CalculatorButtonHint"));
    texts.hint(chartButton, { "ChartWindow", "ButtonHint" });
    // The same hint goes to the frame and the picture, so it does not change at the border between
    // them.
    texts.hint(deviceImageFrame, mainText("DeviceImageHint"));
    texts.hint(deviceImage, mainText("DeviceImageHint"));
    texts.caption(safetyDeviceCaption, mainText("DeviceLabel"));
    texts.caption(deviceParamsCaption, mainText("ParametersLabel"));
    texts.caption(machineIdCaption, mainText("MachineIDLabel"));
    texts.caption(noteCaption, mainText("NoteLabel"));
    texts.caption(statisticsGroup, mainText("StatisticsCaption"));
    texts.caption(countCaption, mainText("CountLabel"));
    texts.caption(meanCaption, mainText("AverageTimeLabel"));
    texts.caption(sigmaCaption, mainText("StandardDeviationLabel"));
    texts.caption(meanPlus3SigmaCaption, mainText("3StandardDeviationLabel"));
    texts.caption(maximumCaption, mainText("MaximumTimeLabel"));
    // The caption and the value have no hint of their own, so the mouse over them shows this one;
    // the standard's label has its own, which wins there.
    texts.hint(safetyDistancePanel, mainText("SafetyDistanceValueHint"));
    texts.caption(safetyDistanceCaption, mainText("SafetyDistanceLabel"));
    texts.hint(safetyDistanceStandard, { "Standards", "MainWindowStandardHint" });
    // Bound by column number; the list has no model yet at this point.
    texts.column(valuesList, 0, mainText("CountColumnCaption"));
    texts.column(valuesList, 1, mainText("StopTimeColumnCaption"));
}

void MainWindowControls::createBanner(QWidget* area)
{
    banner = label(area, "Image1");
    banner->setAlignment(Qt::AlignCenter);
    // The height is fixed here and the width is left to the layout, so the band stays the same
    // height with or without a picture.
    banner->setFixedHeight(m_scale.px(86));
    // The picture is fitted to the band; it does not widen the window.
    banner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MainWindowControls::createStartPanel(QWidget* area)
{
    // Start panel: start button and device lamp.
    startPanel = named(new QFrame(area), "Panel2");
    startPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    startButton = toolButton(startPanel, "SB_Start", QStringLiteral("Start Measurement"), m_scale.px(56));
    startButton->setIcon(DeviceImages::startButtonIcon());
    // Disabled from the beginning, so no measurement can be started with it until other code
    // enables it.
    startButton->setEnabled(false);
    beacon = label(startPanel, "Image_Semafor");
    beacon->setToolTip(QStringLiteral("Device State"));
    // The lamp picture is stretched to the label's size, so its proportions follow the 120 x 41
    // set next and not the picture file.
    beacon->setScaledContents(true);
    beacon->setFixedSize(m_scale.px(120), m_scale.px(41));
    auto* layout = new QHBoxLayout(startPanel);
    layout->addWidget(startButton);
    // One stretch on either side keeps the lamp in the middle of the room beside the button.
    layout->addStretch(1);
    layout->addWidget(beacon);
    layout->addStretch(1);
}

void MainWindowControls::createReleasePanel(QWidget* area)
{
    // Automatic actuator release.
    releaseGroup = named(new QGroupBox(QStringLiteral("Automatic Actuator Release"), area), "GroupBox1");
    releaseGroup->setFont(uiFont(1.0, true));
    // Fetched ahead of the loop below because the distance field's maximum width is measured with
    // it before the field itself has that font.
    const QFont plain = uiFont();
    releaseByDistance = named(new QCheckBox(QStringLiteral("Distance"), releaseGroup), "CheckBox_Distance");
    releaseByDistance->setToolTip(QStringLiteral("Automatic Actuator Release based on Distance"));
    releaseDistance = named(new QLineEdit(QStringLiteral("100"), releaseGroup), "Edit_Distance");
    releaseDistance->setToolTip(QStringLiteral("Automatic Actuator Release Distance"));
    // Room for the largest distance the instrument takes, not for a whole line.
    releaseDistance->setMaximumWidth(QFontMetrics(plain).horizontalAdvance(QStringLiteral("00000")) + m_scale.px(20));
    releaseDistanceUnit = label(releaseGroup, "Label10", QStringLiteral("mm"));
    releaseBySpeed = named(new QCheckBox(QStringLiteral("Speed"), releaseGroup), "CheckBox_Speed");
    releaseBySpeed->setToolTip(QStringLiteral("Automatic Actuator Release based on Speed"));
    demoButton = named(new QPushButton(QStringLiteral("Demo"), releaseGroup), "Btn_Demo");
    // Hidden and disabled are two separate states, so bringing the button into use takes both
    // calls. While hidden it takes no room in the grid.
    demoButton->setVisible(false);
    demoButton->setEnabled(false);
    // The group's bold font is meant for its title, but children inherit it, so each control gets
    // the plain one back.
    for (QWidget* control : std::initializer_list<QWidget*> {
             releaseByDistance, releaseDistance, releaseDistanceUnit, releaseBySpeed, demoButton })
        control->setFont(plain);

    auto* layout = new QGridLayout(releaseGroup);
    layout->addWidget(releaseByDistance, 0, 0);
    layout->addWidget(releaseDistance, 0, 1);
    layout->addWidget(releaseDistanceUnit, 0, 2);
    layout->addWidget(releaseBySpeed, 1, 0);
    layout->addWidget(demoButton, 1, 1);
    // Spare width goes to the check boxes' column, which keeps the field and its unit together on
    // the right.
    layout->setColumnStretch(0, 1);
}

// Creates the group and its buttons but no layout; createSelectedDevicePanel adds that for both.
void MainWindowControls::createToolsPanel(QWidget* area)
{
    // Tools and the selected safety device.
    toolsGroup = named(new QGroupBox(QStringLiteral("Tools"), area), "GroupBox5");
    toolsGroup->setFont(uiFont(1.0, true));
    // Gets no icon here, as its picture depends on the selected device kind
    // (MainWindow::showPicturesForDevice).
    deviceSelectButton
        = toolButton(toolsGroup, "SB_DeviceSelect", QStringLiteral("Select Safety Device"), m_scale.px(32));
    settingsButton = toolButton(toolsGroup, "SB_Settings", QStringLiteral("Settings"), m_scale.px(32));
    settingsButton->setIcon(DeviceImages::settingsIcon());
    picturesButton
        = toolButton(toolsGroup, "SB_Images", QStringLiteral("Select Images for PDF Report"), m_scale.px(32));
    picturesButton->setIcon(DeviceImages::imagesIcon());
    calculatorButton
        = toolButton(toolsGroup, "SB_Calculator", QStringLiteral("Safety Distance Calculator"), m_scale.px(32));
    calculatorButton->setIcon(DeviceImages::calculatorIcon());
    // Under the four tool buttons, as wide as two of them.
    chartButton = toolButton(toolsGroup, "SB_StopTimeChart", QStringLiteral("Stop-Time Chart"), m_scale.px(32));
    chartButton->setIcon(stopTimeChartIcon());
    // Replaces the square icon size given by toolButton with a wide one.
    chartButton->setIconSize(QSize(m_scale.px(40), m_scale.px(20)));
    // A tool button normally keeps its own width. Preferred lets it stretch over the two columns
    // it is given in the grid.
    chartButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MainWindowControls::createSelectedDevicePanel()
{
    deviceImageFrame = named(new QFrame(toolsGroup), "Bevel1");
    deviceImageFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    deviceImage = label(deviceImageFrame, "Image_Device");
    deviceImage->setAlignment(Qt::AlignCenter);
    // A fixed size keeps the panel steady whatever the size of the picture shown.
    deviceImage->setFixedSize(m_scale.px(111), m_scale.px(111));
    auto* frameLayout = new QVBoxLayout(deviceImageFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(deviceImage);
    const QString deviceHint = QStringLiteral("Currently selected Safety device");
    deviceImageFrame->setToolTip(deviceHint);
    deviceImage->setToolTip(deviceHint);

    safetyDeviceCaption = label(toolsGroup, "Label_SafetyDeviceCaption", QStringLiteral("Safety Device"));
    safetyDevice = label(toolsGroup, "Label_SafetyDevice");
    deviceParamsCaption = label(toolsGroup, "Label_DeviceParamsCaption", QStringLiteral("Device parameters"));
    deviceParams = label(toolsGroup, "Label_DeviceParams");
    machineIdCaption = label(toolsGroup, "Label_MachineIDCaption", QStringLiteral("Machine ID"));
    machineId = label(toolsGroup, "Label_MachineID");
    noteCaption = label(toolsGroup, "Label_NoteCaption", QStringLiteral("Note"));
    note = label(toolsGroup, "Label_Note");
    const QFont plain = uiFont();
    const QFont deviceNameFont = uiFont(1.2);
    for (QLabel* caption : { safetyDeviceCaption, deviceParamsCaption, machineIdCaption, noteCaption })
        caption->setFont(plain);
    // The steps depend on their order: the font is set first because both the indent and the
    // height are measured from it.
    for (QLabel* value : { safetyDevice, deviceParams, machineId, note }) {
        value->setFont(deviceNameFont);
        // Indented under its caption; a long machine ID or note does not widen the window.
        value->setIndent(QFontMetrics(deviceNameFont).averageCharWidth());
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // As tall empty as with a text, so that the window keeps its height when one arrives.
        value->setText(QStringLiteral("Xg"));
        // The probe text has a tall letter and one with a descender, so the hint covers a full
        // line. The minimum stays after the probe is cleared; a later font change would need it
        // measured again.
        value->setMinimumHeight(value->sizeHint().height());
        value->clear();
    }

    auto* layout = new QGridLayout(toolsGroup);
    layout->addWidget(deviceSelectButton, 0, 0);
    layout->addWidget(settingsButton, 0, 1);
    layout->addWidget(picturesButton, 1, 0);
    layout->addWidget(calculatorButton, 1, 1);
    layout->addWidget(chartButton, 2, 0, 1, 2);
    // Stands beside the buttons over rows 0 to 2. The stretch in the empty column 2 pushes it to
    // the right edge.
    layout->addWidget(deviceImageFrame, 0, 3, 3, 1, Qt::AlignCenter);
    layout->setColumnStretch(2, 1);
    // Each caption with its value under it, as one item.
    int row = 3;
    // The first pair is spelled out to give the list its element type. The four pairs land in rows
    // 3 to 6, each across the four columns 0 to 3.
    for (const auto& [caption, value] : { std::pair { safetyDeviceCaption, safetyDevice },
             { deviceParamsCaption, deviceParams }, { machineIdCaption, machineId }, { noteCaption, note } }) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(caption);
        pair->addWidget(value);
        layout->addLayout(pair, row++, 0, 1, 4);
    }
}

void MainWindowControls::createStatisticsPanel(QWidget* area)
{
    // Statistics.
    statisticsGroup = named(new QGroupBox(QStringLiteral("Statistics"), area), "GroupBox2");
    statisticsGroup->setFont(uiFont(1.0, true));
    // The three arrays run in parallel: index i is one line of the table. A further line needs an
    // entry in each, the new size in the two label arrays and the loop, and its own pair of
    // assignments at the end.
    const char* captionNames[] = { "Label_CountCaption", "Label_MeanCaption", "Label_SigmaCaption",
        "Label_3SigmaCaption", "Label_MaximumCaption" };
    const char* captionTexts[] = { "Count:", "Mean:", "Standard Deviation:", "+3 Standard Deviation:", "Maximum:" };
    const char* valueNames[] = { "Label_Count", "Label_Mean", "Label_Sigma", "Label_3Sigma", "Label_Maximum" };
    QLabel* captions[5];
    QLabel* values[5];
    auto* layout = new QGridLayout(statisticsGroup);
    const QFont plain = uiFont();
    for (int i = 0; i < 5; ++i) {
        captions[i] = label(statisticsGroup, captionNames[i], QLatin1String(captionTexts[i]));
        captions[i]->setFont(plain);
        captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With no measurement the count is a true 0, while the other four have no value and show
        // dashes.
        values[i] = label(statisticsGroup, valueNames[i], i == 0 ? QStringLiteral("0") : QStringLiteral("-- ---"));
        // Has to stand before holdNumbersLike, which measures in this font.
        values[i]->setFont(statisticFont);
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Stop times up to 999 999 ms whole, far beyond any machine's.
        holdNumbersLike(values[i], QStringLiteral("999,999 ms"));
        layout->addWidget(captions[i], i, 0);
        layout->addWidget(values[i], i, 1);
    }
    // The values take the spare width, and the captions keep what their text needs.
    layout->setColumnStretch(1, 1);
    layout->setVerticalSpacing(0); // the lines of one table
    // From here on the lines are reached by name, so these indices must match the order of the
    // arrays above: 2, for example, is the standard deviation in both.
    countCaption = captions[0];
    meanCaption = captions[1];
    sigmaCaption = captions[2];
    meanPlus3SigmaCaption = captions[3];
    maximumCaption = captions[4];
    countValue = values[0];
    meanValue = values[1];
    sigmaValue = values[2];
    meanPlus3SigmaValue = values[3];
    maximumValue = values[4];
}

void MainWindowControls::createSafetyDistancePanel(QWidget* area)
{
    // Safety distance.
    safetyDistancePanel = named(new QFrame(area), "Panel1");
    safetyDistancePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child widget does not paint its background by itself; without this the grey set below
    // would not show.
    safetyDistancePanel->setAutoFillBackground(true);
    QPalette silver = safetyDistancePanel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    safetyDistancePanel->setPalette(silver);
    safetyDistancePanel->setToolTip(QStringLiteral("Calculated Safety Distance"));
    // Taken from the panel after the grey was set, so the copy keeps that background and differs
    // in the text colour alone. Labels draw their text in WindowText.
    QPalette red = safetyDistancePanel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    safetyDistanceCaption = label(safetyDistancePanel, "Label14", QStringLiteral("Safety Distance"));
    safetyDistanceCaption->setFont(uiFont(1.1, true));
    safetyDistanceCaption->setPalette(red);
    // The standard is named wherever a distance is shown.
    safetyDistanceStandard = label(
        safetyDistancePanel, "Label_SafetyDistanceStandard", QString::fromUtf8(standardName(SafetyStandard::Iso13855)));
    safetyDistanceStandard->setFont(uiFont(0.95, true));
    safetyDistanceStandard->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    safetyDistanceStandard->setToolTip(QStringLiteral("Standard of the safety distance"));
    safetyDistanceValue = label(safetyDistancePanel, "Label_SafetyDistanceValue", QStringLiteral("-- --- mm"));
    // Set before the width is held below, for the same reason as in the statistics.
    safetyDistanceValue->setFont(safetyDistanceFont);
    safetyDistanceValue->setPalette(red);
    safetyDistanceValue->setAlignment(Qt::AlignCenter);
    // Whole up to some metres, in both units as ANSI shows them.
    holdNumbersLike(safetyDistanceValue, QStringLiteral("999.9 in (9,999 mm)"));

    auto* layout = new QGridLayout(safetyDistancePanel);
    layout->addWidget(safetyDistanceCaption, 0, 0);
    layout->addWidget(safetyDistanceStandard, 0, 1);
    // Across both columns, under the caption and the standard.
    layout->addWidget(safetyDistanceValue, 1, 0, 1, 2);

    // A child of the area and not of the panel, so that arrange can place it as an item of its own
    // between the panel and the list.
    verdict = label(area, "Label_Verdict");
    verdict->setFont(verdictFont);
    verdict->setAlignment(Qt::AlignCenter);
    // Works together with the ignored width below: the text wraps at the width of the column, and
    // a longer verdict gets taller.
    verdict->setWordWrap(true);
    verdict->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    verdict->setAutoFillBackground(true);
    verdict->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // While hidden it takes no room, so the list begins right under the safety distance.
    verdict->setVisible(false);
}

void MainWindowControls::createValueList(QWidget* area)
{
    // Measured values.
    valuesList = named(new QTableView(area), "LW_data");
    valuesList->setFont(statisticFont);
    valuesList->setShowGrid(true);
    valuesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Shift and Ctrl extend the selection, so several values can be deleted in one go.
    valuesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    valuesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valuesList->setWordWrap(false);
    valuesList->verticalHeader()->setVisible(false);
    // Rows can neither be dragged nor fit themselves to their content; the height comes from the
    // default size set next.
    valuesList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Derived from the list's own font plus a little air. A change of that font needs this line
    // again.
    valuesList->verticalHeader()->setDefaultSectionSize(QFontMetrics(statisticFont).height() + m_scale.px(4));
    valuesList->horizontalHeader()->setSectionsClickable(false);
    valuesList->horizontalHeader()->setHighlightSections(false);
    valuesList->horizontalHeader()->setFont(uiFont());
    // The last column keeps its own width instead of filling the rest, so a width set for it stays
    // as set.
    valuesList->horizontalHeader()->setStretchLastSection(false);
    // The list then emits customContextMenuRequested instead of opening a menu, so the pop-up
    // depends on a slot connected to that signal.
    valuesList->setContextMenuPolicy(Qt::CustomContextMenu);
}

void MainWindowControls::arrange(QWidget* area)
{
    // The panels stand close together, as designed.
    const int gap = m_scale.px(3);
    auto* left = new QVBoxLayout;
    left->setSpacing(gap);
    for (QWidget* panel : std::initializer_list<QWidget*> { startPanel, releaseGroup, toolsGroup, statisticsGroup })
        left->addWidget(panel);
    // Takes up the spare height, so the left panels stay at the top and keep their own height.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(gap);
    right->addWidget(safetyDistancePanel);
    right->addWidget(verdict);
    // The one stretching item on the right. When the verdict appears or grows, the list gives up
    // the height.
    right->addWidget(valuesList, 1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(m_scale.px(8));
    columns->addLayout(left);
    // The right column takes the extra width of a wider window; the left one stays at the width
    // its panels need.
    columns->addLayout(right, 1);
    // The panels reach the window's edges, as the banner does.
    auto* whole = new QVBoxLayout(area);
    // The layout's default margins would leave a border around the panels.
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(gap);
    whole->addWidget(banner);
    whole->addLayout(columns, 1);
}

void MainWindowControls::createStatusLine(QMainWindow& window)
{
    // Device status line: one simple panel.
    auto* bar = named(new QStatusBar(&window), "StatusBar1");
    bar->setSizeGripEnabled(false);
    // Its parent must be the bar itself: whenClientAreaGrows finds the bar through this label.
    statusLabel = named(new QLabel(bar), "StatusBar1Text");
    // The stretch lets the text use the whole width of the bar.
    bar->addWidget(statusLabel, 1);
    window.setStatusBar(bar);
}

} // namespace tarvik
