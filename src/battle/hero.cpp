/*
 * Drives one battle unit frame by frame, a squad hero or, where isHero() is false, its opponent.
 * enterFrame moves the clocks attackInc and nextF, plays the current elementState, refreshes the
 * bar and, for a living unit, recovers health, starts attacks and counts the effects down. An
 * attack only arms attackCheck; the blow falls some frames later, through attackTriggler and
 * classHit. Damage and most healing go through setHP, which leads to setHeroDied and dieClearData,
 * and respawnData brings the unit back. initUnit has to run first, since it builds the bar and the
 * overlays.
 */
#include "battle/hero.hpp"

#include <algorithm>

#include "battle/enemy.hpp"
#include "combat/achievements.hpp"
#include "combat/attacks.hpp"
#include "combat/battle_units.hpp"
#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "combat/hero_class.hpp"
#include "combat/squad_skills.hpp"
#include "runtime/filters.hpp"
#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace battle {
namespace {

// The ceiling for a counter after a new dose is added: 990 left plus 30 gives 1000, not 1020.
constexpr int kEffectCap = 1000;
// A freeze never counts down from more than this.
constexpr int kFreezeHold = 450;
// Frames between two regenerations (a regeneration comes on the frame after).
constexpr int kRecoverEvery = 90;
// The form types of takeForm beyond the twelve heroes.
constexpr int kFrogForm = 12;
constexpr int kStoneForm = 13;

// Counter arithmetic that never leaves the 32-bit range.
void add(std::int32_t& v, int d) { v = shell::toInt(static_cast<double>(v) + d); }

// The labels a unit reads: its own, or an empty record for a unit whose clip has none, so that
// every phase plays over the fields it has.
const shell::MCLabels& labelsOf(const shell::MCLabelsPtr& p) {
    // One shared record serves all units without labels. For a unit with labels the reference
    // points into its own record, so fetch it again after takeForm has swapped mcLabels.
    static const shell::MCLabels none;
    return p ? *p : none;
}

// A cached overlay (or the tomb) on its pictures, hidden and still.
shell::BasicObjectPtr cachedOverlay(const shell::PictureListPtr& pictures, const shell::PlacementListPtr& places) {
    auto o = rt::make<shell::BasicObject>();
    o->rended = true;
    o->bmpDataArr = pictures;
    o->posiSizeArr = places;
    o->initBO();
    // Sets visible and notShowing together, the same pair that showOverlay later turns back.
    Hero::hideOverlay(o);
    return o;
}

// An authored overlay at scale appScale, hidden.
rt::MovieClipPtr authoredOverlay(const char* symbol) {
    rt::MovieClipPtr o = rt::Library::create(symbol);
    // A symbol that cannot be created gives an empty pointer; AddEffects and showIf both test for
    // it, so the unit simply goes without that overlay.
    if (!o) return o;
    o->scaleX = o->scaleY = shell::GM::s.appScale;
    o->visible = false;
    return o;
}

void showIf(const rt::MovieClipPtr& o, bool on) {
    if (o) o->visible = on;
}

} // namespace

// ---------------------------------------------------------------- body

void Hero::initUnit() {
    const double scale = shell::GM::s.appScale;
    hpBar_mc = rt::Library::create("HPBar");
    if (hpBar_mc) {
        addChild(hpBar_mc);
        // Both widths are taken before the scale goes on, because ShowMyHpBar later scales the
        // fill inside the bar and needs the unscaled measures.
        hpBarWidth = hpBar_mc->width();
        if (auto fill = hpBar_mc->getChildByName("currentHp_mc")) hpFillBase_ = fill->width();
        hpBar_mc->scaleX = hpBar_mc->scaleY = scale;
        hpBar_mc->visible = false;
        hpBar_mc->y = -(myID < 4 ? 80 : 95) * scale;
    }
    addLevelLabel();
    AddEffects();
    combat::FightData::initUnitFightData(*this);
    faceTo();
    // Filled only after initUnitFightData, so that a health limit set there is the one used.
    curHp = maxHp;
    playerDieTomb = cachedOverlay(shell::Render::PlayerDieTomb_BDArr, shell::Render::PlayerDieTomb_PSArr);
    // Goes in at the bottom after AddEffects, which moves the three overlays placed at 0 to 2 up
    // by one and leaves the tomb behind everything.
    addChildAt(playerDieTomb, 0);
    // A random start spreads the units' first attacks: a draw of 0.5 gives -30. Leaving the spawn
    // state replaces this value with one close to the cooldown.
    attackInc = shell::floorInt(-60 * shell::random());
}

// Power, speed and blood overlays take the places 0, 1 and 2, behind what the unit already holds;
// the rest go on top. The cached ones are only ever hidden by updateFightData, so whoever starts
// such an effect must call showOverlay, while the authored ones follow their counters by
// themselves each frame.
void Hero::AddEffects() {
    using shell::Render;
    immuneEffect = cachedOverlay(Render::ImmuneEffect_BDArr, Render::ImmuneEffect_PSArr);
    addChild(immuneEffect);
    powerUpEffect = cachedOverlay(Render::PowerUpEffect_BDArr, Render::PowerUpEffect_PSArr);
    addChildAt(powerUpEffect, 0);
    speedUpEffect = cachedOverlay(Render::SpeedUpEffect_BDArr, Render::SpeedUpEffect_PSArr);
    addChildAt(speedUpEffect, 1);
    drinkBloodEffect = cachedOverlay(Render::DrinkBloodEffect_BDArr, Render::DrinkBloodEffect_PSArr);
    addChildAt(drinkBloodEffect, 2);
    charmEffect = authoredOverlay("CharmEffect");
    markedEffect = authoredOverlay("MarkedEffect");
    if (markedEffect) markedEffect->y = -30;
    frozenEffect = authoredOverlay(isHero() ? "FrozenEffect" : "EnemyFrozenEffect");
    rootedEffect = authoredOverlay("RootedEffect");
    for (const auto& o : {charmEffect, markedEffect, frozenEffect, rootedEffect})
        if (o) addChild(o);
}

// ---------------------------------------------------------------- frame step

void Hero::stepOnce() {
    // Both clocks move together because an attack's blow is timed by attackInc and its picture by
    // nextF; moving one alone would pull the blow away from the picture.
    add(attackInc, 1);
    add(nextF, 1);
}

void Hero::enterFrame() {
    const auto& g = shell::GM::s;
    // Heroes stand completely still during the level progress bar, counters included; other units
    // go on.
    if (g.duringLevelProgressBar && isHero()) return;
    add(spawnInc, 1);
    if (frozenInc > 0) {
        // Frozen units get no step, so neither cooldown nor picture moves. A dead one still
        // advances its picture, so that its death run can end.
        if (died) add(nextF, 1);
    } else if (slowDownInc > 0) {
        // One step in three frames: with the counter falling 7, 6, 5, 4, the unit steps at 7 and
        // at 4.
        if (slowDownInc % 3 == 1) stepOnce();
    } else {
        stepOnce();
    }
    AnimationControl();
    BrightNess();
    ShowMyHpBar();
    showMyLevel();
    // The dead stop here: no recovery, no attack, and no effect counting, as dieClearData has
    // already emptied those counters.
    if (died) return;
    autoRecover();
    const Enemy* e = combat::BattleUnits::enemy();
    if (elementState == "idle" && e && !e->died && e->elementState != "spawn") autoAttackControl();
    updateFightData();
}

void Hero::AnimationControl() {
    const shell::MCLabels& L = labelsOf(mcLabels);
    // A reference, so it changes as soon as a handler changes the state. The else-if chain keeps
    // the new state from being played in the same frame.
    const std::string& s = elementState;
    if (s == "spawn") {
        AnimationControlSpawn();
    } else if (s == "idle") {
        AnimationControlIdle();
    } else if (s == "attack") {
        AnimationControlAttack(L.Fattack, L.FattackHit, L.FattackEnd, "normal");
    } else if (s == "skillAttack") {
        AnimationControlAttack(L.FskillAttack, L.FskillAttackHit, L.FskillAttackEnd, "skill");
    } else if (s == "skill2Attack") {
        AnimationControlAttack(L.Fskill2Attack, L.Fskill2AttackHit, L.Fskill2AttackEnd, "skill2");
    } else if (s == "break") {
        AnimationControlBreak();
    } else if (s == "die") {
        AnimationControlDie();
    } else if (s == "levelUp") {
        AnimationControlLevelUp();
    }
}

// The spawn state lasts only until the first animation step; changeAnimationState then sets the
// cooldown almost full.
void Hero::AnimationControlSpawn() { changeAnimationState("idle"); }

// hitOffset is measured in attackInc steps since the attack began, while first and end are picture
// frames. With an offset of 10 the blow falls when attackInc reaches 11, and once only, as
// attackTriggler clears attackCheck. The blow is tested before the end, so one due on the last
// frame still lands.
void Hero::AnimationControlAttack(int first, int hitOffset, int end, const std::string& kind) {
    if (died) return;
    if (attackInc > hitOffset && attackCheck) attackTriggler(kind);
    if (nextF <= first) {
        nextF = first;
    } else if (nextF >= end) {
        nextF = end;
        changeAnimationState("idle");
        // Needed for the normal attack, since changeAnimationState resets this counter only when a
        // skill attack goes idle. Without it the attack's own frames would count towards the next
        // cooldown.
        attackInc = 0;
    }
    updateFrame(nextF);
}

// Tells whether the break run, which the death also uses, is still playing. A run from 20 to 30
// ends when nextF reaches 30. A run of one or two frames would be over at once, so it is held
// until breakAnimationInc reaches breakAnimationLast.
bool Hero::breakRunGoesOn() {
    const shell::MCLabels& L = labelsOf(mcLabels);
    if (nextF <= L.Fbreak) {
        nextF = L.Fbreak;
        return true;
    }
    if (nextF < L.FbreakEnd) return true;
    if (L.FbreakEnd - L.Fbreak < 2) {
        // Held on the frame of the two that carries a picture.
        nextF = L.Fbreak % 2 == 0 ? L.FbreakEnd : L.Fbreak;
        add(breakAnimationInc, 1);
        if (breakAnimationInc < breakAnimationLast) return true;
    } else {
        nextF = L.FbreakEnd;
    }
    return false;
}

void Hero::AnimationControlBreak() {
    if (!breakRunGoesOn() && !died) changeAnimationState("idle");
    updateFrame(nextF);
}

void Hero::AnimationControlDie() {
    if (!breakRunGoesOn()) {
        // Counts the frames after the run has ended, so the tomb or last picture stays for
        // diedWaitInc frames before the end is reported.
        add(diedInc, 1);
        if (diedInc > diedWaitInc) {
            DieEndHandler();
            // Keeps the report from repeating on the following frames. The count goes on from
            // here: with a wait of 60, a unit left dead would report again 1061 frames later.
            diedInc = -1000;
        }
    }
    updateFrame(nextF);
}

void Hero::DieEndHandler() {
    if (isHero()) combat::Achievements::AllHeroFailed(true);
}

// Every change of state passes this gate, and the current state decides what is accepted. Asking
// for the state already running does nothing, so a second hit does not restart a break. Callers
// cannot assume that the change took place.
void Hero::changeAnimationState(const std::string& state) {
    if (elementState == state) return;
    const shell::MCLabels& L = labelsOf(mcLabels);
    const bool toIdle = state == "idle" || state == "spawn";
    auto enterIdle = [&] {
        elementState = state;
        attackCheck = false;
        nextF = L.Fidle;
    };
    // setHeroDied sets died before asking for "die", so this branch lets death cut into a skill
    // attack, which the next branch would refuse.
    if (died) {
        if (state == "break" || state == "die") {
            elementState = state;
            nextF = L.Fbreak;
            breakAnimationInc = 0;
        }
        return;
    }
    // A skill attack cannot be broken by a hit or replaced by a normal attack. It gives way only
    // to idle or spawn, and the first skill also to the second.
    if (elementState == "skillAttack" || elementState == "skill2Attack") {
        if (toIdle) {
            enterIdle();
            attackInc = 0;
        } else if (elementState == "skillAttack" && state == "skill2Attack") {
            elementState = state;
            attackInc = 0;
            attackCheck = true;
            nextF = L.Fskill2Attack;
        }
        return;
    }
    if (elementState == "spawn") {
        if (state == "idle") {
            enterIdle();
            // Leaves a short wait before the first attack: a cooldown of 60 starts at 55, and the
            // test for more than 60 passes after six steps.
            attackInc = shell::toInt(static_cast<double>(attackCD) - 5);
        }
        return;
    }
    if (state == "attack" || state == "skillAttack" || state == "skill2Attack") {
        elementState = state;
        // Restarts the count that times the blow, and the next line arms that one blow.
        attackInc = 0;
        attackCheck = true;
        nextF = state == "attack" ? L.Fattack : state == "skillAttack" ? L.FskillAttack : L.Fskill2Attack;
    } else if (state == "break") {
        elementState = state;
        attackInc = 0;
        attackCheck = false;
        breakAnimationInc = 0;
        nextF = L.Fbreak;
        if (!isHero()) services::GameSound::dieSoundHandler(myName);
    } else if (toIdle) {
        // attackInc keeps its count here, so the frames spent in a break already count towards the
        // next attack.
        enterIdle();
    } else {
        elementState = state;
    }
}

// ---------------------------------------------------------------- attacks

void Hero::faceTo() {
    if (notTurn) return;
    TroopsHero::faceTo();
}

void Hero::turnAround() {
    TroopsHero::turnAround();
    // The bar is turned against the unit, so it keeps filling from the same side. ShowMyHpBar
    // scales only the fill and leaves this sign alone.
    if (hpBar_mc) hpBar_mc->scaleX = -hpBar_mc->scaleX;
}

void Hero::DoAttack() {
    if (died) return;
    faceTo();
    // A barred unit still turns to its target. attackInc is not reset, so it tries again each
    // frame and attacks as soon as the bar runs out.
    if (cannotNormalAttackInc > 0) return;
    changeAnimationState("attack");
    services::GameSound::attackStartSoundHandler(myName);
}

// Does not look at cannotNormalAttackInc, so a unit barred from normal attacks can still use its
// skill.
void Hero::DoSkillAttack() {
    if (died) return;
    faceTo();
    changeAnimationState("skillAttack");
}

void Hero::DoSkill2Attack() {
    if (died || frogInc >= 1 || frozenInc >= 1 || stoneInc >= 1) return;
    // This id shoots at once, not at the hit frame; classHit later adds only the taunt and the
    // shake.
    if (myID == 4)
        if (Enemy* e = combat::BattleUnits::enemy())
            combat::Attacks::Shoot(*this, "skill2", shell::toInt(e->x), shell::toInt(e->y), *e);
    changeAnimationState("skill2Attack");
}

// A warrior out of reach starts its cooldown over, so reach is tested only once per cooldown.
// hasMeleeTarget set here also decides whether autoRecover may heal the warrior.
void Hero::autoAttackControl() {
    if (!(attackInc > attackCD) || died || elementState != "idle") return;
    Enemy* e = combat::BattleUnits::enemy();
    if (!e) return;
    if (combat::HeroClass::IsWarrior(myID)) {
        if (combat::Attacks::isInMeleeAttackRange(*this, *e)) {
            hasMeleeTarget = true;
            DoAttack();
        } else {
            hasMeleeTarget = false;
            attackInc = 0;
        }
    } else {
        DoAttack();
    }
}

void Hero::attackTriggler(const std::string& kind) {
    // Returns before attackCheck is cleared, so the blow is held back rather than used up.
    if (stoneInc > 0) return;
    Enemy* e = combat::BattleUnits::enemy();
    // In frog form every class strikes in melee, whatever its own attack is. With no enemy the
    // sound still plays and the blow is spent.
    if (frogInc > 0) {
        if (e) combat::Attacks::MeleeCostHP(*this, *e, kind);
        services::GameSound::attackSoundHandler("frog", "normal");
        attackCheck = false;
        return;
    }
    services::GameSound::attackSoundHandler(myName, kind);
    classHit(kind, e);
    attackCheck = false;
}

// Turns the enemy on this unit. The pointer comes from weak_from_this, so the unit must already be
// owned by a shared pointer.
void Hero::taunt(Enemy& e) {
    e.myTarget = std::static_pointer_cast<Hero>(weak_from_this().lock());
    e.hasTarget = true;
    e.faceTo();
    combat::EffectFactory::popOutTxt(*this, "Taunt", "normal");
}

// Carries out the armed blow by class and kind. Warriors do nothing without an enemy and the shots
// are skipped, but healing and powering up the squad still work. Second skills depend on the id,
// and a mage's unknown kind counts as "skill2".
void Hero::classHit(const std::string& kind, Enemy* e) {
    using combat::Attacks;
    using combat::HeroClass;
    auto shoot = [&](const char* k) {
        if (e) Attacks::Shoot(*this, k, shell::toInt(e->x), shell::toInt(e->y), *e);
    };
    // Adds to a shake still running: 15 frames left become 35.
    auto shake = [] { add(shell::GM::s.shakeScreenInc, 20); };
    if (HeroClass::IsWarrior(myID)) {
        if (!e) return;
        if (kind == "normal") {
            combat::EffectFactory::AddEffect("warriorNormalHit", shell::toInt(e->x), shell::toInt(e->y));
            Attacks::MeleeCostHP(*this, *e, "normal");
        } else if (kind == "skill") {
            Attacks::MeleeCostHP(*this, *e, "skill");
            combat::EffectFactory::AddEffect("warriorSkillHit", shell::toInt(e->x), shell::toInt(e->y));
            taunt(*e);
        } else if (kind == "skill2" && (myID == 4 || myID == 5)) {
            taunt(*e);
            shake();
            if (myID == 5) shoot("skill2");
        }
    } else if (HeroClass::IsPriest(myID)) {
        if (kind == "normal") {
            shoot("normal");
        } else if (kind == "skill") {
            if (Hero* target = combat::SquadSkills::findAPlayerToHeal()) combat::SquadSkills::HealHp(*this, *target);
        } else if (kind == "skill2") {
            if (myID == 6) combat::SquadSkills::findAndHealRound(*this);
            if (myID == 7) shoot("skill2");
        }
    } else if (HeroClass::IsMage(myID)) {
        shoot(kind == "normal" ? "normal" : kind == "skill" ? "skill" : "skill2");
    } else if (HeroClass::IsArcher(myID)) {
        if (kind == "normal" || kind == "skill") {
            shoot(kind == "normal" ? "normal" : "skill");
        } else if (kind == "skill2") {
            if (myID == 11) combat::SquadSkills::findAndPowerUpRound(*this);
            if (myID == 10) shoot("skill2");
        }
    }
}

// ---------------------------------------------------------------- effects

void Hero::updateFightData() {
    // 1, 2: the two counters that rest at -1.
    if (powerDownInc >= 0) add(powerDownInc, -1);
    // Keeps the highest value seen, taken after the count down: a fresh 30 is recorded as 29.
    powerDownMaxInc = std::max(powerDownMaxInc, powerDownInc);
    if (slowDownInc >= 0) add(slowDownInc, -1);
    // 3
    if (immuneInc > 0) add(immuneInc, -1); else hideOverlay(immuneEffect);
    if (powerUpInc > 0) add(powerUpInc, -1); else hideOverlay(powerUpEffect);
    // 4
    if (armorDownInc > 0) add(armorDownInc, -1);
    if (armorUpInc > 0) add(armorUpInc, -1);
    armorDownMaxInc = std::max(armorDownMaxInc, armorDownInc);
    // 5: inspired, one more step unless frozen
    if (speedUpInc > 0) {
        add(speedUpInc, -1);
        // A second step in the same frame, so cooldown and pictures run at double speed; a unit
        // also slowed down gets four steps in three frames instead of one.
        if (frozenInc <= 0) stepOnce();
    } else {
        hideOverlay(speedUpEffect);
    }
    // 6
    if (bloodDrinkInc > 0) add(bloodDrinkInc, -1); else hideOverlay(drinkBloodEffect);
    // 7, 8
    showIf(charmEffect, cannotNormalAttackInc > 0);
    if (cannotNormalAttackInc > 0) add(cannotNormalAttackInc, -1);
    // The mark is only shown here; its counter is not reduced in this step.
    showIf(markedEffect, markedInc > 0);
    // 9: a freeze counts down from at most 450 and cracks at its natural end
    if (frozenInc > 1) {
        add(frozenInc, -1);
        showIf(frozenEffect, true);
        // raiseEffect lets a freeze grow to 1000, but the first step cuts it: 600 becomes 599 and
        // then 450.
        if (frozenInc > kFreezeHold) frozenInc = kFreezeHold;
    } else if (frozenInc == 1) {
        // Only a freeze that runs out passes through 1 and cracks. One cleared by dieClearData
        // jumps to 0 and ends silently.
        frozenInc = 0;
        showIf(frozenEffect, false);
        combat::EffectFactory::AddEffect("frozenCrack", shell::toInt(x), shell::toInt(y));
    } else {
        showIf(frozenEffect, false);
    }
    // 10: the frog and stone forms end when their counter falls from 1
    for (std::int32_t* form : {&frogInc, &stoneInc}) {
        if (*form > 1) {
            add(*form, -1);
        } else if (*form == 1 && isHero()) {
            // Puts back the hero's own pictures and labels but leaves the state as it is. A fresh
            // form of 30 ends on the thirtieth step.
            takeForm(myID);
            *form = 0;
        }
    }
    // 11
    showIf(rootedEffect, rootedInc > 0);
    if (rootedInc > 0) add(rootedInc, -1);
    // 12: the tint of the weakening effects, the colours taken away from white
    std::int64_t tint = 0xFFFFFF;
    bool tinted = false;
    if (armorDownInc > 0) tint -= kArmorDownTint, tinted = true;
    if (powerDownInc > 0) tint -= kPowerDownTint, tinted = true;
    if (slowDownInc > 0) tint -= kSlowDownTint, tinted = true;
    constexpr std::int64_t kColours = 1 << 24;
    // Several tints together can push the value below zero, and % keeps the minus sign in C++, so
    // the range is added once more: -5 becomes 16777211.
    tint = ((tint % kColours) + kColours) % kColours;
    if (container)
        container->colorTransform = tinted ? rt::tintTransform(static_cast<std::uint32_t>(tint), 0.35) : rt::ColorTransform{};
}

// Fades a flash by 0.1 a frame. The second test catches the overshoot, as 0.05 would become -0.05.
// This transform sits on the unit and the effect tint on its container, so neither overwrites the
// other.
void Hero::BrightNess() {
    if (OnBrightness > 0) OnBrightness -= 0.1;
    if (OnBrightness < 0) OnBrightness = 0;
    colorTransform = OnBrightness > 0 ? rt::brightnessTransform(OnBrightness) : rt::ColorTransform{};
}

void Hero::ShowMyHpBar() {
    if (!hpBar_mc) return;
    hpBar_mc->visible = !died && curHp > 0;
    if (curHp > maxHp) curHp = maxHp;
    // A unit without health (no limit, or none left) shows an empty bar.
    hpFillWidth = maxHp > 0 && curHp > 0 ? shell::floorInt(hpBarWidth * curHp / maxHp) : 0;
    // Example: a bar 80 wide with 50 of 200 health gives a fill of 20, and a fill that measured 80
    // is scaled to 0.25. The test for a positive base prevents a division by zero.
    if (auto fill = hpBar_mc->getChildByName("currentHp_mc"); fill && hpFillBase_ > 0)
        fill->scaleX = hpFillWidth / hpFillBase_;
}

void Hero::autoRecover() {
    add(selfRecoverInc, 1);
    const double item = shell::GM::s.itemHpRecover;
    if (combat::HeroClass::IsWarrior(myID)) {
        // The counter goes on during a fight, so a warrior whose target is gone may heal at once.
        // With 200 health and an item share of 0.05 it gets 20, through setHP and with a number
        // shown.
        if (!hasMeleeTarget && frozenInc < 1 && selfRecoverInc > kRecoverEvery) {
            selfRecoverInc = 0;
            setHP(shell::roundedInt(maxHp * (0.05 + item)));
        }
    } else if (item > 0 && selfRecoverInc > kRecoverEvery) {
        selfRecoverInc = 0;
        // Other classes recover only through the item, and quietly: writing curHp directly skips
        // the number that setHP would show.
        curHp = std::min(maxHp, shell::toInt(static_cast<double>(curHp) + shell::rounded(maxHp * item)));
    }
}

// Swaps pictures, places and labels only; state and nextF stay, so callers that need a fresh pose
// must change the state afterwards. An id outside a list leaves that part unchanged.
void Hero::takeForm(int formType) {
    using shell::Render;
    if (formType == kFrogForm) {
        bmpDataArr = Render::HeroFrog_BDArr;
        posiSizeArr = Render::HeroFrog_PSArr;
        mcLabels = Render::HeroFrog_Labels;
    } else if (formType == kStoneForm) {
        bmpDataArr = Render::HeroStone_BDArr;
        posiSizeArr = Render::HeroStone_PSArr;
        mcLabels = Render::HeroStone_Labels;
    } else if (formType >= 0 && formType < kFrogForm) {
        const auto i = static_cast<std::size_t>(formType);
        if (i < Render::HeroBMPDArr.size()) bmpDataArr = Render::HeroBMPDArr[i];
        if (i < Render::HeroPSArr.size()) posiSizeArr = Render::HeroPSArr[i];
        if (i < Render::LabelsArr.size()) mcLabels = Render::LabelsArr[i];
    }
}

void Hero::changeToFrog() { changeForm(frogInc, kFrogForm); }

void Hero::changeToStone() { changeForm(stoneInc, kStoneForm); }

void Hero::changeForm(std::int32_t& counter, int formType) {
    // A further dose lengthens the form: 12 left becomes 42. This does not pass through
    // raiseEffect, so neither death nor immunity stops it here.
    counter = shell::toInt(std::min(static_cast<double>(counter) + 30, static_cast<double>(kEffectCap)));
    takeForm(formType);
    // Comes after takeForm, so that a change to idle takes its first frame from the new labels.
    changeAnimationState("idle");
    combat::EffectFactory::AddEffect("playerRespawnEffect", shell::toInt(x), shell::toInt(y));
}

void Hero::ClearUp() {
    TroopsHero::ClearUp();
    for (auto* o : {&immuneEffect, &powerUpEffect, &speedUpEffect, &drinkBloodEffect, &playerDieTomb}) {
        if (*o) (*o)->ClearUp();
        // Released after clearing; showOverlay and hideOverlay accept an empty pointer, so later
        // calls do nothing.
        o->reset();
    }
}

void Hero::showOverlay(const shell::BasicObjectPtr& overlay) {
    if (!overlay) return;
    overlay->visible = true;
    overlay->notShowing = false;
}

void Hero::hideOverlay(const shell::BasicObjectPtr& overlay) {
    if (!overlay) return;
    overlay->visible = false;
    overlay->notShowing = true;
}

void Hero::setArmorDown(int n) {
    // A refused effect leaves the opposite one running and shows no sign; an accepted one cancels
    // the armor bonus.
    if (!raiseEffect(armorDownInc, n)) return;
    armorUpInc = 0;
    popAbove("armorDownPop");
}

void Hero::setSlowDown(int n) {
    // This counter rests at -1, so a first dose of 30 gives 29.
    if (raiseEffect(slowDownInc, n)) popAbove("speedDownPop");
}

void Hero::setPowerDown(int n) {
    if (!raiseEffect(powerDownInc, n)) return;
    powerUpInc = 0;
    popAbove("powerDownPop");
}

void Hero::setcannotNormalAttackInc(int n) { raiseEffect(cannotNormalAttackInc, n); }

void Hero::setFrozenInc(int n) { raiseEffect(frozenInc, n); }

// The common gate for weakening effects: the dead, the immune and doses of zero or less are
// refused. Doses add up, so 40 left plus 30 makes 70.
bool Hero::raiseEffect(std::int32_t& counter, int n) {
    if (died || immuneInc >= 1 || n <= 0) return false;
    counter = shell::toInt(std::min(static_cast<double>(counter) + n, static_cast<double>(kEffectCap)));
    return true;
}

void Hero::popAbove(const char* effect) const {
    combat::EffectFactory::AddEffect(effect, shell::toInt(x), shell::toInt(y - 60));
}

// n is a change, not a new value: 30 health and -50 ends at 0 and in death. A unit at zero ignores
// every call, so healing cannot revive it; that takes respawnData.
void Hero::setHP(int n) {
    if (curHp <= 0) return;
    // Only heroes flinch at a hit; every heal, the enemy's own too, shows its number.
    if (n < 0 && isHero()) {
        changeAnimationState("break");
    } else if (n > 0) {
        combat::EffectFactory::healPopOut(*this, n);
    }
    // Summed as doubles, so a huge heal meets the limit instead of overflowing. The number shown
    // above is the full heal, even when the limit cuts it.
    curHp = shell::toInt(std::min(static_cast<double>(curHp) + n, static_cast<double>(maxHp)));
    if (curHp <= 0) {
        curHp = 0;
        setHeroDied();
    }
}

void Hero::setHeroDied() {
    if (died) return;
    // Must come before the state change below, since changeAnimationState lets "die" interrupt a
    // skill attack only for a unit already marked dead.
    died = true;
    services::GameSound::dieSoundHandler(myName);
    breakAnimationInc = 0;
    if (isHero()) {
        changeAnimationState("die");
        combat::EffectFactory::AddEffect("playerDieEffect", shell::toInt(x), shell::toInt(y));
        if (playerDieTomb) playerDieTomb->nextF = 1;  // the tomb rises anew at every death
        showOverlay(playerDieTomb);
        if (bitmap) bitmap->visible = false;
    }
    dieClearData();
}

// Sets the counters straight to 0, so none of the natural endings run: no crack, and no return
// from a frog or stone form. respawnData restores the pictures, and it calls this for living units
// too.
void Hero::dieClearData() {
    markedInc = 0;
    powerUpInc = 0;
    immuneInc = 0;
    armorDownInc = 0;
    armorUpInc = 0;
    powerDownInc = 0;
    slowDownInc = 0;
    returnDMGP = 0;
    frozenInc = 0;
    frogInc = 0;
    stoneInc = 0;
    rootedInc = 0;
    cannotNormalAttackInc = 0;
    for (const auto* o : {&immuneEffect, &powerUpEffect, &speedUpEffect, &drinkBloodEffect}) hideOverlay(*o);
    for (const auto& o : {charmEffect, markedEffect, frozenEffect, rootedEffect}) showIf(o, false);
    if (!isHero()) {
        // The enemy's death frees the squad.
        for (const HeroPtr& h : shell::GM::s.heroSeq) {
            if (!h) continue;
            // Only the effects that hold a hero back are lifted; their overlays disappear at the
            // hero's next updateFightData.
            h->cannotNormalAttackInc = 0;
            h->frozenInc = 0;
            h->rootedInc = 0;
        }
    }
}

void Hero::respawnData() {
    if (died) {
        // Cleared first, because changeAnimationState refuses idle to a dead unit. The arrival
        // effect plays only for a real return, not when a living unit is reset.
        died = false;
        combat::EffectFactory::AddEffect("playerTransferEffect", shell::toInt(x), shell::toInt(y));
    }
    dieClearData();
    alpha = 1;
    if (bitmap) bitmap->visible = true;
    attackInc = 0;
    diedInc = 0;
    spawnInc = 0;
    hasTarget = false;
    hasMeleeTarget = false;
    curHp = maxHp;
    hideOverlay(playerDieTomb);
    // Its own frames and labels, ending a frog or stone form.
    if (myID >= 0 && myID < kFrogForm) takeForm(myID);
    // Runs after takeForm, so the idle frame comes from the unit's own labels and not from those
    // of a frog or stone.
    changeAnimationState("idle");
    combat::FightData::initUnitFightData(*this);
}

} // namespace battle
