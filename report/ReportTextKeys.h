#pragma once
// Where each text of the report stands in the language files: section and key. The report's
// own texts are in section Report, the chart page's in ChartWindow (shared with the chart
// window). A language file that lacks a key leaves that text English.

#include "report/TestReport.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

struct ReportTextKey {
    std::string_view section;
    std::string_view key;
    std::string& (*text)(ReportTexts&);
};

// Every text of ReportTexts, each once.
std::span<const ReportTextKey> reportTextKeys();

// The text of a section and key in the chosen language, or nothing when it has none.
using ReportTextLookup = std::function<std::optional<std::string_view>(std::string_view section, std::string_view key)>;

// The report's texts in the language `lookup` reads.
ReportTexts reportTextsFrom(const ReportTextLookup& lookup);

} // namespace tarvik
