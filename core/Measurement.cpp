/*
 * Keeps the measurement's data, its derived results and its observers in step. A mutator edits
 * m_data first and then calls changed() once with flags for what it touched. That call recomputes
 * the results if values or selection are among the flags, and only then runs the observers, so
 * they read results that match the new data. Edits that are ignored return before changed() and
 * notify nobody.
 */
#include "core/Measurement.h"

#include "core/UtcTime.h"

#include <algorithm>

namespace tarvik {

std::array<MeasurementPicture, kMeasurementPictureSlots> initialPictureSlots()
{
    std::array<MeasurementPicture, kMeasurementPictureSlots> slots;
    for (size_t slot = 0; slot < slots.size(); ++slot)
        slots[slot].note = "Image " + std::to_string(slot + 1);
    return slots;
}

// Ids count up from 1 and are not handed out again after a removal, so a stale id cannot remove a
// later observer.
int Measurement::addObserver(Observer observer) const
{
    const int id = m_nextObserverId++;
    m_observers.push_back({ id, std::move(observer) });
    return id;
}

void Measurement::removeObserver(int id) const
{
    std::erase_if(m_observers, [id](const Registered& r) { return r.id == id; });
}

void Measurement::changed(unsigned changes)
{
    // Text, picture and device information changes skip the computation, since none of them is an
    // input to it.
    if (changes & (ValuesChanged | SelectionChanged)) {
        m_results = computeMeasurementResults(m_data.series.values(), m_data.device.selection.kindNumber,
            m_data.device.parameters, m_data.device.mountedDistanceMm);
        // m_lastDistance is carried over rather than rebuilt: while too few values are present it
        // keeps what it held before.
        updateSafetyDistanceResult(m_results, m_lastDistance);
    }
    // A copy: an observer may add or remove observers.
    const std::vector<Registered> observers = m_observers;
    // Because the loop runs over the copy, an observer removed during the round is still called in
    // it, and one added waits for the next change. An observer that edits the measurement starts a
    // complete nested round before the remaining ones here are called.
    for (const Registered& r : observers)
        r.observer(changes);
}

void Measurement::append(double ms, AppendMode mode)
{
    m_data.series.append(ms);
    if (mode == AppendMode::Announced)
        m_data.measuredAt = secondsSince1970Now();
    changed(ValuesChanged | (mode == AppendMode::Announced ? ValueAnnounced : 0u));
}

void Measurement::appendAll(std::span<const double> values, AppendMode mode)
{
    // An empty span must not set the time of measurement or announce a value.
    if (values.empty())
        return;
    m_data.series.append(values);
    if (mode == AppendMode::Announced)
        m_data.measuredAt = secondsSince1970Now();
    changed(ValuesChanged | (mode == AppendMode::Announced ? ValueAnnounced : 0u));
}

void Measurement::removeAt(long long index)
{
    // With three values, indexes 0 to 2 pass. The sign is tested before the cast, which would turn
    // a negative index into a huge number.
    if (index < 0 || static_cast<unsigned long long>(index) >= m_data.series.count())
        return;
    m_data.series.removeAt(index);
    changed(ValuesChanged);
}

void Measurement::clearValues()
{
    m_data.series.clear();
    // The flag and the time describe the values being dropped, so they go with them. removeAt
    // keeps both, even when it takes out the last value.
    m_data.valuesAlteredAfterSave = false;
    m_data.measuredAt.reset();
    changed(ValuesChanged);
}

void Measurement::replaceValues(std::vector<double> values)
{
    m_data.series.replaceAll(std::move(values));
    m_data.valuesAlteredAfterSave = false;
    m_data.measuredAt.reset();
    changed(ValuesChanged);
}

void Measurement::setDeviceInfo(const DeviceInfo& info)
{
    m_data.deviceInfo = info;
    changed(DeviceInfoChanged);
}

void Measurement::select(const SelectedSafetyDevice& device)
{
    m_data.device = device;
    changed(SelectionChanged | TextsChanged);
}

// All three fields are set before the single notification, so no observer sees the new device
// beside the old machine ID or note.
void Measurement::select(const SelectedSafetyDevice& device, const std::string& machineId, const std::string& note)
{
    m_data.device = device;
    m_data.machineId = machineId;
    m_data.note = note;
    changed(SelectionChanged | TextsChanged);
}

void Measurement::setDisplayedDeviceName(const std::string& name)
{
    m_data.device.displayedName = name;
    changed(TextsChanged);
}

void Measurement::setMachineId(const std::string& text)
{
    m_data.machineId = text;
    changed(TextsChanged);
}

void Measurement::setNote(const std::string& text)
{
    m_data.note = text;
    changed(TextsChanged);
}

void Measurement::setTexts(const std::string& machineId, const std::string& note)
{
    m_data.machineId = machineId;
    m_data.note = note;
    changed(TextsChanged);
}

void Measurement::setTestDetails(const TestDetails& details)
{
    if (details == m_data.test)
        return;
    m_data.test = details;
    changed(TextsChanged);
}

void Measurement::setPicture(int slot, const MeasurementPicture& picture)
{
    // The slot is not range-checked here: callers must pass 0 to kMeasurementPictureSlots - 1.
    m_data.pictures[static_cast<size_t>(slot)] = picture;
    changed(PicturesChanged);
}

void Measurement::setStandard(SafetyStandard standard)
{
    if (m_data.device.parameters.standard == standard)
        return;
    // Reported as a selection change because the standard is an input to the distance, which has
    // to be recomputed.
    m_data.device.parameters.standard = standard;
    changed(SelectionChanged);
}

void Measurement::startNew()
{
    m_data.series.clear();
    m_data.valuesAlteredAfterSave = false;
    m_data.measuredAt.reset();
    for (MeasurementPicture& slot : m_data.pictures) {
        slot.picture = Picture {};
        slot.include = false;
    }
    changed(ValuesChanged | PicturesChanged);
}

void Measurement::replace(MeasurementData data)
{
    // The altered flag and the time of measurement come with the new data. Observers and
    // m_lastDistance lie outside m_data and survive the swap.
    m_data = std::move(data);
    changed(EverythingChanged);
}

} // namespace tarvik
