#pragma once
// Runs the valdrun binary of this build with a command line, and keeps what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct BinaryRun {
    int status = -1;      // the exit status, -1 when it did not exit normally
    std::string output;   // standard output and standard error together
};

inline BinaryRun runValdrun(const std::string& args) {
    const std::string cmd = std::string(VALDRUN_BINARY) + " " + args + " 2>&1";
    BinaryRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace testing_support
