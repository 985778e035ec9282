/*
 * Derives retest dates from a grouped history. For each position it picks the test the interval
 * starts from, converts that test's time to a local calendar date and lets the retest rule give
 * the due date and state. The state of a machine and the sorted list of positions both build on
 * that one calculation, so they agree with each other.
 */
#include "project/MachineHistoryDue.h"

#include <algorithm>
#include <tuple>

namespace tarvik {

const HistoryTest* lastTestOf(const MachineHistory& machine, const PositionHistory& position)
{
    // Searched from the newest end: with counts 5, 3 and 0 the second test is returned, since the
    // third holds no values.
    for (auto index = position.tests.rbegin(); index != position.tests.rend(); ++index)
        if (machine.tests[*index].statistics.count > 0)
            return &machine.tests[*index];
    return position.tests.empty() ? nullptr : &machine.tests[position.tests.back()];
}

RetestStatus positionRetestStatus(
    const MachineHistory& machine, const PositionHistory& position, CalendarDate today, const RetestRule& rule)
{
    const HistoryTest* last = lastTestOf(machine, position);
    // A position without tests cannot occur in a grouped history; were it to, it is due today.
    return retestStatus(last ? localDateOf(last->date) : today, today, rule);
}

DueState machineDueState(const MachineHistory& machine, CalendarDate today, const RetestRule& rule)
{
    // Fine is the starting point, so a machine without positions is not reported as due.
    DueState state = DueState::Fine;
    for (const PositionHistory& position : machine.positions)
        state = mostDue(state, positionRetestStatus(machine, position, today, rule).state);
    return state;
}

std::vector<DuePosition> positionsByDueDate(
    std::span<const MachineHistory> machines, CalendarDate today, const RetestRule& rule)
{
    std::vector<DuePosition> list;
    for (const MachineHistory& machine : machines)
        for (const PositionHistory& position : machine.positions)
            list.push_back({ &machine, &position, lastTestOf(machine, position),
                positionRetestStatus(machine, position, today, rule) });
    std::stable_sort(list.begin(), list.end(), [](const DuePosition& a, const DuePosition& b) {
        // Machine ID and position settle equal due dates, which keeps the list in a predictable
        // order.
        return std::tie(a.status.nextDue, a.machine->machineId, a.position->position)
            < std::tie(b.status.nextDue, b.machine->machineId, b.position->position);
    });
    return list;
}

const char* dueStateIdentifier(DueState state)
{
    return state == DueState::Overdue ? "overdue" : state == DueState::DueSoon ? "due-soon" : "fine";
}

} // namespace tarvik
