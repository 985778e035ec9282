#pragma once
// One request/reply exchange with the instrument, and the reply register that keeps the
// data of the last good reply.

#include "device/DeviceTransport.h"

#include <array>
#include <cstdint>

namespace tarvik {

// Bytes 1 to 4 of the last reply that passed the checks.
using ReplyRegister = std::array<uint8_t, 4>;

class DeviceProtocol {
public:
    // The transport must outlive the protocol.
    explicit DeviceProtocol(DeviceTransport& transport);

    // Sends one request and waits (up to the read time-out) for its 6-byte reply. False, with
    // the reply register unchanged, when no device is open, the request did not go out, the
    // reply is short or late, or it does not begin with the start byte 0xAA or its check byte
    // is wrong. Bytes waiting in the bridge before the request are purged, so the reply belongs
    // to this request. The reply's byte 1 is not examined.
    bool sendCommand(uint8_t Command, uint8_t Byte1, uint8_t Byte2);

    const ReplyRegister& reply() const { return m_reply; }
    DeviceTransport& transport() { return m_transport; }

private:
    DeviceTransport& m_transport;
    ReplyRegister m_reply {};
};

} // namespace tarvik
