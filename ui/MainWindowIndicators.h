#pragma once
// What the main window's indicators show, on the controls of MainWindowControls: the statistics,
// the safety distance with its standard and the verdict (as ui/ResultIndicators.h words them),
// the beacon and the pictures of the selected safety device.

namespace tarvik {

struct IndicatorTexts;
struct MainWindowControls;

// The results. A number wider than its label loses its middle (showFitted); the source of the
// test time is underlined; the verdict shows only while there is one, and its colour repeats
// its word.
void showResults(const MainWindowControls& controls, const IndicatorTexts& texts);

// Beacon state 0..3 on the beacon (objectName "Image_Semafor"); another state changes nothing.
// `pixelRatio` is the window's device pixel ratio.
void showBeacon(const MainWindowControls& controls, int state, double pixelRatio);

// The pictures of safety-device `kind` on the device picture and the device-select button; a
// kind outside 0..6 leaves the picture as it is and the button without a glyph.
void showDevicePictures(const MainWindowControls& controls, int kind, double pixelRatio);

} // namespace tarvik
