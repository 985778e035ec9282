#pragma once
// The tests of a machine history as CSV, for a spreadsheet: a header line, then one line per
// test. Numbers use the locale's decimal separator; where that is a comma, fields are separated
// by semicolons, as spreadsheets in such locales expect.

#include "core/NumberFormat.h"
#include "project/MachineHistory.h"

#include <span>
#include <string>

namespace tarvik {

std::string machineHistoryCsv(std::span<const MachineHistory> machines, const NumberLocale& locale);

} // namespace tarvik
