#pragma once
// When each position of each machine in a history is to be tested again (core/RetestSchedule.h),
// and the list of positions by due date that the history window and `tarvik-cli history --due`
// show. Today is a parameter: the callers give the calendar's, tests a fixed day.

#include "core/RetestSchedule.h"
#include "project/MachineHistory.h"

#include <span>
#include <vector>

namespace tarvik {

// The test a position's interval runs from: its latest test that holds values (a project saved
// before anything was measured tests nothing), else its latest test. Null for a position
// without tests.
const HistoryTest* lastTestOf(const MachineHistory& machine, const PositionHistory& position);

// The due date and state of one position; its latest test's calendar date in the user's time zone.
RetestStatus positionRetestStatus(
    const MachineHistory& machine, const PositionHistory& position, CalendarDate today, const RetestRule& rule);

// A machine is as due as its most due position.
DueState machineDueState(const MachineHistory& machine, CalendarDate today, const RetestRule& rule);

struct DuePosition {
    const MachineHistory* machine = nullptr;
    const PositionHistory* position = nullptr;
    const HistoryTest* lastTest = nullptr;
    RetestStatus status;
};

// Every position of `machines`, most due first: by next due date, then machine ID and position.
// The pointers point into `machines`.
std::vector<DuePosition> positionsByDueDate(
    std::span<const MachineHistory> machines, CalendarDate today, const RetestRule& rule);

// "overdue", "due-soon", "fine": the words of the command line and the CSV file.
const char* dueStateIdentifier(DueState state);

} // namespace tarvik
