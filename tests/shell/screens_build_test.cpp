// Screen builds and clear-ups with stand-in screens, the layer clear-ups, and the routing of
// presses and releases to the grid and to the screen of the state.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "runtime/shape.hpp"
#include "runtime/trace.hpp"
#include "shell/basic_object.hpp"
#include "shell/button_mc.hpp"
#include "shell/game_bg.hpp"
#include "shell/render_cache.hpp"
#include "shell/screen.hpp"
#include "support/shell_fixture.hpp"

using shell::GameBG;
using shell::GM;

namespace {

// A screen of a later step: records the names it receives and its clear-up.
class StandInScreen : public rt::DrawnSprite, public shell::Screen {
public:
    StandInScreen() {
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, 40, 40);  // a corner control: the grid stays reachable
    }
    void ClickBtn(const std::string& n) override { names.push_back(n); }
    void ClearUp() override {
        cleared = true;
        // Takes the screen off its layer, so the tests can see a clear-up both in the flag and in
        // the missing parent.
        removeFromParent();
    }
    std::vector<std::string> names;
    bool cleared = false;
};

// An animated object whose clear-up fails.
class FailingObject : public shell::BasicObject {
public:
    void ClearUp() override { throw std::runtime_error("boom"); }
    // Counts the steps the object receives. A number that stands still after a clear-up shows that
    // it has stopped stepping, even though its own ClearUp() threw.
    void BasicHandler() override { ++steps; }
    int steps = 0;
};

class Screens : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameBG::resetClassState();
        // Makes one factory per screen name. Each notes the screen it builds under that name, and
        // a second build under the same name replaces the entry.
        auto factory = [this](const char* which) {
            return [this, which]() -> std::shared_ptr<rt::DisplayObject> {
                auto sc = rt::make<StandInScreen>();
                sc->name = which;
                built[which] = sc;
                return sc;
            };
        };
        GM::makeStartStory = factory("story");
        GM::makeMainMenu = factory("title");
        GM::makeTroopsPage = factory("village");
        GM::makeSelectLevelPage = factory("levelSelect");
        GM::makeGameUI = factory("battle");
        GM::makeEnemy = [this] {
            enemy = rt::make<battle::TroopsHero>();
            return enemy;
        };
        start(1280, 720);  // appScale 1.29
        step(40);
        // Drops the page words left from start-up, so only those queued by a test are handled.
        GM::s.GamePageArr.clear();
    }
    void TearDown() override {
        // These are static members whose functions hold this fixture's address. Left in place,
        // they would point at a destroyed fixture in the next test.
        GM::makeStartStory = GM::makeMainMenu = GM::makeTroopsPage = GM::makeSelectLevelPage = GM::makeGameUI = nullptr;
        GM::makeEnemy = nullptr;
        GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    // Queues a page word and advances one step, in which the game handles it.
    void run(const char* word) {
        GM::s.GamePageArr.emplace_back(word);
        step();
    }
    // at() throws for a screen that was never built, so a missing build ends the test instead of
    // giving a null reference.
    StandInScreen& screen(const char* which) { return *built.at(which); }
    // Owns the screens as well, so a test can still look at one after the game has let go of it.
    std::map<std::string, std::shared_ptr<StandInScreen>> built;
    std::shared_ptr<battle::TroopsHero> enemy;
};

TEST_F(Screens, TheVillageStandsOnThreeLayersInOrder) {
    // Battle node 1 and village node 0. The village must place the hero by the second number, and
    // the battle test below uses the first.
    GM::s.heroDataArr = {std::make_shared<shell::AHeroSaveData>(0, 1, 0, 0, 1, 0, "Nick")};
    run("addTroopsPage");
    ASSERT_TRUE(gm().troopsPageBg);
    EXPECT_EQ(gm().troopsPageBg->parent(), GM::s.bgLayer.get());
    auto g = std::dynamic_pointer_cast<GameBG>(gm().gameBG);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->parent(), GM::s.gridLayer.get());
    EXPECT_EQ(g->currentFrame(), 2);
    EXPECT_FALSE(g->isInBattle);
    EXPECT_DOUBLE_EQ(g->scaleX, GM::s.appScale);
    EXPECT_EQ(GameBG::current(), g.get());
    EXPECT_EQ(screen("village").parent(), GM::s.troopsBtnLayer.get());
    EXPECT_EQ(gm().troopsPage.get(), &screen("village"));
    EXPECT_DOUBLE_EQ(screen("village").scaleX, GM::s.appScale);
    // The hero is not expected right after the build, so the grid gets a few steps to place it
    // before the node is read.
    step(8);
    ASSERT_TRUE(GameBG::NodeArr[0]->hasHeroOn);
    auto hero = GameBG::NodeArr[0]->myHero;
    // A weak pointer does not keep the background alive, so expired() shows that its last owner is
    // gone. The grid and the hero are held by shared pointers here because their state is read
    // after the clear-up.
    std::weak_ptr<rt::DisplayObject> bg = gm().troopsPageBg;

    // Leaving for the level select: the level select first, then the village goes, and the
    // game lets go of it (its background is gone with it).
    run("selectLevel");
    EXPECT_EQ(screen("levelSelect").parent(), GM::s.uiLayer.get());
    // The offset is divided by the scale here, whereas the story screen below sits at tallerY / 2.
    EXPECT_DOUBLE_EQ(screen("levelSelect").y, GM::s.tallerY / (2 * GM::s.appScale));
    EXPECT_FALSE(g->parent());
    EXPECT_FALSE(hero->parent());
    EXPECT_FALSE(hero->stepping());
    EXPECT_TRUE(bg.expired());
    EXPECT_FALSE(gm().troopsPageBg);
    EXPECT_FALSE(gm().troopsPage);
    EXPECT_FALSE(gm().gameBG);
    EXPECT_EQ(gm().selectLevelPage.get(), &screen("levelSelect"));
    EXPECT_TRUE(screen("village").cleared);
    EXPECT_EQ(gm().perHeroInc, 1000);
    EXPECT_EQ(GameBG::current(), nullptr);
}

// Node 24 is good for standing on but is not stored: on leaving, the hero gets node 0, which is
// free because no other hero is in the village.
TEST_F(Screens, AHeroOnTheRainbowPointIsSavedOnTheFirstFreeNode) {
    GM::s.heroDataArr = {std::make_shared<shell::AHeroSaveData>(0, 1, 0, 0, 1, 24, "Nick")};
    run("addTroopsPage");
    step(8);
    ASSERT_TRUE(GameBG::NodeArr[24]->hasHeroOn);
    run("leaveTroopsToMainMenu");
    EXPECT_EQ(GM::s.heroDataArr[0]->myVillageNID, 0);
}

TEST_F(Screens, TheBattleBuildAndItsClearUp) {
    GM::s.heroDataArr = {std::make_shared<shell::AHeroSaveData>(0, 1, 0, 0, 1, 0, "Nick")};
    run("AddBattle");
    EXPECT_EQ(gm().bgContainer->parent(), GM::s.bgLayer.get());
    auto g = std::dynamic_pointer_cast<GameBG>(gm().gameBG);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->currentFrame(), 1);
    EXPECT_TRUE(g->isInBattle);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->parent(), GM::s.heroLayer.get());
    // The enemy sits on a layer that is not scaled for it, so its position carries the scale
    // itself: at 1.29, 492 becomes about 635 and 316 about 408.
    EXPECT_DOUBLE_EQ(enemy->x, 492 * GM::s.appScale);
    EXPECT_DOUBLE_EQ(enemy->y, 316 * GM::s.appScale);
    EXPECT_EQ(enemy->myID, 100);
    EXPECT_TRUE(enemy->rended);
    EXPECT_EQ(enemy->bmpDataArr, shell::Render::Enemy_BDArr);
    EXPECT_TRUE(enemy->stepping());
    EXPECT_EQ(screen("battle").parent(), GM::s.uiLayer.get());
    EXPECT_EQ(GM::s.GameState, "play");
    step(8);
    auto hero = GameBG::NodeArr[1]->myHero;
    // The hero stands on node 1, its battle node, and not on its village node 0. It is
    // dereferenced after the clear-up, hence the assertion.
    ASSERT_TRUE(hero);
    // Piles on the layers: a plain clip, an animated object and one whose clear-up fails.
    auto effect = rt::make<shell::BasicObject>();
    effect->initBO();
    auto failing = rt::make<FailingObject>();
    failing->initBO();
    // The failing object goes in first, so the effect behind it is cleared only if the clear-up
    // carries on after the error.
    GM::s.effectLayer->addChild(failing);
    GM::s.effectLayer->addChild(effect);
    auto shot = rt::make<rt::MovieClip>();
    shot->play();
    GM::s.bulletLayer->addChild(shot);
    std::weak_ptr<rt::DisplayObject> bg = gm().bgContainer;
    rt::TraceCapture trace;
    run("leaveBattle");
    // The trace is the layer's own text followed directly by the exception's message, "boom".
    EXPECT_TRUE(trace.contains(" a error when in game clear effectlayerboom"));
    for (auto* layer : {GM::s.effectLayer.get(), GM::s.bulletLayer.get(), GM::s.heroLayer.get(),
                        GM::s.groundBulletLayer.get(), GM::s.dropLayer.get()})
        EXPECT_EQ(layer->numChildren(), 0) << layer->name;
    EXPECT_FALSE(effect->stepping());
    // Read after the clear-up, so three more steps without a change show that the failed object
    // was unhooked by the game, since its own ClearUp() did nothing but throw.
    const int steps = failing->steps;
    step(3);
    EXPECT_EQ(failing->steps, steps);  // taken off and no longer stepping
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_FALSE(enemy->parent());
    EXPECT_FALSE(enemy->stepping());
    EXPECT_FALSE(hero->parent());
    EXPECT_FALSE(g->parent());
    EXPECT_TRUE(bg.expired());  // the game let go of the battle's screens
    EXPECT_FALSE(gm().bgContainer);
    EXPECT_FALSE(gm().gameUI);
    EXPECT_TRUE(screen("battle").cleared);
    EXPECT_EQ(GM::s.GameState, "troops");
    EXPECT_EQ(GM::s.GameMode, "normal");
    EXPECT_TRUE(GM::s.heroSeq.empty());
}

// Calls each layer's clear-up on its own through a member pointer, so a layer that leaves a
// failing child in place is named by its trace text.
TEST_F(Screens, EachLayerClearUpTracesAFailingChildAndGoesOn) {
    using Clear = void (GM::*)();
    struct Case {
        std::shared_ptr<rt::Sprite> layer;
        Clear clear;
        const char* traceText;
    };
    const Case cases[] = {
        {GM::s.groundBulletLayer, &GM::ClreaUpGroundBulletLayer, " a error when in game clear ground bulletboom"},
        {GM::s.bulletLayer, &GM::ClearUpBullets, " a error when in game clear bulletboom"},
        {GM::s.effectLayer, &GM::ClearUpEffectLayer, " a error when in game clear effectlayerboom"},
        {GM::s.dropLayer, &GM::ClearUpDropLayer, " a error when in game clear dropLayerboom"},
        {GM::s.heroLayer, &GM::ClearUpHeroLayer, " a error when in game clear hero layerboom"},
    };
    for (const Case& c : cases) {
        // The failing child is added before the good one for every layer, so stopping at the first
        // error would leave the good one on the layer and stepping.
        auto bad = rt::make<FailingObject>();
        bad->initBO();
        auto good = rt::make<shell::BasicObject>();
        good->initBO();
        c.layer->addChild(bad);
        c.layer->addChild(good);
        rt::TraceCapture trace;
        (gm().*c.clear)();
        EXPECT_TRUE(trace.contains(c.traceText)) << c.traceText;
        EXPECT_EQ(c.layer->numChildren(), 0) << c.traceText;
        EXPECT_FALSE(good->stepping());
        const int steps = bad->steps;
        step();
        EXPECT_EQ(bad->steps, steps) << c.traceText;
    }
}

TEST_F(Screens, StoryTitleAndEndingPlacement) {
    run("addStartStory");
    EXPECT_EQ(screen("story").parent(), GM::s.uiLayer.get());
    EXPECT_DOUBLE_EQ(screen("story").y, GM::s.tallerY / 2);
    run("addMainMenu");
    EXPECT_EQ(screen("title").parent(), GM::s.uiLayer.get());
    EXPECT_EQ(gm().mainMenu.get(), &screen("title"));
    // The battle is built first so that the ending has a grid and a hero layer to clear away.
    run("AddBattle");
    run("AddEnding");
    // The film is the topmost screen; the battle is gone.
    EXPECT_EQ(GM::s.uiLayer->getChildAt(GM::s.uiLayer->numChildren() - 1), gm().endingAnimation);
    EXPECT_FALSE(gm().gameBG);  // the battle's grid is taken off and let go of
    EXPECT_EQ(GM::s.heroLayer->numChildren(), 0);
}

TEST_F(Screens, ReleasedNamesGoToTheScreenOfTheStateAndNeverToAClearedOne) {
    // Both screens are up during the whole table, so a name sent to the wrong one would be
    // noticed.
    run("addMainMenu");
    run("AddBattle");
    struct Case {
        const char* state;
        const char* receiver;  // nullptr: none
    };
    const Case cases[] = {{"mainMenu", "title"}, {"play", "battle"}, {"paused", "battle"}, {"troops", nullptr},
                          {"loading", nullptr},  {"openStroy", nullptr}, {"leaved", nullptr}, {"ending", nullptr}};
    for (const Case& c : cases) {
        for (auto& [k, sc] : built) sc->names.clear();
        GM::s.GameState = c.state;
        gm().ClickBtnHandler("some_btn");
        // Looks at every screen built, not only the expected one: the receiver must have exactly
        // one name and the others none. With nullptr, all of them must stay empty.
        for (auto& [k, sc] : built)
            EXPECT_EQ(sc->names.size(), c.receiver && k == c.receiver ? 1u : 0u) << c.state << " " << k;
    }
    // The battle screen cleared, GameState still "play" for a frame: nothing receives it.
    screen("battle").ClearUp();
    // Empties the names gathered in the table, so anything found afterwards was delivered after
    // the clear-up.
    screen("battle").names.clear();
    GM::s.GameState = "play";
    gm().ClickBtnHandler("some_btn");
    EXPECT_TRUE(screen("battle").names.empty());
}

TEST_F(Screens, TheItemShelfTakesAnyTarget) {
    run("addTroopsPage");
    auto picture = rt::make<rt::Sprite>();
    // The picture is a plain sprite that is on no layer. With the item panel open, its name alone
    // is passed on, and with the panel "empty" the same release is ignored.
    picture->name = "itemPic12";
    GM::s.ctPanel = "empty";
    gm().onMouseUpHandler(picture.get(), 10, 10);
    EXPECT_TRUE(screen("village").names.empty());
    GM::s.ctPanel = "itemRoomPanel";
    gm().onMouseUpHandler(picture.get(), 10, 10);
    EXPECT_EQ(screen("village").names, (std::vector<std::string>{"itemPic12"}));
}

TEST_F(Screens, APressOnANodeDragsAndAReleaseOutsideTheGameManagerStillDrops) {
    GM::s.heroDataArr = {std::make_shared<shell::AHeroSaveData>(0, 1, 0, 0, 1, 0, "Nick")};
    run("addTroopsPage");
    step(8);
    // Node positions are in the grid's own units, while the pointer and the overlay use stage
    // units, so each coordinate is multiplied by the scale.
    const double scale = GM::s.appScale;
    const auto& from = *GameBG::NodeArr[0];
    const auto& to = *GameBG::NodeArr[9];
    // An overlay on the stage above the game manager, covering the drop node.
    auto overlay = rt::make<rt::DrawnSprite>();
    overlay->graphics().beginFill(0xff0000, 0.5);
    // A 60 by 60 square centred on node 9. It covers the place of the drop but is not meant to
    // reach the pressed node 0.
    overlay->graphics().drawRect(to.x * scale - 30, to.y * scale - 30, 60, 60);
    stage->addChild(overlay);
    stage->queuePointer(rt::PointerAction::Press, from.x * scale, from.y * scale);
    // The press is handled in a step of its own, so the drag can be confirmed before the move and
    // the release are queued together.
    step();
    ASSERT_TRUE(GameBG::pOnDrag);
    stage->queuePointer(rt::PointerAction::Move, to.x * scale, to.y * scale);
    stage->queuePointer(rt::PointerAction::Release, to.x * scale, to.y * scale);
    step();
    EXPECT_FALSE(GameBG::pOnDrag);
    // The release lands on the overlay, which is not a child of the game manager, and the hero
    // still changes nodes. If releases were heard only there, the drag would stay open.
    EXPECT_TRUE(GameBG::NodeArr[9]->hasHeroOn);
    EXPECT_FALSE(GameBG::NodeArr[0]->hasHeroOn);
    overlay->removeFromParent();
}

} // namespace
