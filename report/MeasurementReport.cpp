/*
 * Maps a measurement's data field by field onto the report's input. The overload for Measurement
 * runs the one for MeasurementData first and then adds the results, so a field mapped there serves
 * both.
 */
#include "report/MeasurementReport.h"

namespace tarvik {

TestReportInput reportInputOf(const MeasurementData& data, const NumberLocale& locale)
{
    TestReportInput in;
    in.machineId = data.machineId;
    in.note = data.note;
    in.safetyDeviceText = data.device.displayedName;
    in.deviceParamsText = data.device.displayedParams;
    const DeviceInfo& info = data.deviceInfo;
    in.device = { info.standstillSpeed, info.serialNumber, info.lastCalibrationDay, info.lastCalibrationMonth,
        info.lastCalibrationYear, info.calibrated };
    in.values.assign(data.series.values().begin(), data.series.values().end());
    in.safetyDevice = data.device.setup;
    in.mountedDistanceMm = data.device.mountedDistanceMm;
    in.valuesAlteredAfterSave = data.valuesAlteredAfterSave;
    const TestDetails& test = data.test;
    in.reason = test.reason;
    in.reasonText = test.reasonText;
    in.position = test.position;
    in.userName = test.testerName;
    // Without a measuring time testDate keeps its default.
    if (data.measuredAt)
        in.testDate = localDateOf(*data.measuredAt);
    in.signOff = ReportSignOff { test.customerRepresentative, {} };
    // The report's slot count sets the loop, and the same index reads data.pictures, so the
    // measurement needs at least as many slots.
    for (size_t slot = 0; slot < in.pictures.size(); ++slot) {
        in.pictures[slot].picture = data.pictures[slot].picture;
        in.pictures[slot].note = data.pictures[slot].note;
        in.pictures[slot].include = data.pictures[slot].include;
    }
    in.locale = locale;
    return in;
}

TestReportInput reportInputOf(const Measurement& measurement, const NumberLocale& locale)
{
    TestReportInput in = reportInputOf(measurement.data(), locale);
    // Only this overload fills the results; the other leaves them at their default.
    in.results = measurement.results();
    return in;
}

} // namespace tarvik
