#pragma once
// The reference table of minimum distances for vertical light curtains: for every stopping
// time from 1 to 500 ms the distance for the resolutions 14, 30, 40 and 41 mm and for the
// non-industrial variant at 14 mm. A header line and 500 value lines, each ended by CR LF,
// columns separated by "; ", distances with two decimals and the locale's decimal separator:
//
//   time[ms]; d=14mm; d=14mm(Non_Industrial); d=30mm; d=40mm; d=41mm
//   001; 100.00; ...

#include "core/FileResult.h"
#include "core/NumberFormat.h"

#include <string>

namespace tarvik {

inline constexpr int kVlcTableLastTime = 500;

// The whole table as 8-bit text.
std::string vlcTableText(const NumberLocale& locale);

// Writes the table with replaceFile (core/AtomicFile.h): a failure leaves `path` as it was.
FileStatus writeVlcTable(const std::string& path, const NumberLocale& locale);

} // namespace tarvik
