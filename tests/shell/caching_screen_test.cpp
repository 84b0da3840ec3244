// The caching screen from a fresh start: the first pass in order with its progress, the end
// of the pass, the on-demand captures, the enemy request and the second pass of a loaded game.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/enemy.hpp"
#include "runtime/trace.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/button_mc.hpp"
#include "shell/rend_part_two.hpp"
#include "shell/render_cache.hpp"
#include "support/cache_assets.hpp"
#include "support/shell_fixture.hpp"
#include "support/test_clips.hpp"

using shell::GM;
using shell::Render;

namespace {

class CachingScreen : public testing_support::ShellFixture {
protected:
    // The stand-ins stay out of the other tests' library.
    static void TearDownTestSuite() { rt::loadAssets(rt::defaultAssetDir()); }
    void SetUp() override {
        ShellFixture::SetUp();
        testing_support::addCacheStandIns();
        Render::resetCache();
        Render::enemyAnimation = nullptr;
    }
    void TearDown() override {
        Render::enemyAnimation = nullptr;
        ShellFixture::TearDown();
        Render::resetCache();
    }
    // A 1280 x 720 device: appScale 1.29. The first frame runs "addRender".
    Render& startGame() {
        start(1280, 720);
        step();
        return *gm().render;
    }
    void runFirstPass() {
        startGame();
        step(31);
        ASSERT_TRUE(Render::AllRendDone);
    }
    static int queued(const char* word) {
        return static_cast<int>(std::count(GM::s.GamePageArr.begin(), GM::s.GamePageArr.end(), word));
    }
    static bool captured(const shell::PlacementListPtr& list) { return !list->empty(); }
};

TEST_F(CachingScreen, TheFirstPassCapturesInOrderThenQueuesTheTitleScreenOnce) {
    Render& r = startGame();
    EXPECT_EQ(GM::s.GameState, "render");
    EXPECT_EQ(r.parent(), GM::s.uiLayer.get());
    EXPECT_DOUBLE_EQ(r.scaleX, 1.29);
    ASSERT_TRUE(r.caching_txt);
    ASSERT_TRUE(r.LoadingBar_mc);
    EXPECT_EQ(r.caching_txt->text(), "Caching 0%");
    // The logo links are hidden from the first frame on.
    ASSERT_TRUE(r.lumaro_btn);
    ASSERT_TRUE(r.jorvex_btn);
    EXPECT_FALSE(r.lumaro_btn->visible);
    EXPECT_FALSE(r.jorvex_btn->visible);
    ASSERT_EQ(Render::BMPDArr.size(), 30u);
    ASSERT_EQ(Render::PSArr.size(), 30u);

    const auto& order = Render::firstPassSets();
    std::vector<int> shown;
    for (std::size_t k = 0; k < 30; ++k) {
        const Render::FrameSetInfo* set = Render::findSet(order[k]);
        ASSERT_EQ(Render::BMPDArr[k], *set->pictures) << order[k];
        EXPECT_FALSE(captured(*set->placements)) << order[k];
        step();
        EXPECT_TRUE(captured(*set->placements)) << order[k];
        EXPECT_EQ(r.renderInc, static_cast<int>(k + 1));
        const std::string text = r.caching_txt->text();
        ASSERT_EQ(text.rfind("Caching ", 0), 0u) << text;
        shown.push_back(std::stoi(text.substr(8)));
        EXPECT_EQ(r.LoadingBar_mc->currentFrame(), std::max(1, shown.back()));
    }
    EXPECT_EQ(shown, (std::vector<int>{0,  3,  6,  10, 13, 16, 20, 23, 26, 30, 33, 36, 40, 43, 46,
                                       50, 53, 56, 60, 63, 66, 70, 73, 76, 80, 83, 86, 90, 93, 96}));
    EXPECT_EQ(queued("addMainMenu"), 0);
    EXPECT_FALSE(Render::AllRendDone);

    step();  // the thirty-first step ends the pass
    EXPECT_EQ(queued("addMainMenu"), 1);
    EXPECT_TRUE(Render::AllRendDone);
    EXPECT_FALSE(r.onPreGameRending);
    EXPECT_EQ(r.currentFrame(), 3);
    EXPECT_FALSE(r.lumaro_btn);
    EXPECT_FALSE(r.getChildByName("lumaro_btn"));
    EXPECT_FALSE(r.getChildByName("jorvex_btn"));
    EXPECT_EQ(r.caching_txt->text(), "Caching 96%");

    step();
    EXPECT_EQ(GM::s.GameState, "mainMenu");
    step(5);
    EXPECT_EQ(queued("addMainMenu"), 0);
    EXPECT_EQ(r.parent(), GM::s.uiLayer.get());  // it stays, behind later screens

    // The class heroes' label records are read from their clips.
    auto clip = rt::Library::create("WarriorAnimationA");
    ASSERT_TRUE(clip);
    shell::MCLabels expected;
    expected.setLabelFNumber(*clip);
    EXPECT_EQ(*Render::LabelsArr[0], expected);
    EXPECT_EQ(Render::LabelsArr[0], Render::WarriorA_Labels);
}

TEST_F(CachingScreen, ProgressPartsAreCentredOnATallerScreen) {
    screens::bindButtonSymbols();
    rt::Library::bind<Render>("Render");
    auto layout = rt::Library::createAs<Render>("Render");
    ASSERT_TRUE(layout && layout->caching_txt && layout->LoadingBar_mc);
    start(780, 360);  // appScale 0.786, tallerY -79
    step();
    Render& r = *gm().render;
    const double down = -79 / (2 * 0.786);
    EXPECT_DOUBLE_EQ(r.caching_txt->y, layout->caching_txt->y + down);
    EXPECT_DOUBLE_EQ(r.LoadingBar_mc->y, layout->LoadingBar_mc->y + down);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_DOUBLE_EQ(r.scaleY, 0.786);
    ASSERT_TRUE(r.rendContainer);
    EXPECT_EQ(r.rendContainer->x, 0);
    EXPECT_EQ(r.rendContainer->numChildren(), 0);
}

TEST_F(CachingScreen, OnDemandRequestsAndTheEnemyFirst) {
    runFirstPass();
    Render& r = *gm().render;
    // A class hero adds nothing; the requester proceeds one step later.
    Render::AddRendPart(Render::BMPDArr, Render::PSArr, 1);
    EXPECT_FALSE(Render::AllRendDone);
    step();
    EXPECT_TRUE(Render::AllRendDone);

    // A room start and a pending god hero in one step: the enemy first, then the entry.
    auto enemyClip = testing_support::makeRectClip(12, {}, {{"idle", 1}, {"attack", 5}, {"attackHit", 8}});
    bool godCapturedBeforeEnemy = true;
    Render::enemyAnimation = [&] {
        godCapturedBeforeEnemy = captured(Render::GoldenWarrior_PSArr);
        return enemyClip;
    };
    Render::AddRendPart(Render::BMPDArr, Render::PSArr, 4);
    Render::EnemyNeedRended = true;
    step();
    EXPECT_FALSE(godCapturedBeforeEnemy);
    EXPECT_FALSE(Render::EnemyNeedRended);
    EXPECT_FALSE(Render::enemyIsRending);
    EXPECT_EQ(Render::Enemy_PSArr->size(), 12u);
    EXPECT_EQ(Render::Enemy_Labels->FattackHit, 3);
    EXPECT_TRUE(captured(Render::GoldenWarrior_PSArr));
    EXPECT_FALSE(captured(Render::GoldenSwordAttackEffect_PSArr));
    EXPECT_EQ(r.caching_txt->text(), "Caching 96%");  // no progress after the first pass
    step();
    EXPECT_TRUE(captured(Render::GoldenSwordAttackEffect_PSArr));
    EXPECT_FALSE(Render::AllRendDone);
    step();
    EXPECT_TRUE(Render::AllRendDone);
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{});  // no second title screen
}

TEST_F(CachingScreen, FailedAndUnknownWorkNeverStallsTheCache) {
    runFirstPass();
    Render& r = *gm().render;
    rt::TraceCapture trace;
    // An entry of no known set is traced and passed.
    Render::BMPDArr.push_back(std::make_shared<shell::PictureList>());
    Render::PSArr.push_back(std::make_shared<shell::PlacementList>());
    Render::AllRendDone = false;
    step();
    EXPECT_TRUE(trace.contains("no that type to rend30"));
    EXPECT_EQ(r.renderInc, 31);
    step();
    EXPECT_TRUE(Render::AllRendDone);

    // An enemy whose clip cannot be had: traced, both flags cleared; the next room works.
    Render::EnemyNeedRended = true;
    step();
    EXPECT_TRUE(trace.contains("a error when enemy save bitmap in render"));
    EXPECT_FALSE(Render::EnemyNeedRended);
    EXPECT_FALSE(Render::enemyIsRending);
    auto enemy = std::make_shared<battle::Enemy>();
    enemy->myAnimation = testing_support::makeRectClip(6);
    GM::s.enemy = enemy;
    Render::EnemyNeedRended = true;
    step();
    EXPECT_FALSE(Render::EnemyNeedRended);
    EXPECT_EQ(Render::Enemy_PSArr->size(), 6u);
}

TEST_F(CachingScreen, TheSecondPassOfALoadedGame) {
    struct Case {
        const char* what;
        std::vector<int> gods;
        std::vector<std::string_view> appended;
    };
    const Case cases[] = {
        {"Tyr and Freyja", {4, 7},
         {"GoldenWarrior_BDArr", "GoldenSwordAttackEffect_BDArr", "MoneyGirl_BDArr", "GoldenBirdBullet_BDArr",
          "GoldenBirdBulletExplosion_BDArr"}},
        {"no god hero", {}, {}},
    };
    for (const Case& c : cases) {
        GM::resetState();
        Render::resetCache();
        runFirstPass();
        step();  // "addMainMenu"
        for (int t : c.gods) Render::heroRendedArr[static_cast<std::size_t>(t)] = true;
        gm().PrepareRendPartTwo();
        auto pass = std::dynamic_pointer_cast<shell::RendPartTwo>(gm().getChildAt(gm().numChildren() - 1));
        ASSERT_TRUE(pass) << c.what;
        EXPECT_DOUBLE_EQ(pass->scaleX, 1.29);
        EXPECT_FALSE(Render::AllRendDone);
        ASSERT_EQ(Render::BMPDArr.size(), 30 + c.appended.size()) << c.what;
        for (std::size_t i = 0; i < c.appended.size(); ++i) {
            EXPECT_EQ(Render::BMPDArr[30 + i], *Render::findSet(c.appended[i])->pictures) << c.what;
            step();
            EXPECT_EQ(gm().render->renderInc, static_cast<int>(31 + i)) << c.what;
            EXPECT_EQ(queued("addTroopsPage"), 0) << c.what;
        }
        step();  // the cache finds its list exhausted; the pass sees it in the same frame
        EXPECT_EQ(queued("addTroopsPage"), 1) << c.what;
        EXPECT_EQ(pass->parent(), nullptr) << c.what;
        EXPECT_FALSE(pass->waiting()) << c.what;
        ShellFixture::TearDown();
        SetUp();
    }
}

} // namespace
