#include "shell/gm.hpp"

// Screen builds and clear-ups, hero spawning and the depth sort of the hero layer. Each step
// does what can be done with the parts that exist today.

namespace shell {

void GM::createHeroControl() {}
void GM::buildCachingScreen() {}
void GM::buildStory() {}
void GM::buildMainMenu() {}
void GM::buildVillage() {}
void GM::buildLevelSelect() {}
void GM::buildBattle() {}
void GM::buildEnding() {}

void GM::clearUpTroopsPage() {
    restartTransCover();
    perHeroInc = 1000;
    SaveGameData();
}

void GM::clearUpBattle() {
    restartTransCover();
    s.GameMode = "normal";
    s.GameState = "troops";
    perHeroInc = 1000;
    perHeroInterval = 10;
    s.heroSeq.clear();
}

void GM::PrepareRendPartTwo() {}
void GM::fillSpawnQueue(bool) {}

void GM::startSpawning() {
    perHeroInc = 0;
    perHeroInterval = 10;
}

void GM::SetForward() {}
void GM::refreshRoomEnemy() {}
void GM::showBattleBackgroundFrame() {}

} // namespace shell
