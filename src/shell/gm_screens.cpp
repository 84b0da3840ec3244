#include "shell/gm.hpp"

#include <exception>
#include <string>

#include "battle/enemy.hpp"
#include "battle/troops_hero.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/basic_object.hpp"
#include "shell/ending_animation.hpp"
#include "shell/game_bg.hpp"
#include "shell/rend_part_two.hpp"
#include "shell/render_cache.hpp"
#include "shell/screen.hpp"

// Screen builds and clear-ups, and the five layer clear-ups. Screens that later parts of the
// game provide come from their factories on GM; without one nothing is built in its place.

namespace shell {
namespace {

// Adds a screen from its factory on top of the layer, scaled by appScale; none without one.
std::shared_ptr<rt::DisplayObject> addScreen(const std::function<std::shared_ptr<rt::DisplayObject>()>& factory,
                                             rt::Sprite& layer, double y = 0) {
    std::shared_ptr<rt::DisplayObject> screen = factory ? factory() : nullptr;
    if (!screen) return nullptr;
    layer.addChild(screen);
    screen->scaleX = screen->scaleY = GM::s.appScale;
    screen->x = 0;
    screen->y = y;
    return screen;
}

void clearScreen(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (!screen || !screen->parent()) return;
    if (auto* sc = dynamic_cast<Screen*>(screen.get())) {
        sc->ClearUp();
    } else {
        screen->removeFromParent();
    }
}

// Empties a layer from the bottom up. Animated objects, drops and floating texts leave
// through their own clear-up; anything else is stopped and taken off. A child whose clear-up
// fails is traced, taken off all the same and the next one follows: nothing removed here
// steps again.
void clearLayer(rt::Sprite* layer, const std::string& failureTrace) {
    if (!layer) return;
    while (layer->numChildren() > 0) {
        const rt::DisplayObjectPtr child = layer->getChildAt(0);
        try {
            if (auto* bo = dynamic_cast<BasicObject*>(child.get())) {
                bo->ClearUp();
            } else if (auto* item = dynamic_cast<LayerItem*>(child.get())) {
                item->ClearUp();
            } else {
                if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) clip->stop();
                child->removeFromParent();
            }
        } catch (const std::exception& e) {
            rt::trace(failureTrace + e.what());
            child->removeEventListener(rt::EventType::ENTER_FRAME, child.get(), "BasicHandler");
        }
        // A clear-up that failed or left the child in place: it goes now.
        if (layer->numChildren() > 0 && layer->getChildAt(0) == child) layer->removeChildAt(0);
    }
}

} // namespace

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

void GM::buildStory() {
    if (auto story = addScreen(makeStartStory, *s.uiLayer, s.tallerY / 2)) startStory = story;
}

void GM::buildMainMenu() {
    if (auto menu = addScreen(makeMainMenu, *s.uiLayer)) mainMenu = menu;
}

void GM::buildVillage() {
    // 1. The background, which takes no pointer input.
    std::shared_ptr<rt::DisplayObject> bg = rt::Library::create("TroopsPageBg");
    if (!bg) bg = rt::make<rt::Sprite>();
    s.bgLayer->addChild(bg);
    bg->scaleX = bg->scaleY = s.appScale;
    bg->mouseEnabled = false;
    if (auto* c = bg->asContainer()) c->mouseChildren = false;
    troopsPageBg = bg;
    // 2. The village grid: it must stand before the village screen sets itself up.
    buildGrid(false);
    // 3. The village screen, scaled once it has been added.
    if (auto page = makeTroopsPage ? makeTroopsPage() : nullptr) {
        s.troopsBtnLayer->addChild(page);
        page->scaleX = page->scaleY = s.appScale;
        troopsPage = page;
    }
}

// The grid of the village or of a battle, on the grid layer at the device scale.
void GM::buildGrid(bool inBattle) {
    auto g = GameBG::create(inBattle);
    s.gridLayer->addChild(g);
    g->scaleX = g->scaleY = s.appScale;
    g->x = 0;
    g->y = 0;
    g->setUp();
    gameBG = g;
}

void GM::buildLevelSelect() {
    if (auto page = addScreen(makeSelectLevelPage, *s.uiLayer, s.tallerY / (2 * s.appScale))) selectLevelPage = page;
}

void GM::buildBattle() {
    // 1. The battle background, at the unrounded background scale.
    std::shared_ptr<rt::DisplayObject> bg = rt::Library::create("BGContainer");
    if (!bg) bg = rt::make<rt::Sprite>();
    s.bgLayer->addChild(bg);
    bg->scaleX = bg->scaleY = s.bgScale;
    bgContainer = bg;
    // 2. The battle grid.
    buildGrid(true);
    // 3. The enemy, on the cache's enemy frames.
    enemyObject = makeEnemy ? makeEnemy() : nullptr;
    // The one enemy of the battle, as the rules read it.
    s.enemy = std::dynamic_pointer_cast<battle::Enemy>(enemyObject);
    if (enemyObject) {
        s.heroLayer->addChild(enemyObject);
        enemyObject->mouseEnabled = false;
        enemyObject->mouseChildren = false;
        enemyObject->x = 492 * s.appScale;
        enemyObject->y = 316 * s.appScale;
        enemyObject->myID = 100;
        enemyObject->bmpDataArr = Render::Enemy_BDArr;
        enemyObject->posiSizeArr = Render::Enemy_PSArr;
        enemyObject->mcLabels = Render::Enemy_Labels;
        enemyObject->rended = true;
        enemyObject->initBO();
    }
    // 4. The battle screen.
    if (auto ui = addScreen(makeGameUI, *s.uiLayer)) gameUI = ui;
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
    // A hero training on the rainbow point is saved on an ordinary node.
    auto* g = dynamic_cast<GameBG*>(gameBG.get());
    const bool gridStands = g && g->parent();
    if (gridStands) g->removeRainbowPointHeroDown();
    SaveGameData();
    if (gridStands) g->ClearUp();
    if (troopsPageBg) troopsPageBg->removeFromParent();
    clearScreen(troopsPage);
    ClearUpEffectLayer();
}

void GM::clearUpBattle() {
    restartTransCover();
    s.GameMode = "normal";
    s.GameState = "troops";
    perHeroInc = 1000;
    perHeroInterval = 10;
    if (bgContainer) bgContainer->removeFromParent();
    if (auto* g = dynamic_cast<GameBG*>(gameBG.get()); g && g->parent()) g->ClearUp();
    clearScreen(gameUI);
    ClreaUpGroundBulletLayer();
    ClearUpBullets();
    try {
        if (enemyObject && enemyObject->parent()) enemyObject->ClearUp();
    } catch (const std::exception& e) {
        rt::trace(std::string(" a error when in game clear enemy") + e.what());
    }
    enemyObject.reset();
    s.enemy.reset();
    ClearUpEffectLayer();
    ClearUpDropLayer();
    s.heroSeq = {};
    ClearUpHeroLayer();
}

void GM::ClreaUpGroundBulletLayer() { clearLayer(s.groundBulletLayer.get(), " a error when in game clear ground bullet"); }
void GM::ClearUpBullets() { clearLayer(s.bulletLayer.get(), " a error when in game clear bullet"); }
void GM::ClearUpEffectLayer() { clearLayer(s.effectLayer.get(), " a error when in game clear effectlayer"); }
void GM::ClearUpDropLayer() { clearLayer(s.dropLayer.get(), " a error when in game clear dropLayer"); }
void GM::ClearUpHeroLayer() { clearLayer(s.heroLayer.get(), " a error when in game clear hero layer"); }

void GM::PrepareRendPartTwo() {
    auto pass = rt::make<RendPartTwo>();
    addChild(pass);
    pass->scaleX = pass->scaleY = s.appScale;
    pass->x = 0;
    pass->y = 0;
}

void GM::refreshRoomEnemy() {
    if (s.enemy) s.enemy->RefreshRoom();
}
// The battle background shows the chapter of the room: frame ChapterN + 1.
void GM::showBattleBackgroundFrame() {
    if (auto* bg = dynamic_cast<rt::MovieClip*>(bgContainer.get())) bg->gotoAndStop(s.ChapterN + 1);
}

} // namespace shell
