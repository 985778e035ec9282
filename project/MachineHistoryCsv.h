#pragma once
// The tests of a machine history as CSV, for a spreadsheet: a header line, then one line per
// test. Numbers use the locale's decimal separator; where that is a comma, fields are separated
// by semicolons, as spreadsheets in such locales expect. The columns after "file" were added
// later, at the end, so sheets that read the older columns by their place still read them: the
// test's position and reason, and its position's last test date, next due date and state on
// `today` under `rule` (the same on every row of a position), dates in ISO 8601.

#include "core/NumberFormat.h"
#include "core/RetestSchedule.h"
#include "project/MachineHistory.h"

#include <span>
#include <string>

namespace tarvik {

std::string machineHistoryCsv(
    std::span<const MachineHistory> machines, const NumberLocale& locale, CalendarDate today, const RetestRule& rule);

} // namespace tarvik
