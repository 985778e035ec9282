/*
 * Keeps the table of test reasons and finds a row in it by its enum value.
 */
#include "core/TestReasons.h"

#include <array>

namespace tarvik {

namespace {

// The order of the rows is the order callers see. NotGiven has no row, so a lookup of it ends in
// null.
constexpr std::array<TestReasonName, 5> kReasons { {
    { TestReason::FirstUse, "first-use", "ReasonFirstUse", "First use" },
    { TestReason::Periodic, "periodic", "ReasonPeriodic", "Periodic" },
    { TestReason::AfterRepair, "after-repair", "ReasonAfterRepair", "After repair" },
    { TestReason::AfterChange, "after-change", "ReasonAfterChange", "After a change to the machine" },
    { TestReason::Other, "other", "ReasonOther", "Other" },
} };

} // namespace

std::span<const TestReasonName> testReasonNames()
{
    return kReasons;
}

// The pointer leads into the constant table: it stays valid for the whole run, and the caller must
// not free it.
const TestReasonName* testReasonName(TestReason reason)
{
    for (const TestReasonName& name : kReasons)
        if (name.reason == reason)
            return &name;
    return nullptr;
}

} // namespace tarvik
