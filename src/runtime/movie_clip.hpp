#pragma once
// Animation clips: a timeline of numbered frames (from 1) with labels, scripts at frames and
// child instances placed by keyframes on layers.
//
// Timing inside one frame of the game (see Stage::runFrame for the whole frame):
//   1. pending input events; 2. the frame handlers;
//   3. the timeline phase: every clip on the display list, parents before children, either
//      - shows frame 1 for the first time (a clip made since the last timeline phase) and runs
//        frame 1's script without advancing, or
//      - stays where a goto put it since its last tick (the goto already ran that frame's
//        script), or
//      - advances one frame when playing (wrapping from the last frame to frame 1) and runs the
//        script of the frame entered;
//   4. rendering.
// So a clip made on game frame t runs the script of its frame k on frame t + k - 1.
//
// A goto runs the script of the frame it lands on at once; a goto made inside a script of the
// same clip runs the new frame's script right after the current script returns. Scripts may
// stop, goto, remove their own clip or queue work.
//
// Timeline children: a child that stays placed across frames (the same run of keyframes on its
// layer) keeps its identity and state. A child that code removed comes back at the next
// keyframe of its layer that places it, or when a goto lands on a frame that places it. Children whose symbol is a graphic follow the parent's
// frame; clips play on their own. Once code changes a placed child's transform, the timeline
// stops moving that child.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/color.hpp"
#include "runtime/display.hpp"
#include "runtime/text.hpp"

namespace rt {

struct FrameLabel {
    std::string name;
    int frame = 1;
    bool operator==(const FrameLabel&) const = default;
};

// A text field placed by a keyframe.
struct TextKey {
    std::string text;
    TextFormat format;
    double width = 100, height = 20;
    bool multiline = false;
};

// The text field a keyframe places (a multiline field wraps its words).
std::shared_ptr<TextField> makeTextField(const TextKey& key);

// What one keyframe puts on its layer, and where.
struct Placement {
    enum class Kind { Blank, Symbol, Art, Text };
    enum class Loop { Loop, PlayOnce, SingleFrame };
    Kind kind = Kind::Blank;
    std::string ref;           // symbol or art name
    std::string instanceName;  // empty: the child keeps its generated name
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    ColorTransform color;
    bool tween = false;        // linear tween of the transform toward the next keyframe
    int firstFrame = 1;        // graphic symbols: the child frame shown at the keyframe
    Loop loop = Loop::Loop;
    TextKey text;
};

struct Keyframe {
    int frame = 1;  // first frame it covers; it lasts until the next keyframe of its layer
    int run = 0;    // keyframes of one layer that share a run keep one child instance
    Placement place;
};

struct Layer {
    std::string name;
    std::vector<Keyframe> keys;  // ascending frames
};

struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;  // ascending frames
    std::vector<Layer> layers;       // bottom first
    bool graphic = false;            // instances follow the frame of the clip that places them
    // Numbers the runs of every layer (keyframes placing the same thing in a row share one).
    void assignRuns();
};

using TimelinePtr = std::shared_ptr<const Timeline>;

class MovieClip : public Sprite {
public:
    // A clip made inside Library::create takes that symbol's timeline and class name, with the
    // children of frame 1 in place before the derived class's constructor body runs. Made
    // elsewhere it is an empty one-frame clip.
    MovieClip();
    explicit MovieClip(TimelinePtr timeline, std::string className = "MovieClip");
    ~MovieClip() override;

    int currentFrame() const { return current_; }
    int totalFrames() const;
    // The label of the nearest labelled frame at or before the current frame; empty if none.
    std::string currentLabel() const;
    // The label on exactly the current frame; empty if none.
    std::string currentFrameLabel() const;
    // Every (label, frame) pair, in frame order.
    const std::vector<FrameLabel>& currentLabels() const;
    // The frame of a label, or 0 when the clip has no such label.
    int frameOfLabel(std::string_view label) const;
    bool isPlaying() const { return playing_; }
    bool isGraphic() const;
    // The symbol this clip was made from ("MovieClip" for clips not made by the library).
    const std::string& className() const { return className_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frame numbers outside 1..totalFrames are clamped; an unknown label is traced and ignored.
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // One frame on and stop (stays on the last frame); one frame back and stop.
    void nextFrame();
    void prevFrame();

    // Sets the script run whenever the playhead enters the frame (replacing an earlier one);
    // an empty function removes it. Frames outside the clip are ignored.
    void addFrameScript(int frame, std::function<void()> fn);

    void timelineTick() override;

    // Used by a parent clip's timeline to show a graphic child's frame.
    void showGraphicFrame(int frame);

private:
    struct LayerState {
        int run = -1;        // run of the keyframe whose child is tracked
        int key = -1;        // keyframe index last applied
        std::weak_ptr<DisplayObject> child;
        bool detached = false;  // code moved it: the timeline leaves its transform alone
        bool applied = false;
        // What the timeline last set, to notice changes made by code.
        double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
        ColorTransform color;
    };
    void adoptPending();
    void init(TimelinePtr timeline, std::string className);
    void jumpTo(int frame, bool play);
    void jumpToLabel(std::string_view label, bool play);
    void setFrame(int frame, bool viaGoto = false);
    void updateChildren(bool viaGoto = false);
    void runScripts();
    DisplayObjectPtr makeChild(const Placement& p) const;
    int insertIndexFor(std::size_t layer) const;
    void applyPlacement(LayerState& st, DisplayObject& child, const Placement& p, bool fresh);
    Placement placementAt(const Layer& layer, std::size_t key) const;

    TimelinePtr timeline_;
    std::string className_;
    int current_ = 1;
    bool playing_ = true;
    bool fresh_ = true;          // frame 1 not entered yet by a tick
    bool jumped_ = false;        // moved by a goto since its last tick
    bool inTick_ = false;        // its own tick (with its children's) is running
    bool graphic_ = false;       // placed as a graphic: follows the parent's frame
    bool inScript_ = false;
    bool scriptPending_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::vector<LayerState> layers_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

// The class name of any display object: a clip's symbol name, else the runtime kind
// ("Sprite", "Shape", "Bitmap", "TextField", "SvgArt", "DisplayObject").
std::string classNameOf(const DisplayObject& obj);

} // namespace rt
