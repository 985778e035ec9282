// Windows has no SIGTERM for a windowed program: it asks it to end by closing its window
// (WM_CLOSE, as taskkill sends) or through the session manager at logout, and the main window
// answers both as a close. Nothing is left to listen for here, so no request is ever emitted.

#include "ui/TerminationRequests.h"

namespace tarvik {

struct TerminationRequests::Platform { };

TerminationRequests::TerminationRequests(QObject* parent)
    : QObject(parent)
    , m_platform(std::make_unique<Platform>())
{
}

TerminationRequests::~TerminationRequests() = default;

} // namespace tarvik
