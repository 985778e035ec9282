#pragma once
// The line a start-up probe prints once its first window is painted: its name, the milliseconds
// since main was entered, and the wall-clock time in microseconds since the epoch, from which
// benchmarks/startup.sh reckons the time since the program was started (library loading
// included) without counting its exit.

#include <QElapsedTimer>

#include <chrono>
#include <cstdio>

namespace tarvik {

inline void printStartupStamp(const char* which, const QElapsedTimer& sinceMain)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %.2f ms %lld\n", which, static_cast<double>(sinceMain.nsecsElapsed()) / 1e6,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
}

} // namespace tarvik
