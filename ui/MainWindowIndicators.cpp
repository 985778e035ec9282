/*
 * Puts finished texts and pictures onto the controls passed in; the wording and the choice of the
 * underlined statistic are already settled in IndicatorTexts. Nothing is remembered here between
 * calls, so each function can be called alone and in whichever order. Numbers pass through
 * showFitted with a font, the verdict gets a palette and its own visibility, and label pictures
 * are rendered for the label's current size and the given pixel ratio.
 */
#include "ui/MainWindowIndicators.h"

#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "ui/DeviceImages.h"
#include "ui/FittedText.h"
#include "ui/MainWindowControls.h"
#include "ui/ResultIndicators.h"

#include <QLabel>
#include <QToolButton>

namespace tarvik {

namespace {

const QColor kVerdictPassColour(0, 128, 0);
const QColor kVerdictFailColour(192, 0, 0);

void showVerdict(QLabel& verdict, const IndicatorTexts& texts)
{
    const bool shown = texts.verdict.has_value();
    // With no verdict only the visibility changes: the old words and colours stay on the hidden
    // label.
    if (shown) {
        // The word says it; the colour only repeats it.
        QPalette palette = verdict.palette();
        palette.setColor(QPalette::WindowText, texts.verdictPass ? kVerdictPassColour : kVerdictFailColour);
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        verdict.setPalette(palette);
        verdict.setText(fromUtf8(*texts.verdict)); // wraps where it is long
        verdict.setToolTip(fromUtf8(*texts.verdict));
    }
    // The list makes room for it, and takes the room back without it.
    verdict.setVisible(shown);
}

} // namespace

void showResults(const MainWindowControls& controls, const IndicatorTexts& texts)
{
    // The test time's source is underlined; the other statistic stays plain bold.
    const auto statisticFont = [&controls](bool underlined) {
        // A copy, so the font in the controls keeps its own weight and underline for the next
        // call.
        QFont font = controls.statisticFont;
        font.setBold(true);
        font.setUnderline(underlined);
        return font;
    };
    showFitted(controls.countValue, controls.statisticFont, fromUtf8(texts.count));
    showFitted(controls.meanValue, controls.statisticFont, fromUtf8(texts.mean));
    showFitted(controls.sigmaValue, controls.statisticFont, fromUtf8(texts.sigma));
    showFitted(controls.meanPlus3SigmaValue, statisticFont(texts.underlined == UnderlinedStatistic::MeanPlus3Sigma),
        fromUtf8(texts.meanPlus3Sigma));
    showFitted(controls.maximumValue, statisticFont(texts.underlined == UnderlinedStatistic::Maximum),
        fromUtf8(texts.maximum));
    showFitted(controls.safetyDistanceValue, controls.safetyDistanceFont, fromUtf8(texts.safetyDistance));
    // Comes after showFitted, so that a hint replaces the tooltip the label has by then.
    if (texts.safetyDistanceHint)
        controls.safetyDistanceValue->setToolTip(fromUtf8(*texts.safetyDistanceHint));
    controls.safetyDistanceStandard->setText(fromUtf8(texts.standard));
    showVerdict(*controls.verdict, texts);
}

void showBeacon(const MainWindowControls& controls, int state, double pixelRatio)
{
    const QString path = DeviceImages::beaconPath(state);
    // Leaving before both calls below keeps the pixmap and the beaconState property in step.
    if (path.isEmpty())
        return;
    controls.beacon->setPixmap(DeviceImages::render(path, controls.beacon->size(), pixelRatio));
    controls.beacon->setProperty("beaconState", state);
}

void showDevicePictures(const MainWindowControls& controls, int kind, double pixelRatio)
{
    // A kind out of range draws nothing over the current picture.
    if (isValidSafetyDeviceKind(kind))
        controls.deviceImage->setPixmap(
            DeviceImages::render(DeviceImages::devicePicturePath(kind), controls.deviceImage->size(), pixelRatio));
    // Outside the check: the button is updated for a bad kind too, while the picture stays.
    controls.deviceSelectButton->setIcon(DeviceImages::deviceIcon(kind));
}

} // namespace tarvik
