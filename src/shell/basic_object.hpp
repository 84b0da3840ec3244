#pragma once
// The animated base object of units, shots and effects. It steps one animation once per
// frame, either through the shared pictures of the bitmap-frame cache or through a vector
// clip, stands still while the game is paused, and at the end of a run starts again, holds
// its last frame or removes itself. Derived units replace the step with their own phase
// machines and still draw through updateFrame.
#include <memory>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/movie_clip.hpp"

namespace shell {

// The pictures of one cached animation: entry i holds frame i + 1. An entry is empty (a hole)
// for a frame that was not captured. Shared by every object that shows the animation.
using PictureList = std::vector<rt::BitmapDataPtr>;
using PictureListPtr = std::shared_ptr<PictureList>;
// Where each picture goes: [x offset, y offset, width, height] in device pixels relative to
// the object's origin, or an empty entry for a frame that was not captured.
using FramePlacement = std::vector<int>;
using PlacementList = std::vector<FramePlacement>;
using PlacementListPtr = std::shared_ptr<PlacementList>;

class BasicObject : public rt::MovieClip {
public:
    BasicObject();
    ~BasicObject() override;

    // Set by the creator before initBO: true draws the cached pictures, false steps myAnimation.
    bool rended = false;
    // Facing of a unit; the base never reads it.
    bool onLeftSide = false;
    // The unit never turns toward its target; read by derived units only.
    bool notTurn = false;
    // Holds the bitmap view; moved to the offsets of every drawn cached frame.
    std::shared_ptr<rt::Sprite> container;
    // The vector clip stepped when not rended (the creator adds it as a child).
    rt::MovieClipPtr myAnimation;
    // Shows the current picture (made by initBO when rended).
    std::shared_ptr<rt::Bitmap> bitmap;
    // The frame to show, from 1.
    int nextF = 1;
    // The shared lists of the cache; never copied or changed by the object.
    PictureListPtr bmpDataArr;
    PlacementListPtr posiSizeArr;
    // Remove the object when its run ends.
    bool endToRemove = false;
    // End mark of the run, fixed once by initBO.
    int TotalFrameN = 0;
    // Start again at frame 1 when the run ends.
    bool autoReplay = true;
    // While set the animation does not advance (the last picture stays).
    bool notShowing = false;

    // Prepares the object: container (and bitmap view), end mark, initUnit, the frame step,
    // and no pointer input. Called once by the creator.
    virtual void initBO();
    // Hook for derived classes, run inside initBO before the frame step is registered.
    virtual void initUnit();
    // The frame step: nothing while the game is "paused" or "leaved".
    virtual void BasicHandler();
    virtual void enterFrame();
    // Advances the run by one frame and draws it.
    virtual void AnimationControl();
    // Draws frame f (from 1). A cached frame with no picture or placement keeps the last picture.
    virtual void updateFrame(int f);
    // Ends the object: no more steps, off its parent, the cached references dropped. Running
    // it again does nothing.
    virtual void ClearUp();

    // True while the frame step is registered.
    bool stepping() const { return stepping_; }

private:
    bool stepping_ = false;
};

using BasicObjectPtr = std::shared_ptr<BasicObject>;

} // namespace shell
