#pragma once
// The battle unit: a hero of the squad, and the base of the enemy. It adds to the unit record
// the frame step (held by freezing, thinned by slowing, doubled by inspiring), the phase
// machine over the labelled runs of its clip, the automatic attack and the hit of each hero
// class, and its body: the health bar, the tomb, the overlays of the effects, the tint, the
// brightness flash, regeneration, death and the revive. The rule book, the shots and the
// skill bar act on it through the setters and setHP.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/troops_hero.hpp"
#include "shell/basic_object.hpp"

namespace battle {

class Enemy;

class Hero : public TroopsHero {
public:
    Hero() = default;
    ~Hero() override = default;

    // Attack timer in steps: before an automatic attack it counts up to attackCD; inside an
    // attack phase it counts the steps since the phase began.
    std::int32_t attackInc = 0;
    // The hit of the running attack phase is still to come.
    bool attackCheck = false;
    std::int32_t spawnInc = 0;       // frames since creation, the last revive or a new room
    bool hasTarget = false;          // the enemy's target is valid
    bool hasMeleeTarget = false;     // a warrior found the enemy in reach at its last check
    std::int32_t breakAnimationInc = 0;  // frames held at the end of a short break or death run
    std::int32_t breakAnimationLast = 9; // the length of that hold
    std::int32_t diedInc = 0;        // frames counted after the death run
    std::int32_t diedWaitInc = 30;   // frames after the death run before the end of the death
    std::int32_t selfRecoverInc = 0; // frames since the last regeneration
    // Class-skill and god-skill cooldown progress, in ticks of 5 frames (the skill bar's).
    std::int32_t skillCDInc = 0;
    std::int32_t skill2CDInc = 0;

    // The overlays over cached frames: immunity, power-up, inspire, life steal. Each is made
    // hidden and still; the squad skills show it and set it running.
    shell::BasicObjectPtr immuneEffect, powerUpEffect, speedUpEffect, drinkBloodEffect;
    // The tomb shown in place of a dead hero, looping while it lies dead (none for the enemy).
    shell::BasicObjectPtr playerDieTomb;
    // The authored overlays: charmed, marked (30 pixels higher), frozen (the enemy's own
    // larger one), rooted.
    rt::MovieClipPtr charmEffect, markedEffect, frozenEffect, rootedEffect;
    // The health bar (its child currentHp_mc is the fill) and its width before scaling.
    rt::MovieClipPtr hpBar_mc;
    double hpBarWidth = 0;
    // The fill's width as last set, in the bar's units.
    int hpFillWidth = 0;

    // The tints of the three weakening effects.
    static constexpr std::uint32_t kArmorDownTint = 0x66FFFF;
    static constexpr std::uint32_t kPowerDownTint = 0x00C100;
    static constexpr std::uint32_t kSlowDownTint = 0xFF0000;

    // --- Frame step and phases ---
    // The health bar 80 (god heroes 95) x appScale above the origin, the level label, the
    // overlays, the stats, the facing, full health, the hidden tomb behind everything and the
    // first attack delayed by up to 60 frames.
    void initUnit() override;
    // Held for heroes while a banner shows; else the step, the phase, the flash, the bar and
    // the label, then (alive) regeneration, the automatic attack when idle and the effects.
    void enterFrame() override;
    void AnimationControl() override;
    // As the village figure, except with notTurn; the health bar turns with the label.
    void faceTo() override;
    // The battle's phase rules: a skill attack gives way only to idle, spawn or (class skill)
    // the god skill; a dead unit accepts only the break and die runs.
    void changeAnimationState(const std::string& state) override;
    void ClearUp() override;

    virtual void AddEffects();
    virtual void autoRecover();
    virtual void ShowMyHpBar();
    // The per-frame fall of every effect counter, the overlays and the tint.
    virtual void updateFightData();
    virtual void BrightNess();
    virtual void autoAttackControl();
    virtual void AnimationControlSpawn();
    virtual void AnimationControlDie();
    virtual void AnimationControlBreak();
    // The end of a hero's death: the squad is checked for a lost battle.
    virtual void DieEndHandler();
    // One attack run: the hit once the steps pass the hit offset, back to idle at the end
    // with the cooldown counted from there.
    virtual void AnimationControlAttack(int first, int hitOffset, int end, const std::string& kind);
    virtual void DoAttack();
    virtual void DoSkillAttack();
    virtual void DoSkill2Attack();
    // The hit of an attack phase: "normal", "skill" or "skill2".
    virtual void attackTriggler(const std::string& kind);
    virtual void changeToFrog();
    virtual void changeToStone();

    // Effect setters, n frames: nothing on a dead unit, on an immune one or for n <= 0; else
    // the counter gains n, cut to 1000. Armor-down also ends armor-up and pops "armorDownPop",
    // slow pops "speedDownPop", weakness ends the power-up and pops "powerDownPop", each 60
    // pixels above the unit's origin. Charm and freeze pop nothing.
    virtual void setArmorDown(int n);
    virtual void setSlowDown(int n);
    virtual void setPowerDown(int n);
    virtual void setcannotNormalAttackInc(int n);
    virtual void setFrozenInc(int n);

    // A health change: ignored while curHp is 0 or below. A hero hit (n < 0) turns to
    // "break"; a heal (n > 0) of any unit, the enemy too, shows its number even at full
    // health. Health is cut to maxHp; at 0 the unit dies.
    virtual void setHP(int n);
    // Death, once: the flag, the die phase, the effect and the tomb of a hero, the effects
    // cleared.
    virtual void setHeroDied();
    // Every effect counter but inspire and life steal back to 0 and the overlays hidden. The
    // enemy's death also frees the squad of charm, freeze and roots.
    virtual void dieClearData();
    // Revive: alive at full health in its own form, effects cleared, phase "idle", stats
    // worked out again. A hero that was dead shows "playerTransferEffect".
    void respawnData() override;

    // An overlay (or the tomb) made visible and running, or hidden and still.
    static void showOverlay(const shell::BasicObjectPtr& overlay);
    static void hideOverlay(const shell::BasicObjectPtr& overlay);

private:
    void turnAround() override;
    // The fill's width before it was first set, in the bar's units.
    double hpFillBase_ = 0;
    // One step of the animation and the attack timer.
    void stepOnce();
    // The hold or end of a break or death run; true while the run or its hold goes on.
    bool breakRunGoesOn();
    // The frog's or stone's look (or the unit's own), with its labels.
    void takeForm(int formType);
    // Frog or stone: 30 frames more (at most 1000), the form's look, idle and the effect.
    void changeForm(std::int32_t& counter, int formType);
    // The class row of a hit.
    void classHit(const std::string& kind, Enemy* enemy);
    void taunt(Enemy& enemy);
    // What every setter shares: the refusals, then the frames added and cut to the cap
    // (without leaving the 32-bit range). False when refused.
    bool raiseEffect(std::int32_t& counter, int n);
    // The setter's effect 60 pixels above the unit's origin.
    void popAbove(const char* effect) const;
};

using HeroPtr = std::shared_ptr<Hero>;

} // namespace battle
