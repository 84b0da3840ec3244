// The battle screen: its set-up, the panel queue with the pause it brings, the released
// buttons and where they go, the food rain, the two tips and the clear-up.
#include "battle/game_ui.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/in_game_panels/battle_panel.hpp"
#include "battle/support/battle_ui_fixture.hpp"
#include "combat/achievements.hpp"
#include "combat/rewards.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"

namespace {

using battle::GameUI;
using shell::GM;

// A panel that records what the screen asks of it.
class FakePanel : public rt::Sprite, public battle::BattlePanel {
public:
    // One log for every call in the order it came, so a test can compare the whole history, as in
    // {"init", "click runBtn"}. A click is stored with its button name after the word "click".
    std::vector<std::string> calls;
    // When set, ClearUp throws before it reaches removeFromParent, so the panel stays on its
    // parent and the screen has to cope with a half-finished clean-up.
    bool failClearUp = false;
    void initData() override { calls.push_back("init"); }
    void updateData() override { calls.push_back("update"); }
    void ClickBtn(const std::string& name) override { calls.push_back("click " + name); }
    void ClearUp() override {
        // Logged before the throw, so a ClearUp that fails still counts as called.
        calls.push_back("clear");
        if (failClearUp) throw std::runtime_error("broken panel");
        removeFromParent();
    }
    // Matches whole entries: count("click") finds nothing, because a click entry also carries the
    // button's name.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// Puts fake panels behind the screen's makers. A test queues a name, the screen calls the maker,
// and the fake lands in `made` under a short kind, where panel() finds it again for checks on its
// log and its parent.
class GameUITest : public testing_support::BattleUiFixture {
protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        // Any value but 0 will do for the tests that follow: at 0 the screen adds the auto-attack
        // tip to the effect layer, at 1 it no longer does.
        GM::s.maxRN = 3;
        // Each test starts with all skill rows locked, so a row found available later was unlocked
        // by that test or by the screen's set-up.
        for (auto& r : GM::s.SkillArr) r.available = 0;
    }
    // Every panel kind gets a maker; each made panel is kept.
    void makeAllPanels() {
        // Builds a maker for one kind. The inner lambda copies the `kind` pointer, which stays
        // good because string literals are passed, and it holds `this`, so the maker may be called
        // only while the fixture lives.
        auto keep = [this](const char* kind) {
            return [this, kind] {
                auto p = rt::make<FakePanel>();
                made.emplace_back(kind, p);
                return std::static_pointer_cast<rt::DisplayObject>(p);
            };
        };
        GameUI::makers.optionPanel = keep("option");
        GameUI::makers.keySettingPanel = keep("keys");
        GameUI::makers.battleResultPanel = keep("result");
        GameUI::makers.topPanel = keep("top");
        GameUI::makers.rainbowPointPanel = keep("rainbow");
        // Written out instead of using keep(), because this maker takes the hero as an argument;
        // the hero is stored so a test can check which one was passed.
        GameUI::makers.transferPanel = [this](const std::shared_ptr<battle::TroopsHero>& hero) {
            transferHero = hero;
            auto p = rt::make<FakePanel>();
            made.emplace_back("transfer", p);
            return std::static_pointer_cast<rt::DisplayObject>(p);
        };
    }
    // Returns the first panel made of that kind, or null if none was made. After a second one of
    // the same kind is made it still returns the old one, unless `made` is cleared in between.
    std::shared_ptr<FakePanel> panel(const std::string& kind) const {
        for (const auto& [k, p] : made)
            if (k == kind) return p;
        return nullptr;
    }
    // Holds a share of each panel, so its log and parent can still be read after the screen has
    // let go of it.
    std::vector<std::pair<std::string, std::shared_ptr<FakePanel>>> made;
    std::shared_ptr<battle::TroopsHero> transferHero;
};

TEST_F(GameUITest, SetUpLowersTheBarAppliesTheShopAndShowsTheAutoAttackTipOnlyInAFirstBattle) {
    GM::s.appScale = 2;
    GM::s.tallerY = 40;
    GM::s.ShopArr[12].level = 1;  // a bought Inspire unlocks its row
    makeAllPanels();
    GM::s.maxRN = 0;
    auto ui = addScreen();
    ASSERT_TRUE(ui->skillPanel);
    // The bar's place is 363 in the screen's own units. tallerY is in scaled pixels, so it is
    // divided by appScale first: 40 / 2 = 20.
    EXPECT_DOUBLE_EQ(ui->skillPanel->y, 363 + 20);
    EXPECT_EQ(GM::s.SkillArr[12].available, 1);
    ASSERT_TRUE(ui->topPanel);
    EXPECT_EQ(ui->topPanel->parent(), ui.get());
    EXPECT_FALSE(panel("rainbow"));  // survive only
    int tips = 0;
    for (const auto& c : GM::s.effectLayer->children())
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(c); clip && clip->className() == "AutoAttackIntro") ++tips;
    EXPECT_EQ(tips, 1);
    ui->ClearUp();
    // The tip lies on the effect layer and not on the screen, so the layer is emptied here to let
    // the second count start from zero.
    GM::s.effectLayer->removeChildren();
    GM::s.maxRN = 1;
    addScreen();
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
}

// On a taller screen the bar goes down against the bottom edge; the gauge and the unlock hint
// stay under the top bar and the squad skills' column beside the grid, where the design puts
// them.
TEST_F(GameUITest, OnATallerScreenThePiecesBesideTheFieldKeepTheirPlaces) {
    // Builds a screen for one scale and extra height and returns where each piece ends up, as the
    // bar's y plus the piece's own y. The bar itself moves down with tallerY, so a piece that
    // keeps its place must have been raised by the same amount inside the bar.
    auto designY = [this](double appScale, double tallerY) {
        GM::s.appScale = appScale;
        GM::s.tallerY = tallerY;
        auto ui = addScreen();
        const auto& bar = *ui->skillPanel;
        std::vector<double> y;
        // The order matters: button 0 has to stay last, since the checks below treat the last
        // entry as the one piece that moves and all others as fixed.
        const std::vector<const rt::DisplayObject*> pieces{
            bar.breakBar.get(), bar.unlockSkillHint.get(), bar.skillBtnArr[12].get(), bar.skillBtnArr[16].get(),
            bar.plateArr[12].get(), bar.plateArr[16].get(), bar.skillBtnArr[0].get()};
        // ASSERT_TRUE cannot be used in a lambda that returns a value, so a missing piece is
        // reported by EXPECT_TRUE and entered as 0 instead of being dereferenced.
        for (const rt::DisplayObject* piece : pieces) {
            EXPECT_TRUE(piece);
            y.push_back(piece ? bar.y + piece->y : 0);
        }
        ui->ClearUp();
        return y;
    };
    const auto design = designY(1, 0);
    const auto taller = designY(0.645, 120);  // 640 x 480
    const double down = 120 / 0.645;
    // Stops one short of the end to leave out button 0, which is compared on its own with the
    // shift of 120 / 0.645, about 186.05.
    for (std::size_t i = 0; i + 1 < design.size(); ++i) EXPECT_NEAR(taller[i], design[i], 1e-9) << i;
    EXPECT_NEAR(taller.back(), design.back() + down, 1e-9);  // the hero skills' row goes down
}

TEST_F(GameUITest, InSurviveTheTrainingPointStandsOnNode24AndStepsWithThePlay) {
    GM::s.GameMode = "survive";
    GM::s.appScale = 1.5;
    shell::GameBG::NodeArr[24]->x = 155;
    shell::GameBG::NodeArr[24]->y = 528;
    makeAllPanels();
    auto ui = addScreen();
    auto p = panel("rainbow");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parent(), GM::s.bgLayer.get());
    // The point lies on the background layer and not in the screen, so it carries appScale itself:
    // scale 0.8 * 1.5 = 1.2, x 155 * 1.5 = 232.5, y 528 * 1.5 = 792.
    EXPECT_DOUBLE_EQ(p->scaleX, 0.8 * 1.5);
    EXPECT_DOUBLE_EQ(p->x, 155 * 1.5);
    EXPECT_DOUBLE_EQ(p->y, 528 * 1.5);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"init"}));
    step(2);
    EXPECT_EQ(p->count("update"), 2);
    ui->ClickBtn("xpSpeed_btn");
    EXPECT_EQ(p->calls.back(), "click xpSpeed_btn");
}

TEST_F(GameUITest, TheQueueOpensOnePanelPerFrameAndTheNextWaitsForEmpty) {
    makeAllPanels();
    auto ui = addScreen();
    GameUI::nextPanelArr = {"optionPanel", "keySettingsPanel"};
    // Called directly, the handler does the queue's work for one frame without the rest of the
    // frame loop.
    ui->GameUIHandler();
    EXPECT_EQ(GameUI::curPanel, "optionPanel");
    EXPECT_EQ(GM::s.GameState, "paused");
    EXPECT_EQ(GameUI::nextPanelArr, (std::vector<std::string>{"keySettingsPanel"}));
    auto options = panel("option");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->parent(), ui.get());
    EXPECT_EQ(options->calls, (std::vector<std::string>{"init"}));
    // curPanel is still "optionPanel", so the second name stays in the queue; a new panel is taken
    // only when curPanel reads "empty".
    ui->GameUIHandler();
    EXPECT_FALSE(panel("keys"));  // waits
    // The options panel's key-settings button: empty, and the key list opens on the next frame.
    GameUI::curPanel = "empty";
    ui->GameUIHandler();
    EXPECT_EQ(GameUI::curPanel, "keySettingsPanel");
    EXPECT_TRUE(panel("keys"));
    EXPECT_TRUE(GameUI::nextPanelArr.empty());
}

TEST_F(GameUITest, AnUnknownNameIsTracedAndKeptWhileAPanelWithoutItsMakerIsDropped) {
    auto ui = addScreen();
    rt::TraceCapture trace;
    // No makers yet: every known panel is reported and dropped, and the battle goes on.
    for (const char* name : {"optionPanel", "keySettingsPanel", "battleResutlPanel", "transferPanel"}) {
        trace.clear();
        GameUI::nextPanelArr = {name};
        ui->GameUIHandler();
        EXPECT_TRUE(trace.contains(std::string("!!!! no that panel") + name));
        // Dropping a panel also undoes the pause: curPanel is back at "empty" and the state at
        // "play", so a missing maker cannot leave the battle standing still.
        EXPECT_EQ(GameUI::curPanel, "empty");
        EXPECT_EQ(GM::s.GameState, "play");
        EXPECT_TRUE(GameUI::nextPanelArr.empty());
    }
    trace.clear();
    GameUI::nextPanelArr = {"shopPanel", "optionPanel"};
    ui->GameUIHandler();
    // The two literals join into one string, with no space between the message and the name.
    EXPECT_TRUE(trace.contains("!!!! no that panel" "shopPanel"));
    // Unlike a known panel without a maker, an unknown name stays in curPanel with the game
    // paused, which is why "optionPanel" is still queued after the next call.
    EXPECT_EQ(GameUI::curPanel, "shopPanel");
    EXPECT_EQ(GM::s.GameState, "paused");
    ui->GameUIHandler();
    EXPECT_EQ(GameUI::nextPanelArr, (std::vector<std::string>{"optionPanel"}));
}

TEST_F(GameUITest, OnTheFrameAPanelOpensNothingOfThePlayAdvances) {
    makeAllPanels();
    auto ui = addScreen();
    step(3);
    // The two counters and the top panel's update count stand for the play; all three are read
    // before the panel is queued and must be unchanged afterwards.
    const int bar = ui->skillPanel->updateInterval;
    const int food = ui->interval;
    const int top = panel("top")->count("update");
    EXPECT_EQ(top, 3);
    GameUI::nextPanelArr = {"optionPanel"};
    // The first of these frames opens the panel, the second runs while it is open. Even the
    // opening frame may not advance the counters, so the queue has to be handled before the play's
    // own steps.
    step(2);
    EXPECT_EQ(ui->skillPanel->updateInterval, bar);
    EXPECT_EQ(ui->interval, food);
    EXPECT_EQ(panel("top")->count("update"), top);
    // Closed: the play goes on.
    GameUI::curPanel = "empty";
    GM::s.GameState = "play";
    step();
    EXPECT_EQ(ui->interval, food + 1);
}

TEST_F(GameUITest, TheResultPanelTakesTheTipAwayAndTurnsTheMusicOff) {
    makeAllPanels();
    auto ui = addScreen();
    ui->leaveBattleTip = rt::make<rt::Sprite>();
    GM::s.uiLayer->addChild(ui->leaveBattleTip);
    // Emptied after the set-up, so the list compared below holds just the requests made by opening
    // the result panel.
    services::GameSound::soundRequests.clear();
    GameUI::nextPanelArr = {"battleResutlPanel"};
    ui->GameUIHandler();
    EXPECT_FALSE(ui->leaveBattleTip->parent());
    auto result = panel("result");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->parent(), ui.get());
    EXPECT_EQ(result->calls, (std::vector<std::string>{"init"}));
    // The sound request has its own spelling, "reslutPanel", which differs from the queue's name
    // for the same panel.
    EXPECT_EQ(services::GameSound::soundRequests, (std::vector<std::string>{"reslutPanel"}));
}

TEST_F(GameUITest, PanelsLieLoweredAndTheAscensionPanelOnTheInterfaceLayer) {
    GM::s.appScale = 2;
    GM::s.tallerY = 40;
    makeAllPanels();
    auto ui = addScreen();
    auto trainee = heroOn(24, 3);
    ui->ClickBtn("openTransferPanelBtn");
    ui->GameUIHandler();
    auto t = panel("transfer");
    ASSERT_TRUE(t);
    // The button passes no hero; the screen finds the one placed by heroOn(24, 3) and hands it to
    // the maker.
    EXPECT_EQ(transferHero, trainee);
    EXPECT_EQ(t->parent(), GM::s.uiLayer.get());
    // On the interface layer the panel gets no scale from the screen, so it is given appScale
    // itself. With appScale 2 and tallerY 40 its y is 10, the same as the options panel gets
    // inside the screen.
    EXPECT_DOUBLE_EQ(t->scaleX, 2);
    EXPECT_DOUBLE_EQ(t->y, 10);
    GameUI::curPanel = "empty";
    GameUI::nextPanelArr = {"optionPanel"};
    ui->GameUIHandler();
    EXPECT_DOUBLE_EQ(panel("option")->y, 10);
    GameUI::curPanel = "empty";
    GameUI::nextPanelArr = {"keySettingsPanel"};
    ui->GameUIHandler();
    // The key list is the exception: it is neither lowered nor scaled.
    EXPECT_DOUBLE_EQ(panel("keys")->y, 0);
    EXPECT_DOUBLE_EQ(panel("keys")->scaleX, 1);
}

TEST_F(GameUITest, ReleasedNamesGoToTheOpenOptionsOrAscensionPanelAndStopThere) {
    makeAllPanels();
    unlock(12, 10);
    // With the row unlocked, one charge stored and a hero on the field, Inspire could be cast at
    // once, so an unspent charge below shows that the open panel kept the click.
    GM::s.SkillArr[12].charges = 1;
    heroOn(0, 0);
    auto ui = addScreen();
    GameUI::nextPanelArr = {"optionPanel"};
    ui->GameUIHandler();
    ui->ClickBtn("inspireSkillBtn");
    ui->ClickBtn("runBtn");
    EXPECT_EQ(panel("option")->calls, (std::vector<std::string>{"init", "click inspireSkillBtn", "click runBtn"}));
    EXPECT_EQ(GM::s.SkillArr[12].charges, 1);
    // With no panel open "runBtn" would queue the result panel, so an empty queue shows that this
    // click stopped at the options panel too.
    EXPECT_TRUE(GameUI::nextPanelArr.empty());
    GameUI::curPanel = "empty";
    GameUI::nextPanelArr = {"transferPanel"};
    ui->GameUIHandler();
    ui->ClickBtn("inspireSkillBtn");
    EXPECT_EQ(panel("transfer")->calls.back(), "click inspireSkillBtn");
    EXPECT_EQ(GM::s.SkillArr[12].charges, 1);
    // No panel: the skill casts.
    GameUI::curPanel = "empty";
    ui->ClickBtn("inspireSkillBtn");
    EXPECT_EQ(GM::s.SkillArr[12].charges, 0);
}

TEST_F(GameUITest, ButtonsOfTheTopBarResultAndKeyListActByTheirTable) {
    makeAllPanels();
    auto ui = addScreen();
    services::GameSound::soundRequests.clear();
    // Once the enemy is dead both buttons do nothing: no panel is queued and no sound is asked
    // for.
    GM::s.enemyDied = true;
    ui->ClickBtn("runBtn");
    ui->ClickBtn("openOptions_btn");
    EXPECT_TRUE(GameUI::nextPanelArr.empty());
    EXPECT_TRUE(services::GameSound::soundRequests.empty());
    GM::s.enemyDied = false;
    ui->ClickBtn("runBtn");
    ui->ClickBtn("openOptions_btn");
    // The clicks only fill the queue, in click order; nothing opens here because the handler is
    // not run in between.
    EXPECT_EQ(GameUI::nextPanelArr, (std::vector<std::string>{"battleResutlPanel", "optionPanel"}));
    EXPECT_EQ(services::GameSound::soundRequests, (std::vector<std::string>{"openDoor"}));
    // The key list's two buttons close it and give the battle back.
    bool stopped = false;
    GameUI::makers.stopWaitingKeyBoard = [&] { stopped = true; };
    for (const char* name : {"closeKeyBoradBtn", "keySettingsDone_btn"}) {
        GameUI::nextPanelArr = {"keySettingsPanel"};
        ui->GameUIHandler();
        // A second share of the panel, needed because the screen drops its own on closing and the
        // parent is checked after that.
        auto keys = ui->keySettingPanel;
        ASSERT_TRUE(keys);
        ui->ClickBtn(name);
        EXPECT_EQ(GameUI::curPanel, "empty");
        EXPECT_EQ(GM::s.GameState, "play");
        EXPECT_FALSE(ui->keySettingPanel);
        EXPECT_FALSE(keys->parent());
        made.clear();
    }
    EXPECT_TRUE(stopped);
    // The result panel's two buttons (the back button last: after it nothing opens).
    ui->ClickBtn("highScore_btn");
    // Set by hand as if the result panel were open, so that the change to "empty" below can be put
    // down to the back button.
    GameUI::curPanel = "battleResutlPanel";
    ui->ClickBtn("backToTroopsPageBtn");
    EXPECT_EQ(GameUI::curPanel, "empty");
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"listScorePanel", "leaveBattle"}));
}

TEST_F(GameUITest, FoodFallsOnItsTestFramesFromOneDrawPerFrame) {
    std::vector<std::pair<std::string, double>> drops;
    // Records one entry per piece of food, with its clip and the share of a heal it gives, in the
    // order the screen drops them.
    GameUI::makers.dropFood = [&](const std::string& clip, double share) { drops.emplace_back(clip, share); };
    for (std::size_t row : {36u, 37u, 38u}) GM::s.ItemArr[row].state = 2;
    auto ui = addScreen();
    struct Case {
        int interval;
        double draw;
        std::vector<std::string> clips;
    };
    // 5399 meets the apple and the banana test; 2399 the banana and the pizza test.
    for (const Case& k : std::vector<Case>{{539, 0.005, {"DropApple"}},
                                           {539, 0.01, {}},
                                           {599, 0.0, {"DropBanana"}},
                                           {799, 0.0, {"DropPizza"}},
                                           {5399, 0.009, {"DropApple", "DropBanana"}},
                                           {2399, 0.0, {"DropBanana", "DropPizza"}},
                                           {540, 0.0, {}}}) {
        drops.clear();
        // One number is scripted per case, so at 5399 the same 0.009 has to decide for both the
        // apples and the bananas.
        useScripted({k.draw});
        ui->interval = k.interval;
        ui->CheckDropFood();
        std::vector<std::string> clips;
        // A batch adds many entries of one clip, so neighbours that repeat are folded: ten apples
        // and seven bananas become {"DropApple", "DropBanana"}.
        for (const auto& [clip, share] : drops)
            if (clips.empty() || clips.back() != clip) clips.push_back(clip);
        EXPECT_EQ(clips, k.clips) << k.interval;
    }
    // Batches: 10 apples and 7 bananas at half a heal, 5 pizzas at a full one.
    drops.clear();
    useScripted({0.0});
    ui->interval = 5399;
    ui->CheckDropFood();
    EXPECT_EQ(drops.size(), 17u);
    useScripted({0.0});
    drops.clear();
    ui->interval = 799;
    ui->CheckDropFood();
    ASSERT_EQ(drops.size(), 5u);
    EXPECT_DOUBLE_EQ(drops[0].second, 1);
    // Not owned: nothing; during a banner the test is skipped.
    GM::s.ItemArr[38].state = 0;
    drops.clear();
    useScripted({0.0});
    ui->CheckDropFood();
    EXPECT_TRUE(drops.empty());
    GM::s.duringLevelProgressBar = true;
    // An apple frame, as in the table above, so that the banner has a drop to hold back.
    ui->interval = 539;
    ui->CheckDropFood();
    EXPECT_TRUE(drops.empty());
}

TEST_F(GameUITest, TheFoodClockCountsPlayFramesAndIncludesTheFrameAtZero) {
    auto ui = addScreen();
    ui->interval = 5999;
    GM::s.duringLevelProgressBar = true;  // the clock runs through banners
    step(3);
    // Wrapping straight from 5999 to 0 would give 2 after three steps. The expected 1 means the
    // clock takes one more value before it starts again at 0.
    EXPECT_EQ(ui->interval, 1);
}

TEST_F(GameUITest, TheLeaveBattleTipShowsOncePerSaveUnderItsConditionsFor150Frames) {
    auto ui = addScreen();
    struct Case {
        int eInc, hp, room;
        bool shows;
    };
    // The first row just meets all three conditions and each other row misses one by a single
    // step: EInc must be above 360, the enemy's health above 500 and the room at least 7.
    for (const Case& k : std::vector<Case>{{361, 501, 7, true},
                                           {360, 501, 7, false},
                                           {361, 500, 7, false},
                                           {361, 501, 6, false}}) {
        // Slot 6 is the tip's memory in the save. It changes to "LeaveBattleTipAdded" when the tip
        // is shown, and it has to be put back for each case or the tip would not show again.
        GM::s.tipsArr[6] = "LeaveBattleTip";
        ui->leaveTipInc = 0;
        ui->leaveBattleTip.reset();
        GM::s.EInc = k.eInc;
        enemy->curHp = k.hp;
        GM::s.roomN = k.room;
        ui->leaveTipControl();
        EXPECT_EQ(ui->leaveTipInc == 2, k.shows) << k.eInc << " " << k.hp << " " << k.room;
        EXPECT_EQ(GM::s.tipsArr[6], k.shows ? "LeaveBattleTipAdded" : "LeaveBattleTip");
        if (ui->leaveBattleTip) {
            EXPECT_EQ(ui->leaveBattleTip->parent(), GM::s.uiLayer.get());
            // Resetting the screen's pointer for the next case does not take the tip off the
            // interface layer, so it is removed here.
            ui->leaveBattleTip->removeFromParent();
        }
    }
    // Its life: shown, then gone after 150 frames, never again in this save.
    GM::s.tipsArr[6] = "LeaveBattleTip";
    ui->leaveTipInc = 0;
    GM::s.EInc = 400;
    enemy->curHp = 900;
    GM::s.roomN = 9;
    ui->leaveTipControl();
    auto tip = ui->leaveBattleTip;
    // The call that shows the tip leaves the counter at 2, so 148 more bring it to 150 with the
    // tip still up. The next call takes it down and sets the counter to -1.
    for (int f = 0; f < 148; ++f) ui->leaveTipControl();
    EXPECT_EQ(ui->leaveTipInc, 150);
    EXPECT_TRUE(tip->parent());
    ui->leaveTipControl();
    EXPECT_EQ(ui->leaveTipInc, -1);
    EXPECT_FALSE(tip->parent());
    // The conditions still hold here, but the tip has been used up, so the counter stays at -1.
    ui->leaveTipControl();
    EXPECT_EQ(ui->leaveTipInc, -1);
}

TEST_F(GameUITest, ClearUpRunsEveryStepPastAFailingOneAndAlwaysLeavesTheLayer) {
    makeAllPanels();
    // Survive mode makes the screen build the training point as well, giving the clean-up one more
    // panel to reach.
    GM::s.GameMode = "survive";
    auto ui = addScreen();
    GameUI::nextPanelArr = {"optionPanel"};
    ui->GameUIHandler();
    GameUI::curPanel = "empty";
    // The handler opens the result panel and leaves "transferPanel" waiting, so ClearUp has both
    // an open panel and a filled queue to deal with. The options panel also still exists, since
    // setting curPanel by hand does not clear it.
    GameUI::nextPanelArr = {"battleResutlPanel", "transferPanel"};
    ui->GameUIHandler();
    ui->leaveBattleTip = rt::make<rt::Sprite>();
    GM::s.uiLayer->addChild(ui->leaveBattleTip);
    panel("option")->failClearUp = true;
    panel("top")->failClearUp = true;
    rt::TraceCapture trace;
    ui->ClearUp();
    // The exception's text turns up in the trace, so a failing step is caught and reported inside
    // ClearUp and the steps after it still run.
    EXPECT_TRUE(trace.contains("broken panel"));
    EXPECT_TRUE(GameUI::nextPanelArr.empty());
    // The two failing panels count as well, because the fake logs the call before it throws; no
    // panel may be cleared twice.
    for (const char* kind : {"option", "top", "rainbow", "result"}) EXPECT_EQ(panel(kind)->count("clear"), 1) << kind;
    EXPECT_FALSE(ui->battleResultPanel);
    EXPECT_FALSE(panel("result")->parent());
    for (const auto& btn : ui->skillPanel->skillBtnArr) EXPECT_FALSE(btn->parent());
    EXPECT_FALSE(ui->leaveBattleTip->parent());
    EXPECT_FALSE(ui->parent());
    // No more frame steps.
    const int interval = ui->interval;
    // Once cleared, the screen must no longer answer to the frame loop, or it would go on counting
    // after the battle is over.
    step(2);
    EXPECT_EQ(ui->interval, interval);
}

TEST_F(GameUITest, TheRuleBookQueuesTheResultPanelAndReadsTheOpenPanel) {
    addScreen();
    // The combat rules reach the screen through hooks, so a result panel they ask for lands in the
    // same queue as one from a button.
    combat::Achievements::squad.queueBattlePanel("battleResutlPanel");
    EXPECT_EQ(GameUI::nextPanelArr, (std::vector<std::string>{"battleResutlPanel"}));
    // Changed after the screen was added, so the hook has to read curPanel at the time of the call
    // and not a copy taken at set-up.
    GameUI::curPanel = "optionPanel";
    EXPECT_EQ(combat::Rewards::displays.curPanel(), "optionPanel");
}

} // namespace
