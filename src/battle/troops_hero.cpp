/*
 * Animates a unit and keeps its level label, facing and level-up in step. initUnit() prepares the
 * figure; after that each enterFrame() advances nextF, and the handler of the current elementState
 * bends it into that phase's frame range before drawing. changeAnimationState() moves nextF
 * together with the phase, so the two stay matched.
 */
#include "battle/troops_hero.hpp"

#include <exception>

#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"

namespace battle {

void TroopsHero::initUnit() {
    addLevelLabel();
    // The label is added before faceTo(), so a turn made there mirrors it along with the unit.
    combat::FightData::initUnitFightData(*this);
    faceTo();
}

void TroopsHero::addLevelLabel() {
    if (!heroLv) heroLv = rt::Library::create("HeroLv");
    if (!heroLv) return;
    heroLv->scaleX = heroLv->scaleY = shell::GM::s.appScale;
    addChild(heroLv);
}

void TroopsHero::turnAround() {
    scaleX = -scaleX;
    // The label is a child of the unit, so its own flip cancels the parent's and the text stays
    // readable.
    if (heroLv) heroLv->scaleX = -heroLv->scaleX;
}

void TroopsHero::enterFrame() {
    if (shell::GM::s.duringLevelProgressBar) return;
    nextF += 1;
    AnimationControl();
    showMyLevel();
}

void TroopsHero::AnimationControl() {
    if (elementState == "idle") {
        AnimationControlIdle();
    } else if (elementState == "levelUp") {
        AnimationControlLevelUp();
    }
}

void TroopsHero::faceTo() {
    const double line = 446 * shell::GM::s.appScale;
    // onLeftSide remembers the last turn, so a unit that stays on one side is flipped once, not on
    // each call. At appScale 2 the line is x = 892.
    if (x > line && onLeftSide) {
        turnAround();
        onLeftSide = false;
    } else if (x < line && !onLeftSide) {
        turnAround();
        onLeftSide = true;
    }
}

void TroopsHero::AnimationControlIdle() {
    if (!mcLabels) return;
    if (nextF <= mcLabels->Fidle) nextF = mcLabels->Fidle;
    // The end frame is exclusive: with Fidle 10 and FidleEnd 30, frames 10 to 29 are drawn and 30
    // becomes 10.
    if (nextF >= mcLabels->FidleEnd) nextF = mcLabels->Fidle;
    updateFrame(nextF);
}

void TroopsHero::AnimationControlLevelUp() {
    if (!mcLabels) return;
    if (nextF <= mcLabels->FlevelUp) nextF = mcLabels->FlevelUp;
    // The change sets nextF to Fidle, so the draw below already shows the first idle frame.
    if (nextF >= mcLabels->FlevelUpEnd) changeAnimationState("idle");
    updateFrame(nextF);
}

void TroopsHero::changeAnimationState(const std::string& state) {
    if (elementState == state) return;
    elementState = state;
    if (!mcLabels) return;
    if (state == "idle") {
        nextF = mcLabels->Fidle;
    } else if (state == "levelUp") {
        nextF = mcLabels->FlevelUp;
    }
}

void TroopsHero::LevelUp() {
    myLv += 1;
    combat::FightData::initUnitFightData(*this);
    combat::EffectFactory::AddEffect("playerLevelUpEffect", shell::toInt(x), shell::toInt(y));
    const int speed = trainingSpeed ? trainingSpeed() : 1;
    if (speed > 0) {
        services::GameSound::gameSoundHandler("upgradeHero");
        if (shell::GM::s.GameMode != "survive") changeAnimationState("levelUp");
    }
    // Comes after the stats are recomputed for the new level, so health fills to the current
    // maxHp.
    curHp = maxHp;
    shell::GM::s.GamePageArr.emplace_back("saveGameData");
}

void TroopsHero::showMyLevel() {
    auto* label = dynamic_cast<rt::DisplayObjectContainer*>(heroLv.get());
    if (!label) return;
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(label->getChildByName("heroLvTxt")))
        field->setText("Lv." + std::to_string(myLv + 1));
}

void TroopsHero::respawnData() {}

void TroopsHero::ClearUp() {
    try {
        // A standard exception from the base clean-up is traced here and does not reach the
        // caller.
        shell::BasicObject::ClearUp();
    } catch (const std::exception& e) {
        rt::trace(std::string("error when clear up troopsHero") + e.what());
    }
}

} // namespace battle
