// The signal clips of a cleared room: the rank pop-up at its rank and the banner it calls for,
// the room and boss banners with their world pause, the boss bar's sound and music, and the
// kill gold text, which leaves at its end only while a battle runs.
#include "battle/banners.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_ui.hpp"
#include "battle/support/battle_ui_fixture.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "services/game_sound.hpp"

namespace {

using shell::GM;

class BannersTest : public testing_support::BattleUiFixture {
protected:
    template <class T>
    static std::vector<std::shared_ptr<T>> on(const std::shared_ptr<rt::Sprite>& layer) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& c : layer->children())
            if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
        return out;
    }
    static std::string textIn(const rt::MovieClipPtr& clip, const char* holder, const char* field) {
        auto h = clip ? clip->childAs<rt::MovieClip>(holder) : nullptr;
        auto t = h ? h->childAs<rt::TextField>(field) : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool sounded(const std::string& name) {
        for (const auto& s : services::GameSound::soundRequests)
            if (s == name) return true;
        return false;
    }
};

TEST_F(BannersTest, TheRankPopUpStandsAtItsRanksFrame) {
    GM::s.appScale = 1.5;
    const std::pair<const char*, int> ranks[] = {{"Snail", 1}, {"Turtle", 2}, {"Rabbit", 3}, {"Eagle", 4}, {"Thunder", 5}};
    for (const auto& [rank, frame] : ranks) {
        GM::s.uiLayer->removeChildren();
        combat::Rewards::popCurrentRank(rank);
        auto pops = on<battle::PopRank>(GM::s.uiLayer);
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_DOUBLE_EQ(pops[0]->scaleX, 1.5);
        step(3);
        for (const char* part : {"rankBox_mc", "rankTxt_mc"}) {
            auto c = pops[0]->childAs<rt::MovieClip>(part);
            ASSERT_TRUE(c) << part;
            EXPECT_EQ(c->totalFrames(), 5);
            EXPECT_EQ(c->currentFrame(), frame) << rank;
        }
    }
}

TEST_F(BannersTest, TheRankLeavesAtFrame50AndCallsForTheNextBanner) {
    struct Case {
        int place;
        const char* panel;
        int level, boss;  // banners that follow
        int barFrame;
    };
    const Case cases[] = {
        {0, "empty", 1, 0, 1},   {3, "empty", 1, 0, 106}, {6, "empty", 1, 0, 211},
        {7, "empty", 0, 1, 0},   {8, "empty", 0, 0, 0},   {9, "empty", 0, 0, 0},
        {3, "optionPanel", 0, 0, 0}, {7, "battleResutlPanel", 0, 0, 0},
    };
    GM::s.roomN = 40;
    for (const auto& c : cases) {
        GM::s.uiLayer->removeChildren();
        GM::s.curLvN = c.place;
        battle::GameUI::curPanel = c.panel;
        combat::Rewards::popCurrentRank("Eagle");
        step(49);  // frames 1 to 49 (a new clip shows its first frame on the first step)
        EXPECT_EQ(on<battle::PopRank>(GM::s.uiLayer).size(), 1u);
        EXPECT_TRUE(on<battle::LevelProgressAnimation>(GM::s.uiLayer).empty());
        step();  // frame 50
        EXPECT_TRUE(on<battle::PopRank>(GM::s.uiLayer).empty());
        const auto levels = on<battle::LevelProgressAnimation>(GM::s.uiLayer);
        EXPECT_EQ(static_cast<int>(levels.size()), c.level) << c.place << " " << c.panel;
        EXPECT_EQ(static_cast<int>(on<battle::BossProgressAnimation>(GM::s.uiLayer).size()), c.boss);
        if (!levels.empty()) {
            EXPECT_EQ(textIn(levels[0], "level_mc", "level_txt"), "Level 42");
            EXPECT_EQ(levels[0]->childAs<rt::MovieClip>("progrssBar_mc")->currentFrame(), c.barFrame);
        }
    }
}

TEST_F(BannersTest, TheRoomBannerHoldsTheWorldFromFrame5To30AndItsBarStopsAtTheNextRoom) {
    battle::Banners::levelBanner("Level 5", 3 * 35 + 1);
    auto banner = on<battle::LevelProgressAnimation>(GM::s.uiLayer).at(0);
    auto bar = banner->childAs<rt::MovieClip>("progrssBar_mc");
    EXPECT_EQ(textIn(banner, "level_mc", "level_txt"), "Level 5");
    step();  // frame 1
    // Each row: the banner's frame after the step, and the pause it holds.
    for (int frame = 2; frame <= 34; ++frame) {
        step();
        ASSERT_EQ(banner->currentFrame(), frame);
        EXPECT_EQ(GM::s.duringLevelProgressBar, frame >= 5 && frame < 30) << frame;
    }
    EXPECT_EQ(bar->currentFrame(), 139);  // one room's step with the banner
    step();
    EXPECT_FALSE(banner->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    // On its own the bar stops at the end of each room's step.
    for (int place = 0; place < 7; ++place) {
        auto alone = rt::Library::createAs<battle::LevelProgressBar>("LevelProgressBar");
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->totalFrames(), 245);
        GM::s.uiLayer->addChild(alone);
        alone->gotoAndPlay(place * 35 + 1);
        step(40);
        EXPECT_EQ(alone->currentFrame(), place * 35 + 35);
        EXPECT_FALSE(alone->isPlaying());
    }
}

TEST_F(BannersTest, TheBossBannerHoldsTheWorldFromFrame5To55AndItsBarStartsTheBossMusic) {
    GM::s.currentMusic = "battleStart";
    services::GameSound::soundRequests.clear();
    battle::Banners::bossBanner("Titan!");
    auto banner = on<battle::BossProgressAnimation>(GM::s.uiLayer).at(0);
    auto bar = banner->childAs<rt::MovieClip>("progrssBar_mc");
    ASSERT_TRUE(bar);
    EXPECT_EQ(textIn(bar, "bossText_mc", "Boss_txt"), "Titan!");
    step();  // frame 1
    for (int frame = 2; frame <= 59; ++frame) {
        step();
        ASSERT_EQ(banner->currentFrame(), frame);
        EXPECT_EQ(GM::s.duringLevelProgressBar, frame >= 5 && frame < 55) << frame;
        EXPECT_EQ(sounded("rainBowTrans"), bar->currentFrame() >= 8) << frame;
        EXPECT_EQ(GM::s.currentMusic, bar->currentFrame() >= 29 ? "bossIntro" : "battleStart") << frame;
        if (bar->currentFrame() == 29) {
            EXPECT_TRUE(GM::s.duringLevelProgressBar);
        }
    }
    step();
    EXPECT_FALSE(banner->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
}

TEST_F(BannersTest, TheBossBannerNamesTheChaptersBoss) {
    GM::s.curLvN = 7;
    const std::pair<int, const char*> rooms[] = {{177, "Evil Loki!"}, {357, "Evil Loki!"}, {147, "Titan!"},
                                                 {117, "Golem!"},     {87, "Evil Girl!"},  {57, "Pirate Dorran!"},
                                                 {27, "Mr Mossroom!"}, {7, "Boss!"},       {217, "Boss!"}};
    for (const auto& [room, name] : rooms) {
        GM::s.uiLayer->removeChildren();
        GM::s.roomN = room;
        combat::Rewards::PopLevelProgressBar();
        auto banner = on<battle::BossProgressAnimation>(GM::s.uiLayer).at(0);
        EXPECT_EQ(textIn(banner->childAs<rt::MovieClip>("progrssBar_mc"), "bossText_mc", "Boss_txt"), name) << room;
    }
}

TEST_F(BannersTest, TheGoldTextLeavesAtFrame48OnlyWhileABattleRuns) {
    GM::s.appScale = 1.25;
    struct Case {
        const char* state;
        bool leaves;
    };
    const Case cases[] = {{"play", true}, {"paused", true}, {"leaved", false}, {"troops", false}};
    for (const auto& c : cases) {
        GM::s.effectLayer->removeChildren();
        GM::s.GameState = "play";
        combat::Rewards::EnemyDieDropCoin(1000, 25);  // no rank: 25 x 2
        auto texts = on<battle::GoldCoinTxt>(GM::s.effectLayer);
        ASSERT_EQ(texts.size(), 1u);
        auto t = texts[0];
        EXPECT_EQ(textIn(t, "gcMc", "gtxt"), "+ 50 G");
        EXPECT_DOUBLE_EQ(t->x, enemy->x);
        EXPECT_DOUBLE_EQ(t->y, enemy->y);
        EXPECT_DOUBLE_EQ(t->scaleX, 1.25);
        step(47);  // frames 1 to 47
        EXPECT_TRUE(t->parent());
        GM::s.GameState = c.state;
        step();  // frame 48
        EXPECT_EQ(!t->parent(), c.leaves) << c.state;
        if (!c.leaves) {
            // It only stops, and shows nothing.
            step(5);
            EXPECT_EQ(t->currentFrame(), 48);
            EXPECT_FALSE(t->isPlaying());
            EXPECT_DOUBLE_EQ(t->childAs<rt::MovieClip>("gcMc")->alpha, 0);
        }
    }
}

} // namespace

namespace {

bool apart(const rt::Rect& a, const rt::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

// The texts over the top of the field stand apart: the first battle's tip, the break gauge
// with its caption, the unlock hint and the rank pop-up with its caption; every rank word fits
// between the stars of its box; and in a survive battle the training point's gold box stands
// clear of the skill bar.
TEST_F(BannersTest, TheTextsOverTheFieldStandApartAndFitTheirBoxes) {
    GM::s.appScale = 1;
    GM::s.tallerY = 0;
    auto ui = addScreen();
    const auto& bar = *ui->skillPanel;
    bar.unlockSkillHint->visible = true;
    const rt::Rect gauge = bar.breakBar->getBounds(nullptr);
    const rt::Rect hint = bar.unlockSkillHint->getBounds(nullptr);
    auto tip = rt::Library::createAs<rt::MovieClip>("AutoAttackIntro");
    ASSERT_TRUE(tip);
    GM::s.effectLayer->addChild(tip);
    tip->gotoAndStop(50);
    const rt::Rect tipBox = tip->getBounds(nullptr);
    combat::Rewards::popCurrentRank("Thunder");
    auto pops = on<battle::PopRank>(GM::s.uiLayer);
    ASSERT_EQ(pops.size(), 1u);
    step(20);  // at rest, full size
    const rt::Rect rankBox = pops[0]->childAs<rt::MovieClip>("rankBox_mc")->getBounds(nullptr);
    const rt::Rect caption = pops[0]->childAs<rt::MovieClip>("caption_mc")->getBounds(nullptr);
    const std::pair<const char*, rt::Rect> pieces[] = {
        {"tip", tipBox}, {"gauge", gauge}, {"hint", hint}, {"rank box", rankBox}, {"caption", caption}};
    for (const auto& [a, ra] : pieces)
        for (const auto& [b, rb] : pieces)
            if (std::string(a) < b) {
                EXPECT_TRUE(apart(ra, rb)) << a << " and " << b;
            }

    // The box's stars stand 90 either side of its middle, 18 wide: 144 between them.
    auto words = rt::Library::createAs<rt::MovieClip>("RankTxtMC");
    ASSERT_TRUE(words);
    for (int f = 1; f <= words->totalFrames(); ++f) {
        words->gotoAndStop(f);
        auto t = words->childAs<rt::TextField>("rank_txt");
        ASSERT_TRUE(t);
        EXPECT_LE(t->textWidth(), 144) << t->text();
    }

    // The survive frame of the training point, at node 24 as a survive battle places it.
    auto point = rt::Library::createAs<rt::MovieClip>("RainbowPointPanel");
    ASSERT_TRUE(point);
    GM::s.bgLayer->addChild(point);
    point->scaleX = point->scaleY = 0.8;
    point->x = 155;
    point->y = 528;
    point->gotoAndStop(2);
    const rt::Rect coins = point->childAs<rt::MovieClip>("bgCoin_mc")->getBounds(nullptr);
    for (int row = 0; row < 12; ++row) {
        rt::Rect b = bar.skillBtnArr[row]->getBounds(nullptr);
        b = {b.x - 8, b.y - 8, b.width + 16, b.height + 16};  // the bar's strip around the button
        EXPECT_TRUE(apart(coins, b)) << "the gold box and the button of row " << row;
    }
    EXPECT_GE(coins.x, 0);
    EXPECT_LE(coins.y + coins.height, 558);
}

} // namespace
