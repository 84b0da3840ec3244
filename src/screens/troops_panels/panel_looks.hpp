#pragma once
// Small looks shared by the village's modal panels: a part that takes no pointer input, the
// disabled look of a control that cannot be pressed, an animated hint switched on and off, a
// clip that rests on its first frame (a total whose change run plays from frame 2), and the
// close steps that hand the village back.
#include <memory>
#include <string>

#include "runtime/display.hpp"
#include "runtime/filters.hpp"
#include "runtime/movie_clip.hpp"

namespace screens {

// The object and everything in it ignore the pointer.
void noPointer(const std::shared_ptr<rt::DisplayObject>& obj);
// Takes pointer input with no filter, or none with the disabled look.
void setPressable(const std::shared_ptr<rt::DisplayObject>& obj, bool pressable);
// A hint clip: shown and played from frame 1, or hidden and stopped.
void showHint(const rt::MovieClipPtr& hint, bool on);
// The language frame of a clip holding one frame per language.
void toLanguageFrame(const rt::MovieClipPtr& clip);
// True when the game's language is one of the two Chinese ones.
bool chineseLanguage();
// The village takes the screen back: no open panel, and the village hints are checked again.
void handBackToVillage();

// Rests on frame 1; a run played from frame 2 comes back to it.
class RestingClip : public rt::MovieClip {
public:
    RestingClip() {
        addFrameScript(1, [this] { stop(); });
    }
};

} // namespace screens
