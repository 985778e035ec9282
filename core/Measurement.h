#pragma once
// The one measurement the program holds: the stopping times, the instrument that measured
// them, the selected safety device with its parameters, the texts that name the machine and
// the four report pictures, and the results derived from them. No windows: the windows show
// and edit it, the project file, the report and the tools map it. Observers are told once per
// change what changed.

#include "core/DeviceInfo.h"
#include "core/MeasurementResults.h"
#include "core/Picture.h"
#include "core/SafetyDevice.h"
#include "core/StopTimeSeries.h"
#include "core/TestDetails.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

inline constexpr int kMeasurementPictureSlots = 4;

struct MeasurementPicture {
    Picture picture; // null when the slot holds no picture
    std::string note;
    bool include = false;
};

// The selected safety device: what project files store of it (kind, name, d, Height) and
// every parameter the distance is computed with. The texts are those shown for it, kept as
// shown (a project file restores them in the language they were saved in).
struct SelectedSafetyDevice {
    SafetyDeviceSelection selection;
    SafetyDistanceInputs parameters { .d = 14,
        .nonIndustrial = false,
        .hlcHeight = 100,
        .scannerHeight = 300,
        .doorC = 0,
        .stepHeight = 0,
        .standard = SafetyStandard::Iso13855,
        .ansi = {} };
    std::string displayedName;
    std::string displayedParams;
    // The distance at which the device is actually mounted, when it was measured.
    std::optional<double> mountedDistanceMm;
};

// The pictures dialog's initial slots: no picture, notes "Image 1" to "Image 4".
std::array<MeasurementPicture, kMeasurementPictureSlots> initialPictureSlots();

struct MeasurementData {
    StopTimeSeries series;
    DeviceInfo deviceInfo;
    SelectedSafetyDevice device;
    std::string machineId;
    std::string note;
    // Why, where on the machine and by whom this test was made; the report's language.
    TestDetails test;
    std::array<MeasurementPicture, kMeasurementPictureSlots> pictures = initialPictureSlots();
    // When the last value was measured, in seconds since 1970 (UTC); none for values that were
    // imported, or opened from a file that did not record it.
    std::optional<int64_t> measuredAt;
    // The values were opened from a file whose checksum no longer fits them: they were changed
    // outside the program after the save. Shown and printed until the values are replaced.
    bool valuesAlteredAfterSave = false;
};

enum MeasurementChange : unsigned {
    ValuesChanged = 1,
    SelectionChanged = 2,
    TextsChanged = 4,
    PicturesChanged = 8,
    DeviceInfoChanged = 16,
    // A value arrived that the user is to hear about (measured or demo, not imported).
    ValueAnnounced = 32,
    EverythingChanged = ValuesChanged | SelectionChanged | TextsChanged | PicturesChanged | DeviceInfoChanged,
};

enum class AppendMode { Announced, Quiet };

class Measurement {
public:
    using Observer = std::function<void(unsigned changes)>;

    // Returns an id for removeObserver.
    int addObserver(Observer observer) const;
    void removeObserver(int id) const;

    const MeasurementData& data() const { return m_data; }
    const StopTimeSeries& series() const { return m_data.series; }
    const DeviceInfo& deviceInfo() const { return m_data.deviceInfo; }
    const SelectedSafetyDevice& device() const { return m_data.device; }
    const SafetyDeviceSelection& selection() const { return m_data.device.selection; }
    const std::string& machineId() const { return m_data.machineId; }
    const std::string& note() const { return m_data.note; }
    const TestDetails& testDetails() const { return m_data.test; }
    const MeasurementPicture& picture(int slot) const { return m_data.pictures[static_cast<size_t>(slot)]; }
    const MeasurementResults& results() const { return m_results; }
    const SafetyDistanceResult& lastSafetyDistance() const { return m_lastDistance; }

    // A value that is announced was just measured: it also sets the time of the measurement.
    void append(double ms, AppendMode mode = AppendMode::Announced);
    // Appends all values in order and tells observers once.
    void appendAll(std::span<const double> values, AppendMode mode = AppendMode::Quiet);
    // An index outside the series is ignored, and nobody is told.
    void removeAt(long long index);
    void clearValues();
    void replaceValues(std::vector<double> values);

    void setDeviceInfo(const DeviceInfo& info);
    void select(const SelectedSafetyDevice& device);
    // A confirmed device dialog: the device with the machine ID and note it showed.
    void select(const SelectedSafetyDevice& device, const std::string& machineId, const std::string& note);
    // Only the shown device name, as after a change of language.
    void setDisplayedDeviceName(const std::string& name);
    void setMachineId(const std::string& text);
    void setNote(const std::string& text);
    void setTexts(const std::string& machineId, const std::string& note);
    void setTestDetails(const TestDetails& details);
    void setPicture(int slot, const MeasurementPicture& picture);
    // The standard of the program's settings; the ANSI times stay.
    void setStandard(SafetyStandard standard);

    // A new measurement: no values, no time of measurement and empty picture slots without
    // include flags; the notes, texts, selection and device information stay.
    void startNew();
    // Replaces everything at once (a project file read to its end).
    void replace(MeasurementData data);

private:
    void changed(unsigned changes);

    struct Registered {
        int id;
        Observer observer;
    };
    MeasurementData m_data;
    MeasurementResults m_results;
    SafetyDistanceResult m_lastDistance;
    // Watching is no change: a reader of a const measurement may observe it.
    mutable std::vector<Registered> m_observers;
    mutable int m_nextObserverId = 1;
};

} // namespace tarvik
