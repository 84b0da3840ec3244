// How each kind of shot starts, moves, strikes and ends. The hit itself (miss, immunity,
// damage, effects, sound, explosion) is the shot record's.
#include <cmath>
#include <limits>

#include "battle/bullets/bullet.hpp"
#include "battle/hero.hpp"
#include "combat/attacks.hpp"
#include "combat/create_bullet.hpp"
#include "combat/geometry.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace battle {
namespace {

using combat::Geometry;

double S() { return shell::GM::s.appScale; }

} // namespace

// ---- Drill and puddle: they stand and strike their area on the check steps.

void TitanDrillBullet::prepareDate() { standInPlace(5); }
void TitanDrillBullet::BulletMove() { checkRangeHit(); }
void TitanDrillBullet::explosive() { ClearUp(); }

void StayBullet::prepareDate() { standInPlace(10); }
void StayBullet::BulletMove() { checkRangeHit(); }
void StayBullet::explosive() { ClearUp(); }

// ---- Bird: rises for t steps, then homes in, turning and speeding up each step.

void BirdBullet::BulletMove() {
    if (bulletInc < t) {
        y -= moveSpeed;
    } else {
        dr += 0.2;
        moveSpeed += 0.1;
        Geometry::Track(tox, toy, *this, moveSpeed, dr, 1);
        checkHit();
        if (ended()) return;
    }
    createTrackSpotHandler();
}

void BirdBullet::createTrackSpotHandler() {
    if (!createTrackSpot) return;
    for (int i = 0; i < 2; ++i) {
        const double r = shell::random();
        produceTrackSpot(r < 0.3 ? "GoldenBirdTrackSpot" : (r < 0.7 ? "GoldenBirdTrackSpotB" : "GoldenBirdTrackSpotC"));
    }
}

// ---- Mark: homes in from the screen edge, faster every step.

void MarkBullet::BulletMove() {
    moveSpeed += 0.3;
    Geometry::Track(tox, toy, *this, moveSpeed, dr, 1);
    checkHit();
}

// ---- Arrow: bends onto the aim point and strikes when its flight time is up.

void ArrowBullet::prepareDate() {
    const int d = shell::toInt(std::abs(x - tox));
    // Straight above or below its aim point the arrow turns to face it at once.
    dr = d == 0 ? std::numeric_limits<double>::infinity() : S() * 1000 / d;
    if (y < toy) dr += (toy - y) / 60;
    if (d == 0) {
        t = 0;
    } else {
        t = moveSpeed > 0 ? d / moveSpeed : std::numeric_limits<double>::infinity();
    }
    lastTime = 90;
}

void ArrowBullet::BulletMove() {
    Geometry::Track(tox, toy, *this, moveSpeed, dr, 1);
    if (bulletInc > t / 2) {
        moveSpeed += sadd;
        dr += dradd;
    }
    createTrackSpotHandler();
    if (bulletInc > t) {
        strikeTarget();
        return;
    }
    if (offScreen()) ClearUp();
}

void WeakArrowBullet::createTrackSpotHandler() {
    if (!createTrackSpot) return;
    produceTrackSpot("WeakBulletTrackSpot");
    produceTrackSpot("WeakBulletTrackSpot");
}

void ArrowBulletWithStayBullet::explosive() {
    showExplosion();
    if (shell::random() > 0.5) {
        Hero* owner = shooter();
        Hero* victim = target();
        if (owner && victim) combat::Attacks::Shoot(*owner, "skill", shell::toInt(victim->x), shell::toInt(victim->y), *victim);
    }
    ClearUp();
}

// ---- Line: one fixed step through the aim point, striking its area every third step.

void AearLineBullet::prepareDate() {
    const double a = std::floor(tox - x);
    const double b = std::floor(toy - y);
    const int L = shell::toInt(std::sqrt(a * a + b * b));
    if (L == 0) {
        // Aimed at its own start: it flies level toward the side its shooter faces.
        dx = std::floor(moveSpeed) * combat::CreateBullet::onLeftSide(onLeftSide);
        dy = 0;
    } else {
        dx = std::floor(a / L * moveSpeed);
        dy = std::floor(b / L * moveSpeed);
    }
    checkInterval = 3;
    OnceHitExplosion = false;
}

void AearLineBullet::BulletMove() {
    x += dx;
    y += dy;
    checkRangeHit();
    if (ended()) return;
    if (offScreen()) ClearUp();
}

// ---- Timed strike: plays in place, strikes on HitFrame and ends with its look.

void AnimationEndHitBullet::prepareDate() { OnceHitExplosion = false; }

void AnimationEndHitBullet::BulletMove() {
    if (bulletInc == HitFrame) {
        strikeTarget();
        shell::GM::s.shakeScreenInc = shell::toInt(static_cast<double>(shell::GM::s.shakeScreenInc) + 20);
    } else if (bulletInc == TotalFrameN - 1) {
        explosive();
    }
}

// ---- Roots: roll sideways along the aim row.

void SlowXBullet::prepareDate() {
    moveDirectX = x < tox ? 1 : -1;
    checkInterval = 5;
    OnceHitExplosion = false;
}

void SlowXBullet::BulletMove() {
    x += moveSpeed * moveDirectX;
    checkRangeHit();
    if (ended()) return;
    if (x > 1100 * S() || x < -100 * S()) ClearUp();
}

// ---- Drop: falls faster up to 30 * appScale a step onto a line just below the aim point.

void DropBullet::prepareDate() { bottomY = shell::toInt(toy + 20 * S() * shell::random()); }

void DropBullet::BulletMove() {
    const double s = S();
    if (dropY < 30 * s) dropY += 2 * s;
    if (y + dropY > bottomY) {
        y = bottomY;
        strikeTarget();
    } else {
        y += dropY;
    }
    if (ended()) return;
    if (y > 600 * s) ClearUp();
}

// ---- Beam: stretched from the mage to the aim point, strikes on step 7, gone on step 15.

void MagePointBullet::prepareDate() {
    const double ax = tox - x, ay = toy - y;
    const int d = shell::toInt(std::sqrt(ax * ax + ay * ay));
    scaleY = d / (kBeamLength * S());
    rotation = Geometry::headingTo(tox, toy, x, y);
    OnceHitExplosion = false;  // a staying shot: one sound for a landed hit, none for a miss
}

void MagePointBullet::BulletMove() {
    if (bulletInc == 7) strikeTarget();
    if (bulletInc == 15) ClearUp();
}

} // namespace battle
