#pragma once
// The shot record and its kinds. The bullet factory fills a shot, the shooter's Shoot gives
// it its damage, aim point, target and speed and starts it; from then on the shot lives by
// itself, one step per unpaused frame: it moves, tests whether it has reached its target,
// resolves the hit (miss, immunity, damage, effects), plays its hit sound, shows its
// explosion and removes itself. int fields are 32-bit whole numbers: every value stored into
// them is cut toward zero.
//
// Target and shooter are weak references: a unit that has left the battle (cleared off its
// layer) receives nothing, and a shot aimed at it ends where it would have struck without a
// hit. A dead unit still on the field still has the hit resolved on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/troops_hero.hpp"
#include "shell/basic_object.hpp"

namespace battle {

class Hero;

class Bullet : public shell::BasicObject {
public:
    Bullet() = default;
    ~Bullet() override = default;

    std::string myName = "empty";       // name and key of the hit sound; clip shots take their clip's
    std::int32_t bulletInc = 0;         // steps lived
    std::int32_t tox = 0, toy = 0;      // aim point
    std::weak_ptr<TroopsHero> to;       // target
    std::weak_ptr<TroopsHero> from;     // shooter
    double moveSpeed = 7;               // pixels per step (design value until Shoot scales it)
    std::int32_t damageN = 0;
    bool toHitEnemy = true;
    std::int32_t dRange = 0;            // half-width of the shot's area; 0 none
    bool ExpRange = false;              // a hit strikes every living hero in the area
    std::int32_t HitFrame = 0;
    bool OnceHitExplosion = true;
    double sadd = 0.32;                 // arrow speed gain per step in the second half of its flight
    double dradd = 0.15;                // arrow turn gain per step in the second half
    double dx = 0, dy = 0;              // the last straight step
    // Effects handed to the struck unit.
    std::int32_t armorDownInc = 0;
    std::int32_t markedInc = 0;
    std::int32_t powerDownInc = 0;
    std::int32_t frozenInc = 0;
    std::int32_t debuffLonger = 0;
    std::int32_t frogInc = 0;
    std::int32_t stoneInc = 0;
    std::int32_t rootedInc = 0;
    std::int32_t cannotNormalAttackInc = 0;
    std::int32_t slowDownInc = 0;
    std::string attackType;             // "normal", "skill" or "skill2"
    std::int32_t lastTime = 300;        // life in steps
    shell::BasicObjectPtr myExplosive;  // shown where the shot ends; none: it simply vanishes
    std::int32_t checkInterval = 2;     // period of the area check
    bool createTrackSpot = false;       // leaves trail clips while flying

    // A clip shot whose name is still "empty" takes its clip's class name; then prepareDate.
    void initUnit() override;
    // Set-up hook of the kinds, run once at the start.
    virtual void prepareDate() {}
    // One step: the life, the look, then the kind's motion. A shot that ends on the way does
    // nothing more in that step.
    void enterFrame() override;
    // The kind's motion and hit test, once per step. The plain shot flies straight along its
    // rotation and tests the point window.
    virtual void BulletMove();
    // The point window around the aim point; a shot inside it strikes its target.
    void checkHit();
    // On the check steps (bulletInc % checkInterval == checkInterval - 1) every living hero
    // inside the area is struck. Only the enemy's shots carry an area.
    void checkRangeHit();
    // Resolves one hit on the unit: miss, immunity or landing; an exploding shot then ends.
    void trigglerHit(Hero& target);
    // Passes the shot's effects to the struck unit.
    void buffControl(Hero& target);
    // How the shot ends: the explosion, if any, on the effect layer; then the shot goes.
    virtual void explosive();

    // The target and the shooter while they are still in the battle; none otherwise.
    Hero* target() const;
    Hero* shooter() const;
    // A unit inside the shot's area: across closer than dRange, and down at most dRange +
    // 30 * appScale below or up at most dRange - 30 * appScale above the shot.
    bool inArea(const Hero& unit) const;
    // The bounds of the arrow and line kinds: 10 * appScale beyond the left and top edges,
    // 1000 and 600 * appScale to the right and below.
    bool offScreen() const;
    // True once the shot has ended (its step is gone).
    bool ended() const { return !stepping(); }

    // The frog and stone forms of a unit, given by the battle units; unset, only the shot's
    // frames are added to the counter.
    static inline std::function<void(Hero&)> changeToFrog;
    static inline std::function<void(Hero&)> changeToStone;

protected:
    // Strikes the target if it is still in the battle; otherwise an exploding shot ends where
    // it is, without a hit or a sound.
    void strikeTarget();
    // The explosion look, if any, on the effect layer at the shot's place.
    void showExplosion();
    // One trail clip of the name on the effect layer within 5 pixels of the shot.
    void produceTrackSpot(const char* clip);
    // The start of the standing kinds: no explosion on hits, the damage shared out.
    void standInPlace(int damageDivisor);
};

// Stands where it is placed and strikes the area until its life is over.
class TitanDrillBullet : public Bullet {
public:
    void prepareDate() override;
    void BulletMove() override;
    void explosive() override;
};
// A ground puddle under the units.
class StayBullet : public Bullet {
public:
    void prepareDate() override;
    void BulletMove() override;
    void explosive() override;
};
// Rises, then homes in on the aim point.
class BirdBullet : public Bullet {
public:
    double dr = 1;       // turn limit, degrees per step
    std::int32_t t = 10; // rising steps
    void BulletMove() override;
    // Two golden trail clips per step when createTrackSpot is set.
    virtual void createTrackSpotHandler();
};
// The archer's mark.
class MarkBullet : public Bullet {
public:
    double dr = 2;
    void BulletMove() override;
};
// Bends toward the aim point and lands by time.
class ArrowBullet : public Bullet {
public:
    double dr = 0;  // turn limit
    double t = 0;   // flight time in steps
    void prepareDate() override;
    void BulletMove() override;
    // Trail hook: nothing for a plain arrow.
    virtual void createTrackSpotHandler() {}
};
// Runs in a straight line through the aim point, striking its area.
class AearLineBullet : public Bullet {
public:
    void prepareDate() override;
    void BulletMove() override;
};
// Plays in place and strikes once.
class AnimationEndHitBullet : public Bullet {
public:
    void prepareDate() override;
    void BulletMove() override;
};
// Rolls sideways toward the aim point's side.
class SlowXBullet : public Bullet {
public:
    std::int32_t moveDirectX = 1;
    void prepareDate() override;
    void BulletMove() override;
};
// Falls straight down onto the target's ground line.
class DropBullet : public Bullet {
public:
    std::int32_t bottomY = 0;  // landing line
    double dropY = 15;         // fall step
    void prepareDate() override;
    void BulletMove() override;
};
// The mage's beam.
class MagePointBullet : public Bullet {
public:
    // The beam look's length in design pixels.
    static constexpr double kBeamLength = 194;
    void prepareDate() override;
    void BulletMove() override;
    // The beam stays to its end step whatever its hit did.
    void explosive() override {}
};
// An arrow that can leave a trail.
class WeakArrowBullet : public ArrowBullet {
public:
    void createTrackSpotHandler() override;
};
// An arrow whose end may leave its shooter's ground puddle.
class ArrowBulletWithStayBullet : public ArrowBullet {
public:
    void explosive() override;
};

using BulletPtr = std::shared_ptr<Bullet>;

} // namespace battle
