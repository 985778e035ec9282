/*
 * Maps a measurement to the parts of a project file and back. On a save, the measurement becomes
 * record fields, picture pointers and an extension block, and all of them go out together with the
 * measured values. On an open, the record fields and the block, when it decodes, are laid over the
 * measurement held so far, so whatever the file lacks either stays as it was or is cleared. Both
 * directions walk the same list of device fields, which keeps what is saved and what is restored
 * in step.
 */
#include "project/MeasurementProject.h"

#include "core/UtcTime.h"

namespace tarvik {

namespace {

// A height of -1 stands for a field that held no number.
std::optional<double> savedParameter(double value)
{
    // The comparison is exact, so a saved 0 stays a real value and only -1 becomes absent.
    return value == -1 ? std::nullopt : std::optional<double>(value);
}

// What the extension block keeps of the selected device, member by member: one list for the
// save (block from device) and the open (device from block). `copy(blockMember, deviceMember)`.
template <typename Extension, typename Device, typename Copy>
void forEachExtensionDeviceField(Extension& e, Device& device, Copy copy)
{
    // Constness follows the arguments: the save passes a const device and the open a const block,
    // so a copy in the wrong direction does not compile. A member missing from this list is
    // neither saved nor restored.
    auto& p = device.parameters;
    copy(e.mountedDistanceMm, device.mountedDistanceMm);
    copy(e.standard, p.standard);
    copy(e.ansi, p.ansi);
    copy(e.nonIndustrial, p.nonIndustrial);
    copy(e.doorC, p.doorC);
    copy(e.stepHeight, p.stepHeight);
    copy(e.hlcHeight, p.hlcHeight);
    copy(e.scannerHeight, p.scannerHeight);
}

} // namespace

ProjectRecordFields projectRecordFieldsOf(const MeasurementData& data)
{
    ProjectRecordFields fields;
    const DeviceInfo& info = data.deviceInfo;
    fields.serialNumber = info.serialNumber;
    fields.standstillSpeed = info.standstillSpeed;
    fields.lastCalibrationYear = info.lastCalibrationYear;
    fields.lastCalibrationMonth = info.lastCalibrationMonth;
    fields.lastCalibrationDay = info.lastCalibrationDay;
    fields.calibrated = info.calibrated;
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        fields.pictureNotes[slot] = data.pictures[slot].note;
        fields.includePictures[slot] = data.pictures[slot].include;
    }
    fields.safetyDeviceText = data.device.displayedName;
    fields.deviceParamsText = data.device.displayedParams;
    fields.machineId = data.machineId;
    fields.note = data.note;
    fields.kindNumber = data.device.selection.kindNumber;
    fields.d = data.device.selection.d;
    fields.height = data.device.selection.height;
    return fields;
}

ProjectPictureSlots projectPictureSlotsOf(const MeasurementData& data)
{
    // A slot without a picture stays a null pointer. The others point into `data`, which must
    // outlive the result and keep its pictures unchanged while it is used.
    ProjectPictureSlots slots {};
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        const Picture& picture = data.pictures[slot].picture;
        slots[slot] = picture.isNull() ? nullptr : &picture;
    }
    return slots;
}

ProjectExtension projectExtensionOf(const MeasurementData& data, int64_t savedAt)
{
    ProjectExtension e;
    // A measurement without its own time takes the time of the save, so after the next open it
    // does have one.
    e.measuredAt = data.measuredAt.value_or(savedAt);
    e.test = data.test;
    forEachExtensionDeviceField(e, data.device, [](auto& block, const auto& device) { block = device; });
    const ProjectPictureSlots slots = projectPictureSlotsOf(data);
    // Slots are listed in rising order, leaving out those that hold no storable picture: pictures
    // in slots 0 and 2 give {0, 2}. The open compares the length of this list with the number of
    // pictures in the file and drops the whole block when they differ.
    for (size_t slot = 0; slot < slots.size(); ++slot)
        if (isStorablePicture(slots[slot]))
            e.pictureSlots.push_back(static_cast<int>(slot));
    return e;
}

FileStatus writeMeasurementProject(
    const std::string& path, const MeasurementData& data, ProjectRecord& record, int64_t savedAt)
{
    record.store(projectRecordFieldsOf(data));
    // The block's checksum runs over the same values that are written below; passing different
    // ones would make the file open as altered after its save.
    record.storeExtension(encodeProjectExtension(projectExtensionOf(data, savedAt), data.series.values()));
    return writeProjectFile(path, data.series.values(), record, projectPictureSlotsOf(data));
}

FileStatus writeMeasurementProject(const std::string& path, const MeasurementData& data, ProjectRecord& record)
{
    return writeMeasurementProject(path, data, record, secondsSince1970Now());
}

SelectedSafetyDevice selectedDeviceFromProject(
    const ProjectRecordFields& fields, const ProjectExtension* extension, const SelectedSafetyDevice& current)
{
    // Starting from the current device keeps the parameters for which the file has no value.
    SelectedSafetyDevice device = current;
    device.selection.kindNumber = fields.kindNumber;
    device.selection.d = fields.d;
    device.selection.height = fields.height;
    device.parameters.d = fields.d;
    // Cleared before the block is applied, so that without a block the current machine's distance
    // does not carry over to the opened file.
    device.mountedDistanceMm.reset();
    if (extension)
        forEachExtensionDeviceField(*extension, device, [](const auto& block, auto& shown) { shown = block; });
    // The record's parameter of the selected kind holds over the block's copy of it.
    if (const SafetyDeviceDescriptor* kind = descriptorOf(fields.kindNumber)) {
        const KindParameter* stored = recordParameter(kind->kind);
        // Only a kind whose parameter lies in the record's height field needs this step; d was
        // already taken over above. A saved height of -1 clears the parameter, even if the block
        // held a number for it.
        if (stored && stored->recordField == RecordField::Height)
            device.parameters.setValue(stored->parameter, savedParameter(fields.height));
        // The resolution field takes the saved d; above the limit or without a number the
        // non-industrial variant does not apply.
        if (kind->nonIndustrialUpToMm && (fields.d == -1 || fields.d > *kind->nonIndustrialUpToMm))
            device.parameters.nonIndustrial = false;
    }
    return device;
}

MeasurementData measurementFromProject(ProjectContents project, const MeasurementData& current)
{
    const ProjectRecordFields fields = project.record.fields();
    // Decoded before anything is moved out of `project`: the check reads its values for the
    // checksum and counts its pictures that are not null.
    const auto extension = projectExtensionIn(project);
    MeasurementData data;
    data.deviceInfo = current.deviceInfo;
    data.deviceInfo.serialNumber = fields.serialNumber;
    data.deviceInfo.standstillSpeed = fields.standstillSpeed;
    data.deviceInfo.lastCalibrationYear = fields.lastCalibrationYear;
    data.deviceInfo.lastCalibrationMonth = fields.lastCalibrationMonth;
    data.deviceInfo.lastCalibrationDay = fields.lastCalibrationDay;
    data.deviceInfo.calibrated = fields.calibrated;

    data.device = selectedDeviceFromProject(fields, extension ? &extension.value() : nullptr, current.device);
    // A failed decode is not an error here: the time stays empty and the test details keep their
    // defaults.
    if (extension) {
        data.measuredAt = extension.value().measuredAt;
        data.valuesAlteredAfterSave = extension.value().valuesAltered;
        data.test = extension.value().test;
    }
    SelectedSafetyDevice& device = data.device;
    // As saved, in the language they were saved in.
    device.displayedName = fields.safetyDeviceText;
    device.displayedParams = fields.deviceParamsText;
    data.machineId = fields.machineId;
    data.note = fields.note;
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        data.pictures[slot].note = fields.pictureNotes[slot];
        data.pictures[slot].include = fields.includePictures[slot];
    }
    // The file holds its pictures in slot order; the block says which slot each came from.
    for (size_t index = 0; index < project.pictures.size(); ++index) {
        // With block slots {0, 2}, the file's second picture (index 1) goes to slot 2; without a
        // block it goes to slot 1. Decoding has already limited the block's slots to 0 to 3
        // without repeats, so no picture overwrites another.
        const size_t slot = extension && index < extension.value().pictureSlots.size()
            ? size_t(extension.value().pictureSlots[index])
            : index;
        if (!project.pictures[index].isNull())
            data.pictures[slot].picture = std::move(project.pictures[index]);
    }
    data.series.replaceAll(std::move(project.values));
    return data;
}

} // namespace tarvik
