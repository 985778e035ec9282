#pragma once
// A request from outside to end the program (SIGTERM at shutdown or from a process manager),
// turned into a Qt signal on the window thread, where ending it is safe: the handler itself only
// wakes the event loop. One file per platform (ui/platform/TerminationRequests*.cpp).

#include <QObject>

#include <memory>

namespace tarvik {

class TerminationRequests : public QObject {
    Q_OBJECT

public:
    // Installs the handler; one object at a time.
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

signals:
    // Emitted once per request, on the thread that made this object.
    void terminationRequested();

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
};

} // namespace tarvik
