#include "shell/gm.hpp"


#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/ending_animation.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/rend_part_two.hpp"
#include "shell/render_cache.hpp"

// Screen builds and clear-ups, hero spawning and the depth sort of the hero layer. Each step
// does what can be done with the parts that exist today.

namespace shell {

void GM::createHeroControl() {}
void GM::buildCachingScreen() {
    // The button symbols first: the caching screen's layout holds two of them.
    screens::bindButtonSymbols();
    rt::Library::bind<Render>("Render");
    auto screen = rt::Library::createAs<Render>("Render");
    s.uiLayer->addChild(screen);
    screen->scaleX = screen->scaleY = s.appScale;
    screen->x = 0;
    screen->y = 0;
    render = screen;
}
void GM::buildStory() {}
void GM::buildMainMenu() {}
void GM::buildVillage() {
    // 1. The background, which takes no pointer input (the grid and the village screen come
    // with their own parts).
    std::shared_ptr<rt::DisplayObject> bg = rt::Library::create("TroopsPageBg");
    if (!bg) bg = rt::make<rt::Sprite>();
    s.bgLayer->addChild(bg);
    bg->scaleX = bg->scaleY = s.appScale;
    bg->mouseEnabled = false;
    if (auto* c = bg->asContainer()) c->mouseChildren = false;
    troopsPageBg = bg;
}
void GM::buildLevelSelect() {}
void GM::buildBattle() {
    // 1. The battle background, at the unrounded background scale.
    std::shared_ptr<rt::DisplayObject> bg = rt::Library::create("BGContainer");
    if (!bg) bg = rt::make<rt::Sprite>();
    s.bgLayer->addChild(bg);
    bg->scaleX = bg->scaleY = s.bgScale;
    bgContainer = bg;
}

void GM::buildEnding() {
    auto film = rt::Library::createAs<EndingAnimation>("EndingAnimation");
    if (!film) {
        rt::trace("the ending film is missing");
        return;
    }
    s.uiLayer->addChild(film);
    film->scaleX = film->scaleY = s.appScale;
    film->y = s.tallerY / 2;
    endingAnimation = film;
}

void GM::clearUpTroopsPage() {
    restartTransCover();
    perHeroInc = 1000;
    SaveGameData();
    // A step whose object is already gone is skipped.
    if (troopsPageBg) troopsPageBg->removeFromParent();
}

void GM::clearUpBattle() {
    restartTransCover();
    s.GameMode = "normal";
    s.GameState = "troops";
    perHeroInc = 1000;
    perHeroInterval = 10;
    if (bgContainer) bgContainer->removeFromParent();
    s.heroSeq.clear();
}

void GM::PrepareRendPartTwo() {
    auto pass = rt::make<RendPartTwo>();
    addChild(pass);
    pass->scaleX = pass->scaleY = s.appScale;
    pass->x = 0;
    pass->y = 0;
}
void GM::fillSpawnQueue(bool) {}

void GM::startSpawning() {
    perHeroInc = 0;
    perHeroInterval = 10;
}

void GM::SetForward() {}
void GM::refreshRoomEnemy() {}
// The battle background shows the chapter of the room: frame ChapterN + 1.
void GM::showBattleBackgroundFrame() {
    if (auto* bg = dynamic_cast<rt::MovieClip*>(bgContainer.get())) bg->gotoAndStop(s.ChapterN + 1);
}

} // namespace shell
