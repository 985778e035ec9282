#pragma once
// The program-wide state: one instance, owned by the main window, alive from start-up to exit.
// Other windows reach it through TMainForm::state(); the project file and the report copy from
// it, opening a project file overwrites parts of it.

#include "core/NumberFormat.h"
#include "core/SafetyDevice.h"
#include "core/StopTimeSeries.h"

namespace tarvik {

// The last computed safety distance. Both 0 at program start; millimetres is -1 while a
// computation found no usable input, inches is set only with each successful computation.
struct SafetyDistanceResult {
    double millimetres = 0;
    double inches = 0;
};

struct ProgramState {
    StopTimeSeries series;
    SafetyDeviceSelection selection;
    SafetyDistanceResult safetyDistance;
    // The user's decimal and thousands separators; every number shown or typed uses them.
    NumberLocale numberLocale;
};

} // namespace tarvik
