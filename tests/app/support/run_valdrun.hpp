#pragma once
// Runs the game binary of this build with the given arguments, as a shell would, and gives
// back its exit status and everything it printed (the trace included).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ValdrunResult {
    int status;  // the exit status, -1 when the program did not exit normally
    std::string output;
};

inline ValdrunResult runValdrun(const std::string& args) {
    const std::string cmd = std::string(VALDRUN_BINARY) + " " + args + " 2>&1";
    ValdrunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace testing_support
