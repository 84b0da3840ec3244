#pragma once
// Events of the display list. Types are strings, as the game dispatches by name.
#include <functional>
#include <string>

namespace rt {

class DisplayObject;

namespace EventType {
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";      // to the object and its subtree
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";           // once per frame, registration order
inline constexpr const char* ACTIVATE = "activate";                // on the stage: focus gained
inline constexpr const char* DEACTIVATE = "deactivate";            // on the stage: focus lost
inline constexpr const char* MOUSE_DOWN = "mouseDown";             // bubbles
inline constexpr const char* MOUSE_UP = "mouseUp";                 // bubbles
inline constexpr const char* MOUSE_MOVE = "mouseMove";             // bubbles
inline constexpr const char* ROLL_OVER = "rollOver";               // to each object the pointer enters
inline constexpr const char* ROLL_OUT = "rollOut";                 // to each object the pointer leaves
inline constexpr const char* KEY_DOWN = "keyDown";                 // on the stage
inline constexpr const char* KEY_UP = "keyUp";
} // namespace EventType

class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // Valid while the event is being dispatched.
    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    friend class DisplayObject;
    friend class Stage;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
};

// Pointer events carry the position in device pixels (stage coordinates).
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
};

// Key codes are those of a US keyboard's virtual keys: 'Q' = 81, '1' = 49, space = 32.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), false), keyCode(keyCode) {}
    int keyCode;
};

using Listener = std::function<void(Event&)>;

} // namespace rt
