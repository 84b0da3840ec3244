#pragma once
// The shot record and its kinds. The bullet factory fills a shot, the shooter's Shoot gives
// it its damage, aim point, target and speed and starts it; how each kind flies and lands is
// the battle's. int fields are 32-bit whole numbers: every value stored into them is cut
// toward zero.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/troops_hero.hpp"
#include "shell/basic_object.hpp"

namespace battle {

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

    // Set-up hook of the kinds, run once at the start.
    virtual void prepareDate() {}
    // The kind's motion and hit test, once per step.
    virtual void BulletMove() {}
    // How the shot ends.
    virtual void explosive() {}
};

// Stands where it is placed and strikes the area until its life is over.
class TitanDrillBullet : public Bullet {};
// A ground puddle under the units.
class StayBullet : public Bullet {};
// Rises, then homes in on the aim point.
class BirdBullet : public Bullet {
public:
    double dr = 1;       // turn limit, degrees per step
    std::int32_t t = 10; // rising steps
};
// The archer's mark.
class MarkBullet : public Bullet {
public:
    double dr = 2;
};
// Bends toward the aim point and lands by time.
class ArrowBullet : public Bullet {
public:
    double dr = 0;  // turn limit
    double t = 0;   // flight time in steps
    // Trail hook: nothing for a plain arrow.
    virtual void createTrackSpotHandler() {}
};
// Runs in a straight line through the aim point, striking its area.
class AearLineBullet : public Bullet {};
// Plays in place and strikes once.
class AnimationEndHitBullet : public Bullet {};
// Rolls sideways toward the aim point's side.
class SlowXBullet : public Bullet {
public:
    std::int32_t moveDirectX = 1;
};
// Falls straight down onto the target's ground line.
class DropBullet : public Bullet {
public:
    std::int32_t bottomY = 0;  // landing line
    double dropY = 15;         // fall step
};
// The mage's beam.
class MagePointBullet : public Bullet {};
// An arrow that can leave a trail.
class WeakArrowBullet : public ArrowBullet {};
// An arrow whose end may leave its shooter's ground puddle.
class ArrowBulletWithStayBullet : public ArrowBullet {};

using BulletPtr = std::shared_ptr<Bullet>;

} // namespace battle
