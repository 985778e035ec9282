#pragma once
// The reasons for a test as the user chooses them and as files and the command line name them:
// one table that the device dialog, the history, its CSV file and the command line read.

#include "core/TestDetails.h"

#include <span>

namespace tarvik {

struct TestReasonName {
    TestReason reason;
    const char* identifier;   // the command line's and the CSV file's word: "after-repair"
    const char* catalogueKey; // the text in the catalogue's DevicesWindow section
    const char* english;      // the built-in text
};

// The reasons a user chooses from, in the order offered (NotGiven is not among them).
std::span<const TestReasonName> testReasonNames();

// The row of `reason`, or null for NotGiven and numbers outside the table.
const TestReasonName* testReasonName(TestReason reason);

} // namespace tarvik
