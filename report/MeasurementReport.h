#pragma once
// The one mapping from the measurement to the report's input, used by the window and
// tarvik-cli alike.

#include "core/Measurement.h"
#include "report/TestReport.h"

namespace tarvik {

// Everything the report prints of the measurement, with its sign-off block; the caller adds the
// moment, the company, the tester when the test names none (userName empty), the signature, the
// re-test interval, the dates' locale and the maker's address.
// From the data alone the report computes the results of its values; from the measurement its
// own results go along, so the report prints what the window shows.
TestReportInput reportInputOf(const MeasurementData& data, const NumberLocale& locale);
TestReportInput reportInputOf(const Measurement& measurement, const NumberLocale& locale);

} // namespace tarvik
