/*
 * Steps a shot through its life and resolves its hits. Each step counts up, ends a shot that has
 * outlived its time, and then runs the look and the motion; the motion tests for a target and
 * passes it to trigglerHit, which settles miss, immunity or damage and hands over the effects. The
 * shot can end deep inside this chain, so code that goes on after such a call tests ended() first.
 * Target and shooter are looked up anew at each use, not kept as plain pointers.
 */
#include "battle/bullets/bullet.hpp"

#include <cmath>

#include "battle/float_texts.hpp"
#include "battle/hero.hpp"
#include "combat/attacks.hpp"
#include "combat/battle_units.hpp"
#include "combat/effects.hpp"
#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace battle {
namespace {

double S() { return shell::GM::s.appScale; }

} // namespace

void Bullet::initUnit() {
    if (myName == "empty" && myAnimation) myName = myAnimation->className();
    prepareDate();
}

void Bullet::enterFrame() {
    bulletInc = shell::toInt(static_cast<double>(bulletInc) + 1);
    // The count rises before this test, so with lastTime 300 the shot acts on steps 1 to 300 and
    // is cleared on the 301st.
    if (bulletInc > lastTime) {
        ClearUp();
        return;
    }
    if (!notShowing) AnimationControl();
    if (ended()) return;  // a look that removes itself at its end
    BulletMove();
}

void Bullet::BulletMove() {
    const double r = combat::Geometry::toRadians(rotation);
    // Rotation 0 points up, and y grows downward, which is why dy is subtracted. At 90 degrees and
    // speed 7 the step is 7 to the right.
    dx = moveSpeed * std::sin(r);
    dy = moveSpeed * std::cos(r);
    x += dx;
    y -= dy;
    checkHit();
}

void Bullet::checkHit() {
    const double s = S();
    const int w = shell::toInt(30 * s);
    int h = shell::toInt(30 * s);
    if (toHitEnemy) h *= 2;
    const int ax = shell::toInt(std::abs(tox - x));
    const int v = shell::toInt(toy - y);
    if (!(ax < w)) return;
    // A positive v means the shot is above its aim point. At scale 1 with toHitEnemy set, h is 60,
    // so the shot strikes from less than 90 above to less than 40 below; otherwise h is 30 and the
    // limits are 60 and 10.
    const bool inside = v > 0 ? v < h + 30 * s : std::abs(v) < h - 20 * s;
    if (inside) strikeTarget();
}

bool Bullet::inArea(const Hero& unit) const {
    if (!(std::abs(x - unit.x) < dRange)) return false;
    const int v = shell::toInt(unit.y - y);
    const double s = S();
    // With dRange 50 at scale 1, a unit is reached less than 80 below the shot or less than 20
    // above it.
    return v >= 0 ? v < dRange + 30 * s : std::abs(v) < dRange - 30 * s;
}

void Bullet::checkRangeHit() {
    // The interval test also keeps the remainder below from dividing by zero. With an interval of
    // 3 the area is struck on steps 2, 5, 8 and so on.
    if (dRange <= 0 || checkInterval <= 0) return;
    if (bulletInc % checkInterval != checkInterval - 1) return;
    for (const HeroPtr& h : combat::BattleUnits::squadNow()) {
        if (!h || h->curHp <= 0 || !inArea(*h)) continue;
        trigglerHit(*h);
        if (ended()) return;
    }
}

void Bullet::trigglerHit(Hero& unit) {
    // Keeps the unit alive through the hit even if the hit takes it off the field.
    const auto hold = unit.weak_from_this().lock();
    // missC acts as the chance of being hit: at 0.9 about one roll in ten misses.
    if (shell::random() > unit.missC) {
        combat::EffectFactory::popOutTxt(unit, "Miss", "skill");
    } else if (unit.immuneInc > 0) {
        combat::EffectFactory::popOutTxt(unit, "Immune", "normal");
    } else {
        Hero* attacker = shooter();
        // The area is measured around the shot, so the unit struck takes damage only if it lies
        // inside too. The effects below go to that unit alone.
        if (ExpRange) {
            for (const HeroPtr& h : combat::BattleUnits::squadNow())
                if (h && h->curHp > 0 && inArea(*h)) combat::Attacks::AllDamageSet(damageN, *h, attackType, attacker);
        } else {
            combat::Attacks::AllDamageSet(damageN, unit, attackType, attacker);
        }
        buffControl(unit);
        services::GameSound::battleSoundHandler(myName);
    }
    // Outside the branches above, so a miss or an immune unit also uses up an exploding shot.
    if (OnceHitExplosion) {
        explosive();
        services::GameSound::battleSoundHandler(myName);
    }
}

void Bullet::buffControl(Hero& u) {
    // Added as doubles because an int sum past its range would be undefined.
    u.markedInc = shell::toInt(static_cast<double>(u.markedInc) + markedInc);
    if (armorDownInc > 0) u.setArmorDown(armorDownInc);
    if (slowDownInc > 0) u.setSlowDown(slowDownInc);
    if (cannotNormalAttackInc > 0) u.setcannotNormalAttackInc(cannotNormalAttackInc);
    if (powerDownInc > 0) {
        u.setPowerDown(powerDownInc);
        powerDownInc = 0;  // only the first unit struck is weakened
    }
    u.rootedInc = shell::toInt(static_cast<double>(u.rootedInc) + rootedInc);
    if (u.isHero()) {
        if (shell::random() > 0.5) u.setFrozenInc(frozenInc);
    } else {
        u.setFrozenInc(frozenInc);
    }
    // Lengthening: only the effects the unit carries now.
    if (u.armorDownInc > 0) u.setArmorDown(debuffLonger);
    if (u.powerDownInc > 0) u.setPowerDown(debuffLonger);
    if (u.cannotNormalAttackInc > 0) u.setcannotNormalAttackInc(debuffLonger);
    if (u.frozenInc > 0) u.setFrozenInc(debuffLonger);
    if (frogInc > 0) {
        // Tested before the counter rises, so a unit that is already a frog keeps its form and
        // only gains time.
        if (u.frogInc == 0 && changeToFrog) changeToFrog(u);
        u.frogInc = shell::toInt(static_cast<double>(u.frogInc) + frogInc);
    }
    // Unlike the frog effect, this adds nothing to a unit already turned to stone, and it takes
    // hold only about half the time.
    if (stoneInc > 0 && u.stoneInc == 0 && shell::random() > 0.5) {
        if (changeToStone) changeToStone(u);
        u.stoneInc = shell::toInt(static_cast<double>(u.stoneInc) + stoneInc);
    }
}

void Bullet::showExplosion() {
    // Empty for a shot without an explosion, and also after the first showing, so the same one is
    // not shown twice.
    if (!myExplosive) return;
    const auto& layer = shell::GM::s.effectLayer;
    myExplosive->endToRemove = true;
    if (layer) layer->addChild(myExplosive);
    myExplosive->initBO();
    myExplosive->x = x;
    myExplosive->y = y;
    myExplosive.reset();  // it plays once and lives on by itself
}

void Bullet::explosive() {
    showExplosion();
    ClearUp();
}

Hero* Bullet::target() const { return combat::Attacks::inBattle(to); }
Hero* Bullet::shooter() const { return combat::Attacks::inBattle(from); }

void Bullet::strikeTarget() {
    if (Hero* t = target()) {
        trigglerHit(*t);
    } else if (OnceHitExplosion) {
        explosive();
    }
}

bool Bullet::offScreen() const {
    const double s = S();
    return x < -10 * s || x > 1000 * s || y < -10 * s || y > 600 * s;
}

void Bullet::produceTrackSpot(const char* clip) {
    FloatTexts::bindClips();  // the trail clips remove themselves at their end
    auto spot = rt::Library::create(clip);
    const auto& layer = shell::GM::s.effectLayer;
    // Both offsets are drawn before the check below, so a missing clip or layer uses up the same
    // two random numbers and later rolls keep their sequence.
    const double px = x - 5 + 10 * shell::random();
    const double py = y - 5 + 10 * shell::random();
    if (!spot || !layer) return;
    spot->x = px;
    spot->y = py;
    spot->scaleX = spot->scaleY = S();
    layer->addChild(spot);
}

void Bullet::standInPlace(int damageDivisor) {
    OnceHitExplosion = false;
    // Whole-number division: 99 shared by 10 gives 9, and damage smaller than the divisor becomes
    // 0. The damage must be set before this runs, and the divisor must not be 0.
    damageN /= damageDivisor;
}

} // namespace battle
