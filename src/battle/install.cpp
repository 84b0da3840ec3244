#include "battle/install.hpp"

#include "battle/banners.hpp"
#include "battle/drops/food.hpp"
#include "battle/drops/loot.hpp"
#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "battle/bullets/bullet.hpp"
#include "battle/enemy.hpp"
#include "battle/in_game_panels/battle_result_panel.hpp"
#include "battle/in_game_panels/skill_panel.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "combat/achievements.hpp"
#include "combat/battle_units.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"

namespace battle {

void install() {
    using shell::GM;
    // The battle hero, and the squad list the rule book reads.
    GM::makeBattleHero = [] { return rt::make<Hero>(); };
    GM::appendHeroSeq = [](const TroopsHeroPtr& unit) {
        if (auto h = std::dynamic_pointer_cast<Hero>(unit)) GM::s.heroSeq.push_back(h);
    };
    // A shot of the frog or stone kind turns the hero it hits.
    Bullet::changeToFrog = [](Hero& h) { h.changeToFrog(); };
    Bullet::changeToStone = [](Hero& h) { h.changeToStone(); };
    // The skill bar casts a hero's class and god skills through the hero itself.
    SkillPanel::doSkillAttack = [](Hero& h) { h.DoSkillAttack(); };
    SkillPanel::doSkill2Attack = [](Hero& h) { h.DoSkill2Attack(); };
    SkillPanel::clickSkillSound = [](int row) { services::GameSound::ClickSkillSoundHandler(row); };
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
    // The top bar, the result panel, and the rank, banners and gold text of a cleared room.
    TopPanel::bindClips();
    rt::Library::bind<BattleResultPanel>("BattleResultPanel");
    GameUI::makers.topPanel = TopPanel::make;
    GameUI::makers.battleResultPanel = BattleResultPanel::make;
    Banners::install();
    // Coins, diamonds and items falling from the enemy.
    Loot::install();
    // The food that rains on the grid during a battle.
    GameUI::makers.dropFood = [](const std::string& clip, double share) { DropFoodItem::create(clip, share); };
}

} // namespace battle
