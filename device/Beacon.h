#pragma once
// The beacon of three lamps that shows the state of the device link.

#include "device/DeviceLinkView.h"

namespace tarvik {

enum BeaconState : int { BeaconDark = 0, BeaconReady = 1, BeaconMeasuring = 2, BeaconAllLit = 3 };

// Shows beacon state (0 to 3); other numbers are ignored.
inline void showBeaconState(DeviceLinkView& view, int state)
{
    if (state >= BeaconDark && state <= BeaconAllLit)
        view.showBeacon(state);
}

} // namespace tarvik
