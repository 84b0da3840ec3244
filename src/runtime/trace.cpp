/*
 * Under one mutex, each traced line goes to stderr when the console is on and to every registered
 * capture. A capture registers its own address when constructed and removes it when destroyed, so
 * its lifetime decides which lines it holds.
 */
#include "runtime/trace.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace rt {
namespace {
bool g_console = false;
// Lines may come from more than one thread (a refused call names its caller's thread).
std::mutex& traceMutex() {
    // Built on first use, so tracing also works during the static initialisation of other units.
    static std::mutex m;
    return m;
}
std::vector<TraceCapture*>& captures() {
    static std::vector<TraceCapture*> list;
    return list;
}
} // namespace

void trace(std::string_view line) {
    std::lock_guard<std::mutex> lock(traceMutex());
    if (g_console) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (TraceCapture* c : captures()) c->lines_.emplace_back(line);
}

void setTraceConsole(bool on) { g_console = on; }
bool traceConsole() { return g_console; }

TraceCapture::TraceCapture() {
    std::lock_guard<std::mutex> lock(traceMutex());
    captures().push_back(this);
}
TraceCapture::~TraceCapture() {
    std::lock_guard<std::mutex> lock(traceMutex());
    auto& list = captures();
    // Erasing by address keeps captures independent of the order in which they end.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TraceCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

} // namespace rt
