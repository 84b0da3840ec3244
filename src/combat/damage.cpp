/*
 * Works through a hit in a fixed order: break gauge, life steal and damage log for targets
 * numbered above 99, then health and the floating number for a target that is neither dead nor
 * spawning. The break multiplier is applied first, so the heal, the log and the health loss all
 * use the raised damage. Gauge and multiplier live on the Enemy; limits and log live in GM::s.
 */
#include "combat/damage.hpp"

#include <algorithm>
#include <cmath>

#include "battle/enemy.hpp"
#include "combat/achievements.hpp"
#include "combat/effects.hpp"
#include "combat/game_function.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"

namespace combat {
using shell::GM;

int DamageSink::breakWeight(const std::string& kind) {
    if (kind == "skill") return 3;
    if (kind == "skill2") return 5;
    return 1;
}

void DamageSink::costTrueHp(double damage, battle::Hero& target, const std::string& kind, battle::Hero* attacker) {
    auto& g = GM::s;
    if (target.immuneInc > 0) {
        EffectFactory::popOutTxt(target, "Immune", "normal");
        return;
    }
    if (damage != damage) damage = 0;  // a broken number takes nothing and logs nothing odd
    if (target.myID > 99) {
        battle::Enemy* gauge = dynamic_cast<battle::Enemy*>(&target);
        if (gauge) {
            // Read before this hit moves the gauge, so a hit that reaches a new level still deals
            // damage at the old multiplier.
            damage = damage * gauge->breakMaxT;
            // An enemy without health or a gauge level of 0 gains nothing instead of a
            // number that is not one.
            double gain = 0;
            if (target.maxHp != 0 && gauge->breakTimes != 0) {
                gain = damage / target.maxHp;
                // Dividing by the current level slows the climb: what would gain 60 at level 1
                // gains 20 at level 3.
                gain = gain * breakWeight(kind) * g.breakMultiN * gauge->BreakControlN / gauge->breakTimes;
            }
            if (!std::isfinite(gain)) gain = 0;
            if (kind == "skill" || kind == "skill2") target.OnBrightness = 0.5;
            gain = std::floor(gain);
            gauge->breakInc = gauge->breakInc + gain;
            const int previous = gauge->breakTimes;
            // Levels count from 1, so breakInc 250 gives 3. A full gauge would give BreakTMax + 1,
            // hence the cap below.
            gauge->breakTimes = shell::toInt(1 + std::floor(gauge->breakInc / 100));
            if (gauge->breakTimes >= g.BreakTMax) gauge->breakTimes = g.BreakTMax;
            if (gauge->breakTimes > previous) Achievements::AchCount("Break", 1);
            if (gauge->breakInc > g.BreakTMax * 100.0) gauge->breakInc = g.BreakTMax * 100.0;
            if (gauge->breakMaxT < gauge->breakTimes) gauge->breakMaxT = gauge->breakTimes;
            if (gauge->breakTimes > 1 && kind != "normal" && !target.died) {
                target.changeAnimationState("break");
                if (target.myName == "Tricky Tanuki") gauge->animationChangeBack();
            }
        }
        if (attacker && attacker->bloodDrinkInc > 0) {
            const double heal =
                attacker->maxHp * g.BloodDrinkEffect / 20 + std::floor(damage * g.BloodDrinkEffect);
            // setHP is passed a change, not a total: positive here, negative for the hit below.
            attacker->setHP(shell::toInt(heal));
        }
        g.DPSArr.push_back(shell::DamageTick{shell::toInt(damage), g.GTInc});
    }
    if (!target.died && target.elementState != "spawn") {
        target.setHP(shell::toInt(-damage));
        EffectFactory::popOutTxt(target, GameFunction::NumberToShortString(damage), kind);
    }
}

} // namespace combat
