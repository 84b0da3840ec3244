#pragma once
// Rules that change the battle heroes as a group or one chosen hero: the priests' heal and
// its choice of target, the two area skills of god heroes, the five hero-less squad skills of
// the skill bar and the squad's cheer at a kill. They keep no state: they read and write the
// heroes of heroSeq and the tuning values the skill shop puts on GM.
#include "battle/hero.hpp"

namespace combat {

class SquadSkills {
public:
    // The heal of a priest-class healer on the target: Priest 240 + 90 * HealMulti * level
    // index, Frigga and Freyja 500 + 150 * HealMulti * level index; other healers heal nothing.
    static void HealHp(battle::Hero& healer, battle::Hero& target);
    // The living hero with the lowest share of its health left (the earlier one on a tie);
    // the first hero of heroSeq when none is wounded; none without heroes.
    static battle::Hero* findAPlayerToHeal();
    // Binding Heal: the healer heals every hero closer than 350 * appScale across, itself too.
    static void findAndHealRound(battle::Hero& healer);
    // Blood Boil: every living hero closer than 180 * appScale across is powered up (and its
    // weakness ends).
    static void findAndPowerUpRound(battle::Hero& caster);
    // The hero-less squad skills. Inspire, Immune and Bloodlust add their duration to every
    // living hero and show its aura; Punish drops a fireball on the enemy; Revive spends its
    // budget on the selected dead hero, then the dead in squad order, then the wounded.
    static void inspireHeroesSkill();
    static void immuneHeroesSkill();
    static void bloodDrinkSkill();
    static void punishSkill();
    static void reviveSkill();
    // The cheer at a kill: every living idle hero plays its level-up pose and waits 70 to 100
    // frames longer before its next attack.
    static void AllHeroHappy();
};

} // namespace combat
