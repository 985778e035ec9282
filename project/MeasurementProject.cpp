#include "project/MeasurementProject.h"

#include "core/UtcTime.h"

namespace tarvik {

namespace {

// A height of -1 stands for a field that held no number.
std::optional<double> savedParameter(double value)
{
    return value == -1 ? std::nullopt : std::optional<double>(value);
}

} // namespace

ProjectRecordFields projectRecordFieldsOf(const MeasurementData& data)
{
    ProjectRecordFields fields;
    const DeviceInfo& info = data.deviceInfo;
    fields.SN = info.SN;
    fields.SS_Speed = info.SS_Speed;
    fields.LastCalib_Year = info.LastCalib_Year;
    fields.LastCalib_Month = info.LastCalib_Month;
    fields.LastCalib_day = info.LastCalib_day;
    fields.Calibrated = info.Calibrated;
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        fields.PictureNote[slot] = data.pictures[slot].note;
        fields.IncludePicture[slot] = data.pictures[slot].include;
    }
    fields.SafetyDeviceText = data.device.displayedName;
    fields.DeviceParamsText = data.device.displayedParams;
    fields.MachineID = data.machineId;
    fields.Note = data.note;
    fields.ID = data.device.selection.ID;
    fields.d = data.device.selection.d;
    fields.Height = data.device.selection.Height;
    return fields;
}

ProjectPictureSlots projectPictureSlotsOf(const MeasurementData& data)
{
    ProjectPictureSlots slots {};
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        const Picture& picture = data.pictures[slot].picture;
        slots[slot] = picture.isNull() ? nullptr : &picture;
    }
    return slots;
}

ProjectExtension projectExtensionOf(const MeasurementData& data, int64_t savedAt)
{
    const SafetyDistanceInputs& p = data.device.parameters;
    ProjectExtension e;
    e.measuredAt = data.measuredAt.value_or(savedAt);
    e.mountedDistanceMm = data.device.mountedDistanceMm;
    e.standard = p.standard;
    e.ansi = p.ansi;
    e.nonIndustrial = p.nonIndustrial;
    e.doorC = p.doorC;
    e.stepHeight = p.stepHeight;
    e.hlcHeight = p.hlcHeight;
    e.scannerHeight = p.scannerHeight;
    const ProjectPictureSlots slots = projectPictureSlotsOf(data);
    for (size_t slot = 0; slot < slots.size(); ++slot)
        if (isStorablePicture(slots[slot]))
            e.pictureSlots.push_back(static_cast<int>(slot));
    return e;
}

FileStatus writeMeasurementProject(
    const std::string& path, const MeasurementData& data, ProjectRecord& record, int64_t savedAt)
{
    record.store(projectRecordFieldsOf(data));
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
    SelectedSafetyDevice device = current;
    device.selection.ID = fields.ID;
    device.selection.d = fields.d;
    device.selection.Height = fields.Height;
    device.parameters.d = fields.d;
    device.mountedDistanceMm.reset();
    if (extension) {
        const ProjectExtension& e = *extension;
        SafetyDistanceInputs& p = device.parameters;
        p.standard = e.standard;
        p.ansi = e.ansi;
        p.nonIndustrial = e.nonIndustrial;
        p.doorC = e.doorC;
        p.stepHeight = e.stepHeight;
        p.hlcHeight = e.hlcHeight;
        p.scannerHeight = e.scannerHeight;
        device.mountedDistanceMm = e.mountedDistanceMm;
    }
    // The record's parameter of the selected kind holds over the block's copy of it.
    if (const SafetyDeviceDescriptor* kind = descriptorOf(fields.ID)) {
        const KindParameter* stored = recordParameter(kind->kind);
        if (stored && stored->recordField == RecordField::Height)
            device.parameters.setValue(stored->parameter, savedParameter(fields.Height));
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
    const auto extension = projectExtensionIn(project);
    MeasurementData data;
    data.deviceInfo = current.deviceInfo;
    data.deviceInfo.SN = fields.SN;
    data.deviceInfo.SS_Speed = fields.SS_Speed;
    data.deviceInfo.LastCalib_Year = fields.LastCalib_Year;
    data.deviceInfo.LastCalib_Month = fields.LastCalib_Month;
    data.deviceInfo.LastCalib_day = fields.LastCalib_day;
    data.deviceInfo.Calibrated = fields.Calibrated;

    data.device = selectedDeviceFromProject(fields, extension ? &extension.value() : nullptr, current.device);
    if (extension) {
        data.measuredAt = extension.value().measuredAt;
        data.valuesAlteredAfterSave = extension.value().valuesAltered;
    }
    SelectedSafetyDevice& device = data.device;
    // As saved, in the language they were saved in.
    device.displayedName = fields.SafetyDeviceText;
    device.displayedParams = fields.DeviceParamsText;
    data.machineId = fields.MachineID;
    data.note = fields.Note;
    for (size_t slot = 0; slot < data.pictures.size(); ++slot) {
        data.pictures[slot].note = fields.PictureNote[slot];
        data.pictures[slot].include = fields.IncludePicture[slot];
    }
    // The file holds its pictures in slot order; the block says which slot each came from.
    for (size_t index = 0; index < project.pictures.size(); ++index) {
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
