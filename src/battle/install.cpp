#include "battle/install.hpp"

#include "battle/drops/food.hpp"
#include "battle/drops/loot.hpp"
#include "battle/game_ui.hpp"
#include "battle/enemy.hpp"
#include "battle/in_game_panels/skill_panel.hpp"
#include "combat/achievements.hpp"
#include "combat/battle_units.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"

namespace battle {

void install() {
    // The enemy: one object per battle, and the grid's view of its target.
    Enemy::bindSymbols();
    shell::GM::makeEnemy = [] { return rt::make<Enemy>(); };
    shell::GameBG::enemyTarget = []() -> TroopsHero* {
        Enemy* e = combat::BattleUnits::enemy();
        return e ? e->target() : nullptr;
    };
    shell::GameBG::clearEnemyTarget = [] {
        if (Enemy* e = combat::BattleUnits::enemy()) {
            e->hasTarget = false;
            e->myTarget.reset();
        }
    };
    // The battle screen and its skill bar; the panel queue reached by the rule book.
    screens::bindButtonSymbols();
    rt::Library::bind<GameUI>("GameUI");
    rt::Library::bind<SkillPanel>("SkillPanel");
    shell::GM::makeGameUI = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::Library::createAs<GameUI>("GameUI")); };
    combat::Achievements::squad.queueBattlePanel = [](const std::string& name) { GameUI::nextPanelArr.push_back(name); };
    combat::Rewards::displays.curPanel = [] { return GameUI::curPanel; };
    // The squad's skills come almost ready once the last hero of a battle stands.
    shell::GM::setAllSkillCDAlmostReady = [] { combat::Achievements::SetAllSkillCDAlmostReady(); };
    // Coins, diamonds and items falling from the enemy.
    Loot::install();
    // The food that rains on the grid during a battle.
    GameUI::makers.dropFood = [](const std::string& clip, double share) { DropFoodItem::create(clip, share); };
}

} // namespace battle
