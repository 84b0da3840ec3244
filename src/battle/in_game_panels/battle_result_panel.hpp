#pragma once
// The panel that ends a battle run with its totals: the enemies slain in this battle, the gold
// earned, the diamonds and items found; in a survive run the enemies slain with a mark for a
// new best. It leads only out of the battle: its back button returns to the village and its
// scores button shows the leaderboards (the battle screen handles both releases).
#include <array>
#include <memory>
#include <string>

#include "battle/in_game_panels/battle_panel.hpp"
#include "runtime/movie_clip.hpp"

namespace battle {

class BattleResultPanel : public rt::MovieClip, public BattlePanel {
public:
    // Set while a result panel stands on the stage; the game manager resumes the battle music
    // after a focus loss only while it is clear.
    static inline bool battleResultOn = false;

    // The ten frames: two per language, the first for normal and hard battles, the second
    // for survive runs.
    static int frameFor(int languageIndex, bool survive) { return 2 * languageIndex + (survive ? 2 : 1); }

    BattleResultPanel();
    ~BattleResultPanel() override;
    // The authored panel, not yet placed (the battle screen's maker).
    static std::shared_ptr<rt::DisplayObject> make();

    // The words after the slain count, by language index; filled once the panel stands.
    std::array<std::string, 5> enemySlaysTrans{};

    // Shows the battle's totals and asks for the save (in a survive run the score first).
    void initResult();
    void initData() override { initResult(); }
    // The two buttons' clear-up; the flag cleared.
    void ClearUp() override;

private:
    void start();
    void setText(const char* child, const std::string& text) const;
};

} // namespace battle
