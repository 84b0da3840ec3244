/*
 * Turns an attack into either a flying shot or an immediate hit. Shoot gets a bullet from
 * CreateBullet, then stamps it with damage, target, sender, layer and scale before starting it, so
 * the bullet carries its damage through the flight. The area blows loop over a copy of the squad,
 * select heroes by distance and send each one through MeleeCostHP, which asks FightData for the
 * damage and passes it on through AllDamageSet. Positions are in device pixels, which is why
 * design distances are multiplied by GM::s.appScale.
 */
#include "combat/attacks.hpp"

#include <cmath>
#include <vector>

#include "battle/bullets/bullet.hpp"
#include "combat/battle_units.hpp"
#include "combat/create_bullet.hpp"
#include "combat/damage.hpp"
#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace combat {
namespace {

using shell::GM;

// The pointer comes from the unit's existing owner, since a second shared_ptr built from the
// reference would delete the unit twice. It is empty when no shared_ptr owns the unit.
std::shared_ptr<battle::TroopsHero> shared(battle::TroopsHero& unit) {
    return std::static_pointer_cast<battle::TroopsHero>(unit.weak_from_this().lock());
}

} // namespace

battle::BulletPtr Attacks::Shoot(battle::Hero& shooter, const std::string& kind, int x, int y, battle::Hero& target) {
    auto& g = GM::s;
    const double S = g.appScale;
    // 1. Aim jitter.
    if (target.myID > 99) {
        // Both shifts have one direction: y goes up and x goes toward the shooter. With S = 1, a
        // target 160 wide and 200 high and both draws 0.5, the point moves up 25 and sideways 10.
        const double u = shell::random();
        y = shell::roundedInt(y - S * u * target.height() / 4);
        const double v = shell::random();
        const double dx = S * v * target.width() / 8;
        x = shooter.x < target.x ? shell::roundedInt(x - dx) : shell::roundedInt(x + dx);
    } else {
        y = shell::toInt(y - 20 * S);
    }
    // 2. The shot of the kind.
    battle::BulletPtr shot;
    // The factory gets the aim point after the shift, so its heading agrees with the tox and toy
    // stored below.
    if (kind == "normal") {
        shot = CreateBullet::NormalBullet(shooter, x, y, &target);
    } else if (kind == "skill") {
        shot = CreateBullet::SkillBullet(shooter, x, y, &target);
    } else if (kind == "skill2") {
        shot = CreateBullet::Skill2Bullet(shooter, x, y, &target);
    } else {
        rt::trace("no that attack kind" + kind);
    }
    // Leaving here, before getAttackPower, means a shot that was not made does not use up a mark
    // on the target.
    if (!shot) return nullptr;
    // 3. The damage is fixed now.
    shot->damageN = FightData::getAttackPower(shooter, target, kind);
    // 4.
    shot->onLeftSide = shooter.onLeftSide;
    shot->attackType = kind;
    // Needed before initBO: the beam from SkillBullet is built without a heading and turns to the
    // aim point as it starts.
    shot->tox = x;
    shot->toy = y;
    shot->to = shared(target);
    shot->from = shared(shooter);
    // 5. Its layer.
    std::shared_ptr<rt::Sprite> layer = g.bulletLayer;
    // The layer follows the class of the shot, not its kind: the "Shell Kappa" skill gives a
    // StayBullet, which lies on the ground layer.
    if (dynamic_cast<battle::StayBullet*>(shot.get())) {
        layer = g.groundBulletLayer;
    } else if (dynamic_cast<battle::TitanDrillBullet*>(shot.get())) {
        layer = g.heroLayer;
        g.GamePageArr.emplace_back("heroSetForward");
    }
    if (layer) layer->addChild(shot);
    // 6. Live clips are drawn at design size; cached frames already are at device size.
    if (!shot->rended) {
        // Multiplied, not assigned, to keep a scale set by the factory. The explosion has its own
        // test below because the two can differ: a "Priest" shot is a live clip with a cached
        // explosion, so only the shot is scaled.
        shot->scaleX *= S;
        shot->scaleY *= S;
    }
    if (shot->myExplosive && !shot->myExplosive->rended) {
        shot->myExplosive->scaleX *= S;
        shot->myExplosive->scaleY *= S;
    }
    // 7, 8.
    shot->moveSpeed = shot->moveSpeed * S;
    // Ids below 100 are heroes, the same split as for the aim point above.
    if (target.myID < 100) shot->toHitEnemy = false;
    // 9.
    shot->initBO();
    return shot;
}

// The thorns go straight to AllDamageSet and not back through this method, so two units with
// thorns cannot bounce damage between them without end.
void Attacks::MeleeCostHP(battle::Hero& attacker, battle::Hero& target, const std::string& kind) {
    const int d = FightData::getAttackPower(attacker, target, kind);
    AllDamageSet(d, target, kind, &attacker);
    if (target.returnDMGP > 0) {
        // Thorns are a share of the attacker's own attackPower, not of the damage just dealt: 50 *
        // 0.25 = 12.5 gives 12.
        const double r = std::floor(attacker.attackPower * target.returnDMGP);
        AllDamageSet(r, attacker, "normal");
        EffectFactory::popOutTxt(target, "Return Melee Damage", "skill");
    }
    if (target.myName == "Ice Turtle" || target.myName == "Ice Shield") attacker.setFrozenInc(60);
}

void Attacks::AllDamageSet(double damage, battle::Hero& target, const std::string& kind, battle::Hero* attacker) {
    DamageSink::costTrueHp(damage, target, kind, attacker);
}

bool Attacks::isInMeleeAttackRange(const battle::TroopsHero& a, const battle::TroopsHero& b) {
    // Height is ignored and the limit itself is out of range. With appScale 0.33 the limit is
    // 85.8, cut to 85, so units 84 apart are in contact and units 85 apart are not.
    const int limit = shell::toInt(260 * GM::s.appScale);
    return std::abs(a.x - b.x) < limit;
}

// The range is compared as given, so the caller passes device pixels.
void Attacks::doMiddleAreaMeleeDamage(int range, battle::Hero& attacker, const std::string& kind,
                                      const std::string& extra) {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        // Dead heroes stay in the squad, so they have to be filtered out here.
        if (!h || h->died) continue;
        if (!(std::abs(h->x - attacker.x) < range)) continue;
        MeleeCostHP(attacker, *h, kind);
        if (extra == "frozen") {
            h->setFrozenInc(200);
        } else if (extra == "cannotAttack") {
            h->setcannotNormalAttackInc(90);
        }
    }
    // Assigned, not added, so repeated blows restart the shake instead of piling it up.
    GM::s.shakeScreenInc = 30;
}

void Attacks::doX2Y3Damage(int x, battle::Hero& attacker, const std::string& kind) {
    const double reach = 180 * GM::s.appScale;
    for (const battle::HeroPtr& h : BattleUnits::squadNow())
        if (h && std::abs(h->x - x) < reach) MeleeCostHP(attacker, *h, kind);
}

void Attacks::doX1Y3Damage(int x, battle::Hero& attacker, const std::string& kind) {
    const double S = GM::s.appScale;
    for (const battle::HeroPtr& h : BattleUnits::squadNow())
        if (h && std::abs(h->x - x) < 80 * S) MeleeCostHP(attacker, *h, kind);
    // Drawn once, even if no hero stood in the column.
    EffectFactory::AddEffect("x1y3Effect", x, shell::toInt(192 * S));
}

void Attacks::doX4Y1Damage(int x, int y, battle::Hero& attacker, const std::string& kind) {
    const double S = GM::s.appScale;
    const bool left = x < attacker.x;
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h || !(std::abs(h->y - y) < 80 * S)) continue;
        // A hero at exactly the attacker's x is on neither side and is not hit.
        if (left ? h->x < attacker.x : h->x > attacker.x) MeleeCostHP(attacker, *h, kind);
        EffectFactory::AddEffect("x4y1Effect", shell::toInt((left ? 370 : 616) * S), y);
    }
}

void Attacks::doTwoSideX1Y3Damage(int x, battle::Hero& attacker, const std::string& kind) {
    const double S = GM::s.appScale;
    // With the attacker at 500 and x at 380, the offset is 120 and the mirror column is 620.
    const int offset = shell::toInt(attacker.x - x);
    const int mirror = shell::toInt(attacker.x + offset);
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h) continue;
        // One test covers both columns, so a hero within reach of both takes a single blow.
        if (!(std::abs(h->x - x) < 80 * S) && !(std::abs(h->x - mirror) < 80 * S)) continue;
        MeleeCostHP(attacker, *h, kind);
        // Set after the blow, whose damage was computed without it; only later hits can profit.
        h->setArmorDown(600);
    }
    EffectFactory::AddEffect("x1y3Effect", x, shell::toInt(192 * S));
    EffectFactory::AddEffect("x1y3Effect", mirror, shell::toInt(192 * S));
}

void Attacks::doSideAreaDamage(int range, battle::Hero& attacker, const std::string& kind) {
    for (const battle::HeroPtr& h : BattleUnits::squadNow()) {
        if (!h) continue;
        const bool reached = attacker.onLeftSide ? h->x < attacker.x && attacker.x - h->x < range
                                                 : h->x > attacker.x && h->x - attacker.x < range;
        if (reached) MeleeCostHP(attacker, *h, kind);
    }
    // Depends on the range alone, not on whether a hero was reached.
    if (range > 400 * GM::s.appScale) GM::s.shakeScreenInc = 40;
}

// The local owner is gone on return, so use the raw pointer at once and do not store it.
battle::Hero* Attacks::inBattle(const std::weak_ptr<battle::TroopsHero>& unit) {
    const auto u = unit.lock();
    if (!u || !u->parent()) return nullptr;
    return dynamic_cast<battle::Hero*>(u.get());
}

} // namespace combat
