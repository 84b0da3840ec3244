#pragma once
// The unit record: identity, fight numbers and effect counters of a hero or of the enemy.
// Every rule of the fight reads and writes these fields; the battle hero and the enemy
// extend it. Counters are in frames unless said otherwise; an effect is on while its
// counter is above 0.
//
// It is also the hero on the village grid: an animated figure drawn from the cached frames
// of its type, idling, playing a level-up pose and showing its level. The frame stepping is
// the animated base object's; the facing flags (onLeftSide, notTurn) are the base's too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/basic_object.hpp"
#include "shell/mc_labels.hpp"

namespace battle {

class TroopsHero : public shell::BasicObject {
public:
    TroopsHero() = default;
    ~TroopsHero() override = default;

    // Identity
    std::int32_t myID = -1;        // hero type 0-11; the enemy carries its type's number, 100 or more
    std::int32_t myNID = -1;       // grid node it stands on (24 is the rainbow point)
    std::int32_t mySaveID = -1;    // key of its saved hero record
    std::string myName = "empty";  // type name: picks sounds, shots and boss rules
    std::string myNickName = "empty";
    std::int32_t myLv = 0;         // level index, shown plus one
    std::int32_t curXP = 0;        // 0-95 in steps of 5
    std::string elementState = "idle";  // current animation phase
    double OnBrightness = 0;       // brightness flash, 0 none to 1 white
    // The frame numbers of the phases of the clip the unit draws.
    shell::MCLabelsPtr mcLabels;
    // The level label (a clip with the text field heroLvTxt); none where the art has none.
    std::shared_ptr<rt::DisplayObject> heroLv;

    // Fight numbers
    std::int32_t maxHp = 200;
    std::int32_t curHp = 200;
    bool died = false;
    std::int32_t costMoney = 0;    // the enemy's kill gold base
    std::int32_t armor = 0;
    double missC = 1;              // a shot at this unit misses when a draw from [0, 1) is above this
    std::string attackStyle = "melee";
    std::int32_t attackPower = 20;
    std::int32_t attackCD = 60;    // frames between two normal attacks
    std::int32_t skillCD = 0;      // the enemy's idle frames between skill attacks; 0: no skill
    double skillMulti = 1;         // class skill (or the enemy's skill) damage multiplier
    double skill2Multi = 1;        // god skill damage multiplier
    double returnDMGP = 0;         // share of a melee attacker's attack dealt back to it

    // Effect counters and their companions
    std::int32_t markedInc = 0;    // marks: each skill hit on the unit uses one up; no decay
    std::int32_t powerDownInc = -1;  // weakened; rests at -1
    std::int32_t powerDownMaxInc = 60;
    double powerPercent = 1;       // the enemy's factor on the hits of a weakened hero
    std::int32_t immuneInc = 0;
    std::int32_t armorDownInc = 0;
    std::int32_t armorDownMaxInc = 60;
    double armorDownPercent = 1;   // the enemy's factor on the armor of an armor-downed hero
    std::int32_t armorUpInc = 0;   // armor raised by 1 + armorUpInc / 300
    std::int32_t slowDownInc = -1; // slowed; rests at -1
    std::int32_t speedUpInc = 0;
    std::int32_t powerUpInc = 0;
    std::int32_t bloodDrinkInc = 0;
    std::int32_t frozenInc = 0;
    std::int32_t frogInc = 0;
    std::int32_t stoneInc = 0;
    std::int32_t rootedInc = 0;    // the player cannot drag it
    std::int32_t cannotNormalAttackInc = 0;  // charmed

    // A hero type (0-11) rather than the enemy.
    bool isHero() const { return myID < 99; }

    // --- The village figure ---
    // Stats, then the facing by the side of the screen it stands on.
    void initUnit() override;
    // Nothing while a modal panel or a banner holds the game; else one frame on and the label.
    void enterFrame() override;
    // "idle" loops its run, "levelUp" plays once and returns to "idle"; other phases draw nothing.
    void AnimationControl() override;
    // Mirrors the unit (and its label) when it stands on the other side of x = 446 * appScale
    // than the side it faces; on the line nothing changes.
    virtual void faceTo();
    virtual void AnimationControlIdle();
    virtual void AnimationControlLevelUp();
    // Enters the phase (nothing when already in it); "idle" and "levelUp" restart their run.
    virtual void changeAnimationState(const std::string& state);
    // One level gained by training: stats, the level-up effect, the sound and pose unless
    // trained at the fastest speed (no pose in a survive run), full health, and a save.
    virtual void LevelUp();
    // "Lv." and the shown level on the label, when the unit has one.
    virtual void showMyLevel();
    // Nothing for a village hero; the battle hero and the enemy give it their meaning.
    virtual void respawnData();
    // Leaves the display: no more steps, off its layer, the cached frames dropped.
    void ClearUp() override;

protected:
    // The level label, made from the authored clip at scale appScale on the unit.
    void addLevelLabel();
    // Mirrors the unit and the parts that must keep reading left to right.
    virtual void turnAround();

public:
    // The training speed setting of the rainbow point (0 is the fastest); none counts as slower.
    static inline std::function<int()> trainingSpeed;
};

using TroopsHeroPtr = std::shared_ptr<TroopsHero>;

} // namespace battle
