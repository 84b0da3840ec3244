#include "battle/install.hpp"

#include "battle/banners.hpp"
#include "battle/game_ui.hpp"
#include "battle/in_game_panels/battle_result_panel.hpp"
#include "battle/in_game_panels/skill_panel.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "combat/achievements.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/gm.hpp"

namespace battle {

void install() {
    // The battle screen and its skill bar; the panel queue reached by the rule book.
    screens::bindButtonSymbols();
    rt::Library::bind<GameUI>("GameUI");
    rt::Library::bind<SkillPanel>("SkillPanel");
    shell::GM::makeGameUI = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::Library::createAs<GameUI>("GameUI")); };
    combat::Achievements::squad.queueBattlePanel = [](const std::string& name) { GameUI::nextPanelArr.push_back(name); };
    combat::Rewards::displays.curPanel = [] { return GameUI::curPanel; };
    // The squad's skills come almost ready once the last hero of a battle stands.
    shell::GM::setAllSkillCDAlmostReady = [] { combat::Achievements::SetAllSkillCDAlmostReady(); };
    // The top bar, the result panel, and the rank, banners and gold text of a cleared room.
    TopPanel::bindClips();
    rt::Library::bind<BattleResultPanel>("BattleResultPanel");
    GameUI::makers.topPanel = TopPanel::make;
    GameUI::makers.battleResultPanel = BattleResultPanel::make;
    Banners::install();
}

} // namespace battle
