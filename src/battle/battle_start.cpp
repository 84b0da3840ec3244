/*
 * Sets up a battle by filling the shared game state, leaving the building to the page request
 * queued at the end. Defaults are loaded first, because mode, room and roster are then written
 * over them.
 */
#include "battle/battle_start.hpp"

#include <memory>

#include "combat/hero_class.hpp"
#include "shell/gm.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/render_cache.hpp"

namespace battle {

void startBattle(const BattleStart& start) {
    shell::GM* gm = shell::GM::instance();
    if (!gm) return;
    auto& g = shell::GM::s;
    g.useLocalSave = false;
    gm->loadDefaultData();
    g.GameMode = start.mode;
    g.roomN = start.room;
    g.heroDataArr.clear();
    using shell::Render;
    for (std::size_t i = 0; i < start.squad.size(); ++i) {
        const BattleStart::Member& m = start.squad[i];
        // The stored level counts from zero, so shown level 1 is passed as 0.
        g.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(
            m.type, static_cast<int>(i), m.level - 1, 0, -1, -1, combat::HeroClass::getNewNickName(m.type)));
        const auto t = static_cast<std::size_t>(m.type);
        // Types beyond the table are skipped, and the flag keeps two heroes of one type from
        // queueing it twice.
        if (t < Render::heroRendedArr.size() && !Render::heroRendedArr[t]) {
            Render::heroRendedArr[t] = true;
            Render::AddRendPart(Render::BMPDArr, Render::PSArr, m.type);
        }
    }
    if (gm->mainMenu) {
        gm->mainMenu->removeFromParent();
        gm->mainMenu.reset();
    }
    g.GamePageArr.emplace_back("AddBattle");
}

} // namespace battle
