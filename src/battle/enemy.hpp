#pragma once
// The battle's single enemy: a battle unit with a target, the break gauge and the type of
// the current room. One object serves the whole battle: every room types it anew from the
// enemy table, it comes in growing, picks its hero by its attack style, attacks and casts
// its boss skill by its own timers, and at its death books the kill and asks GM for the next
// room (or, after the final boss, lights the way to the ending film).
#include <cstdint>
#include <memory>
#include <string>

#include "battle/hero.hpp"
#include "runtime/movie_clip.hpp"

namespace battle {

class Enemy : public Hero {
public:
    Enemy() = default;
    ~Enemy() override = default;

    // The hero it attacks (hasTarget tells whether it is valid).
    std::weak_ptr<Hero> myTarget;
    // Index of its last ordinary pick in a group list; 0 when the enemy is made.
    std::int32_t preEnemyID = 0;

    // The break gauge: filled by hits, drained by the skill bar, reset for every room.
    double breakInc = 0;           // 0 to BreakTMax * 100
    std::int32_t breakTimes = 1;   // 1 + floor(breakInc / 100), at most BreakTMax
    std::int32_t breakMaxT = 1;    // highest level since the gauge was last empty; multiplies hits
    double BreakControlN = 1;      // the room type's factor on the gain (0: never breaks)

    // The smoke puff on the enemy, played from its first frame at a death and at a new room.
    rt::MovieClipPtr smokeSplash;

    // The kind of the final boss's current volley, drawn at each of its volleys.
    static inline std::string changeAbleAttackType = "empty";

    // --- Creation and the rooms ---
    // Once, when the battle is built: phase "spawn", no target, the first room's set-up,
    // the facing and the smoke puff.
    void initUnit() override;
    // The next room ("refreshRoom"): the smoke puff, then the room's set-up.
    virtual void RefreshRoom();
    // The room's set-up: reset, type, clip (captured at the next frame), "spawn", stats.
    virtual void newEnemyAnimation();
    // The reset of a new room; skillCDInc, the lasting buffs and the look are kept.
    void respawnData() override;
    // Types the enemy for roomN: group, chapter and place on GM, then the type of the place.
    virtual void getEnemyType();

    // --- The phases (the frame step is the hero's) ---
    void AnimationControl() override;
    void changeAnimationState(const std::string& state) override;
    // Invisible for the place's delay, then growing in from nothing over 11 frames, facing
    // right; it waits while its clip is captured or heroes still wait to be placed.
    virtual void AnimationControlSpawn();
    // The idle loop; the two turtles hold the last idle frame. Nothing during a capture.
    void AnimationControlIdle() override;
    virtual void AnimationControlBreak();
    // The break run and its hold, the wait, the fade, then the room flow.
    virtual void AnimationControlDie();
    // The enemy does not regenerate, and shows no health bar of its own.
    virtual void autoRecover() {}
    virtual void ShowMyHpBar() {}
    // Turns toward the target (none, or notTurn: no change).
    void faceTo() override;
    // The room clock, the skill counter and the attack timer, on idle frames.
    virtual void autoAttackControl();
    virtual void DoAttack();
    virtual void DoSkillAttack();

    // --- Targets ---
    // Finds a target where there is none or it died, then the style's own re-check.
    virtual void checkTarget();
    // The melee styles' contact re-check: some hero (living or dead) in contact, and the
    // target out of it, gives a new pick.
    virtual void checkHasMeleeTarget();
    // The pick of the style's finder; with no living hero nothing changes.
    virtual void findTarget();
    void findNearTarget();
    void findFarTarget();
    // The condition a random pick must meet.
    enum class Pick { Any, NotFrog, NotStone, NotFrozen };
    void findRandomTarget(Pick condition);
    void findWeakTarget();
    // The living target, or none.
    Hero* target() const;

    // --- Attacks ---
    // The hit of an attack phase: the sound, the style's or the type's blow, the hit done.
    virtual void attackTriggler(const std::string& kind);
    // n shots in a row, each at a fresh random pick.
    virtual void continueFindTargetShoot(int n, const std::string& kind);
    // The Tricky Tanuki: the look of a hero and a charm on the squad; and back.
    virtual void changeToHero();
    // Back from a hero's look to the enemy's own frames: attackStyle "turnToHero", attackCD
    // 60, and the squad's charm ended.
    virtual void animationChangeBack();

    // --- Death and the room flow ---
    // The kill: awards, time rank, cheer, gold, chest rewards, and the squad freed.
    void setHeroDied() override;
    // The fallen enemy stays in full view under the ending light.
    bool staysInView() const;
    // The next room, or the ending after the final boss.
    virtual void DieEndHandler();
    // The final boss's death light on the top layer; it calls for the ending film.
    virtual void addEndingLight();
    // Takes the enemy off the battle.
    void ClearUp() override;

    // Binds the clips the enemy makes (the death light) to their classes.
    static void bindSymbols();

private:
    void playSmoke();
    void normalHit(Hero* t);
    void skillHit(Hero* t);
    void lokiVolleys();
    // The break and death run with its hold; true once it is over.
    bool breakRunOver();
};

using EnemyPtr = std::shared_ptr<Enemy>;

// The final boss's death light: flashes with its sounds, then calls for the ending film
// and takes itself off.
class EvilLokiDieLight : public rt::MovieClip {
public:
    static constexpr int kLightFrames[] = {5, 18, 26, 36};
    static constexpr int kExplosionFrame = 72;
    static constexpr int kEndingFrame = 112;
    static constexpr int kLastFrame = 113;
    EvilLokiDieLight();
};

} // namespace battle
