// project show / project create: project files on the command line.

#include "Commands.h"
#include "PictureModuleLoader.h"
#include "StandardOptions.h"
#include "TestDetailsOptions.h"
#include "core/SafetyDevice.h"
#include "core/UtcTime.h"
#include "project/MeasurementProject.h"
#include "project/ProjectExtension.h"
#include "project/ProjectFile.h"
#include "project/ValueImport.h"

#include <iostream>
#include <set>

namespace tarvik::cli {
namespace {

// The message the window shows for any project file it cannot read.
constexpr const char* kInvalidFileText = "Invalid/Corrupted file!";

// Must begin with "usage: ": runProject skips exactly those 7 characters to join this text to
// another usage line.
constexpr const char* kCreateUsage
    = "usage: project create OUT.tPRJ --values FILE [--kind KIND] [--d D] [--height H] [--machine-id S] [--note S]"
      " [--picture N=IMAGEFILE] [--picture-note N=TEXT] [--include N] ... [--mounted MM]"
      " [--standard iso|ansi] [--tr-ms R] [--tbm-ms B | --no-brake-monitor] [--measured-at YYYY-MM-DDTHH:MM:SSZ]"
      " [--reason first-use|periodic|after-repair|after-change|other] [--reason-text S] [--position S] [--tester S]"
      " [--customer S] [--report-language en|de]";

std::string recordJson(const ProjectRecordFields& f)
{
    JsonObject json;
    json.number("SS_Speed", f.standstillSpeed)
        .string("SN", f.serialNumber)
        .number("LastCalib_Year", f.lastCalibrationYear)
        .number("LastCalib_Month", f.lastCalibrationMonth)
        .number("LastCalib_day", f.lastCalibrationDay)
        .boolean("Calibrated", f.calibrated);
    // Slots count from 0 in the code and from 1 in the keys, so index 0 becomes PictureNote1 and
    // index 3 PictureNote4.
    for (size_t i = 0; i < 4; ++i)
        json.string("PictureNote" + std::to_string(i + 1), f.pictureNotes[i]);
    for (size_t i = 0; i < 4; ++i)
        json.boolean("IncludePicture" + std::to_string(i + 1), f.includePictures[i]);
    json.string("SafetyDeviceText", f.safetyDeviceText)
        .string("DeviceParamsText", f.deviceParamsText)
        .number("ID", f.kindNumber)
        .number("d", f.d)
        .number("Height", f.height)
        .string("MachineID", f.machineId)
        .string("Note", f.note);
    return json.str();
}

// Prints one object: the values first, then the record, the pictures and, with a valid extension
// block, its fields. Without such a block those keys are missing rather than null.
int runShow(const Args& args)
{
    auto options = parseOptions(args, {}, {});
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 1)
        return usageError("usage: project show FILE.tPRJ");
    auto project = readProjectFile(options->positional[0]);
    // The window's message comes first, the detailed reason from the reader follows in brackets.
    if (!project)
        return inputError(std::string(kInvalidFileText) + " (" + project.error() + ")");
    const ProjectContents& contents = project.value();

    // The pictures in file order; a valid extension block adds the slot each came from.
    const auto extension = projectExtensionIn(contents);
    std::string pictures = "[";
    for (size_t i = 0; i < contents.pictures.size(); ++i) {
        if (i > 0)
            pictures += ",";
        const Picture& picture = contents.pictures[i];
        // An empty picture still takes its place in the list as null; dropping it would shift the
        // later ones away from their position in the file.
        if (picture.isNull()) {
            pictures += "null";
            continue;
        }
        JsonObject entry;
        entry.number("width", picture.width).number("height", picture.height);
        // The slot list may be shorter than the picture list, hence the index check. Slots are
        // stored from 0 and shown from 1: a stored 2 is printed as 3.
        if (extension && i < extension.value().pictureSlots.size())
            entry.number("slot", extension.value().pictureSlots[i] + 1);
        pictures += entry.str();
    }
    pictures += "]";

    // The record as the measurement holds it after opening the file; the values stay where
    // they are, a project's values are never copied.
    ProjectContents record;
    // Only the record is copied into a fresh ProjectContents, which is then moved into the
    // conversion. `contents` keeps its values for the output further down.
    record.record = contents.record;
    // The fields missing from the record come from a new Measurement, the base that is passed in.
    const MeasurementData opened = measurementFromProject(std::move(record), Measurement().data());
    JsonObject json;
    json.raw("record", recordJson(projectRecordFieldsOf(opened))).raw("pictures", pictures);
    if (extension) {
        const ProjectExtension& e = extension.value();
        // The values were changed after the save: the block no longer fits them.
        json.boolean("values_altered", e.valuesAltered);
        // Written only when the block holds a distance; a missing key means none was stored.
        if (e.mountedDistanceMm)
            json.number("mounted_distance_mm", *e.mountedDistanceMm);
        json.string("standard", standardIdentifier(e.standard)).number("tr_ms", e.ansi.responseMs);
        json.boolean("brake_monitor", e.ansi.brakeMonitor);
        // Without a brake monitor its time has no bearing, so the key is left out.
        if (e.ansi.brakeMonitor)
            json.number("tbm_ms", e.ansi.brakeMonitorMs);
        json.string("measured_at", formatUtcIso8601(e.measuredAt));
        // Details equal to the default ones count as not given, and the whole "test" object is
        // left out.
        if (e.test != TestDetails {}) {
            const TestDetails& t = e.test;
            JsonObject test;
            test.string("reason", reasonIdentifier(t.reason)).string("reason_text", t.reasonText);
            test.string("position", t.position).string("tester", t.testerName);
            test.string("customer", t.customerRepresentative);
            test.string("report_language", reportLanguageIdentifier(t.reportLanguage));
            json.raw("test", test.str());
        }
        if (!e.testSectionIgnored.empty())
            json.string("test_ignored", e.testSectionIgnored);
    }
    // The values are written one by one: ten million of them make a text of 200 MB.
    std::string rest = json.str();
    // The object is put together from two texts: this opening with the values, then `rest` without
    // its own "{". With values 1 and 2 the output starts {"values":[1,2],"record":
    std::cout << "{\"values\":[";
    for (size_t i = 0; i < contents.values.size(); ++i)
        std::cout << (i > 0 ? "," : "") << jsonNumber(contents.values[i]);
    // The view skips the first character of `rest` without copying it. The comma before it is
    // right in every case, because "record" and "pictures" are always present and so `rest` is
    // never just "{}".
    std::cout << "]," << std::string_view(rest).substr(1) << "\n";
    return ExitOk;
}

// "N=REST" with N a slot number from 1 to 4.
std::optional<std::pair<size_t, std::string>> slotArgument(const std::string& text, bool needsRest)
{
    // The first "=" splits, so the rest may contain more of them: "2=a=b" gives index 1 and "a=b".
    const size_t equals = text.find('=');
    // Without a "=" this is the whole text; the next line refuses it when a rest is needed.
    const std::string number = needsRest ? text.substr(0, equals) : text;
    if ((needsRest && equals == std::string::npos) || number.size() != 1 || number[0] < '1' || number[0] > '4')
        return std::nullopt;
    // "2=" is accepted and gives an empty rest.
    return std::make_pair(static_cast<size_t>(number[0] - '1'), needsRest ? text.substr(equals + 1) : std::string());
}

int runCreate(const Context& context, const Args& args)
{
    std::set<std::string> valued { "values", "kind", "d", "height", "machine-id", "note", "picture", "picture-note",
        "include", "mounted", "measured-at" };
    // Has to happen before parsing, which would refuse the test detail options as unknown
    // otherwise.
    valued.insert(kTestDetailsOptions.begin(), kTestDetailsOptions.end());
    auto options = parseOptionsWithStandard(args, valued, {});
    if (!options)
        return ExitUsage;
    // --values is mandatory from here on; the dereference of last("values") further down relies on
    // this check.
    if (options->positional.size() != 1 || !options->last("values"))
        return usageError(kCreateUsage);
    const std::string& out = options->positional[0];

    // The selection as the device dialog makes it: the kind with its parameter, which the
    // record keeps as d (--d) or as Height (--height); every other parameter as designed.
    MeasurementData data;
    // A reference into `data`: what is set on it below is already part of the measurement that
    // gets written.
    SafetyDeviceSetup& setup = data.device.setup;
    const std::string kindName = options->last("kind").value_or("VLC");
    auto kind = kindFromIdentifier(kindName);
    if (!kind)
        return usageError("unknown kind " + kindName + " (" + kindIdentifierList() + ")");
    const SafetyDeviceDescriptor& descriptor = descriptorOf(*kind);
    setup.kindNumber = storedNumber(*kind);
    // Shared by the option helpers below. Each one that returns nothing has stored here what to
    // return.
    int exitCode = ExitOk;
    // Null for a kind that keeps no parameter in the record; the setup then stays as designed.
    if (const KindParameter* stored = recordParameter(*kind)) {
        const bool asD = stored->recordField == RecordField::D;
        // The kind decides which option is read, --d or --height, and the parameter gives both the
        // allowed range and the default for a missing option.
        const auto value = rangedOption(
            *options, asD ? "d" : "height", stored->parameter, stored->defaultValue, context.locale, exitCode);
        if (!value)
            return exitCode;
        setup.setValue(stored->parameter, *value);
    }

    // What the file's extension block carries beside the record.
    const auto mounted = parseMountedOption(*options, context.locale, exitCode);
    if (!mounted)
        return exitCode;
    const auto standard = parseStandardOptions(*options, context.locale, exitCode);
    if (!standard)
        return exitCode;
    // Without it the values are taken as imported: the file names the time of the save.
    std::optional<int64_t> measuredAt;
    // A malformed time is refused instead of being treated as absent, because the file would then
    // silently name the time of the save.
    if (const auto text = options->last("measured-at")) {
        measuredAt = parseUtcIso8601(*text);
        if (!measuredAt)
            return usageError("--measured-at needs a UTC time such as 2026-12-15T13:04:26Z: " + *text);
    }

    // The standard goes into the setup before deviceParamsText reads the setup below; the same
    // holds for the kind and its parameter.
    setup.standard = standard->standard;
    setup.ansi = standard->ansi;
    // Starts from default details, so what no option names keeps its default.
    const std::optional<TestDetails> test = applyTestDetailsOptions(*options, {}, exitCode);
    if (!test)
        return exitCode;
    // The company is the tester's setting, not the test's: the report takes it.
    if (options->has("company"))
        std::cerr << "tarvik-cli: --company is not kept in a project file; give it to report\n";
    data.test = *test;
    data.device.mountedDistanceMm = *mounted;
    data.measuredAt = measuredAt;
    data.device.displayedName = descriptor.displayName;
    data.device.displayedParams = deviceParamsText(setup, context.locale);
    data.machineId = options->last("machine-id").value_or("");
    data.note = options->last("note").value_or("");

    // All values of a repeatable option in the order given, where last() would yield just one. A
    // missing option gives an empty list and its loop does nothing.
    auto optionValues = [&](const char* name) {
        auto it = options->values.find(name);
        return it == options->values.end() ? std::vector<std::string>() : it->second;
    };
    for (const std::string& text : optionValues("picture-note")) {
        auto slot = slotArgument(text, true);
        if (!slot)
            return usageError("--picture-note needs N=TEXT with N from 1 to 4: " + text);
        // slotArgument has limited the index to 0 to 3. When a slot is named twice, the later note
        // replaces the earlier one.
        data.pictures[slot->first].note = slot->second;
    }
    for (const std::string& text : optionValues("include")) {
        auto slot = slotArgument(text, false);
        if (!slot)
            return usageError("--include needs a slot number from 1 to 4: " + text);
        data.pictures[slot->first].include = true;
    }
    for (const std::string& text : optionValues("picture")) {
        auto slot = slotArgument(text, true);
        if (!slot)
            return usageError("--picture needs N=IMAGEFILE with N from 1 to 4: " + text);
        auto picture = loadPictureThroughModule(slot->second);
        // An input error and not a usage error: the argument had the right form, but the picture
        // could not be loaded.
        if (!picture)
            return inputError(picture.error());
        data.pictures[slot->first].picture = std::move(picture.value());
        // Loading a picture in the pictures dialog ticks its include flag.
        data.pictures[slot->first].include = true;
    }

    std::vector<double> values;
    const std::string valuesPath = *options->last("values");
    // The values are read after all options have been checked, so a wrong option shows up before a
    // long import. On failure readValuesFile has written the message, and its code is passed on.
    if (const int read = readValuesFile(valuesPath, context.locale, [&](double v) { values.push_back(v); });
        read != ExitOk)
        return read;
    // Moved, not copied, since the list can be very long; `values` must not be used afterwards.
    data.series.replaceAll(std::move(values));

    ProjectRecord record;
    // The first use of OUT: every error return above leaves an existing file of that name as it
    // was.
    auto written = writeMeasurementProject(out, data, record);
    if (!written)
        return inputError(written.error());
    return ExitOk;
}

} // namespace

// The subcommand is cut off before the rest is passed on. The empty() tests guard both args[0] and
// begin() + 1.
int runProject(const Context& context, const Args& args)
{
    if (!args.empty() && args[0] == "show")
        return runShow(Args(args.begin() + 1, args.end()));
    if (!args.empty() && args[0] == "create")
        return runCreate(context, Args(args.begin() + 1, args.end()));
    // Skips the "usage: " of the create text, so the joined line reads "usage: project show
    // FILE.tPRJ | project create ..." with the word only once.
    return usageError("usage: project show FILE.tPRJ | " + std::string(kCreateUsage + 7));
}

} // namespace tarvik::cli
