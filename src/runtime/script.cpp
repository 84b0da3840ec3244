/*
 * Turns the text of an input script into events sorted by frame and replays them into a stage.
 * loadScript reads a file whole and passes it to parseScript, which gives either the full list of
 * events or the error of the first bad line, never a partial list. A ScriptPlayer then owns the
 * list and hands it out through feed, whose position only moves forward, so frames must be fed in
 * rising order.
 */
#include "runtime/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rt {

std::string ScriptError::describe() const {
    if (line == 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {
// Succeeds only if the number takes up the whole string: "12" passes, while "12x", "+12", an empty
// string and a value too large for an int fail.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool toReal(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which are no use as coordinates, so the result must
    // be finite too.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
} // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so an error carries the number of the line being parsed when
    // it is raised.
    auto fail = [&](const std::string& msg) { return ScriptError{fileName, lineNo, msg}; };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cuts from the first '#', so a comment may also follow an event on its line.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        // Splitting on whitespace also drops the '\r' that a file with CRLF line ends leaves on
        // each line.
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptEvent e;
        if (!toInt(w[0], e.frame) || e.frame < 1) return fail("the frame number must be a whole number of 1 or more, not \"" + w[0] + "\"");
        if (w.size() < 2) return fail("an event word must follow the frame number");
        const std::string& verb = w[1];
        // Counts the words after the frame and the verb. It is tested first in the conditions
        // below, which keeps w[2] and w[3] within range.
        auto args = [&](std::size_t n) { return w.size() == 2 + n; };
        if (verb == "press" || verb == "move" || verb == "release") {
            e.kind = verb == "press" ? ScriptEvent::Press : verb == "move" ? ScriptEvent::Move : ScriptEvent::Release;
            if (!args(2) || !toReal(w[2], e.x) || !toReal(w[3], e.y)) return fail(verb + " needs two numbers: x y");
        } else if (verb == "keydown" || verb == "keyup") {
            e.kind = verb == "keydown" ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
            if (!args(1) || !toInt(w[2], e.key) || e.key < 0 || e.key > 255) return fail(verb + " needs a key code from 0 to 255");
        } else if (verb == "cancel" || verb == "activate" || verb == "deactivate") {
            e.kind = verb == "cancel" ? ScriptEvent::Cancel : verb == "activate" ? ScriptEvent::Activate : ScriptEvent::Deactivate;
            if (!args(0)) return fail(verb + " takes no arguments");
        } else {
            return fail("unknown event \"" + verb + "\" (press, move, release, cancel, keydown, keyup, activate, deactivate)");
        }
        out.push_back(e);
    }
    // Lines may come in any frame order. The sort must be stable: frames 5 (press), 2 (move), 5
    // (release) become move, press, release, with the press still ahead of its release.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return out;
}

std::variant<std::vector<ScriptEvent>, ScriptError> loadScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return ScriptError{path, 0, "cannot read the script file"};
    std::ostringstream ss;
    ss << f.rdbuf();
    // An empty file is not an error: it sets no bad bit here and parses to an empty list.
    if (f.bad()) return ScriptError{path, 0, "cannot read the script file"};
    return parseScript(ss.str(), path);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptPlayer::feed(Stage& stage, int frame) {
    // Takes events of earlier frames as well, so if feed goes from frame 3 to frame 6, those of 4
    // and 5 are queued with those of 6. Once the list is used up, it does nothing.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
        case ScriptEvent::Press: stage.queuePointer(PointerAction::Press, e.x, e.y); break;
        case ScriptEvent::Move: stage.queuePointer(PointerAction::Move, e.x, e.y); break;
        case ScriptEvent::Release: stage.queuePointer(PointerAction::Release, e.x, e.y); break;
        case ScriptEvent::Cancel: stage.queuePointer(PointerAction::Cancel, 0, 0); break;
        case ScriptEvent::KeyDown: stage.queueKey(true, e.key); break;
        case ScriptEvent::KeyUp: stage.queueKey(false, e.key); break;
        case ScriptEvent::Activate: stage.queueActivation(true); break;
        case ScriptEvent::Deactivate: stage.queueActivation(false); break;
        }
    }
}

} // namespace rt
