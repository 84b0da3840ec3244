#include "battle/install.hpp"

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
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
}

} // namespace battle
