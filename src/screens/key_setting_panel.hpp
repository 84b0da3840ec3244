#pragma once
// The key list: the shortcut key of each of the 17 skills, with the skill's icon. It only
// shows the keys. The battle and the village open it through their panel queues and close it
// on "closeKeyBoradBtn" and "keySettingsDone_btn".
#include <memory>

#include "runtime/movie_clip.hpp"

namespace screens {

class KeySettingPanel : public rt::MovieClip {
public:
    // A key is awaited for a row; nothing sets it here, the closers clear it.
    static inline bool waitingKeyBoard = false;

    KeySettingPanel();
    // Fills the 17 rows: frame 1, the skill's icon, the name of its key.
    void initData();
    // Releases the two close buttons; the owner removes the panel.
    void ClearUp();
    // The row clip of skill k (0..16), or none.
    rt::MovieClipPtr row(int k) const;
};

// A new key list, not yet added; none while the art is missing.
std::shared_ptr<KeySettingPanel> makeKeySettingsPanel();

} // namespace screens
