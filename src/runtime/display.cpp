/*
 * Implements the display tree: transforms and bounds, event delivery, and the child lists of
 * containers. Children are held by shared pointers while parent_ is a plain back pointer, so each
 * change to a list must keep the two in step. Listeners can run in the middle of a change or a
 * walk and may alter the tree themselves; the code therefore works on copies, holds references to
 * what it is using and looks positions up again afterwards. Enter-frame listeners are the
 * exception to local storage: they are passed to the current stage.
 */
#include "runtime/display.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/stage.hpp"
#include "runtime/trace.hpp"

namespace rt {
namespace {
// Objects are made on helper threads too (see workers.hpp).
std::atomic<std::uint64_t> g_instanceCounter{0};
// Incremented before use, so ids made here start at 1 and 0 stays free to mean that no listener
// was added.
std::atomic<std::uint64_t> g_listenerId{0};
} // namespace

DisplayObject::DisplayObject() : name("instance" + std::to_string(++g_instanceCounter)), alive_(std::make_shared<bool>(true)) {}

// For -540, fmod gives -180, which the second branch turns into 180, the closed end of the range.
// For -360 it gives negative zero, which the last line replaces with 0.
double Rotation::normalised(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    double r = std::fmod(degrees, 360.0);  // exact, in (-360, 360)
    if (r > 180) {
        r -= 360;
    } else if (r <= -180) {
        r += 360;
    }
    return r == 0 ? 0.0 : r;  // no negative zero
}

DisplayObject::~DisplayObject() = default;

// Climbs to the root on each call, so the cost grows with depth. The root of a detached tree is
// not a Stage, the cast fails, and the result is null.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Scale applies first, then rotation, then the move. Writing tx and ty directly places the origin
// at exactly x, y, whatever the scale and rotation.
Matrix DisplayObject::localMatrix() const {
    Matrix m = Matrix::scaling(scaleX, scaleY);
    if (rotation != 0) m = Matrix::rotationDegrees(rotation) * m;
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor goes on the left, because its matrix applies after those of the objects below
    // it.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

namespace {
// Bounds of obj's visible content in the space that `toSpace` maps obj's space into.
Rect boundsIn(const DisplayObject& obj, const Matrix& toSpace) {
    // The visible flag is tested for children only, so an object that is itself hidden still
    // reports its bounds when asked directly.
    Rect r = toSpace.mapRect(obj.contentBounds());
    if (auto* c = obj.asContainer()) {
        for (const auto& ch : c->children()) {
            if (!ch->visible) continue;
            r = r.united(boundsIn(*ch, toSpace * ch->localMatrix()));
        }
    }
    return r;
}
} // namespace

// With the object itself as target the matrix stays the identity, so the result does not depend on
// ancestors or on inverting a matrix. Otherwise the path goes up to the root and back down through
// the inverse of the target's matrix.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toSpace;
    if (targetSpace != this) {
        Matrix mine = concatenatedMatrix();
        toSpace = targetSpace ? targetSpace->concatenatedMatrix().inverted() * mine : mine;
    }
    return boundsIn(*this, toSpace);
}

// Without a parent the local matrix stands in for the parent's space, so the object's own scale
// and rotation still count.
double DisplayObject::width() const {
    return parent_ ? getBounds(parent_).width : boundsIn(*this, localMatrix()).width;
}
double DisplayObject::height() const {
    return parent_ ? getBounds(parent_).height : boundsIn(*this, localMatrix()).height;
}

void DisplayObject::addEventListener(const std::string& type, const void* owner, std::string_view listenerName, Listener fn) {
    if (type == EventType::ENTER_FRAME) {
        if (Stage* s = Stage::current()) s->addFrameListener(this, owner, listenerName, std::move(fn));
        else trace("enterFrame listener added with no stage: " + std::string(listenerName));
        return;
    }
    // On a duplicate the earlier function stays and the new one is dropped, even if they differ.
    for (const auto& e : listeners_)
        if (e.type == type && e.owner == owner && e.name == listenerName) return;
    listeners_.push_back({type, owner, std::string(listenerName), ++g_listenerId, std::make_shared<Listener>(std::move(fn))});
}

// The returned id is the handle for removing the listener later, since it has no owner or name to
// be found by.
std::uint64_t DisplayObject::addEventListener(const std::string& type, Listener fn) {
    if (type == EventType::ENTER_FRAME) {
        if (Stage* s = Stage::current()) return s->addFrameListener(this, std::move(fn));
        trace("enterFrame listener added with no stage");
        return 0;
    }
    listeners_.push_back({type, nullptr, {}, ++g_listenerId, std::make_shared<Listener>(std::move(fn))});
    return listeners_.back().id;
}

void DisplayObject::removeEventListener(const std::string& type, const void* owner, std::string_view listenerName) {
    if (type == EventType::ENTER_FRAME) {
        if (Stage* s = Stage::current()) s->removeFrameListener(owner, listenerName);
        return;
    }
    std::erase_if(listeners_, [&](const Entry& e) { return e.type == type && e.owner == owner && e.name == listenerName; });
}

void DisplayObject::removeEventListener(const std::string& type, std::uint64_t id) {
    if (type == EventType::ENTER_FRAME) {
        if (Stage* s = Stage::current()) s->removeFrameListener(id);
        return;
    }
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void DisplayObject::deliver(Event& e) {
    if (listeners_.empty()) return;
    // Listeners added or removed while delivering: a removed one no longer runs, an added one
    // waits for the next event.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot;
    // Sharing the function keeps it alive while it runs, even when the listener removes its own
    // entry.
    for (const auto& l : listeners_)
        if (l.type == e.type()) snapshot.emplace_back(l.id, l.fn);
    for (auto& [id, fn] : snapshot) {
        bool still = std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Entry& l) { return l.id == id; });
        if (!still) continue;
        e.currentTarget_ = this;
        (*fn)(e);
    }
}

// The path is fixed before the first listener runs, so moving an object during delivery does not
// change who receives the event. The target comes first, then its ancestors from the nearest
// outward.
void DisplayObject::dispatchEvent(Event& e) {
    // Keep the whole chain alive while it is walked, whatever the listeners remove.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = this; o; o = o->parent_) {
        auto sp = o->weak_from_this().lock();
        if (sp) chain.push_back(std::move(sp));
        if (!e.bubbles()) break;
    }
    e.target_ = this;
    if (chain.empty()) {  // not held by a shared pointer: deliver to the object alone
        deliver(e);
        return;
    }
    for (auto& o : chain) {
        // A stop is noticed only between objects: the remaining listeners on the current one still
        // run.
        o->deliver(e);
        if (e.propagationStopped()) break;
    }
    e.currentTarget_ = nullptr;
}

// Sent straight to this object without walking the ancestors; containers pass the change down to
// their children themselves.
void DisplayObject::onStageChanged(bool added) {
    Event e(added ? EventType::ADDED_TO_STAGE : EventType::REMOVED_FROM_STAGE);
    e.target_ = this;
    // A listener may drop the last outside reference to this object, so one is held until delivery
    // ends.
    auto keep = weak_from_this().lock();
    deliver(e);
}

// ---------------------------------------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through references held elsewhere; clearing the back
    // pointer keeps them from pointing at freed memory. No removal events are sent.
    for (auto& c : children_) c->parent_ = nullptr;
}

// The limit is inclusive. Callers that need an existing child pass numChildren() - 1, which is -1
// for an empty container and so rejects every index.
void DisplayObjectContainer::checkIndex(int index, int limit, const char* what) const {
    if (index < 0 || index > limit)
        throw DisplayError(std::string(what) + ": index " + std::to_string(index) + " out of range on " + name);
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (!child) throw DisplayError("addChild: no object on " + name);
    int at = numChildren();
    // A child already here takes no extra slot: among three children the last position is 2, not
    // 3.
    if (child->parent_ == this) --at;
    return addChildAt(std::move(child), at);
}

// Argument checks come before the old parent is touched, so a rejected call leaves both trees
// unchanged. A child arriving from a parent on stage gets its removal event first, then the added
// event if this container is on stage.
DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw DisplayError("addChildAt: no object on " + name);
    if (child.get() == this) throw DisplayError("addChildAt: an object cannot contain itself");
    // Such a cycle would make every walk up the parents endless and keep the objects alive through
    // each other.
    if (auto* asC = child->asContainer(); asC && asC->contains(this))
        throw DisplayError("addChildAt: an object cannot contain its ancestor");
    if (child->parent_ == this) {
        checkIndex(index, numChildren() - 1, "addChildAt");
        setChildIndex(child.get(), index);
        return child;
    }
    checkIndex(index, numChildren(), "addChildAt");
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::min(index, numChildren());  // the removal above may run listeners
    // Link and list entry are both in place before the event goes out, so listeners can already
    // reach the parent and the stage.
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    if (onStage()) child->onStageChanged(true);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) throw DisplayError("removeChild: the object is not a child of " + name);
    return removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    checkIndex(index, numChildren() - 1, "removeChildAt");
    DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
    bool wasOnStage = onStage();
    // Sent while the child is still attached, so its listeners can still find the parent and the
    // stage.
    if (wasOnStage) child->onStageChanged(false);
    // A removed-from-stage listener may already have moved the child.
    int now = indexOf(child.get());
    // The fresh lookup also covers siblings added or removed meanwhile, which would have shifted
    // the old index.
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
    }
    return child;
}

// Taking the last child first avoids shifting the rest. The loop tests the live list, so children
// that listeners add meanwhile are removed too.
void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren() - 1, "getChildAt");
    return children_[static_cast<std::size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    int i = indexOf(child);
    if (i < 0) throw DisplayError("getChildIndex: the object is not a child of " + name);
    return i;
}

// The index is the final position, after the child was taken out: moving A to 2 in A, B, C, D
// gives B, C, A, D. The child stays attached throughout, so no stage events are sent.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int i = getChildIndex(child);
    checkIndex(index, numChildren() - 1, "setChildIndex");
    if (i == index) return;
    DisplayObjectPtr keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    checkIndex(a, numChildren() - 1, "swapChildrenAt");
    checkIndex(b, numChildren() - 1, "swapChildrenAt");
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

// For "a.b" the first round finds a and cuts the path to "b"; the second has no dot left and
// returns its result. A missing name, or a step through an object that is not a container, gives
// null.
DisplayObjectPtr DisplayObjectContainer::getChildByPath(std::string_view path) const {
    const DisplayObjectContainer* at = this;
    DisplayObjectPtr found;
    while (true) {
        auto dot = path.find('.');
        std::string_view head = path.substr(0, dot);
        found = at->getChildByName(head);
        if (!found || dot == std::string_view::npos) return found;
        at = found->asContainer();
        if (!at) return nullptr;
        path.remove_prefix(dot + 1);
    }
}

// Each child's whole subtree is searched before the next sibling, so a deep match under the first
// child wins over a direct second child.
DisplayObjectPtr DisplayObjectContainer::findDescendant(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
        if (auto* cc = c->asContainer())
            if (auto f = cc->findDescendant(childName)) return f;
    }
    return nullptr;
}

// Climbs from the object instead of searching downward, so the cost is its depth, not the size of
// this tree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// The container hears the change before its children. Its listeners may rearrange the list, so the
// copy is taken after they ran, and the parent test skips children moved away while siblings were
// being told.
void DisplayObjectContainer::onStageChanged(bool added) {
    DisplayObject::onStageChanged(added);
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onStageChanged(added);
}

// A tick may add or remove siblings. The copy keeps the iteration valid: a child removed meanwhile
// is skipped, and one added to this container after the copy is not ticked by this loop.
void DisplayObjectContainer::timelineTick() {
    if (children_.empty()) return;
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->timelineTick();
}

} // namespace rt
