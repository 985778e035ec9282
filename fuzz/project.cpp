// Fuzz target: the project file reader with its extension block, and the writer on whatever
// it accepted. Every input is read twice: as it is, and with the block's checksum made to
// match, so that the checks behind the checksum see mutated blocks as well.

#include "project/LittleEndian_p.h"
#include "project/MeasurementProject.h"
#include "project/ProjectExtension.h"
#include "project/ProjectFile.h"

#include <cstdlib>
#include <vector>

namespace {

void readAndWrite(std::span<const uint8_t> input)
{
    auto project = tarvik::parseProject(input);
    if (!project)
        return;
    // What was read must write back and read again to the same contents.
    const auto& c = project.value();
    const auto bytes = tarvik::serializeProject(
        c.values, c.record, { &c.pictures[0], &c.pictures[1], &c.pictures[2], &c.pictures[3] });
    auto again = tarvik::parseProject(bytes);
    if (!again || again.value().values != c.values || !(again.value().record == c.record))
        std::abort();
    for (size_t i = 0; i < c.pictures.size(); ++i)
        if (again.value().pictures[i].rgb != c.pictures[i].rgb)
            std::abort();

    // A block that reads must encode to a block that reads the same, with a checksum that fits.
    const auto extension = tarvik::projectExtensionIn(c);
    if (extension) {
        const auto block = tarvik::encodeProjectExtension(extension.value(), c.values);
        auto decoded = tarvik::decodeProjectExtension(block, c.values, extension.value().pictureSlots.size());
        tarvik::ProjectExtension expected = extension.value();
        expected.valuesAltered = false;
        expected.testSectionIgnored.clear(); // read only, like valuesAltered: a save writes no damage
        if (!decoded || !(decoded.value() == expected))
            std::abort();
    }

    // Opened into the measurement and saved as the window saves it, the file reads again with a
    // valid block that puts every picture back where the measurement had it.
    // A named fresh measurement: GCC 12 at -O3 warns falsely about a temporary's strings.
    const tarvik::MeasurementData fresh;
    const tarvik::MeasurementData opened = tarvik::measurementFromProject(c, fresh);
    tarvik::ProjectRecord record = c.record;
    record.store(tarvik::projectRecordFieldsOf(opened));
    record.storeExtension(
        tarvik::encodeProjectExtension(tarvik::projectExtensionOf(opened, 0), opened.series.values()));
    auto saved = tarvik::parseProject(
        tarvik::serializeProject(opened.series.values(), record, tarvik::projectPictureSlotsOf(opened)));
    if (!saved || !tarvik::projectExtensionIn(saved.value()))
        std::abort();
    const tarvik::MeasurementData reopened = tarvik::measurementFromProject(saved.value(), fresh);
    for (size_t slot = 0; slot < opened.pictures.size(); ++slot)
        if (reopened.pictures[slot].picture.rgb != opened.pictures[slot].picture.rgb)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readAndWrite({ data, size });

    // The same bytes with the block's checksum over the block and the values made to match.
    if (size < 4)
        return 0;
    const int32_t count = tarvik::le::i32(data);
    if (count < 0 || 8 * static_cast<uint64_t>(count) > size - 4)
        return 0;
    const size_t valueBytes = 8 * static_cast<size_t>(count);
    const size_t blockAt = 4 + valueBytes + tarvik::ProjectRecord::ExtensionOffset;
    if (size < blockAt + tarvik::ProjectRecord::ExtensionSize)
        return 0;
    std::vector<uint8_t> fixed(data, data + size);
    const uint32_t crc = tarvik::crc32(
        { data + 4, valueBytes }, tarvik::crc32({ data + blockAt, tarvik::kProjectExtensionUsedBytes - 4 }));
    tarvik::le::put32(fixed.data() + blockAt + tarvik::kProjectExtensionUsedBytes - 4, crc);
    readAndWrite(fixed);
    return 0;
}
