#pragma once
// The key list: the shortcut key of each of the 17 skills, with the skill's icon. It only
// shows the keys. The battle and the village open it through their panel queues and close it
// on "closeKeyBoradBtn" and "keySettingsDone_btn".
#include <memory>
#include <string>

#include "battle/in_game_panels/battle_panel.hpp"
#include "runtime/movie_clip.hpp"
#include "screens/troops_panels/troops_panel.hpp"

namespace screens {

// A panel of the battle's queue and of the village's; its owner handles its two close buttons.
class KeySettingPanel : public rt::MovieClip, public battle::BattlePanel, public TroopsPanel {
public:
    // A key is awaited for a row; nothing sets it here, the closers clear it.
    static inline bool waitingKeyBoard = false;

    KeySettingPanel();
    // Fills the 17 rows: frame 1, the skill's icon, the name of its key.
    void initData() override;
    // Releases the two close buttons; the owner removes the panel.
    void ClearUp() override;
    // Its buttons are the owner's to handle.
    void ClickBtn(const std::string&) override {}
    // The row clip of skill k (0..16), or none.
    rt::MovieClipPtr row(int k) const;
};

// A new key list, not yet added; none while the art is missing.
std::shared_ptr<KeySettingPanel> makeKeySettingsPanel();

} // namespace screens
