#pragma once
// The display list: objects with a transform, containers that own their children, and the
// event dispatch of the game. Parents own children through reference counting; game code may
// keep references to removed objects, so nothing is freed while it is referenced.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/color.hpp"
#include "runtime/events.hpp"
#include "runtime/geom.hpp"

namespace rt {

class DisplayObjectContainer;
class Stage;
class RenderContext;
struct RasterJob;
class Filter;

// Raised for misuse of the display list that the caller must handle (an index out of range,
// removing an object that is not a child). Clear-up code catches and traces these.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A rotation in degrees clockwise that always reads back in (-180, 180]: a value set outside
// that range is turned by whole circles (300 reads -60, 540 reads 180, -180 reads 180). Code
// that steps an angle toward 0 therefore takes the short way from any start.
class Rotation {
public:
    Rotation() = default;
    Rotation(const Rotation&) = default;
    Rotation& operator=(const Rotation&) = default;
    Rotation& operator=(double degrees) {
        degrees_ = normalised(degrees);
        return *this;
    }
    Rotation& operator+=(double d) { return *this = degrees_ + d; }
    Rotation& operator-=(double d) { return *this = degrees_ - d; }
    operator double() const { return degrees_; }
    // The angle in (-180, 180] that points the same way; a value that is not finite is kept.
    static double normalised(double degrees);

private:
    double degrees_ = 0;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Transform and look. Rotation is degrees clockwise; a negative scale mirrors.
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    Rotation rotation;
    double alpha = 1;
    bool visible = true;
    // The instance name; a fresh object is named "instanceN".
    std::string name;
    ColorTransform colorTransform;
    std::vector<std::shared_ptr<const Filter>> filters;

    // Pointer input: the object itself can be a target (interactive kinds only).
    bool mouseEnabled = true;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object stands on, or none.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // Removes the object from its parent; does nothing when it has none.
    void removeFromParent();

    // The matrix from this object's space to its parent's.
    Matrix localMatrix() const;
    // The matrix from this object's space to the stage's (device pixels).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    // The drawn area of everything visible in this object, in the space of targetSpace
    // (the stage when none). An object that draws nothing gives an empty rectangle.
    Rect getBounds(const DisplayObject* targetSpace = nullptr) const;
    // Width and height of the bounds in the parent's space.
    double width() const;
    double height() const;

    // Events. A listener is known by (owner, name): adding one that is already there has no
    // effect. Listeners added without a name are always added. ENTER_FRAME listeners go to
    // the stage's frame list and do not keep the object alive.
    void addEventListener(const std::string& type, const void* owner, std::string_view listenerName, Listener fn);
    std::uint64_t addEventListener(const std::string& type, Listener fn);
    void removeEventListener(const std::string& type, const void* owner, std::string_view listenerName);
    void removeEventListener(const std::string& type, std::uint64_t id);
    bool hasEventListener(const std::string& type) const;
    // Delivers the event to this object, then (when it bubbles) to each ancestor up to the stage.
    void dispatchEvent(Event& e);

    // Kind tests used by the hit test and the renderer.
    virtual bool isInteractive() const { return false; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

    // Own content (not children), in local coordinates.
    virtual Rect contentBounds() const { return {}; }
    virtual bool hitContent(Point local) const { (void)local; return false; }
    // Draws the own content; the renderer calls it with the object's full transform.
    virtual void renderContent(RenderContext& ctx) const { (void)ctx; }
    // Adds the rasters that drawing the own content through ctx would make now, for making
    // them ahead of the frame's drawing on several threads (see prepareFrame). Content that
    // cannot be drawn off the caller's thread (text) adds none and is rasterised as it is drawn.
    virtual void planContent(const RenderContext& ctx, std::vector<RasterJob>& jobs) const {
        (void)ctx;
        (void)jobs;
    }
    // Called once per frame in the timeline phase on every object of the display list,
    // children after their parent. Clips advance here.
    virtual void timelineTick() {}

protected:
    friend class DisplayObjectContainer;
    friend class Stage;
    virtual void onStageChanged(bool added);
    void deliver(Event& e);

private:
    struct Entry {
        std::string type;
        const void* owner;
        std::string name;
        std::uint64_t id;
        std::shared_ptr<Listener> fn;
    };
    DisplayObjectContainer* parent_ = nullptr;
    std::vector<Entry> listeners_;
    std::shared_ptr<bool> alive_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Children's own pointer input. Off: a hit anywhere inside makes this container the target.
    bool mouseChildren = true;

    bool isInteractive() const override { return true; }
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // Adding an object that has a parent moves it here. Returns the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // The first child with the name, or none.
    DisplayObjectPtr getChildByName(std::string_view childName) const;
    // A dotted path of names, "panel_mc.btn_txt", looked up level by level.
    DisplayObjectPtr getChildByPath(std::string_view path) const;
    // The first object with the name anywhere below, depth first.
    DisplayObjectPtr findDescendant(std::string_view childName) const;
    // True for the container itself and everything below it.
    bool contains(const DisplayObject* obj) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    template <class T>
    std::shared_ptr<T> childAs(std::string_view childName) const {
        return std::dynamic_pointer_cast<T>(getChildByName(childName));
    }

    void timelineTick() override;

protected:
    void onStageChanged(bool added) override;

private:
    int indexOf(const DisplayObject* child) const;
    void checkIndex(int index, int limit, const char* what) const;
    std::vector<DisplayObjectPtr> children_;
};

class Sprite : public DisplayObjectContainer {};

// Creates a display object held by a shared pointer (the only way objects are made).
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace rt
