/*
 * Runs one exchange on the transport: it checks that a device is open, empties both queues, sends
 * the request frame, then reads and checks the reply.
 */
#include "device/DeviceProtocol.h"

#include "device/DeviceFrames.h"

#include <algorithm>

namespace tarvik {

DeviceProtocol::DeviceProtocol(DeviceTransport& transport)
    : m_transport(transport)
{
}

bool DeviceProtocol::sendCommand(uint8_t Command, uint8_t Byte1, uint8_t Byte2)
{
    if (m_transport.getQueueStatus() != DeviceOk)
        return false;
    m_transport.purgeTx();
    m_transport.purgeRx();

    const auto request = requestFrame(Command, Byte1, Byte2);
    std::copy(request.begin(), request.end(), m_transport.transmitBuffer().begin());
    if (m_transport.write(RequestFrameSize) < RequestFrameSize)
        return false;

    if (m_transport.read(ReplyFrameSize) < ReplyFrameSize)
        return false;
    const auto& reply = m_transport.receiveBuffer();
    if (!isReplyFrame(reply.data()))
        return false;
    // Skips the start byte and keeps the next four; only a checked reply gets here, so earlier
    // data survives a failure.
    std::copy_n(reply.begin() + 1, m_reply.size(), m_reply.begin());
    return true;
}

} // namespace tarvik
