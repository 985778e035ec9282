/*
 * Carries the device link from poll to poll: it opens the transport, initialises the instrument,
 * then passes waiting bytes through the frame reader. A count from such a frame and one carried in
 * the reply to a start both end in enterMeasuredCount, which closes the measurement and, unless
 * the count is 0, has it converted to milliseconds for the view. m_info.connected is the gate,
 * since no waiting bytes are read in a poll until an initialisation has set it. The methods share
 * the link state, the notice and the measuring flag without a lock, so calls must come from one
 * thread.
 */
#include "device/MeasurementCycle.h"

#include "core/NumberFormat.h"
#include "device/Beacon.h"
#include "device/CalibrationCheck.h"
#include "device/CountConversion.h"
#include "device/DeviceFrames.h"
#include "device/DeviceInitialisation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace tarvik {

namespace {

constexpr int64_t MaximumReleaseDistance = 8000;
// The highest count drawn is 18 749 999, which at 0.8 us a tick is 14 999.9992 ms.
constexpr uint32_t DemoCountRange = 18'750'000; // just under 15 s

std::string hex6(uint32_t value)
{
    char text[16];
    // Six digits is a minimum width: 0x1A2B becomes 001A2B, while a value above 24 bits prints up
    // to eight digits, which the buffer also holds.
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(value));
    return text;
}

std::string dateText(const DeviceInfo& info)
{
    return std::to_string(info.lastCalibrationDay) + "/" + std::to_string(info.lastCalibrationMonth) + "/"
        + std::to_string(info.lastCalibrationYear);
}

} // namespace

ReleaseDistance parseReleaseDistance(std::string_view text, const NumberLocale& locale)
{
    const auto number = parseNumber(text, locale);
    if (number && std::floor(*number) == *number) {
        // Clamping happens while the number is still a double, because converting one outside the
        // range of int64_t would be undefined. A whole 9000 comes back as 8000 and a whole -5 as
        // 0.
        const double clamped = std::clamp(*number, 0.0, double(MaximumReleaseDistance));
        return { static_cast<int64_t>(clamped), true };
    }
    // Not a whole number: the digits it begins with, after blanks and a sign.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // The cap of 10^12 is applied after every digit, so the next multiplication by ten cannot
    // overflow however long the text is. On this path " -12x" gives -12, and text without leading
    // digits gives 0.
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000'000LL);
    return { negative ? -value : value, false };
}

MeasurementCycle::MeasurementCycle(DeviceTransport& transport, DeviceInfo& info, DeviceLinkView& view,
    const DeviceLinkTexts& texts, Clock& clock, RandomSource& random, const NumberLocale& locale)
    : m_transport(transport)
    , m_protocol(transport)
    , m_info(info)
    , m_view(view)
    , m_texts(texts)
    , m_clock(clock)
    , m_random(random)
    , m_locale(locale)
{
}

// A poll that finds the device closed only tries to open it and returns; initialisation waits for
// the next poll, and values are taken in at the earliest in the one after that.
void MeasurementCycle::pollStep()
{
    if (m_transport.getQueueStatus() != DeviceOk) {
        // The device is gone, perhaps in the middle of a frame: a measurement that was running
        // is lost, not late, and its bytes must not be mixed with a later connection's.
        m_measuring = false;
        m_notice.clear();
        if (!m_transport.openAndConfigure()) {
            m_view.setStartButtonEnabled(false);
            showBeaconState(BeaconDark);
            m_view.showStatusText(m_texts.noDeviceFound);
            m_info.connected = false;
            m_linkState = LinkState::NoDevice;
        } else {
            // A new connection may be another instrument, or the same one after a power
            // cycle: it is initialised afresh before any value is taken from it, and bytes
            // left over from the old connection are dropped.
            m_view.showStatusText(withLinkName(m_texts.deviceConnected));
            m_info.connected = false;
            m_reader.clear();
            m_linkState = LinkState::Open;
        }
        return;
    }
    if (!m_info.connected) {
        // An instrument that gave invalid data stays shown so until it is initialised.
        if (m_linkState != LinkState::InvalidData)
            m_linkState = LinkState::Open;
        initialise();
        return;
    }
    m_linkState = LinkState::Ready;
    // Values come before the status line, because a zero count sets the notice that the line shows
    // and a real value clears it.
    checkReceivedData();
    showReadyStatus();
    m_view.setStartButtonEnabled(true);
}

std::string MeasurementCycle::withLinkName(const std::string& text) const
{
    const std::string link = m_transport.linkName();
    return link.empty() ? text : text + "  [" + link + "]";
}

void MeasurementCycle::showReadyStatus()
{
    std::string text = m_texts.deviceReady + " / SN: " + m_info.serialNumber + " / " + m_texts.lastCalibration + " "
        + dateText(m_info);
    if (!m_notice.empty())
        text += " / " + m_notice;
    m_view.showStatusText(withLinkName(text));
}

// Sets connected only after a complete and plausible read-out; on the other two outcomes it is not
// set here, so the next poll tries again. A failed exchange also leaves the lamp, the status text
// and the link state as they were.
void MeasurementCycle::initialise()
{
    const InitialisationOutcome outcome = initialiseDevice(m_protocol, m_info, m_random, m_view, m_clock.localNow());
    if (outcome.result == InitialisationOutcome::ExchangeFailed)
        return;
    if (outcome.result == InitialisationOutcome::InvalidData) {
        // Never ready, never calibrated: no warning about the calibration, no start.
        m_linkState = LinkState::InvalidData;
        m_invalidDataFault = outcome.fault;
        m_view.setStartButtonEnabled(false);
        showBeaconState(BeaconFault);
        m_view.showStatusText(m_texts.instrumentInvalidData);
        return;
    }
    m_invalidDataFault.clear();
    m_notice.clear();
    m_info.connected = true;
    m_linkState = LinkState::Ready;
    // Initialising ends any measurement still marked as running, so its value is no longer waited
    // for.
    m_measuring = false;
    m_view.showDeviceInformation(deviceInformationLines(m_info));
    checkCalibrationExpiry(m_info.lastCalibrationYear, m_info.lastCalibrationMonth, m_info.lastCalibrationDay,
        m_info.firmwareMainVersion, m_info.firmwareSubVersion, m_clock.localNow(), m_info, m_texts, m_view);
}

bool MeasurementCycle::checkReceivedData()
{
    if (m_transport.getQueueStatus() != DeviceOk || m_transport.queuedBytes() == 0)
        return false;
    // Asks for no more than is already queued, so the read has no reason to wait for its time-out
    // while the poll is running.
    const uint32_t received = m_transport.read(m_transport.queuedBytes());
    if (received == 0)
        return false;
    // One read may complete several frames, or none when only part of a frame has come; each count
    // is entered separately and in order of arrival.
    for (const uint32_t count : m_reader.feed(m_transport.receiveBuffer().data(), received))
        enterMeasuredCount(count);
    return true;
}

// Takes a count whether or not a start was sent from here, since m_measuring is cleared but not
// tested. Both branches must reach the lines after them, which give the controls back to the user.
void MeasurementCycle::enterMeasuredCount(uint32_t count)
{
    if (count == 0) {
        // No time has passed between release and standstill: the instrument did not measure
        // (a release that did not happen, a sensor not connected). A 0 ms value would distort
        // the mean and the deviation the safety distance is computed from.
        ++m_countsLeftOut;
        m_notice = m_texts.zeroCountLeftOut;
        showReadyStatus();
    } else {
        m_notice.clear();
        acceptMeasuredCount(count);
    }
    showBeaconState(BeaconReady);
    m_view.setMeasurementControlsEnabled(true);
    m_measuring = false;
}

void MeasurementCycle::acceptMeasuredCount(uint32_t count)
{
    // The factors are the ones the last initialisation stored in m_info, so a count must not be
    // converted before the instrument has been initialised.
    acceptStopTime(countToMilliseconds(count, m_info.calibrationMultiplier, m_info.calibrationDivisor));
}

void MeasurementCycle::acceptStopTime(double stoptime)
{
    m_view.valueMeasured(stoptime);
}

void MeasurementCycle::startMeasurement(const MeasurementStart& start)
{
    const ReleaseDistance distance = parseReleaseDistance(start.releaseDistanceText, m_locale);
    bool byDistance = start.releaseByDistance;
    // Text that is not a whole number switches release by distance off for this start and in the
    // view, but the leading digits are still sent as the distance.
    if (!distance.wholeNumber) {
        byDistance = false;
        m_view.releaseByDistanceCleared();
    }
    m_notice.clear();
    // The distance travels in eighths of a millimetre as two bytes, high byte first. 500 mm is
    // 4000, or 0x0FA0, sent as 0F and A0; the largest whole number allowed, 8000 mm, is 64000 and
    // still fits 16 bits.
    const uint64_t eighths
        = static_cast<uint64_t>(distance.millimetres < 0 ? -distance.millimetres : distance.millimetres) * 8;
    if (!m_protocol.sendCommand(
            CommandSetReleaseDistance, static_cast<uint8_t>(eighths >> 8), static_cast<uint8_t>(eighths)))
        return;

    uint8_t flags = 0;
    if (byDistance)
        flags |= ReleaseByDistanceFlag;
    if (start.releaseBySpeed)
        flags |= ReleaseBySpeedFlag;
    if (start.directionChangeDetection)
        flags |= DirectionChangeFlag;

    // Lamp, controls and flag change before the command goes out, because its reply may already
    // hold the value. Set afterwards, they would undo what enterMeasuredCount does and leave the
    // cycle measuring.
    showBeaconState(BeaconMeasuring);
    m_view.setMeasurementControlsEnabled(false);
    m_measuring = true;
    // The reply register leaves out the start byte, so each index is one lower than in a received
    // frame: the marker is at 0 and the count at 1 to 3.
    if (m_protocol.sendCommand(CommandStartMeasurement, flags, 0) && m_protocol.reply()[0] == MeasuredValueMarker) {
        const ReplyRegister& reply = m_protocol.reply();
        enterMeasuredCount(uint32_t { reply[1] } << 16 | uint32_t { reply[2] } << 8 | reply[3]);
    }
}

void MeasurementCycle::measureDemoValue()
{
    // Enters below enterMeasuredCount, so a demo value changes neither the lamp, the notice nor a
    // running measurement.
    acceptStopTime(demoStopTime(m_random));
}

double demoStopTime(RandomSource& random)
{
    random.reseed();
    return countToMilliseconds(random.below(DemoCountRange), 1, 1);
}

void MeasurementCycle::showBeaconState(int state)
{
    // The namespace is needed: without it the name would find this member, which hides the free
    // function.
    tarvik::showBeaconState(m_view, state);
}

std::vector<std::string> deviceInformationLines(const DeviceInfo& info)
{
    return {
        "SS Speed: " + std::to_string(info.standstillSpeed) + " mm/s",
        "SN: " + info.serialNumber,
        "Last Calibration (D/M/Y): " + dateText(info),
        "Firmware version: " + std::to_string(info.firmwareMainVersion) + "." + std::to_string(info.firmwareSubVersion),
        "Debug Data: " + hex6(info.calibrationMultiplier) + hex6(info.calibrationDivisor) + hex6(info.startCount),
    };
}

} // namespace tarvik
