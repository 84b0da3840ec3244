#pragma once
// Runs a check in a child process as a user whom file modes bind: the superuser's child takes the
// "nobody" account, anyone else's stays who it is. The child's failures come back as its exit
// status (0 passed, 1 failed).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// False when no such user can be had here (the child could not change its user).
inline bool asOrdinaryUser(const std::function<void()>& check, int& status) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        check();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int st = 0;
    if (pid < 0 || waitpid(pid, &st, 0) != pid) return false;
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return status != 77;
}

} // namespace testing_support
