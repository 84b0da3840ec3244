/*
 * Drops the fireball at a growing speed and turns its arrival into one hit. enterFrame drives it:
 * past the enemy's height it snaps the ball back to that height and calls doPunishDamage, which
 * asks punishDamage for the amount, so the squad's attack counts at impact, not at launch.
 */
#include "battle/fire_ball.hpp"

#include <algorithm>

#include "battle/enemy.hpp"
#include "combat/attacks.hpp"
#include "combat/battle_units.hpp"
#include "combat/fight_data.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

namespace battle {

void FireBallObject::enterFrame() {
    if (!notShowing) AnimationControl();
    dy = shell::toInt(static_cast<double>(dy) + 3);
    y += dy;
    const Enemy* enemy = combat::BattleUnits::enemy();
    if (enemy && y > enemy->y) {
        y = enemy->y;
        doPunishDamage();
    }
}

int FireBallObject::punishDamage() {
    const auto& g = shell::GM::s;
    const Enemy* enemy = combat::BattleUnits::enemy();
    const int armor = enemy ? enemy->armor : 0;
    std::int32_t sum = 0;
    for (const HeroPtr& h : g.heroSeq) {
        if (!h) continue;
        const int a = combat::FightData::getItemAttackAdd(h->myID, h->attackPower);
        // Armor comes off each hero's share before the sum: attacks of 50 and 10 against armor 20
        // give 30 + 1 = 31, and P = 2 makes that 62 + 12000 = 12062.
        const int d = std::max(shell::toInt(static_cast<double>(a) - armor), 1);
        sum = shell::toInt(static_cast<double>(sum) + d);
    }
    const double P = g.PunlishDamage;
    return shell::toInt(sum * P + P * P * 3000);
}

void FireBallObject::doPunishDamage() {
    auto& g = shell::GM::s;
    if (Enemy* enemy = combat::BattleUnits::enemy()) combat::Attacks::AllDamageSet(punishDamage(), *enemy, "skill2");
    services::GameSound::battleSoundHandler("fireBallHit");
    auto explosion = rt::make<shell::BasicObject>();
    explosion->rended = true;
    explosion->bmpDataArr = shell::Render::FireBallExplosion_BDArr;
    explosion->posiSizeArr = shell::Render::FireBallExplosion_PSArr;
    explosion->endToRemove = true;
    explosion->initBO();
    // The explosion is an object of its own, so it takes over the ball's place before ClearUp.
    explosion->x = x;
    explosion->y = y;
    if (g.effectLayer) g.effectLayer->addChild(explosion);
    ClearUp();
}

} // namespace battle
