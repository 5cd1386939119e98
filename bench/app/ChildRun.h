#pragma once
// Runs the game's own executable (EIGHTBOOKS_EXE) in a child process, its output thrown away,
// and reports how it went: the exit, the wall time, the CPU time and the peak resident set.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;        // it ran and exited with status 0
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system
    double peakMegabytes = 0;
};

inline ChildRun runGame(const std::vector<std::string>& args) {
    ChildRun run;
    std::string exe = EIGHTBOOKS_EXE;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace bench
