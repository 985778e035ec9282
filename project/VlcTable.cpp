/*
 * Builds the whole light curtain table in memory as UTF-8, converts it to Windows-1250 in one step
 * and hands the bytes to replaceFile.
 */
#include "project/VlcTable.h"

#include "core/AtomicFile.h"
#include "core/Cp1250.h"
#include "core/SafetyFormulas.h"

namespace tarvik {

std::string vlcTableText(const NumberLocale& locale)
{
    std::string text = "time[ms]; d=14mm; d=14mm(Non_Industrial); d=30mm; d=40mm; d=41mm\r\n";
    // Room for 48 bytes a row, 24,000 in all, to spare regrowth.
    text.reserve(kVlcTableLastTime * 48);
    for (int t = 1; t <= kVlcTableLastTime; ++t) {
        const auto stopTimeMs = static_cast<double>(t);
        text += formatInteger(t, 0, 3);
        // The order must match the header's columns; nothing else ties a distance to its heading.
        for (double distance : { vlcDistance(stopTimeMs, 14), vlcDistanceNonIndustrial(stopTimeMs, 14),
                 vlcDistance(stopTimeMs, 30), vlcDistance(stopTimeMs, 40), vlcDistance(stopTimeMs, 41) }) {
            text += "; ";
            text += formatFixed(distance, 3, 2, locale);
        }
        text += "\r\n";
    }
    // The file is 8-bit text; only a locale's decimal separator can be outside ASCII.
    return utf8ToCp1250(text);
}

FileStatus writeVlcTable(const std::string& path, const NumberLocale& locale)
{
    return replaceFile(path, vlcTableText(locale));
}

} // namespace tarvik
