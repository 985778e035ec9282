#pragma once
// The beacon of three lamps that shows the state of the device link.

#include "device/DeviceLinkView.h"

namespace tarvik {

enum BeaconState : int { BeaconDark = 0, BeaconReady = 1, BeaconMeasuring = 2, BeaconAllLit = 3 };

// Shows beacon state obrazek (0 to 3); other numbers are ignored.
inline void MajakBarva(DeviceLinkView& view, int obrazek)
{
    if (obrazek >= BeaconDark && obrazek <= BeaconAllLit)
        view.showBeacon(obrazek);
}

} // namespace tarvik
