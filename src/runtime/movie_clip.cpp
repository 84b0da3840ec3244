/*
 * Plays a layered, keyframed timeline as a display object. Construction, a goto and a tick each
 * set the current frame and then rebuild the children from it, so the display list is derived from
 * the frame number plus one remembered state per layer. Ticks and gotos run the entered frame's
 * script after that rebuild, so a script finds the new frame's children in place. Nested symbols
 * come from the Library, whose pending symbol the default constructor picks up. Graphic clips run
 * no scripts of their own accord: their parent picks their frame.
 */
#include "runtime/movie_clip.hpp"

#include <algorithm>

#include "runtime/bitmap.hpp"
#include "runtime/library.hpp"
#include "runtime/shape.hpp"
#include "runtime/svg_art.hpp"
#include "runtime/trace.hpp"

namespace rt {
namespace {
// Shared by the clips that have no authored data, so timeline_ is not null after init.
const TimelinePtr& emptyTimeline() {
    static const TimelinePtr t = std::make_shared<Timeline>();
    return t;
}

// A script that keeps going to frames with scripts would never end; this many entries in a row
// is a broken clip.
constexpr int kMaxChainedScripts = 64;

double lerp(double a, double b, double t) { return a + (b - a) * t; }
} // namespace

// Gives consecutive keyframes that show the same object one run number, which is how
// updateChildren knows to keep a child instead of making a new one. The count carries on across
// layers, and a blank always starts a run: keys A, A, blank, A get 1, 1, 2, 3.
void Timeline::assignRuns() {
    int run = 0;
    for (auto& layer : layers) {
        const Placement* prev = nullptr;
        for (auto& k : layer.keys) {
            const Placement& p = k.place;
            bool same = prev && p.kind != Placement::Kind::Blank && prev->kind == p.kind && prev->ref == p.ref &&
                        prev->instanceName == p.instanceName;
            // A text field goes on only when it is named and its text and look stay the same;
            // otherwise (a frame per language, say) each keyframe shows a field of its own.
            if (same && p.kind == Placement::Kind::Text)
                same = !p.instanceName.empty() && prev->text.text == p.text.text && prev->text.format == p.text.format &&
                       prev->text.width == p.text.width && prev->text.height == p.text.height &&
                       prev->text.multiline == p.text.multiline;
            if (!same) ++run;
            k.run = run;
            prev = &p;
        }
    }
}

// Frame 1's children already exist when a subclass's constructor body runs.
MovieClip::MovieClip() { adoptPending(); }

MovieClip::MovieClip(TimelinePtr timeline, std::string className) { init(std::move(timeline), std::move(className)); }

MovieClip::~MovieClip() = default;

// Taking the symbol also clears it, so the clips that init creates below this one cannot pick it
// up by mistake. A clip constructed without Library::create finds nothing pending and gets the
// empty timeline.
void MovieClip::adoptPending() {
    auto p = detail::takePendingSymbol();
    if (p.set) init(std::move(p.timeline), std::move(p.className));
    else init(nullptr, "MovieClip");
}

void MovieClip::init(TimelinePtr timeline, std::string className) {
    timeline_ = timeline ? std::move(timeline) : emptyTimeline();
    className_ = std::move(className);
    // One state per timeline layer, matched by index; it has to be sized before updateChildren
    // walks both lists.
    layers_.assign(timeline_->layers.size(), LayerState{});
    current_ = 1;
    updateChildren();
}

// At least 1 even for an empty timeline, which keeps the frame clamps valid and the loop modulo in
// updateChildren away from zero.
int MovieClip::totalFrames() const { return std::max(1, timeline_->totalFrames); }

// The last match in list order wins, so the labels have to be in frame order for this to be the
// nearest one at or before the current frame.
std::string MovieClip::currentLabel() const {
    std::string best;
    for (const auto& l : timeline_->labels)
        if (l.frame <= current_) best = l.name;
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : timeline_->labels)
        if (l.frame == current_) return l.name;
    return {};
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const { return timeline_->labels; }

// Returns 0 when there is no such label, which cannot clash with a real frame as frames count from
// 1. Of duplicates, the first counts.
int MovieClip::frameOfLabel(std::string_view label) const {
    for (const auto& l : timeline_->labels)
        if (l.name == label) return l.frame;
    return 0;
}

bool MovieClip::isGraphic() const { return graphic_; }

void MovieClip::gotoAndPlay(int frame) { jumpTo(frame, true); }
void MovieClip::gotoAndStop(int frame) { jumpTo(frame, false); }

void MovieClip::gotoAndPlay(std::string_view label) { jumpToLabel(label, true); }
void MovieClip::gotoAndStop(std::string_view label) { jumpToLabel(label, false); }

// An unknown label leaves both the frame and the playing state untouched.
void MovieClip::jumpToLabel(std::string_view label, bool play) {
    int f = frameOfLabel(label);
    if (f == 0) {
        trace(std::string(play ? "gotoAndPlay" : "gotoAndStop") + ": no label " + std::string(label) + " in " + className_);
        return;
    }
    jumpTo(f, play);
}

void MovieClip::nextFrame() { jumpTo(std::min(current_ + 1, totalFrames()), false); }
void MovieClip::prevFrame() { jumpTo(std::max(current_ - 1, 1), false); }

// Frames out of range are ignored and an empty function removes the script. Registering one for
// the current frame does not run it here.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (frame < 1 || frame > totalFrames()) return;
    if (fn) scripts_[frame] = std::move(fn);
    else scripts_.erase(frame);
}

void MovieClip::jumpTo(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = play;
    // A goto from outside this clip's own tick holds the clip on that frame for the coming
    // timeline phase, so the frame is shown before the clip plays on.
    if (!inTick_) jumped_ = true;
    // A goto to the frame already shown only changes the playing state, unless the clip is still
    // fresh: that frame's script has not run yet, so it runs now.
    bool entered = fresh_ || frame != current_;
    fresh_ = false;
    if (frame != current_) setFrame(frame, true);
    if (entered) runScripts();
}

void MovieClip::setFrame(int frame, bool viaGoto) {
    current_ = frame;
    updateChildren(viaGoto);
}

// Runs the current frame's script, then those of the frames it jumps to, in a loop rather than by
// recursion. One flag records the jump, so only the final frame counts: a script on frame 1 that
// goes to 5 and then 7 is followed by 7's script alone.
void MovieClip::runScripts() {
    if (inScript_) {
        // A goto inside a script: the new frame's script runs when this one returns.
        scriptPending_ = true;
        return;
    }
    // A script may drop the last reference to this clip; this one keeps it alive until the loop is
    // done.
    auto keep = weak_from_this().lock();
    int chained = 0;
    do {
        scriptPending_ = false;
        auto it = scripts_.find(current_);
        if (it == scripts_.end()) break;
        auto fn = it->second;  // the script may replace itself
        inScript_ = true;
        try {
            fn();
        } catch (...) {
            // Left set, this would make each later call merely mark a script as pending and
            // return.
            inScript_ = false;
            throw;
        }
        inScript_ = false;
        if (++chained >= kMaxChainedScripts) {
            trace("frame scripts of " + className_ + " keep jumping; stopped at frame " + std::to_string(current_));
            playing_ = false;
            break;
        }
    } while (scriptPending_);
    scriptPending_ = false;
}

// One step of the timeline phase. A fresh clip runs its first script without advancing, a clip
// held by a goto stays put, and a playing one moves on, wrapping from the last frame to 1. Graphic
// clips skip all this but still pass the tick to their children.
void MovieClip::timelineTick() {
    auto keep = weak_from_this().lock();
    DisplayObjectContainer* parentBefore = parent();
    inTick_ = true;
    try {
        if (!graphic_) {
            if (fresh_) {
                fresh_ = false;
                runScripts();
            } else if (jumped_) {
                // Already on the frame a goto chose; its script has run.
            } else if (playing_ && totalFrames() > 1) {
                setFrame(current_ >= totalFrames() ? 1 : current_ + 1);
                runScripts();
            }
        }
        // The hold lasts for one tick; the next one advances again if the clip is playing.
        jumped_ = false;
        // A clip that took itself off the display list does not step its children.
        if (parent() == parentBefore) Sprite::timelineTick();
    } catch (...) {
        inTick_ = false;
        throw;
    }
    inTick_ = false;
}

// Called by the parent's updateChildren. It runs no frame script and clears fresh_, so the frame
// does not count as newly entered later.
void MovieClip::showGraphicFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    fresh_ = false;
    if (frame != current_) setFrame(frame);
}

// Blends a tweened keyframe with the next one of the same run. With x 0 at frame 1 and x 100 at
// frame 11, frame 4 gives t = 3 / 10 and x = 30. Fields not blended below keep the first key's
// values.
Placement MovieClip::placementAt(const Layer& layer, std::size_t key) const {
    const Keyframe& k = layer.keys[key];
    if (!k.place.tween || key + 1 >= layer.keys.size()) return k.place;
    const Keyframe& n = layer.keys[key + 1];
    // A different run means another object, so there is nothing to blend towards; the frame test
    // also keeps the divisor below positive.
    if (n.run != k.run || n.frame <= k.frame) return k.place;
    double t = static_cast<double>(current_ - k.frame) / static_cast<double>(n.frame - k.frame);
    Placement p = k.place;
    const Placement& q = n.place;
    p.x = lerp(p.x, q.x, t);
    p.y = lerp(p.y, q.y, t);
    p.scaleX = lerp(p.scaleX, q.scaleX, t);
    p.scaleY = lerp(p.scaleY, q.scaleY, t);
    // Plain interpolation of the number, not the shortest turn: 350 to 10 passes through 180.
    p.rotation = lerp(p.rotation, q.rotation, t);
    p.alpha = lerp(p.alpha, q.alpha, t);
    ColorTransform& c = p.color;
    const ColorTransform& d = q.color;
    c.redMultiplier = lerp(c.redMultiplier, d.redMultiplier, t);
    c.greenMultiplier = lerp(c.greenMultiplier, d.greenMultiplier, t);
    c.blueMultiplier = lerp(c.blueMultiplier, d.blueMultiplier, t);
    c.alphaMultiplier = lerp(c.alphaMultiplier, d.alphaMultiplier, t);
    c.redOffset = lerp(c.redOffset, d.redOffset, t);
    c.greenOffset = lerp(c.greenOffset, d.greenOffset, t);
    c.blueOffset = lerp(c.blueOffset, d.blueOffset, t);
    c.alphaOffset = lerp(c.alphaOffset, d.alphaOffset, t);
    return p;
}

// Writes a placement to the child and remembers it. If the child no longer holds what was last
// written, code has moved it, and the timeline leaves it alone until the layer's state is reset.
void MovieClip::applyPlacement(LayerState& st, DisplayObject& child, const Placement& p, bool fresh) {
    if (st.detached) return;
    if (!fresh && st.applied &&
        (child.x != st.x || child.y != st.y || child.scaleX != st.sx || child.scaleY != st.sy ||
         child.rotation != st.rot || child.alpha != st.alpha || !(child.colorTransform == st.color))) {
        st.detached = true;
        return;
    }
    child.x = st.x = p.x;
    child.y = st.y = p.y;
    child.scaleX = st.sx = p.scaleX;
    child.scaleY = st.sy = p.scaleY;
    child.rotation = p.rotation;
    st.rot = child.rotation;  // as the child reads it back, so a later frame sees no change
    child.alpha = st.alpha = p.alpha;
    child.colorTransform = st.color = p.color;
    st.applied = true;
}

std::shared_ptr<TextField> makeTextField(const TextKey& key) {
    auto tf = make<TextField>();
    tf->setFormat(key.format);
    tf->setBox(key.width, key.height);
    tf->setMultiline(key.multiline);
    tf->setWordWrap(key.multiline);
    tf->setText(key.text);
    return tf;
}

// Returns null for a blank, an unknown symbol or missing art; the layer then stays empty.
DisplayObjectPtr MovieClip::makeChild(const Placement& p) const {
    switch (p.kind) {
    case Placement::Kind::Symbol: {
        auto mc = Library::create(p.ref);
        // The parent chooses a graphic's frames, so its own playback is switched off.
        if (mc && mc->timeline_->graphic) {
            mc->graphic_ = true;
            mc->playing_ = false;
        }
        return mc;
    }
    case Placement::Kind::Art: {
        auto art = Library::instance().art(p.ref);
        if (!art) {
            trace("no art piece " + p.ref + " in " + className_);
            return nullptr;
        }
        return make<SvgArt>(std::move(art));
    }
    case Placement::Kind::Text:
        return makeTextField(p.text);
    case Placement::Kind::Blank:
        break;
    }
    return nullptr;
}

// Finds the nearest lower layer whose child is still here and answers the index just above it,
// which keeps layer order even when code has added or removed children. With none below, the child
// goes to the very back.
int MovieClip::insertIndexFor(std::size_t layer) const {
    for (std::size_t j = layer; j-- > 0;) {
        auto c = layers_[j].child.lock();
        if (c && c->parent() == this) return getChildIndex(c.get()) + 1;
    }
    return 0;
}

// Brings each layer's child in line with the current frame: keep and move it, replace it, or
// remove it. Layers go from back to front, as insertIndexFor relies on the lower ones being
// settled.
void MovieClip::updateChildren(bool viaGoto) {
    const auto& layers = timeline_->layers;
    for (std::size_t i = 0; i < layers.size() && i < layers_.size(); ++i) {
        const Layer& layer = layers[i];
        // The keyframe covering the current frame.
        std::size_t k = layer.keys.size();
        // Needs keys in ascending frame order. k stays at the size when the current frame lies
        // before the first key, which is treated like a blank.
        for (std::size_t j = 0; j < layer.keys.size() && layer.keys[j].frame <= current_; ++j) k = j;
        LayerState& st = layers_[i];
        auto child = st.child.lock();
        // The child may have been destroyed, or moved by code to another parent; neither counts as
        // present.
        bool present = child && child->parent() == this;
        if (k == layer.keys.size() || layer.keys[k].place.kind == Placement::Kind::Blank) {
            if (present) removeChild(child.get());
            st = LayerState{};
            continue;
        }
        const Keyframe& kf = layer.keys[k];
        int key = static_cast<int>(k);
        // A present child survives new keyframes and gotos within its run, keeping its own state.
        // A missing one is made again only at another key or on a goto: with keys at 1 and 10, a
        // child removed at frame 3 stays away through frame 9.
        if (st.run == kf.run && (present || (st.key == key && !viaGoto))) {
            st.key = key;
            if (!present) continue;  // taken away by code: back at the next keyframe or goto
            applyPlacement(st, *child, placementAt(layer, k), false);
        } else {
            if (present) removeChild(child.get());
            st = LayerState{};
            st.run = kf.run;
            st.key = key;
            child = makeChild(kf.place);
            // Run and key are already stored, so a failed creation is not tried and traced again
            // on each frame.
            if (!child) continue;
            if (!kf.place.instanceName.empty()) child->name = kf.place.instanceName;
            applyPlacement(st, *child, placementAt(layer, k), true);
            st.child = child;
            addChildAt(child, insertIndexFor(i));
        }
        if (auto* mc = dynamic_cast<MovieClip*>(child.get()); mc && mc->graphic_) {
            // The graphic's frame follows from the parent's. With firstFrame 3, a key at 10, the
            // parent at 14 and 5 frames in all, f is 7: looping shows 2, playing once holds 5, a
            // single frame stays at 3.
            int f = kf.place.firstFrame + (current_ - kf.frame);
            int total = mc->totalFrames();
            switch (kf.place.loop) {
            case Placement::Loop::Loop: f = (f - 1) % total + 1; break;
            case Placement::Loop::PlayOnce: f = std::min(f, total); break;
            case Placement::Loop::SingleFrame: f = kf.place.firstFrame; break;
            }
            mc->showGraphicFrame(f);
        }
    }
}

// MovieClip is tested before the general container, since a clip is one too and would otherwise be
// reported as a Sprite.
std::string classNameOf(const DisplayObject& obj) {
    if (auto* mc = dynamic_cast<const MovieClip*>(&obj)) return mc->className();
    if (dynamic_cast<const SvgArt*>(&obj)) return "SvgArt";
    if (dynamic_cast<const TextField*>(&obj)) return "TextField";
    if (dynamic_cast<const Bitmap*>(&obj)) return "Bitmap";
    if (dynamic_cast<const Shape*>(&obj)) return "Shape";
    if (dynamic_cast<const DisplayObjectContainer*>(&obj)) return "Sprite";
    return "DisplayObject";
}

} // namespace rt
