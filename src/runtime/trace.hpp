#pragma once
// Trace output: the development console (stderr, off by default) and in-memory captures
// that tests read line by line. Every diagnostic line of the game goes through trace().
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Writes one diagnostic line: to stderr when the console is on, and to every live capture.
void trace(std::string_view line);

// Turns the development console on or off (the --trace option).
void setTraceConsole(bool on);
bool traceConsole();

// Collects every traced line while it lives. Captures nest; each sees every line.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some captured line contains the given text.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void trace(std::string_view line);
    std::vector<std::string> lines_;
};

} // namespace rt
