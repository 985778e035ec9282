#pragma once
// The measurement cycle: keeps the device link alive and turns what the instrument reports
// into stopping times. Qt-free; the application's device thread drives it (app/DeviceWorker.h),
// and tells its view what happened (device/DeviceLinkView.h).
//
// Link states: no device open (the transport's queue status fails); open but not
// initialised (DeviceInfo.connected false); open, but the last initialisation read values no
// instrument gives (red lamp, start button off; initialised again every tick); ready
// (connected true). Each poll step moves one state on or, when ready, takes in the measured
// values that have arrived.

#include "core/DeviceInfo.h"
#include "core/NumberFormat.h"
#include "device/Clock.h"
#include "device/DeviceLinkTexts.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceProtocol.h"
#include "device/DeviceTransport.h"
#include "device/MeasuredValueReader.h"
#include "device/RandomSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// The release distance the start button sends, from the text of Edit_Distance.
struct ReleaseDistance {
    int64_t millimetres = 0;  // clamped to 0..8000 when the text is a whole number
    bool wholeNumber = false; // false: the Distance box is cleared, the leading digits count
};
ReleaseDistance parseReleaseDistance(std::string_view text, const NumberLocale& locale);

class MeasurementCycle {
public:
    // Everything passed must outlive the cycle. texts is read each time a message is shown, so a
    // reload of the language catalogue takes effect at once.
    MeasurementCycle(DeviceTransport& transport, DeviceInfo& info, DeviceLinkView& view, const DeviceLinkTexts& texts,
        Clock& clock, RandomSource& random, const NumberLocale& locale);

    // One tick of Timer1 (the caller stops the timer around it): opens and configures the
    // device when none is open, initialises an open one, or takes in the waiting values and
    // refreshes the status line. Blocks for at most one exchange time-out per exchange.
    void pollStep();

    // Reads the waiting bytes and takes every measured-value frame out of them. False when
    // nothing was waiting or read.
    bool checkReceivedData();

    // Converts a count with the instrument's calibration factors and enters it.
    void acceptMeasuredCount(uint32_t count);

    // A count of 0 from the instrument is not a stopping time: it ends the measurement like a
    // value, is left out of the series and the status line says so until the next start, the
    // next value or the end of the connection.
    size_t countsLeftOut() const { return m_countsLeftOut; }

    // Hands a stopping time in ms to the view (valueMeasured).
    void acceptStopTime(double stoptime);

    // The start button: sends the release distance, then the start command with the release
    // flags. A failed distance exchange cancels the start silently.
    void startMeasurement(const MeasurementStart& start);

    // The demo button: one random count from 0 to 18 749 999, converted with factors 1/1.
    // The instrument's calibration factors are left as they are.
    void measureDemoValue();

    // Shows beacon state 0..3.
    void showBeaconState(int state);

    enum class LinkState { NoDevice, Open, InvalidData, Ready };
    // The state after the last poll step.
    LinkState linkState() const { return m_linkState; }
    // InvalidData: what was wrong with the values the instrument gave (in English).
    const std::string& invalidDataFault() const { return m_invalidDataFault; }
    // A start was sent and its value has not arrived yet.
    bool measuring() const { return m_measuring; }

    DeviceProtocol& protocol() { return m_protocol; }

private:
    void enterMeasuredCount(uint32_t count);
    void initialise();
    void showReadyStatus();
    // The status text, followed by the way the instrument is reached where there are several.
    std::string withLinkName(const std::string& text) const;

    DeviceTransport& m_transport;
    DeviceProtocol m_protocol;
    DeviceInfo& m_info;
    DeviceLinkView& m_view;
    const DeviceLinkTexts& m_texts;
    Clock& m_clock;
    RandomSource& m_random;
    const NumberLocale& m_locale;
    MeasuredValueReader m_reader;
    LinkState m_linkState = LinkState::NoDevice;
    bool m_measuring = false;
    std::string m_invalidDataFault;
    std::string m_notice; // shown after the ready text until the next start or value
    size_t m_countsLeftOut = 0;
};

// The demo button's stopping time in ms: the source is reseeded, then one random count from
// 0 to 18 749 999 is converted with factors 1/1.
double demoStopTime(RandomSource& random);

// The lines of the about window's device information box.
std::vector<std::string> deviceInformationLines(const DeviceInfo& info);

} // namespace tarvik
