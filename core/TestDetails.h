#pragma once
// Why a test was made, on which safety device of the machine, who made it and for whom, and the
// language its report is written in. Kept with the measurement and in the project file (the
// extension block's test section, project/ProjectExtension.h), where each text has a fixed room.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// The stored numbers are those of the project file; never renumber them.
enum class TestReason : uint8_t {
    NotGiven = 0,
    FirstUse = 1,
    Periodic = 2,
    AfterRepair = 3,
    AfterChange = 4, // a change to the machine or its brake
    Other = 5,       // TestDetails::reasonText says what
};
inline constexpr uint8_t kHighestTestReason = 5;

// A repair or a change explains a jump in a machine's stopping time: the history marks it.
constexpr bool explainsTrendJump(TestReason reason)
{
    return reason == TestReason::AfterRepair || reason == TestReason::AfterChange;
}

// The language a report is written in. AsWindow: the window's language at the time of writing.
enum class ReportLanguage : uint8_t { AsWindow = 0, English = 1, German = 2 };
inline constexpr uint8_t kHighestReportLanguage = 2;

struct TestDetails {
    TestReason reason = TestReason::NotGiven;
    std::string reasonText; // what "Other" means; kept for the other reasons too, as typed
    std::string position;   // which safety device of the machine: "front light curtain", ...
    std::string testerName;
    std::string customerRepresentative;
    ReportLanguage reportLanguage = ReportLanguage::AsWindow;

    bool operator==(const TestDetails&) const = default;
};

// The room of each text in a project file, in bytes of Windows-1250, one byte per character: the
// windows and the command line refuse longer texts rather than letting a save cut them.
inline constexpr size_t kTestPositionCapacity = 32;
inline constexpr size_t kTestReasonTextCapacity = 24;
inline constexpr size_t kTesterNameCapacity = 24;
inline constexpr size_t kCustomerRepresentativeCapacity = 24;

} // namespace tarvik
