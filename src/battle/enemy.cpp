/*
 * Runs the enemy of the battle, one unit that is refilled for each room. newEnemyAnimation resets
 * the counters, picks the room's type and starts the spawn state; autoAttackControl then counts
 * the skill cooldown and starts attacks, and AnimationControl plays whichever elementState is set.
 * Later state changes go through changeAnimationState, whose refusals decide what may interrupt
 * what. A blow arrives at attackTriggler, which acts by attackStyle for a normal attack and by
 * myName for a skill. setHeroDied pays out the kill, and when the death wait ends DieEndHandler
 * settles the room number and queues the next page name in GamePageArr.
 */
#include "battle/enemy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "combat/battle_units.hpp"
#include "combat/enemy_list.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace battle {
namespace {

using combat::GameFunction;
using services::GameSound;
using shell::GM;
using shell::Render;

double S() { return GM::s.appScale; }
bool alive(const HeroPtr& h) { return h && !h->died; }
int px(double v) { return shell::toInt(v); }

// The frames a held break or death run stays on its one picture.
constexpr int kBreakHold = 9;

// The style groups of the target table.
bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}
bool meleeContactStyle(const std::string& s) { return isOneOf(s, {"melee", "meleeDrip", "meleeArmorDown"}); }
// findTarget lists the same four names under Pick::Any. A style added only here would be redrawn
// as the nearest hero instead of by chance.
bool alwaysRedraws(const std::string& s) {
    return isOneOf(s, {"randomLong", "meleeRandomWeak", "meleeRandomSlow", "lokiLong"});
}

} // namespace

// ---------------------------------------------------------------- creation and rooms

void Enemy::initUnit() {
    elementState = "spawn";
    AddEffects();
    hasTarget = false;
    myTarget.reset();
    newEnemyAnimation();
    faceTo();
    if (auto smoke = rt::Library::create("SmokeSplash")) {
        smoke->scaleX = smoke->scaleY = S();
        smoke->stop();
        smoke->visible = false;
        // One puff per play: it ends on its empty last frame.
        rt::MovieClip* raw = smoke.get();
        smoke->addFrameScript(smoke->totalFrames(), [raw] { raw->stop(); });
        addChild(smoke);
        smokeSplash = smoke;
    }
}

void Enemy::playSmoke() {
    if (!smokeSplash) return;
    smokeSplash->visible = true;
    smokeSplash->gotoAndPlay(1);
}

void Enemy::RefreshRoom() {
    playSmoke();
    newEnemyAnimation();
}

void Enemy::newEnemyAnimation() {
    auto& g = GM::s;
    // 1.
    respawnData();
    // 2.
    getEnemyType();
    myID = g.curEnemyType.myID;
    // 3. The type's clip, captured into the enemy frames at the caching screen's next step.
    if (myAnimation) myAnimation->removeFromParent();
    myAnimation = combat::EnemyList::GetEnemyAnimation(g.curEnemyType.myName);
    Render::EnemyNeedRended = true;
    // 4.
    changeAnimationState("spawn");
    // 5. curHp follows the new maximum.
    combat::FightData::initUnitFightData(*this);
    // 6.
    g.enemyDied = false;
    // 7.
    if (g.curLvN == 9) GameSound::gameSoundHandler("bossDie");
}

// died must fall first, since changeAnimationState accepts only break and die for a dead enemy.
// attackInc is cleared after the change to idle, because leaving spawn sets it to attackCD - 5.
// The curHp set here still uses the old maxHp.
void Enemy::respawnData() {
    died = false;
    changeAnimationState("idle");
    hasTarget = false;
    hasMeleeTarget = false;
    attackInc = 0;
    diedInc = 0;
    spawnInc = 0;
    curHp = maxHp;
    breakInc = 0;
    breakTimes = 1;
    breakMaxT = 1;
    GM::s.EInc = 0;
    markedInc = 0;
    powerUpInc = 0;
    immuneInc = 0;
    armorDownInc = 0;
    powerDownInc = 0;
    slowDownInc = 0;
    returnDMGP = 0;
    frozenInc = 0;
    rootedInc = 0;
    cannotNormalAttackInc = 0;
}

void Enemy::getEnemyType() {
    auto& g = GM::s;
    using combat::EnemyList;
    // C++ keeps the sign in a remainder, so 180 is added to bring negative room numbers into 0 to
    // 179 too. Room 247 gives r 67: group 6, chapter 2, place 7. Rooms 180 apart thus share a
    // group.
    const int r = ((g.roomN % 180) + 180) % 180;
    // 1.
    g.levelGroupN = r / 10;
    g.ChapterN = r / 30;
    g.curLvN = r % 10;
    // 2.
    if (EnemyList::LevelList.size() <= static_cast<std::size_t>(g.levelGroupN)) EnemyList::initEnemyList();
    combat::EnemyGroup* group = EnemyList::LevelList[static_cast<std::size_t>(g.levelGroupN)];
    EnemyList::curLevel = group;
    const int n = static_cast<int>(group->size());
    combat::AnEnemyType* type = nullptr;
    // The last two entries of a group are held back for places 8 and 9, so with 8 entries the draw
    // covers 0 to 5. It repeats until the index differs from the one before, so a group must hold
    // at least two regular types.
    if (g.curLvN <= 7) {
        // 3. Never the index of the regular room before.
        int i = preEnemyID;
        while (i == preEnemyID) i = shell::floorInt((n - 2) * shell::random());
        preEnemyID = i;
        type = (*group)[static_cast<std::size_t>(i)];
    } else if (g.curLvN == 8) {
        // 4.
        type = (*group)[static_cast<std::size_t>(n - 2)];
    } else {
        // 5.
        type = (*group)[static_cast<std::size_t>(n - 1)];
        GameFunction::AddEffect("popColorRibbon", px(x), px(y));
    }
    // 6.
    g.curEnemyType = *type;
}

// ---------------------------------------------------------------- frame step

void Enemy::AnimationControl() {
    const shell::MCLabels none;
    const shell::MCLabels& L = mcLabels ? *mcLabels : none;
    if (elementState == "spawn") {
        AnimationControlSpawn();
    } else if (elementState == "idle") {
        AnimationControlIdle();
    } else if (elementState == "attack") {
        AnimationControlAttack(L.Fattack, L.FattackHit, L.FattackEnd, "normal");
    } else if (elementState == "skillAttack") {
        AnimationControlAttack(L.FskillAttack, L.FskillAttackHit, L.FskillAttackEnd, "skill");
    } else if (elementState == "break") {
        AnimationControlBreak();
    } else if (elementState == "die") {
        AnimationControlDie();
    }
}

// Requests can be refused, so callers must not count on elementState after the call. Asking for
// the present state is ignored and does not restart its run. A dead enemy takes only break or die;
// while it lives, a skill attack gives way only to idle or spawn, and a spawning enemy goes only
// to idle. Otherwise the new state is taken, so a break cuts a normal attack short but not a
// skill.
void Enemy::changeAnimationState(const std::string& state) {
    if (elementState == state) return;
    const shell::MCLabels none;
    const shell::MCLabels& L = mcLabels ? *mcLabels : none;
    const auto toIdle = [&] {
        elementState = state;
        attackInc = 0;
        attackCheck = false;
        nextF = L.Fidle;
    };
    if (died) {
        if (state != "break" && state != "die") return;
        elementState = state;
        nextF = L.Fbreak;
        breakAnimationInc = 0;
        return;
    }
    if (elementState == "skillAttack" || elementState == "skill2Attack") {
        if (state == "idle" || state == "spawn") toIdle();
        return;
    }
    if (elementState == "spawn") {
        if (state != "idle") return;
        elementState = state;
        // The first attack comes early: autoAttackControl waits for attackInc above attackCD, so
        // with an attackCD of 60 it starts at 55 and is due after six more counts.
        attackInc = attackCD - 5;
        attackCheck = false;
        nextF = L.Fidle;
        return;
    }
    elementState = state;
    if (state == "attack" || state == "skillAttack") {
        // The cooldown is cleared as the attack starts, and the idle branch below does not touch
        // it. Coming back from a skill is different: toIdle clears it there.
        attackInc = 0;
        attackCheck = true;
        nextF = state == "attack" ? L.Fattack : L.FskillAttack;
    } else if (state == "break") {
        attackInc = 0;
        attackCheck = false;
        breakAnimationInc = 0;
        nextF = L.Fbreak;
        GameSound::dieSoundHandler(myName);
    } else if (state == "idle" || state == "spawn") {
        attackCheck = false;
        nextF = L.Fidle;
    }
}

// Spawning stands still until the enemy's capture is over and createHeroIDArr is empty. In a
// regular room d is 15: the picture is hidden while spawnInc is below 15, has scale 0.5 at 20 and
// 1 at 25, and idle follows at 26. At place 9 d is 0, so the growth starts at once.
void Enemy::AnimationControlSpawn() {
    const auto& g = GM::s;
    // 1.
    if (Render::enemyIsRending || !g.createHeroIDArr.empty()) return;
    // 2.
    const int d = (g.curLvN == 0 || g.curLvN == 8) ? 40 : g.curLvN == 9 ? 0 : 15;
    rt::DisplayObject* picture = container ? static_cast<rt::DisplayObject*>(container.get()) : this;
    if (spawnInc < d) {
        // 3.
        picture->alpha = 0;
    } else if (spawnInc < d + 11) {
        // 4. The first frame, growing about the enemy's origin.
        const double k = (spawnInc - d) / 10.0;
        scaleX = 1;
        onLeftSide = false;
        updateFrame(1);
        picture->alpha = 1;
        // The offsets shrink with the picture, -80 becoming -40 at k 0.5, which keeps the origin
        // fixed. They must be fresh ones from updateFrame: multiplied step after step they would
        // stay 0 after the first k of 0.
        if (container) {
            container->x *= k;
            container->y *= k;
        }
        picture->scaleX = picture->scaleY = k;
    } else {
        // 5.
        picture->scaleX = picture->scaleY = 1;
        changeAnimationState("idle");
    }
}

void Enemy::AnimationControlIdle() {
    if (Render::enemyIsRending || !mcLabels) return;
    const bool holds = myName == "Turtle" || myName == "Ice Turtle";
    if (nextF <= mcLabels->Fidle) nextF = mcLabels->Fidle;
    if (nextF >= mcLabels->FidleEnd) nextF = holds ? mcLabels->FidleEnd : mcLabels->Fidle;
    updateFrame(nextF);
}

// Plays the break pictures for both the break and the die state. False means this call has drawn
// the frame itself; true means the run is over and nextF is set to the closing picture, which the
// caller draws. breakAnimationInc must be 0 at the start, as changeAnimationState leaves it.
bool Enemy::breakRunOver() {
    const shell::MCLabels none;
    const shell::MCLabels& L = mcLabels ? *mcLabels : none;
    if (nextF <= L.Fbreak) {
        nextF = L.Fbreak;
        updateFrame(nextF);
        return false;
    }
    if (nextF < L.FbreakEnd) {
        updateFrame(nextF);
        return false;
    }
    // A run of one or two pictures would be over almost at once, so it is held: eight calls draw
    // it and the ninth reports the end. Of two pictures the odd-numbered one is held, which is 31
    // for the pair 30 and 31 as well as for 31 and 32.
    if (L.FbreakEnd - L.Fbreak < 2) {
        nextF = L.Fbreak % 2 == 0 ? L.FbreakEnd : L.Fbreak;
        breakAnimationInc += 1;
        if (breakAnimationInc < kBreakHold) {
            updateFrame(nextF);
            return false;
        }
    } else {
        nextF = L.FbreakEnd;
    }
    return true;
}

void Enemy::AnimationControlBreak() {
    if (!breakRunOver()) return;
    if (!died) changeAnimationState("idle");
    updateFrame(nextF);
}

bool Enemy::staysInView() const {
    const auto& g = GM::s;
    return (g.roomN == 178 && g.GameMode == "normal") || g.roomN == 358;
}

void Enemy::AnimationControlDie() {
    if (!breakRunOver()) return;
    // Read before the room flow moves on to the next room: elites and chapter bosses wait less.
    diedWaitInc = GM::s.curLvN == 8 ? 30 : 50;
    const int wait = diedWaitInc;
    // Asked before DieEndHandler can raise roomN: after leaving room 177 the answer would be the
    // one for 178.
    const bool keep = staysInView();
    diedInc += 1;
    const int counted = diedInc;
    if (diedInc > diedWaitInc) {
        DieEndHandler();
        // Far below zero, so that DieEndHandler is not called again while the queued room change
        // is pending; respawnData puts it back to 0.
        diedInc = -1000;
    }
    updateFrame(nextF);
    // The fade, from half the wait on.
    rt::DisplayObject* picture = container ? static_cast<rt::DisplayObject*>(container.get()) : this;
    // With a wait of 50 the picture fades from count 26, 0.05 a step, and is gone after about
    // twenty steps. With 30 it fades from 16 to 31, sixteen steps, which leaves an alpha of about
    // 0.2 until the next spawn sets it anew.
    if (counted > wait / 2 && !keep && picture->alpha > 0) picture->alpha = std::max(0.0, picture->alpha - 0.05);
}

void Enemy::faceTo() {
    Hero* t = target();
    if (notTurn || !t) return;
    if (t->x > x) {
        scaleX = 1;
        onLeftSide = false;
    } else {
        scaleX = -1;
        onLeftSide = true;
    }
}

void Enemy::autoAttackControl() {
    auto& g = GM::s;
    // 1.
    g.EInc += 1;
    // 2. A charm does not stop the skill.
    if (skillCD > 0) {
        if (skillCDInc < skillCD) {
            skillCDInc += 1;
        } else {
            // The count is cleared even when no hero is found or changeAnimationState refuses the
            // skill, so a missed chance costs a full skillCD.
            skillCDInc = 0;
            checkTarget();
            if (target() && !died) DoSkillAttack();
        }
    }
    // 3.
    if (attackInc > attackCD) {
        checkTarget();
        if (!died && target() && attackStyle != "return" && attackStyle != "none") DoAttack();
    }
}

void Enemy::DoAttack() {
    if (died) return;
    faceTo();
    // The charm returns before attackInc is cleared, so the enemy still turns to its target and
    // can strike as soon as the charm has run out.
    if (cannotNormalAttackInc > 0) return;
    changeAnimationState("attack");
    GameSound::attackStartSoundHandler(myName);
}

void Enemy::DoSkillAttack() {
    if (died) return;
    faceTo();
    changeAnimationState("skillAttack");
}

// ---------------------------------------------------------------- targets

Hero* Enemy::target() const {
    if (!hasTarget) return nullptr;
    // A hero that no longer exists reads as no target, even with hasTarget set. The pointer owns
    // nothing; code that keeps using it across a blow must hold a lock of its own, as
    // attackTriggler does.
    return myTarget.lock().get();
}

void Enemy::checkTarget() {
    bool found = false;
    // 1.
    if (!target()) {
        findTarget();
        found = true;
    }
    // 2.
    Hero* t = target();
    if (t && t->died) {
        // Cleared before the search, because a finder that meets no living hero leaves myTarget
        // and hasTarget as they were.
        hasTarget = false;
        myTarget.reset();
        findTarget();
        found = true;
        t = target();
    }
    // The style's re-check.
    const std::string& s = attackStyle;
    if (alwaysRedraws(s)) {
        if (!found) findTarget();
    } else if (isOneOf(s, {"randomFrozen", "randomMeleeFrozen"})) {
        if (t && t->frozenInc >= 1) findTarget();
    } else if (s == "frogLong") {
        if (t && t->frogInc > 0) findTarget();
    } else if (s == "stoneLong") {
        if (t && t->stoneInc > 0) findTarget();
    } else if (meleeContactStyle(s)) {
        // 3.
        checkHasMeleeTarget();
    }
}

// The target changes only when some hero is in contact and the present target is not; with nobody
// in contact the old target stays. For the styles that come here findTarget means the nearest
// hero.
void Enemy::checkHasMeleeTarget() {
    hasMeleeTarget = false;
    for (const HeroPtr& h : GM::s.heroSeq)
        if (h && GameFunction::isInMeleeAttackRange(*this, *h)) hasMeleeTarget = true;
    if (!hasMeleeTarget) return;
    Hero* t = target();
    if (!t || !GameFunction::isInMeleeAttackRange(*this, *t)) findTarget();
}

void Enemy::findTarget() {
    const std::string& s = attackStyle;
    if (isOneOf(s, {"long", "tribleLong"})) {
        findFarTarget();
    } else if (isOneOf(s, {"randomFrozen", "randomMeleeFrozen"})) {
        findRandomTarget(Pick::NotFrozen);
    } else if (isOneOf(s, {"randomLong", "meleeRandomWeak", "meleeRandomSlow", "lokiLong"})) {
        findRandomTarget(Pick::Any);
    } else if (s == "frogLong") {
        findRandomTarget(Pick::NotFrog);
    } else if (s == "stoneLong") {
        findRandomTarget(Pick::NotStone);
    } else if (isOneOf(s, {"heal", "return", "none"})) {
        findWeakTarget();
    } else {
        findNearTarget();
    }
}

namespace {

// The finders' distance: across plus up and down from a point 50 device pixels above the
// enemy's origin, each term cut to a whole number.
std::int64_t distanceTo(const Enemy& e, const Hero& h) {
    return static_cast<std::int64_t>(shell::toInt(std::fabs(e.x - h.x))) +
           shell::toInt(std::fabs((e.y - 50) - h.y));
}

} // namespace

void Enemy::findNearTarget() {
    HeroPtr best;
    std::int64_t bestD = std::numeric_limits<std::int64_t>::max();
    for (const HeroPtr& h : GM::s.heroSeq) {
        if (!alive(h)) continue;
        const std::int64_t d = distanceTo(*this, *h);
        if (d < bestD) {
            bestD = d;
            best = h;
        }
    }
    if (!best) return;
    myTarget = best;
    hasTarget = true;
}

void Enemy::findFarTarget() {
    HeroPtr best;
    // Starts below zero so that a hero at distance 0 can still be chosen.
    std::int64_t bestD = -1;
    for (const HeroPtr& h : GM::s.heroSeq) {
        if (!alive(h)) continue;
        const std::int64_t d = distanceTo(*this, *h);
        if (d > bestD) {
            bestD = d;
            best = h;
        }
    }
    if (!best) return;
    myTarget = best;
    hasTarget = true;
}

void Enemy::findRandomTarget(Pick condition) {
    const auto squad = combat::BattleUnits::squadNow();
    const int n = static_cast<int>(squad.size());
    // Makes as many draws as there are heroes, and the same hero can come up twice. With three
    // living heroes of whom one qualifies, all draws miss in 8 of 27 cases; findNearTarget then
    // takes the nearest living hero whatever the condition. An empty squad skips the loop, which
    // also keeps clamp from getting an upper bound of -1.
    for (int k = 0; k < n; ++k) {
        const int i = std::clamp(shell::floorInt(n * shell::random()), 0, n - 1);
        const HeroPtr& h = squad[static_cast<std::size_t>(i)];
        if (!alive(h)) continue;
        const bool meets = condition == Pick::Any || (condition == Pick::NotFrog && h->frogInc == 0) ||
                           (condition == Pick::NotStone && h->stoneInc == 0) ||
                           (condition == Pick::NotFrozen && h->frozenInc < 1);
        if (!meets) continue;
        myTarget = h;
        hasTarget = true;
        return;
    }
    findNearTarget();
}

// Compares plain curHp, not the share of maxHp: 90 of 100 is weaker than 100 of 1000.
void Enemy::findWeakTarget() {
    HeroPtr best;
    for (const HeroPtr& h : GM::s.heroSeq)
        if (alive(h) && (!best || h->curHp < best->curHp)) best = h;
    if (!best) return;
    myTarget = best;
    hasTarget = true;
}

// ---------------------------------------------------------------- attacks

void Enemy::attackTriggler(const std::string& kind) {
    GameSound::attackSoundHandler(myName, kind);
    const HeroPtr held = myTarget.lock();  // kept alive through the blow
    Hero* t = target();
    if (kind == "skill") {
        skillHit(t);
    } else {
        normalHit(t);
    }
    attackCheck = false;
}

// Each shot draws its own hero and stores it as myTarget, so after the volley the enemy's target
// is the last one found.
void Enemy::continueFindTargetShoot(int n, const std::string& kind) {
    for (int k = 0; k < n; ++k) {
        findRandomTarget(Pick::Any);
        const HeroPtr t = hasTarget ? myTarget.lock() : nullptr;
        if (!t) continue;
        GameFunction::Shoot(*this, kind, px(t->x), px(t->y), *t);
    }
}

void Enemy::normalHit(Hero* t) {
    const auto& g = GM::s;
    const bool hardRoom = g.roomN > 180;
    const std::string& s = attackStyle;
    if (s == "turnToHero") {
        changeToHero();
        return;
    }
    if (s == "heal") {
        setHP(shell::toInt(10.0 * attackPower));
        return;
    }
    if (s == "lokiLong") {
        lokiVolleys();
        return;
    }
    if (s == "random3Long") {
        continueFindTargetShoot(hardRoom ? 6 : 3, "normal");
        return;
    }
    if (s == "meleeSide") {
        GameFunction::doSideAreaDamage(px(540 * S()), *this, "normal");
        return;
    }
    if (!t) return;
    const int tx = px(t->x);
    const int ty = px(t->y);
    if (isOneOf(s, {"long", "randomFrozen", "randomLong", "frogLong", "stoneLong"})) {
        GameFunction::Shoot(*this, "normal", tx, ty, *t);
    } else if (s == "melee") {
        if (hardRoom) {
            GameFunction::doX1Y3Damage(tx, *this, "normal");
        } else {
            GameFunction::MeleeCostHP(*this, *t, "normal");
        }
    } else if (s == "tribleLong") {
        // The outer shots spread with the distance: at scale 1 they aim 150 pixels above and below
        // a hero 500 pixels away, and 60 for one at 200 pixels.
        const int d = px(S() * 150 * std::fabs(t->x - x) / 500);
        GameFunction::Shoot(*this, "normal", tx, ty, *t);
        GameFunction::Shoot(*this, "normal", tx, ty - d, *t);
        GameFunction::Shoot(*this, "normal", tx, ty + d, *t);
    } else if (s == "X4Y3") {
        const int sx = onLeftSide ? -100 : px(1000 * S());
        for (int node : {4, 5, 6}) {
            if (static_cast<std::size_t>(node) >= shell::GameBG::NodeArr.size()) break;
            const auto& n = shell::GameBG::NodeArr[static_cast<std::size_t>(node)];
            if (n) GameFunction::Shoot(*this, "normal", sx, px(n->y * S()), *t);
        }
    } else if (s == "randomMeleeFrozen") {
        GameFunction::MeleeCostHP(*this, *t, "normal");
        t->setFrozenInc(200);
    } else if (s == "meleeDrip") {
        // The drain heals at least 1; the power grows by 4 % of itself, cut to whole points.
        const double drain = std::max(static_cast<double>(attackPower) - t->armor, 1.0);
        setHP(shell::toInt(drain));
        // The drain used the old power, while the blow below is struck after the raise. With power
        // 130 and armor 30 the enemy heals 100 and its power becomes 135; a power of 24 gains
        // nothing.
        attackPower = shell::toInt(attackPower + std::trunc(attackPower * 0.04));
        GameFunction::MeleeCostHP(*this, *t, "normal");
    } else if (s == "meleeRandomWeak") {
        GameFunction::MeleeCostHP(*this, *t, "normal");
        t->setPowerDown(600);
    } else if (s == "meleeRandomSlow") {
        GameFunction::MeleeCostHP(*this, *t, "normal");
        t->setSlowDown(300);
    } else if (s == "meleeArmorDown") {
        GameFunction::MeleeCostHP(*this, *t, "normal");
        t->setArmorDown(600);
    } else if (s == "twoSideX1Y3") {
        GameFunction::doTwoSideX1Y3Damage(tx, *this, "normal");
    } else if (s == "X1Y3") {
        if (g.roomN >= 180) {
            GameFunction::doX2Y3Damage(tx, *this, "normal");
        } else {
            GameFunction::doX1Y3Damage(tx, *this, "normal");
        }
    } else if (s == "X2Y3") {
        GameFunction::doX2Y3Damage(tx, *this, "normal");
    } else if (s == "X4Y1") {
        GameFunction::doX4Y1Damage(tx, ty, *this, "normal");
    }
}

void Enemy::lokiVolleys() {
    // 1. One kind for the whole attack.
    const double v = shell::random();
    // Five bands of 0.2, so the kinds are equally likely; a v of 0.5 gives "Slow".
    changeAbleAttackType = v > 0.8 ? "normal" : v > 0.6 ? "FireBall" : v > 0.4 ? "Slow" : v > 0.2 ? "Ice" : "Heart";
    // 2.-4.
    continueFindTargetShoot(5, "normal");
    continueFindTargetShoot(shell::roundedInt(4 * shell::random()), "normal");
    if (GM::s.roomN > 180) continueFindTargetShoot(5, "normal");
}

// Chosen by exact name: an enemy whose name is not listed gets no effect here. Only the first
// branch needs t; the others work on an area, on heroes drawn at random or on the enemy itself.
void Enemy::skillHit(Hero* t) {
    const bool hardRoom = GM::s.roomN > 180;
    const int near = px(270 * S());
    const int wide = px(540 * S());
    if (myName == "Mr Boss" || myName == "Pirate Toad") {
        if (t) GameFunction::Shoot(*this, "skill", px(t->x), px(t->y), *t);
    } else if (myName == "Pirate Dorran" || myName == "Spark Devil") {
        continueFindTargetShoot(hardRoom ? 6 : 3, "skill");
    } else if (myName == "Evil Girl") {
        GameFunction::doMiddleAreaMeleeDamage(near, *this, "skill", "none");
        GameFunction::doMiddleAreaMeleeDamage(wide, *this, "normal", "frozen");
    } else if (myName == "Golem") {
        GameFunction::doMiddleAreaMeleeDamage(near, *this, "skill", "none");
        GameFunction::doMiddleAreaMeleeDamage(wide, *this, "normal", "none");
    } else if (myName == "Titan") {
        GameFunction::doMiddleAreaMeleeDamage(wide, *this, "skill", "none");
    } else if (myName == "Halfman") {
        GameFunction::doMiddleAreaMeleeDamage(wide, *this, "skill", "cannotAttack");
    } else if (myName == "Evil Loki") {
        GameFunction::doMiddleAreaMeleeDamage(wide, *this, "skill", "none");
        GameFunction::AddEffect("Evil Loki");
    } else if (myName == "Skeleton Lord") {
        // The raises add up without a cap.
        std::int32_t& raised = shell::random() > 0.5 ? armorUpInc : powerUpInc;
        raised = shell::toInt(static_cast<double>(raised) + 300);
    }
}

void Enemy::changeToHero() {
    using shell::Render;
    // Hero type 4 is used when its pictures were captured, type 0 otherwise. mcLabels is swapped
    // before the change to idle, which takes its first frame from there. Once the style is melee,
    // normalHit no longer comes here.
    const std::size_t type = Render::heroRendedArr.size() > 4 && Render::heroRendedArr[4] ? 4 : 0;
    if (type < Render::HeroBMPDArr.size()) bmpDataArr = Render::HeroBMPDArr[type];
    if (type < Render::HeroPSArr.size()) posiSizeArr = Render::HeroPSArr[type];
    if (type < Render::LabelsArr.size()) mcLabels = Render::LabelsArr[type];
    changeAnimationState("idle");
    attackCD = 30;
    attackStyle = "melee";
    // Set directly: immunity does not keep the charm off.
    for (const HeroPtr& h : combat::BattleUnits::squadNow())
        if (alive(h)) h->cannotNormalAttackInc = 300;
}

// Sets fixed values for style and cooldown instead of restoring saved ones. The charm is lifted
// from every hero in heroSeq, also when something else had set it.
void Enemy::animationChangeBack() {
    bmpDataArr = Render::Enemy_BDArr;
    posiSizeArr = Render::Enemy_PSArr;
    mcLabels = Render::Enemy_Labels;
    attackStyle = "turnToHero";
    attackCD = 60;
    for (const HeroPtr& h : GM::s.heroSeq)
        if (h) h->cannotNormalAttackInc = 0;
}

// ---------------------------------------------------------------- death and room flow

void Enemy::setHeroDied() {
    // The guard makes the rewards come once per kill. died has to be set before the change to die
    // further down, which an enemy still alive would refuse while spawning or in a skill attack.
    if (died) return;
    auto& g = GM::s;
    // 1.
    died = true;
    GameSound::dieSoundHandler(myName);
    breakAnimationInc = 0;
    // 2. Room 180 still counts as a normal kill.
    if (g.GameMode == "survive") {
        GameFunction::AchCount("KillSurvive", 1);
    } else if (g.roomN > 180) {
        GameFunction::AchCount("BossHard", 1);
        GameFunction::AchCount("KillHard", 1);
    } else {
        GameFunction::AchCount("Boss", 1);
        GameFunction::AchCount("Kill", 1);
    }
    // 3.-5.
    g.roundEnemyN += 1;
    playSmoke();
    // EInc, the step count of this fight, is read here and for the coins below; respawnData clears
    // it for the next enemy.
    GameFunction::newEnemyTime(g.EInc);
    // 6.-7.
    changeAnimationState("die");
    GameFunction::AllHeroHappy();
    // 8.-9.
    GameFunction::EnemyDieDropCoin(g.EInc, costMoney);
    GameFunction::PopDiamond();
    GameFunction::RandomDropItem();
    // 10.-12.
    if (myName == "Tricky Tanuki") animationChangeBack();
    g.enemyDied = true;
    if (g.curLvN == 7 || g.curLvN == 8) GameSound::bmgDownSlowly = true;
    // 13.
    dieClearData();
}

void Enemy::DieEndHandler() {
    if (!died) return;
    auto& g = GM::s;
    // curLvN still belongs to the room just won, since getEnemyType has not run for the new room
    // yet.
    const auto raiseRoom = [&g] {
        const bool fromChest = g.curLvN == 9;
        g.roomN += 1;
        if (!fromChest) return;
        GameFunction::AddEffect("chapterChangeHint");
        GameSound::gameMusicHandler("battleStart");
        GameSound::gameSoundHandler("battleStart");
    };
    // Outside survive mode, winning room 178 for the first time, or 358 at any time, leads to the
    // ending without raising roomN. Once normalPass is set, 178 goes on to 179 like other rooms.
    // From 359 on no branch applies, so the same room is asked for again.
    const int next = g.roomN + 1;
    if (g.GameMode == "survive") {
        raiseRoom();
    } else if (next < 179) {
        raiseRoom();
    } else if ((next == 179 && !g.normalPass) || next == 359) {
        // The won run is saved at once, before the light and the film.
        g.normalPass = true;
        g.GamePageArr.emplace_back("saveGameData");
        g.GameState = "paused";
        addEndingLight();
        return;
    } else if (next < 359) {
        raiseRoom();
    }
    g.maxRN = std::max(g.maxRN, g.roomN);
    // Queued, not called: AnimationControlDie sets diedInc to -1000 after this returns, which
    // would undo the zero from a respawnData run here.
    g.GamePageArr.emplace_back("refreshRoom");
}

void Enemy::addEndingLight() {
    scaleX = 1;
    auto light = rt::Library::create("EvilLokiDieLight");
    if (!light) {
        // Without its art the film still follows.
        rt::trace("no that clip EvilLokiDieLight");
        GM::s.GamePageArr.emplace_back("AddEnding");
        return;
    }
    light->scaleX = light->scaleY = S();
    light->y = 50 * S();
    if (GM::s.topLayer) GM::s.topLayer->addChild(light);
}

void Enemy::ClearUp() {
    hasTarget = false;
    myTarget.reset();
    Hero::ClearUp();
}

// The sounds and the request for the ending hang on frames of the clip, so the film follows once
// the clip has played to kEndingFrame. bindSymbols must run before addEndingLight creates the
// symbol, because these scripts come from this class.
EvilLokiDieLight::EvilLokiDieLight() {
    for (int f : kLightFrames) addFrameScript(f, [] { GameSound::attackSoundHandler("LokiLight", "normal"); });
    addFrameScript(kExplosionFrame, [] { GameSound::attackSoundHandler("LokiExplosion", "normal"); });
    addFrameScript(kEndingFrame, [] { GM::s.GamePageArr.emplace_back("AddEnding"); });
    addFrameScript(kLastFrame, [this] {
        stop();
        removeFromParent();
    });
}

void Enemy::bindSymbols() { rt::Library::bind<EvilLokiDieLight>("EvilLokiDieLight"); }

} // namespace battle
