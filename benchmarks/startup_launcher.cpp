// Starts a start-up probe the way a desktop starts a program, without a shell in between, and
// prints two times for it: from just before the fork to the probe's first painted window (its
// startup_stamp.h line), and to the end of the process.
// Usage: startup_launcher PROGRAM [ARGUMENTS...]
// Prints: "<to the window in ms> <whole process in ms>", or a message and exit status 2.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tarvik;

namespace {

long long wallMicroseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        return 2;
    }
    const long long start = wallMicroseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[1], argv + 1);
        std::perror("execv");
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const long long end = wallMicroseconds();
    // The stamp is the last number of the probe's last line.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    const size_t last = output.find_last_of(" \n");
    const long long painted = last == std::string::npos ? 0 : std::atoll(output.c_str() + last + 1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted < start || painted > end) {
        std::fprintf(stderr, "%s: no start-up stamp (status %d)\n", argv[1], status);
        return 2;
    }
    std::printf("%.3f %.3f\n", (painted - start) / 1000.0, (end - start) / 1000.0);
    return 0;
}
