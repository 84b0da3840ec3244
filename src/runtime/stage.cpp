/*
 * Turns queued raw input into display-list events, then runs the frame handlers and the timelines.
 * The queue methods only append to inputs_; runFrame drains that queue through handle, which sends
 * pointer input to handlePointer and dispatches key and focus events on the stage itself. For
 * pointer input, findTarget picks the object and updateOver compares its chain of parents with the
 * one remembered in over_ to send roll events. Frame handlers sit in frames_, where removing one
 * only marks it; runFrameListeners erases marked entries after its loop.
 */
#include "runtime/stage.hpp"

#include <algorithm>

#include "runtime/trace.hpp"

namespace rt {
namespace {
Stage* g_current = nullptr;
// Shared by all stages, so an id names one listener across them. It is incremented before use, so
// 0 is not handed out.
std::uint64_t g_frameListenerId = 0;

// Any visible content under p in obj's subtree (toLocal maps stage points to obj's parent).
bool subtreeHit(const DisplayObject& obj, const Matrix& toParentLocal, Point p) {
    // A flattened object (a scale of 0) covers no area.
    if (!obj.visible || !obj.localMatrix().invertible()) return false;
    // Maps a stage point first into the parent's space, then into this object's own. For an object
    // at x 100 with scale 2 in an unmoved parent, stage x 140 becomes (140 - 100) / 2 = 20.
    Matrix inv = obj.localMatrix().inverted() * toParentLocal;
    if (obj.hitContent(inv.apply(p))) return true;
    if (auto* c = obj.asContainer())
        for (const auto& ch : c->children())
            if (subtreeHit(*ch, inv, p)) return true;
    return false;
}

// The target under p inside obj, or none: then the press falls through to what lies below.
// Content belongs to its nearest interactive owner (a container with mouseChildren off owns
// its whole subtree); content whose owner has mouseEnabled off is transparent to input.
// `looseHit` reports a hit on content of a non-interactive leaf, which the parent owns.
DisplayObject* findTarget(DisplayObject& obj, const Matrix& toParentLocal, Point p, bool& looseHit) {
    looseHit = false;
    if (!obj.visible || !obj.localMatrix().invertible()) return nullptr;
    Matrix inv = obj.localMatrix().inverted() * toParentLocal;
    Point local = inv.apply(p);
    if (auto* c = obj.asContainer()) {
        // subtreeHit applies this object's own matrix itself, so it gets toParentLocal; passing
        // inv would apply that matrix twice.
        if (!c->mouseChildren) return obj.mouseEnabled && subtreeHit(obj, toParentLocal, p) ? &obj : nullptr;
        const auto& kids = c->children();
        // Children are tried last to first, so where two overlap the later one takes the press.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            bool loose = false;
            if (DisplayObject* t = findTarget(**it, inv, p, loose)) return t;
            // A loose hit ends the search here, before the earlier siblings are tried. With
            // mouseEnabled off the loop goes on, and one of those siblings can still be the
            // target.
            if (loose && obj.mouseEnabled) return &obj;
        }
        return obj.mouseEnabled && obj.hitContent(local) ? &obj : nullptr;
    }
    bool hit = obj.hitContent(local);
    if (!obj.isInteractive()) {
        looseHit = hit;
        return nullptr;
    }
    return hit && obj.mouseEnabled ? &obj : nullptr;
}
} // namespace

Stage::Stage(int width, int height) : width_(width), height_(height), previous_(g_current) {
    name = "stage";
    g_current = this;
}

Stage::~Stage() {
    if (g_current == this) g_current = previous_;
}

Stage* Stage::current() { return g_current; }

void Stage::queuePointer(PointerAction action, double px, double py) {
    // The origin is taken off when the input is queued, so a later setOrigin does not move it.
    // With originX_ 100, window x 340 is stored as 240.
    inputs_.push_back({Input::Pointer, action, px - originX_, py - originY_, false, 0});
}
// Move and the zero position are fillers that handle does not read for this kind.
void Stage::queueKey(bool down, int keyCode) { inputs_.push_back({Input::Key, PointerAction::Move, 0, 0, down, keyCode}); }
void Stage::queueActivation(bool active) { inputs_.push_back({Input::Focus, PointerAction::Move, 0, 0, active, 0}); }

void Stage::runFrame() {
    ++frame_;
    // Holds the stage until the frame ends, even if a handler drops the last other reference to
    // it.
    auto keep = weak_from_this().lock();
    // 1. input
    while (!inputs_.empty()) {
        // Copied and popped before handling, because a handler may queue more input. Such input is
        // still handled in this frame, as the loop runs until the queue is empty.
        Input in = inputs_.front();
        inputs_.pop_front();
        handle(in);
    }
    // 2. frame handlers
    runFrameListeners();
    // 3. timelines
    timelineTick();
}

void Stage::handle(const Input& in) {
    switch (in.kind) {
    case Input::Pointer: handlePointer(in.action, in.x, in.y); break;
    case Input::Key: {
        KeyboardEvent e(in.down ? EventType::KEY_DOWN : EventType::KEY_UP, in.code);
        dispatchEvent(e);
        break;
    }
    case Input::Focus: {
        Event e(in.down ? EventType::ACTIVATE : EventType::DEACTIVATE);
        dispatchEvent(e);
        break;
    }
    }
}

DisplayObject* Stage::hitTarget(Point p) {
    bool loose = false;
    // The stage itself is the target when nothing inside it takes the press.
    DisplayObject* t = findTarget(*this, Matrix{}, p, loose);
    // The result is not null, so handlePointer uses it unchecked.
    return t ? t : this;
}

void Stage::dispatchMouse(DisplayObject* target, const char* type, double px, double py) {
    MouseEvent e(type, true, px, py);
    target->dispatchEvent(e);
}

// Roll-out goes to every object of the old chain that the new chain lacks, target first;
// roll-over to every object of the new chain that the old one lacked, outermost first.
void Stage::updateOver(DisplayObject* target, double px, double py) {
    // Strong references keep both chains alive while handlers run, even if one of them takes an
    // object off the display list.
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = target; o; o = o->parent()) {
        auto sp = o->weak_from_this().lock();
        if (sp) now.push_back(std::move(sp));
    }
    std::vector<std::shared_ptr<DisplayObject>> old;
    for (auto& w : over_)
        if (auto sp = w.lock()) old.push_back(std::move(sp));
    // The new chain is stored before any handler runs. If the old chain was A, P, stage and the
    // new one is B, P, stage, then A gets the roll-out, B the roll-over, and P and the stage get
    // nothing.
    over_.clear();
    for (auto& o : now) over_.push_back(o);
    auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& v, const DisplayObject* o) {
        return std::any_of(v.begin(), v.end(), [&](const auto& s) { return s.get() == o; });
    };
    for (auto& o : old) {
        if (in(now, o.get())) continue;
        MouseEvent e(EventType::ROLL_OUT, false, px, py);
        o->dispatchEvent(e);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (in(old, it->get())) continue;
        MouseEvent e(EventType::ROLL_OVER, false, px, py);
        (*it)->dispatchEvent(e);
    }
}

void Stage::handlePointer(PointerAction action, double px, double py) {
    switch (action) {
    case PointerAction::Press: {
        if (pressed_) return;  // only the primary pointer counts
        pressed_ = true;
        lastX_ = px;
        lastY_ = py;
        DisplayObject* t = hitTarget({px, py});
        // The roll handlers in updateOver may remove the target, which must survive until its own
        // event is dispatched.
        auto keep = t->weak_from_this().lock();
        updateOver(t, px, py);
        dispatchMouse(t, EventType::MOUSE_DOWN, px, py);
        break;
    }
    case PointerAction::Move: {
        if (!pressed_) return;  // a touch screen has no hover
        lastX_ = px;
        lastY_ = py;
        DisplayObject* t = hitTarget({px, py});
        auto keep = t->weak_from_this().lock();
        updateOver(t, px, py);
        dispatchMouse(t, EventType::MOUSE_MOVE, px, py);
        break;
    }
    case PointerAction::Release:
    case PointerAction::Cancel: {
        if (!pressed_) return;
        pressed_ = false;
        // A cancel ignores the position it came with and ends the press at the last press or move.
        if (action == PointerAction::Cancel) {
            px = lastX_;
            py = lastY_;
        }
        DisplayObject* t = hitTarget({px, py});
        auto keep = t->weak_from_this().lock();
        dispatchMouse(t, EventType::MOUSE_UP, px, py);
        // A null target gives an empty new chain, so everything still in over_ gets its roll-out,
        // after the MOUSE_UP.
        updateOver(nullptr, px, py);
        break;
    }
    }
}

void Stage::addFrameListener(DisplayObject* owner, const void* key, std::string_view listenerName, Listener fn) {
    // A live entry with the same key and name wins and the new function is dropped. Removed
    // entries and those of dead owners do not count, so a listener can be added again.
    for (const auto& f : frames_)
        if (!f.removed && f.key == key && f.name == listenerName && (!f.hasOwner || !f.ownerAlive.expired())) return;
    pushFrameListener(owner, key, listenerName, std::move(fn));
}

std::uint64_t Stage::addFrameListener(DisplayObject* owner, Listener fn) {
    return pushFrameListener(owner, nullptr, {}, std::move(fn));
}

std::uint64_t Stage::pushFrameListener(DisplayObject* owner, const void* key, std::string_view listenerName, Listener fn) {
    // hasOwner is kept apart because an empty ownerAlive also reads as expired; without it,
    // listeners with no owner would look dead.
    FrameEntry e{++g_frameListenerId, owner, {}, owner != nullptr, key, std::string(listenerName),
                 std::make_shared<Listener>(std::move(fn))};
    if (owner) e.ownerAlive = owner->alive_;
    frames_.push_back(std::move(e));
    return g_frameListenerId;
}

void Stage::removeFrameListener(const void* key, std::string_view listenerName) {
    // Only marked, since erasing here would shift the entries while runFrameListeners walks them
    // by index.
    for (auto& f : frames_)
        if (f.key == key && f.name == listenerName) f.removed = true;
}

void Stage::removeFrameListener(std::uint64_t id) {
    for (auto& f : frames_)
        if (f.id == id) f.removed = true;
}

std::size_t Stage::frameListenerCount() const {
    return static_cast<std::size_t>(std::count_if(frames_.begin(), frames_.end(), [](const FrameEntry& f) {
        return !f.removed && (!f.hasOwner || !f.ownerAlive.expired());
    }));
}

void Stage::runFrameListeners() {
    const std::size_t n = frames_.size();  // handlers added during the loop wait a frame
    for (std::size_t i = 0; i < n && i < frames_.size(); ++i) {
        if (frames_[i].removed) continue;
        std::shared_ptr<DisplayObject> keep;
        if (frames_[i].hasOwner) {
            if (frames_[i].ownerAlive.expired()) {
                frames_[i].removed = true;
                continue;
            }
            keep = frames_[i].owner->weak_from_this().lock();
        }
        // A handler may add listeners and make frames_ reallocate; this copy of the shared pointer
        // keeps the running function alive.
        auto fn = frames_[i].fn;
        Event e(EventType::ENTER_FRAME);
        e.target_ = frames_[i].owner ? frames_[i].owner : this;
        e.currentTarget_ = e.target_;
        (*fn)(e);
    }
    std::erase_if(frames_, [](const FrameEntry& f) { return f.removed || (f.hasOwner && f.ownerAlive.expired()); });
}

} // namespace rt
