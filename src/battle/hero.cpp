#include "battle/hero.hpp"

#include <algorithm>

#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

namespace battle {
namespace {

constexpr int kEffectCap = 1000;

} // namespace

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
    if (!raiseEffect(armorDownInc, n)) return;
    armorUpInc = 0;
    popAbove("armorDownPop");
}

void Hero::setSlowDown(int n) {
    if (raiseEffect(slowDownInc, n)) popAbove("speedDownPop");
}

void Hero::setPowerDown(int n) {
    if (!raiseEffect(powerDownInc, n)) return;
    powerUpInc = 0;
    popAbove("powerDownPop");
}

void Hero::setcannotNormalAttackInc(int n) { raiseEffect(cannotNormalAttackInc, n); }

void Hero::setFrozenInc(int n) { raiseEffect(frozenInc, n); }

bool Hero::raiseEffect(std::int32_t& counter, int n) {
    if (died || immuneInc >= 1 || n <= 0) return false;
    counter = shell::toInt(std::min(static_cast<double>(counter) + n, static_cast<double>(kEffectCap)));
    return true;
}

void Hero::popAbove(const char* effect) const {
    combat::EffectFactory::AddEffect(effect, shell::toInt(x), shell::toInt(y - 60));
}

void Hero::setHP(int n) {
    if (curHp <= 0) return;
    if (isHero()) {
        if (n < 0) {
            changeAnimationState("break");
        } else if (n > 0) {
            combat::EffectFactory::healPopOut(*this, n);
        }
    }
    curHp = shell::toInt(std::min(static_cast<double>(curHp) + n, static_cast<double>(maxHp)));
    if (curHp <= 0) {
        curHp = 0;
        setHeroDied();
    }
}

void Hero::setHeroDied() {
    if (died) return;
    died = true;
    breakAnimationInc = 0;
    if (isHero()) {
        changeAnimationState("die");
        combat::EffectFactory::AddEffect("playerDieEffect", shell::toInt(x), shell::toInt(y));
        showOverlay(playerDieTomb);
        if (bitmap) bitmap->visible = false;
    }
    dieClearData();
}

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
    if (!isHero()) {
        // The enemy's death frees the squad.
        for (const HeroPtr& h : shell::GM::s.heroSeq) {
            if (!h) continue;
            h->cannotNormalAttackInc = 0;
            h->frozenInc = 0;
            h->rootedInc = 0;
        }
    }
}

void Hero::respawnData() {
    if (died) {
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
    using shell::Render;
    if (myID >= 0 && myID < 12) {
        const auto i = static_cast<std::size_t>(myID);
        if (i < Render::HeroBMPDArr.size()) bmpDataArr = Render::HeroBMPDArr[i];
        if (i < Render::HeroPSArr.size()) posiSizeArr = Render::HeroPSArr[i];
        if (i < Render::LabelsArr.size()) mcLabels = Render::LabelsArr[i];
    }
    changeAnimationState("idle");
    combat::FightData::initUnitFightData(*this);
}

} // namespace battle
