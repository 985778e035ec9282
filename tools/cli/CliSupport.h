#pragma once
// What every tarvik-cli command shares: the exit codes, option parsing, number arguments and
// JSON output.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik::cli {

enum ExitCode { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

struct Context {
    NumberLocale locale;
    std::string localeName; // --locale NAME, else the user's ("de_DE"): the report's dates
};

// Options of one command: "--name VALUE" for the names in `valued` (repeatable), "--name" for
// the names in `flags`, everything else positional.
struct ParsedOptions {
    std::vector<std::string> positional;
    std::map<std::string, std::vector<std::string>> values;
    std::set<std::string> flags;

    bool has(const std::string& name) const { return values.count(name) > 0 || flags.count(name) > 0; }
    std::optional<std::string> last(const std::string& name) const;
};

// Returns nothing and writes a message to standard error on an unknown option or a missing value.
std::optional<ParsedOptions> parseOptions(
    const std::vector<std::string>& args, const std::set<std::string>& valued, const std::set<std::string>& flags);

// A number argument: the locale's form, or the plain C form scripts write ("0.5").
std::optional<double> parseNumberArgument(const std::string& text, const NumberLocale& locale);

// The value of option `name` (which must be there) as a number inside the parameter's range
// (core/ParameterRanges.h); nothing, with a message naming the option and the range written and
// exitCode set to ExitBadInput, for anything else.
std::optional<double> rangedOption(
    const ParsedOptions& options, const char* name, Parameter parameter, const NumberLocale& locale, int& exitCode);

// The same for an option that may be missing: `fallback` then.
std::optional<double> rangedOption(const ParsedOptions& options, const char* name, Parameter parameter, double fallback,
    const NumberLocale& locale, int& exitCode);

// Reads the stop times of a values file as "Import values" does, each to `accept`. Lines that
// were skipped are named on standard error. ExitOk, or ExitBadInput with the message written
// when the file cannot be read or gave no value.
int readValuesFile(const std::string& path, const NumberLocale& locale, const std::function<void(double)>& accept);

// Prints "tarvik-cli: message" to standard error and returns ExitUsage / ExitBadInput.
int usageError(const std::string& message);
int inputError(const std::string& message);

// JSON text of a string, with quotes.
std::string jsonString(const std::string& text);
// A number in its shortest round-trip form; "null" for nothing.
std::string jsonNumber(std::optional<double> value);

// Builds one JSON object, keys in insertion order.
class JsonObject {
public:
    JsonObject& raw(const std::string& key, const std::string& jsonValue);
    JsonObject& number(const std::string& key, std::optional<double> value) { return raw(key, jsonNumber(value)); }
    JsonObject& string(const std::string& key, const std::string& value) { return raw(key, jsonString(value)); }
    JsonObject& boolean(const std::string& key, bool value) { return raw(key, value ? "true" : "false"); }
    std::string str() const { return "{" + m_body + "}"; }

private:
    std::string m_body;
};

} // namespace tarvik::cli
