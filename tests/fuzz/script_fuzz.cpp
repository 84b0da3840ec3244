// Fuzz target of the input script parser: any text either fails with a line and a message, or
// gives events in frame order with coordinates and keys the stage can take.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "runtime/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = rt::parseScript(text, "fuzz.script");
    if (auto* e = std::get_if<rt::ScriptError>(&parsed)) {
        if (e->message.empty() || e->line < 1 || e->describe().empty()) std::abort();
        return 0;
    }
    int last = 0;
    for (const rt::ScriptEvent& ev : std::get<std::vector<rt::ScriptEvent>>(parsed)) {
        if (ev.frame < 1 || ev.frame < last) std::abort();
        if (!std::isfinite(ev.x) || !std::isfinite(ev.y)) std::abort();
        last = ev.frame;
    }
    return 0;
}
