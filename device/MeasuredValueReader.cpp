/*
 * Appends each batch to the kept bytes, walks a position over junk and frames, and erases
 * everything before it in one step at the end, so the vector is not shifted for each frame.
 */
#include "device/MeasuredValueReader.h"

#include "device/DeviceFrames.h"

#include <algorithm>

namespace tarvik {

std::vector<uint32_t> MeasuredValueReader::feed(const uint8_t* data, size_t size)
{
    std::vector<uint32_t> counts;
    if (size > 0)
        m_pending.insert(m_pending.end(), data, data + size);

    size_t position = 0;
    const size_t end = m_pending.size();
    while (position < end) {
        const auto start
            = std::find(m_pending.begin() + static_cast<std::ptrdiff_t>(position), m_pending.end(), FrameStartByte);
        // With no start byte left, position equals end, so the loop stops and the erase below
        // drops everything.
        position = static_cast<size_t>(start - m_pending.begin());
        if (end - position < ReplyFrameSize)
            break; // nothing, or the beginning of a frame still arriving
        const uint8_t* frame = m_pending.data() + position;
        if (!isReplyFrame(frame)) {
            ++position; // damaged: look for the next start byte
            continue;
        }
        // The count is big-endian: bytes 01 02 03 give 0x010203, which is 66051.
        if (frame[1] == MeasuredValueMarker)
            counts.push_back(uint32_t { frame[2] } << 16 | uint32_t { frame[3] } << 8 | frame[4]);
        position += ReplyFrameSize;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(std::min(position, end)));
    return counts;
}

} // namespace tarvik
