#pragma once
// Runs the valdrun binary of this build with a command line, and keeps what it printed; reads
// back what a run's trace and sound log tell.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct BinaryRun {
    int status = -1;      // the exit status, -1 when it did not exit normally
    std::string output;   // standard output and standard error together
};

// An empty folder of the running test's own, named from the prefix, the process and the test.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// `prefix` goes before the binary on the shell's command line (an environment, a time limit).
inline BinaryRun runValdrun(const std::string& args, const std::string& prefix = "") {
    const std::string cmd = prefix + (prefix.empty() ? "" : " ") + std::string(VALDRUN_BINARY) + " " + args + " 2>&1";
    BinaryRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The screen changes of a run's trace ("state troops after addTroopsPage"), one a line.
inline std::string screenChanges(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("state ", 0) == 0) out += line + "\n";
    return out;
}

// One line of a run's sound log: "<frame> start <sound> ...".
struct SoundStart {
    int frame;
    std::string sound;
};

inline std::vector<SoundStart> soundStarts(const std::filesystem::path& log) {
    std::vector<SoundStart> out;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        int frame = 0;
        std::string kind, sound;
        if (l >> frame >> kind >> sound && kind == "start") out.push_back({frame, sound});
    }
    return out;
}

// The frames at which a sound started.
inline std::vector<int> framesOf(const std::vector<SoundStart>& starts, const std::string& sound) {
    std::vector<int> out;
    for (const SoundStart& s : starts)
        if (s.sound == sound) out.push_back(s.frame);
    return out;
}

} // namespace testing_support
