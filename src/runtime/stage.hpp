#pragma once
// The display root. It owns the frame list and turns raw pointer, key and focus input into
// display-list events.
//
// Order inside one frame (runFrame):
//   1. pending input events, in the order they arrived (press, move, release, keys, focus);
//   2. the frame handlers (ENTER_FRAME), in registration order: a handler removed during the
//      loop does not run, one added during it first runs on the next frame;
//   3. the timeline phase: every object on the display list gets timelineTick(), parents
//      before children, so playing clips advance and run the scripts of the frames entered;
//   4. rendering, by the caller (render the stage into a target after runFrame).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace rt {

enum class PointerAction { Press, Move, Release, Cancel };

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;

    // The most recently created stage that still exists (frame listeners of objects that are
    // not on a stage yet register there).
    static Stage* current();

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setSize(int w, int h) { width_ = w; height_ = h; }
    std::uint32_t backgroundColor = 0x000000;

    // Where the stage's top-left corner lies in the window (see gameArea): a window wider or
    // taller than the game shows it in the middle. Raw pointer positions are window pixels.
    void setOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    // Raw input, queued and handled at the start of the next frame. Positions in window pixels,
    // which are stage pixels when the origin is 0, 0.
    // Only the primary pointer is fed here; the mouse is that pointer on the desktop.
    void queuePointer(PointerAction action, double x, double y);
    void queueKey(bool down, int keyCode);
    void queueActivation(bool active);

    // Steps one frame: input, frame handlers, timelines (see the order above).
    void runFrame();
    std::uint64_t frameCount() const { return frame_; }

    // The object that a press at the stage point would target: the deepest visible interactive
    // object under it whose own pointer flag is on; the stage when nothing else is hit.
    DisplayObject* hitTarget(Point p);
    bool pointerDown() const { return pressed_; }

    // Frame handlers (used by addEventListener with ENTER_FRAME).
    void addFrameListener(DisplayObject* owner, const void* key, std::string_view listenerName, Listener fn);
    std::uint64_t addFrameListener(DisplayObject* owner, Listener fn);
    void removeFrameListener(const void* key, std::string_view listenerName);
    void removeFrameListener(std::uint64_t id);
    std::size_t frameListenerCount() const;

    bool isInteractive() const override { return true; }

private:
    struct Input {
        enum Kind { Pointer, Key, Focus } kind;
        PointerAction action;
        double x, y;
        bool down;
        int code;
    };
    struct FrameEntry {
        std::uint64_t id;
        DisplayObject* owner;
        std::weak_ptr<bool> ownerAlive;
        bool hasOwner;
        const void* key;
        std::string name;
        std::shared_ptr<Listener> fn;
        bool removed = false;
    };
    void handle(const Input& in);
    void handlePointer(PointerAction action, double x, double y);
    void updateOver(DisplayObject* target, double x, double y);
    void dispatchMouse(DisplayObject* target, const char* type, double x, double y);
    void runFrameListeners();
    std::uint64_t pushFrameListener(DisplayObject* owner, const void* key, std::string_view listenerName, Listener fn);

    int width_, height_;
    int originX_ = 0, originY_ = 0;
    std::deque<Input> inputs_;
    std::vector<FrameEntry> frames_;
    std::uint64_t nextFrameId_ = 1;
    std::uint64_t frame_ = 0;
    bool pressed_ = false;
    double lastX_ = 0, lastY_ = 0;
    // The chain under the pointer, target first: what roll-over/out compare against.
    std::vector<std::weak_ptr<DisplayObject>> over_;
    Stage* previous_ = nullptr;
};

} // namespace rt
