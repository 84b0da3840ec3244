/*
 * Applies heals, timed boosts and revivals to the battle heroes. The boosts share one pattern:
 * walk the squad, pass over null and dead heroes, lengthen a frame counter and show the matching
 * overlay. Heals hand setHP the amount to gain, not the new total.
 */
#include "combat/squad_skills.hpp"

#include <cmath>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/fire_ball.hpp"
#include "combat/battle_units.hpp"
#include "combat/effects.hpp"
#include "runtime/trace.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace combat {
namespace {

using shell::GM;

// counter += frames without leaving the 32-bit range.
void add(std::int32_t& counter, int frames) { counter = shell::toInt(static_cast<double>(counter) + frames); }

} // namespace

void SquadSkills::HealHp(battle::Hero& healer, battle::Hero& target) {
    const double m = GM::s.HealMulti;
    double amount;
    // With HealMulti 1 and myLv 10, type 1 heals 240 + 900 = 1140, while types 6 and 7 heal 500 +
    // 1500 = 2000.
    if (healer.myID == 1) {
        amount = 240 + 90 * m * healer.myLv;
    } else if (healer.myID == 6 || healer.myID == 7) {
        amount = 500 + 150 * m * healer.myLv;
    } else {
        return;
    }
    target.setHP(shell::toInt(amount));
}

battle::Hero* SquadSkills::findAPlayerToHeal() {
    const auto& heroes = BattleUnits::heroes();
    if (heroes.empty()) return nullptr;
    // Starting at 1 with a strict comparison keeps heroes at full health out and leaves a tie with
    // the earlier hero.
    double best = 1;
    std::size_t index = 0;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const battle::Hero* h = heroes[i].get();
        // A hero without health has no share to compare.
        if (!h || h->died || h->maxHp <= 0) continue;
        // The cast keeps the fraction: 30 of 120 health gives 0.25.
        const double ratio = static_cast<double>(h->curHp) / h->maxHp;
        if (ratio < best) {
            best = ratio;
            index = i;
        }
    }
    // When nobody is wounded the index is still 0, and the first entry is returned as it is, even
    // if null.
    return heroes[index].get();
}

void SquadSkills::findAndHealRound(battle::Hero& healer) {
    // Only the horizontal distance counts, and it scales with the screen. The healer is at
    // distance 0 from itself, so it is in reach when it belongs to the squad.
    const double reach = 350 * GM::s.appScale;
    for (const battle::HeroPtr& h : BattleUnits::squadNow())
        if (h && std::abs(healer.x - h->x) < reach) HealHp(healer, *h);
}

void SquadSkills::findAndPowerUpRound(battle::Hero& caster) {
    const double reach = 180 * GM::s.appScale;
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h || h->died || !(std::abs(caster.x - h->x) < reach)) continue;
        // Adding rather than setting means a second cast extends a boost that is still running.
        add(h->powerUpInc, GM::s.powerUpTime);
        h->powerDownInc = 0;
        battle::Hero::showOverlay(h->powerUpEffect);
        EffectFactory::AddEffect("powerUpPopEffect", shell::toInt(h->x), shell::toInt(h->y));
    }
}

void SquadSkills::inspireHeroesSkill() {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h || h->died) continue;
        add(h->speedUpInc, GM::s.InspireTime);
        // Speeding up cancels a slowdown at once, as the power-up does with its own opposite.
        h->slowDownInc = 0;
        battle::Hero::showOverlay(h->speedUpEffect);
    }
}

void SquadSkills::immuneHeroesSkill() {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h || h->died) continue;
        // Unlike the speed and power boosts, this one has no opposing counter to clear.
        add(h->immuneInc, GM::s.ImmuneTime);
        battle::Hero::showOverlay(h->immuneEffect);
    }
}

void SquadSkills::bloodDrinkSkill() {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h || h->died) continue;
        add(h->bloodDrinkInc, GM::s.BloodDrinkTime);
        battle::Hero::showOverlay(h->drinkBloodEffect);
    }
}

void SquadSkills::punishSkill() {
    const battle::Enemy* enemy = BattleUnits::enemy();
    if (!enemy) {
        rt::trace("no enemy to punish");
        return;
    }
    auto ball = rt::make<battle::FireBallObject>();
    ball->rended = true;
    ball->bmpDataArr = shell::Render::FireBall_BDArr;
    ball->posiSizeArr = shell::Render::FireBall_PSArr;
    ball->initBO();  // loops: it is never removed at the end of its run
    ball->x = enemy->x;
    // Screen y grows downward, so the ball starts at the top, level with the enemy's x.
    ball->y = 0;
    if (GM::s.effectLayer) GM::s.effectLayer->addChild(ball);
}

void SquadSkills::reviveSkill() {
    const int budget = GM::s.ReviveHeroN;
    int count = 0;
    // The cast gives null when nothing is selected or the selection is not a Hero, and the step is
    // then skipped. The selected hero is revived without a budget test but uses up one place.
    if (auto* selected = dynamic_cast<battle::Hero*>(shell::GameBG::curHero.get()); selected && selected->died) {
        selected->respawnData();
        count = 1;
    }
    const auto heroes = BattleUnits::squadNow();
    for (const battle::HeroPtr& h : heroes) {
        // With a budget of 3, the selected hero and one more dead hero leave one place for the
        // healing pass below.
        if (h && h->died && count < budget) {
            h->respawnData();
            ++count;
        }
    }
    for (const battle::HeroPtr& h : heroes) {
        if (h && count < budget && h->curHp < h->maxHp) {
            // Passes exactly the missing health: at 30 of 120 the hero gains 90.
            h->setHP(shell::toInt(static_cast<double>(h->maxHp) - h->curHp));
            ++count;
        }
    }
}

void SquadSkills::AllHeroHappy() {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        // Only idle heroes cheer, so one in another state keeps its current animation and attack
        // counter.
        if (!h || h->died || h->elementState != "idle") continue;
        h->changeAnimationState("levelUp");
        // The counter starts below zero to delay the next attack: a random value of 0 gives -70
        // and 0.5 gives -85.
        h->attackInc = shell::floorInt(-70 - 30 * shell::random());
        h->attackCheck = false;
    }
}

} // namespace combat
