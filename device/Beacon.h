#pragma once
// The beacon of three lamps that shows the state of the device link.

#include "device/DeviceLinkView.h"

namespace tarvik {

// BeaconFault, the red lamp alone: an instrument answers, but with data no instrument gives.
enum BeaconState : int { BeaconDark = 0, BeaconReady = 1, BeaconMeasuring = 2, BeaconAllLit = 3, BeaconFault = 4 };

// Shows beacon state (0 to 4); other numbers are ignored.
inline void showBeaconState(DeviceLinkView& view, int state)
{
    if (state >= BeaconDark && state <= BeaconFault)
        view.showBeacon(state);
}

} // namespace tarvik
