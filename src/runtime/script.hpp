#pragma once
// Input scripts for headless runs: timed pointer, key and focus events, one per line.
//
//   # a comment; blank lines are ignored
//   <frame> press <x> <y>      pointer down at device pixel x, y
//   <frame> move <x> <y>       pointer moves (while down)
//   <frame> release <x> <y>    pointer up
//   <frame> cancel             the touch is cancelled (a release where it last was)
//   <frame> keydown <code>     key codes of a US keyboard: Q = 81, 1 = 49
//   <frame> keyup <code>
//   <frame> deactivate         the application loses focus
//   <frame> activate           the application gets focus back
//
// Frames count from 1; an event of frame f is handled at the start of frame f, before the
// frame handlers. Events of one frame keep their order in the file.
#include <string>
#include <variant>
#include <vector>

#include "runtime/stage.hpp"

namespace rt {

struct ScriptEvent {
    enum Kind { Press, Move, Release, Cancel, KeyDown, KeyUp, Activate, Deactivate };
    int frame = 1;
    Kind kind = Press;
    double x = 0, y = 0;
    int key = 0;
};

struct ScriptError {
    std::string file;
    int line = 0;  // 0: the file itself could not be read
    std::string message;
    std::string describe() const;
};

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text, const std::string& fileName);
std::variant<std::vector<ScriptEvent>, ScriptError> loadScript(const std::string& path);

// Feeds a script into a stage frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    // Queues the events of the frame into the stage (call before stage.runFrame()).
    void feed(Stage& stage, int frame);

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

} // namespace rt
