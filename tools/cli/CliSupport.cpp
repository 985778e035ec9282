/*
 * Turns the arguments of tarvik-cli into options and checked numbers, reads files of values and
 * builds JSON text. parseOptions() sorts the arguments first; last() and rangedOption() then take
 * single values from its result. An error is printed to stderr where it is found, through
 * usageError() or inputError(), which also return the exit code, so a caller left without a result
 * only has to stop. For JSON, jsonString() and jsonNumber() give finished values that
 * JsonObject::raw() joins to members.
 */
#include "CliSupport.h"

#include "project/ValueImport.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace tarvik::cli {

// Of an option given several times the last one counts: --x 1 --x 2 gives "2". The earlier values
// stay in `values`.
std::optional<std::string> ParsedOptions::last(const std::string& name) const
{
    auto it = values.find(name);
    if (it == values.end() || it->second.empty())
        return std::nullopt;
    return it->second.back();
}

std::optional<ParsedOptions> parseOptions(
    const std::vector<std::string>& args, const std::set<std::string>& valued, const std::set<std::string>& flags)
{
    ParsedOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" and words with a single dash, such as -5, count as positional.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const std::string name = arg.substr(2);
            if (flags.count(name)) {
                parsed.flags.insert(name);
            } else if (valued.count(name)) {
                if (i + 1 >= args.size()) {
                    usageError("option " + arg + " needs a value");
                    return std::nullopt;
                }
                // The next argument is taken whatever it looks like, so a value may be negative or
                // start with "--"; ++i keeps it from being parsed again.
                parsed.values[name].push_back(args[++i]);
            } else {
                usageError("unknown option " + arg);
                return std::nullopt;
            }
        } else {
            parsed.positional.push_back(arg);
        }
    }
    return parsed;
}

// The given locale goes first, so a text that both formats accept has the value it has there. The
// decimal point is the second try.
std::optional<double> parseNumberArgument(const std::string& text, const NumberLocale& locale)
{
    if (auto value = parseNumber(text, locale))
        return value;
    return parseNumber(text, NumberLocale { ".", "," });
}

// The option must be present, since last() is used unchecked; the overload with a fallback makes
// sure of that. exitCode is written only on an error, and text that is no number gets the same
// message as a number out of range.
std::optional<double> rangedOption(
    const ParsedOptions& options, const char* name, Parameter parameter, const NumberLocale& locale, int& exitCode)
{
    const std::string text = *options.last(name);
    const std::optional<double> value = parseNumberArgument(text, locale);
    if (!value || !isInRange(parameter, *value)) {
        exitCode = inputError(std::string("--") + name + ": " + text + " is not in the range "
            + rangeText(parameter, NumberLocale { ".", "," }));
        return std::nullopt;
    }
    return value;
}

std::optional<double> rangedOption(const ParsedOptions& options, const char* name, Parameter parameter, double fallback,
    const NumberLocale& locale, int& exitCode)
{
    // The fallback is returned as it is, without a check of the range.
    if (!options.has(name))
        return fallback;
    return rangedOption(options, name, parameter, locale, exitCode);
}

// `accept` is handed to the import before its outcome is known, so use the collected values only
// after ExitOk. A file that adds no value is an error; skipped entries beside good ones give just
// a note on stderr.
int readValuesFile(const std::string& path, const NumberLocale& locale, const std::function<void(double)>& accept)
{
    const FileResult<ImportSummary> read = forEachImportedValueInFile(path, locale, accept);
    if (!read)
        return inputError(path + ": " + read.error());
    const ImportSummary& summary = read.value();
    if (summary.addedNothing())
        return inputError(path + ": " + importSummaryText(summary, locale));
    if (summary.skipped > 0)
        std::cerr << "tarvik-cli: " << path << ": " << importSummaryText(summary, locale) << "\n";
    return ExitOk;
}

int usageError(const std::string& message)
{
    std::cerr << "tarvik-cli: " << message << "\n";
    return ExitUsage;
}

int inputError(const std::string& message)
{
    std::cerr << "tarvik-cli: " << message << "\n";
    return ExitBadInput;
}

namespace {

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    size_t plain = 0; // start of the run of characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and have
        // them escaped; they are copied unchanged.
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        // Copies the plain run before this character; a"b gives a, then \", then b.
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        }
        }
    }
    // The rest after the last escape; empty if the text ends with one.
    out.append(text, plain);
    out += '"';
}

} // namespace

std::string jsonString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    appendJsonString(out, text);
    return out;
}

std::string jsonNumber(std::optional<double> value)
{
    return value ? formatShortestRoundTrip(*value) : "null";
}

// `jsonValue` goes in unescaped and must already be valid JSON, while the key is escaped here.
// Repeated keys are not noticed. Returns the object itself, so calls can be chained.
JsonObject& JsonObject::raw(const std::string& key, const std::string& jsonValue)
{
    if (!m_body.empty())
        m_body += ",";
    appendJsonString(m_body, key);
    m_body += ':';
    m_body += jsonValue;
    return *this;
}

} // namespace tarvik::cli
