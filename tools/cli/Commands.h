#pragma once
// The commands of tarvik-cli; each takes the arguments after its name and returns the exit code.

#include "CliSupport.h"

#include <string>
#include <vector>

namespace tarvik::cli {

using Args = std::vector<std::string>;

int runCalc(const Context& context, const Args& args);
int runReflective(const Context& context, const Args& args);
int runStats(const Context& context, const Args& args);
int runVlcTable(const Context& context, const Args& args);
int runProject(const Context& context, const Args& args);
int runReport(const Context& context, const Args& args);
int runDevice(const Context& context, const Args& args);
int runHistory(const Context& context, const Args& args);

} // namespace tarvik::cli
