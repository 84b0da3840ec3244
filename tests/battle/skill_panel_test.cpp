// The skill bar: its start, the tick and its counters, the buttons of hero and charge rows,
// casting, the enemy check, the button effects, the break gauge and the class-skill unlocks.
#include "battle/in_game_panels/skill_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/fire_ball.hpp"
#include "battle/support/battle_ui_fixture.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/render_cache.hpp"
#include "shell/tables.hpp"

namespace {

using battle::Hero;
using battle::SkillPanel;
using shell::GM;

// Tests set the squad, the enemy and the SkillArr rows through GM::s, which the bar works on too,
// drive the bar with updateData or a press, and read the result back from the button of a row.
// Rows 0 to 3 are the class skills, rows 4 and 5 are used here as skills of single heroes, and
// rows from 12 on are squad skills that run on charges.
class SkillPanelTest : public testing_support::BattleUiFixture {
protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        // Every row locked: each test unlocks what it needs.
        for (auto& r : GM::s.SkillArr) r.available = 0;
    }
    // The authored bar on the interface layer, started.
    std::shared_ptr<SkillPanel> addBar() {
        // State the start reads, such as GM::s.skillUnlcok, has to be set before this helper is
        // called.
        auto b = rt::Library::createAs<SkillPanel>("SkillPanel");
        EXPECT_TRUE(b);
        GM::s.uiLayer->addChild(b);
        return b;
    }
    // Frames of the bar until the next tick has run.
    static void untilTick(SkillPanel& b) {
        // At least one frame runs. A fresh bar ticks on its first frame, so the first call takes
        // one frame and the next ones five (interval 1, 6, 11). Don't call it while
        // duringLevelProgressBar is set: the interval then stands still and the loop may never
        // end.
        do b.updateData();
        while (b.updateInterval % 5 != 1);
    }
    static std::string count(SkillPanel& b, int row) { return b.skillBtnArr[row]->skillNumberTxt()->text(); }
    static bool grey(SkillPanel& b, int row) { return b.skillBtnArr[row]->skillNotReady_mc()->visible; }
    static bool clickable(SkillPanel& b, int row) { return b.skillBtnArr[row]->mouseEnabled; }
    static int cdFrame(SkillPanel& b, int row) { return b.skillBtnArr[row]->skillCDBar_mc()->currentFrame(); }
    // The cached button effects on the interface layer.
    static std::vector<shell::BasicObjectPtr> effects(const shell::PictureListPtr& pictures) {
        // The effects are told apart by the identity of their shared picture list, so ready and
        // click effects can be counted separately on the same layer.
        std::vector<shell::BasicObjectPtr> out;
        for (const auto& c : GM::s.uiLayer->children())
            if (auto bo = std::dynamic_pointer_cast<shell::BasicObject>(c); bo && bo->bmpDataArr == pictures) out.push_back(bo);
        return out;
    }
};

TEST_F(SkillPanelTest, StartHidesEveryButtonAndRestoresTheSavedClassSlots) {
    // The first four entries are slots holding the unlocked row, with 5 for an empty slot, and the
    // last entry is the number of filled slots. Here slots 0 and 1 open rows 2 and 0.
    GM::s.skillUnlcok = {2, 0, 5, 5, 2};
    auto b = addBar();
    for (int row = 0; row < SkillPanel::kRows; ++row) {
        const auto& btn = b->skillBtnArr[row];
        ASSERT_TRUE(btn) << row;
        EXPECT_FALSE(btn->visible);
        EXPECT_FALSE(btn->mouseEnabled);
        // Frames count from 1, so row 0 shows frame 1.
        EXPECT_EQ(btn->skillIcon_mc()->currentFrame(), row + 1);
        EXPECT_EQ(btn->skillNumberTxt()->text(), "-");
        EXPECT_FALSE(btn->shortKey_mc()->visible);
    }
    EXPECT_FALSE(b->unlockSkillHint->visible);
    std::vector<int> unlocked;
    for (int row = 0; row < 17; ++row)
        if (GM::s.SkillArr[row].available == 1) unlocked.push_back(row);
    // The rows are gathered in ascending order, so the saved order 2, 0 reads as 0, 2 here.
    EXPECT_EQ(unlocked, (std::vector<int>{0, 2}));
}

TEST_F(SkillPanelTest, TheLayoutHoldsEveryButtonTheGaugeAndTheHintWithTheirFrames) {
    auto b = addBar();
    for (const auto& btn : b->skillBtnArr) {
        ASSERT_TRUE(btn);
        EXPECT_GE(btn->skillIcon_mc()->totalFrames(), 17);
        // The bars are drawn at frame 1 + 121 * progress / cooldown, so a full charge bar needs
        // frame 122.
        EXPECT_EQ(btn->skillCDBar_mc()->totalFrames(), 122);
        EXPECT_EQ(btn->skillNCDBar_mc()->totalFrames(), 122);
        ASSERT_TRUE(btn->skillNotReady_mc());
        ASSERT_TRUE(btn->skillNumberTxt());
    }
    ASSERT_TRUE(b->breakBar);
    EXPECT_EQ(b->breakBar->totalFrames(), 2);
    EXPECT_TRUE(b->breakColor_mc);
    ASSERT_TRUE(b->unlockSkillHint);
    // One frame for each of the four class skills; the hint goes to frame row + 1.
    EXPECT_EQ(b->unlockSkillHint->totalFrames(), 4);
}

TEST_F(SkillPanelTest, TicksEveryFifthFrameAndTwiceTwoFramesApartAtTheReset) {
    // The long cooldown keeps the counter rising for the whole test. It stops at cooldown + 1, and
    // a stopped counter would no longer reveal a tick.
    unlock(0, 1000);
    // The squad and the node both hold the hero, so the reference stays valid after the returned
    // pointer is gone.
    auto& h = *heroOn(0, 0);
    auto b = addBar();
    std::vector<int> tickFrames;
    for (int f = 1; f <= 12; ++f) {
        const int before = h.skillCDInc;
        b->updateData();
        if (h.skillCDInc != before) tickFrames.push_back(f);
    }
    EXPECT_EQ(tickFrames, (std::vector<int>{1, 6, 11}));
    // Past 10000 the counter restarts at 0 and ticks again at 1.
    b->updateInterval = 10000;
    tickFrames.clear();
    for (int f = 1; f <= 3; ++f) {
        const int before = h.skillCDInc;
        b->updateData();
        if (h.skillCDInc != before) tickFrames.push_back(f);
    }
    // Frame 1 takes the interval to 10001, which leaves 1 modulo 5 and ticks. Frame 2 puts it back
    // to 0 and frame 3 to 1, which ticks again.
    EXPECT_EQ(tickFrames, (std::vector<int>{1, 3}));
    // A banner holds the whole bar.
    GM::s.duringLevelProgressBar = true;
    const int interval = b->updateInterval;
    b->updateData();
    // The interval itself is compared, because the next frame would not have been a tick anyway
    // and the hero's counter would prove nothing.
    EXPECT_EQ(b->updateInterval, interval);
}

// With a cooldown of 3 the counter reads 1, 2, 4, 4 over four ticks: the step that reaches 3 adds
// one more, and from cooldown + 1 on it rests.
TEST_F(SkillPanelTest, OnlyAbleHeroesOfTheRowCountAndReachingReadyPassesTheCooldownByOne) {
    unlock(0, 3);
    unlock(4, 3);
    auto warrior = heroOn(0, 0);
    auto tyr = heroOn(1, 4);
    auto dead = heroOn(2, 0);
    dead->died = true;
    auto frog = heroOn(3, 5);
    frog->frogInc = 10;
    auto frozen = heroOn(4, 0);
    frozen->frozenInc = 1;
    auto stone = heroOn(5, 0);
    stone->stoneInc = 1;
    // The mage is able, but her row 2 is locked, so she stands for the locked case among the
    // heroes that must not count.
    auto mage = heroOn(6, 2);
    auto b = addBar();
    for (int t = 0; t < 2; ++t) untilTick(*b);
    EXPECT_EQ(warrior->skillCDInc, 2);
    EXPECT_EQ(tyr->skillCDInc, 2);   // Tyr counts his class skill
    EXPECT_EQ(tyr->skill2CDInc, 2);  // and his own, on its own counter
    for (auto& h : {dead, frog, frozen, stone, mage}) EXPECT_EQ(h->skillCDInc, 0);
    untilTick(*b);
    EXPECT_EQ(warrior->skillCDInc, 4);  // cooldown + 1
    untilTick(*b);
    EXPECT_EQ(warrior->skillCDInc, 4);
}

// Row 0 is served by the warrior and by Tyr together. The text counts the ready heroes, and
// progress is the best percentage among those not ready yet. With nobody ready the first bar shows
// that progress; with somebody ready the first bar is full and the second bar shows it.
TEST_F(SkillPanelTest, HeroRowButtonShowsReadyCountsBestProgressAndBars) {
    unlock(0, 100);
    unlock(1, 100);
    auto a = heroOn(0, 0);
    auto c = heroOn(1, 4);
    heroOn(2, 1)->died = true;  // the only priest is dead
    auto b = addBar();
    struct Case {
        int a, c;
        std::string text;
        int ready, progress, cdFrame, ncdFrame;
        bool ncdShown;
    };
    // The counters stand one short of the tick's rise.
    for (const Case& k : std::vector<Case>{{9, 49, "x 0", 0, 50, 61, 1, false},
                                           {100, 49, "x 1", 1, 50, 121, 61, true},
                                           {100, 101, "x 2", 2, 0, 121, 1, true}}) {
        a->skillCDInc = k.a;
        c->skillCDInc = k.c;
        untilTick(*b);
        auto& r = GM::s.SkillArr[0];
        EXPECT_EQ(count(*b, 0), k.text) << k.a;
        EXPECT_EQ(r.charges, k.ready);
        EXPECT_EQ(r.progress, k.progress);
        // Hero rows cut the frame down: 1 + 121 * 50 / 100 = 61.5 gives 61, and a full bar stands
        // at 121. Charge rows differ on both points, with 62 for a half and 122 when full, so the
        // two calculations can't be merged freely.
        EXPECT_EQ(cdFrame(*b, 0), k.cdFrame);
        EXPECT_EQ(b->skillBtnArr[0]->skillNCDBar_mc()->visible, k.ncdShown);
        EXPECT_EQ(b->skillBtnArr[0]->skillNCDBar_mc()->currentFrame(), k.ncdFrame);
        EXPECT_EQ(grey(*b, 0), k.ready == 0);
        EXPECT_EQ(clickable(*b, 0), k.ready > 0);
        EXPECT_TRUE(b->skillBtnArr[0]->visible);
    }
    // No able hero of the row: empty bar, second bar hidden, "x 0".
    EXPECT_EQ(count(*b, 1), "x 0");
    EXPECT_EQ(cdFrame(*b, 1), 1);
    EXPECT_FALSE(b->skillBtnArr[1]->skillNCDBar_mc()->visible);
    EXPECT_FALSE(b->skillBtnArr[2]->visible);  // locked
}

TEST_F(SkillPanelTest, ChargeRowsFillHoldOneChargeAndReviveWaitsForTheDead) {
    unlock(12, 2);
    unlock(15, 2);
    auto hero = heroOn(0, 0);
    auto b = addBar();
    auto& inspire = GM::s.SkillArr[12];
    std::vector<std::string> texts;
    for (int t = 0; t < 4; ++t) {
        untilTick(*b);
        texts.push_back(count(*b, 12) + "/" + std::to_string(inspire.progress));
    }
    // The charge comes on the tick after the progress is full, and then the bar holds.
    EXPECT_EQ(texts, (std::vector<std::string>{"x 0/1", "x 0/2", "x 1/2", "x 1/2"}));
    // Progress 2 of 2 gives 1 + 121 = 122.
    EXPECT_EQ(cdFrame(*b, 12), 122);
    EXPECT_TRUE(clickable(*b, 12));
    EXPECT_FALSE(grey(*b, 12));
    // Revive holds its charge but stays grey while nobody is dead, and a press does nothing.
    EXPECT_EQ(GM::s.SkillArr[15].charges, 1);
    EXPECT_TRUE(grey(*b, 15));
    EXPECT_FALSE(clickable(*b, 15));
    b->SkillHandler(15);
    EXPECT_EQ(GM::s.SkillArr[15].charges, 1);
    // A dead hero is what revive waits for. The button still changes only with the next tick,
    // hence the untilTick below.
    hero->died = true;
    hero->curHp = 0;
    untilTick(*b);
    EXPECT_FALSE(grey(*b, 15));
    EXPECT_TRUE(clickable(*b, 15));
    // The charge bar frame rounds halves up: 1 + 121 * 1 / 2 = 61.5.
    inspire.charges = 0;
    inspire.progress = 0;
    untilTick(*b);
    EXPECT_EQ(cdFrame(*b, 12), 62);
}

TEST_F(SkillPanelTest, APressCastsTheFirstReadyHeroInNodeOrderAndTwoPressesCastTwo) {
    unlock(0, 10);
    std::vector<int> cast;
    // The hooks capture locals of this test by reference, so they must not be called once the body
    // has ended; TearDown sets them back to null. As this hook leaves the hero alone, the counters
    // returning to 0 below are the panel's own doing.
    SkillPanel::doSkillAttack = [&](Hero& h) { cast.push_back(h.myNID); };
    std::vector<int> sounds;
    SkillPanel::clickSkillSound = [&](int row) { sounds.push_back(row); };
    auto far = heroOn(9, 0);
    auto frozen = heroOn(1, 4);
    auto near = heroOn(3, 5);
    auto notReady = heroOn(0, 0);
    // Cooldown 10 plus 1 is a ready counter. The heroes join the squad as node 9, 1, 3, 0, so
    // casting 3 before 9 shows that the nodes decide and not the squad order.
    for (auto& h : {far, frozen, near}) h->skillCDInc = 11;
    frozen->frozenInc = 5;
    notReady->skillCDInc = 9;
    auto b = addBar();
    b->ClickSkillN("strikeSkillBtn");
    b->ClickSkillN("strikeSkillBtn");
    b->ClickSkillN("strikeSkillBtn");
    EXPECT_EQ(cast, (std::vector<int>{3, 9}));
    EXPECT_EQ(near->skillCDInc, 0);
    EXPECT_EQ(far->skillCDInc, 0);
    EXPECT_EQ(frozen->skillCDInc, 11);
    // The third press finds nobody able and ready: node 0 is short of its cooldown and node 1 is
    // frozen. It makes no sound and leaves no click effect.
    EXPECT_EQ(sounds, (std::vector<int>{0, 0}));
    EXPECT_EQ(effects(shell::Render::SkillBtnClickEffect_BDArr).size(), 2u);
}

TEST_F(SkillPanelTest, GodSkillsUseTheirOwnCounterAndAnUnknownNodeTakesTheFirstHero) {
    unlock(5, 10);
    std::vector<std::string> cast;
    SkillPanel::doSkill2Attack = [&](Hero& h) { cast.push_back(h.myName); };
    auto thor = heroOn(2, 5);
    thor->myName = "Thor";
    thor->skill2CDInc = 11;
    // With the class counter at 0, the cast can come from skill2CDInc alone.
    thor->skillCDInc = 0;
    // Node 0 claims a hero that stands nowhere in the squad.
    shell::GameBG::NodeArr[0]->hasHeroOn = true;
    // Thor now stands in the squad twice, and the entry at the front is the one taken for the node
    // that matches nobody. He still casts once.
    GM::s.heroSeq.insert(GM::s.heroSeq.begin(), thor);
    auto b = addBar();
    rt::TraceCapture trace;
    b->ClickSkillN("thunderStrikeSkillBtn");
    EXPECT_TRUE(trace.contains("does find the NID0"));
    EXPECT_EQ(cast, (std::vector<std::string>{"Thor"}));
    EXPECT_EQ(thor->skill2CDInc, 0);
}

TEST_F(SkillPanelTest, HeroLessCastsSpendTheChargeAndRunTheSquadSkill) {
    unlock(12, 50);
    unlock(14, 50);
    auto hero = heroOn(0, 0);
    auto b = addBar();
    auto& inspire = GM::s.SkillArr[12];
    inspire.charges = 1;
    inspire.progress = 50;
    b->ClickSkillN("inspireSkillBtn");
    EXPECT_EQ(inspire.charges, 0);
    EXPECT_EQ(inspire.progress, 0);
    EXPECT_GT(hero->speedUpInc, 0);
    // No frame has run since the press, so the cast itself redraws the button instead of leaving
    // it to the next tick.
    EXPECT_EQ(count(*b, 12), "x 0");
    EXPECT_TRUE(grey(*b, 12));
    // No charge: nothing.
    const int speed = hero->speedUpInc;
    b->ClickSkillN("inspireSkillBtn");
    EXPECT_EQ(hero->speedUpInc, speed);
    // Punish drops the fireball.
    GM::s.SkillArr[14].charges = 1;
    b->ClickSkillN("punishSkillBtn");
    int fireballs = 0;
    // The comparison adds 1 for a fireball and 0 for any other child of the layer.
    for (const auto& c : GM::s.effectLayer->children()) fireballs += std::dynamic_pointer_cast<battle::FireBallObject>(c) != nullptr;
    EXPECT_EQ(fireballs, 1);
    // A locked row with a charge casts nothing.
    GM::s.SkillArr[13].charges = 1;
    b->ClickSkillN("immuneSkillBtn");
    EXPECT_EQ(GM::s.SkillArr[13].charges, 1);
}

TEST_F(SkillPanelTest, WhileTheEnemySpawnsOrDiesEveryButtonIsGreyAndPressesAreRefused) {
    unlock(0, 10);
    unlock(12, 10);
    auto hero = heroOn(0, 0);
    hero->skillCDInc = 10;
    GM::s.SkillArr[12].charges = 1;
    auto b = addBar();
    for (const char* state : {"spawn", "die"}) {
        enemy->elementState = state;
        untilTick(*b);
        for (int row : {0, 12}) {
            EXPECT_TRUE(grey(*b, row)) << state;
            EXPECT_FALSE(clickable(*b, row)) << state;
        }
        b->ClickSkillN("strikeSkillBtn");
        b->ClickSkillN("inspireSkillBtn");
        // Still 10 after a tick and a press, so neither of them touched the counter in this state.
        EXPECT_EQ(hero->skillCDInc, 10);
        EXPECT_EQ(GM::s.SkillArr[12].charges, 1);
    }
    enemy->elementState = "idle";
    // The buttons come back with the next tick, not at the moment the enemy's state changes.
    untilTick(*b);
    EXPECT_TRUE(clickable(*b, 0));
}

// The squad skills of the column stand on plates of their own: a plate shows exactly while
// its button does, so a column without unlocked skills shows nothing.
TEST_F(SkillPanelTest, EachSquadSkillsPlateShowsWithItsButtonOnly) {
    auto b = addBar();
    for (int row = 0; row < SkillPanel::kRows; ++row) {
        // plateArr has an entry for every row, null below row 12, so users of it must check before
        // they follow the pointer.
        EXPECT_EQ(b->plateArr[row] != nullptr, row >= 12) << row;
        if (b->plateArr[row]) {
            EXPECT_FALSE(b->plateArr[row]->visible) << row;
        }
    }
    // Without a second argument unlock leaves the row's cooldown as it is.
    unlock(14);
    untilTick(*b);
    for (int row = 12; row < SkillPanel::kRows; ++row) EXPECT_EQ(b->plateArr[row]->visible, row == 14) << row;
    GM::s.SkillArr[14].available = 0;
    untilTick(*b);
    EXPECT_FALSE(b->plateArr[14]->visible);
}

TEST_F(SkillPanelTest, ReadyAndClickEffectsLieOverTheButtonAtDepthTwoAndNoneAtFullHealth) {
    GM::s.appScale = 2;
    GM::s.tallerY = 10;
    // These fillers give the layer children on both sides of index 2, so the depth check below
    // differs from simply lying on top.
    for (int i = 0; i < 4; ++i) GM::s.uiLayer->addChild(rt::make<rt::Sprite>());
    unlock(0, 2);
    // One tick takes the counter from 1 to the cooldown of 2 and on to 3. That crossing is the
    // moment the ready effect belongs to, so the counter is set back to 1 before the second try.
    heroOn(0, 0)->skillCDInc = 1;
    auto b = addBar();
    const auto& btn = *b->skillBtnArr[0];
    // At full health the counter becomes ready without the effect.
    enemy->curHp = enemy->maxHp;
    untilTick(*b);
    EXPECT_EQ(GM::s.heroSeq[0]->skillCDInc, 3);
    EXPECT_TRUE(effects(shell::Render::SkillBtnReadyEffect_BDArr).empty());
    enemy->curHp = 10;
    GM::s.heroSeq[0]->skillCDInc = 1;
    untilTick(*b);
    auto ready = effects(shell::Render::SkillBtnReadyEffect_BDArr);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(GM::s.uiLayer->getChildIndex(ready[0].get()), 2);
    EXPECT_DOUBLE_EQ(ready[0]->x, 2 * btn.x);
    // Positions are in screen pixels: the scale applies to the button's place, and tallerY is
    // added unscaled. The ready effect lies 2 units lower than the click effect, which makes 4
    // pixels at scale 2.
    EXPECT_DOUBLE_EQ(ready[0]->y, 10 + 2 * (363 + 2 + btn.y));
    // The effect covers the button and must let presses through to it.
    EXPECT_FALSE(ready[0]->mouseEnabled);
    b->SkillHandler(0);
    auto click = effects(shell::Render::SkillBtnClickEffect_BDArr);
    ASSERT_EQ(click.size(), 1u);
    EXPECT_DOUBLE_EQ(click[0]->y, 10 + 2 * (363 + btn.y));
    EXPECT_EQ(GM::s.uiLayer->getChildIndex(click[0].get()), 2);
}

// An update drains 0.12 at level 1 and 0.48 at level 2. The needle uses v, the whole part of the
// value before the drain, capped at 100 * level, and turns to 180 * v / (100 * level) - 180. For
// 150 at level 2 that is 135 - 180 = -45.
TEST_F(SkillPanelTest, TheGaugeDrainsResetsAndDrawsItsNeedle) {
    auto b = addBar();
    struct Case {
        double inc;
        int times, maxT;
        double incAfter;
        int maxTAfter, frame;
        double needle;
    };
    for (const Case& k : std::vector<Case>{
             {100.0, 1, 1, 99.88, 1, 1, 0},         // a full first level: the needle at the right
             {50.9, 1, 1, 50.78, 1, 1, -90},        // v = 50 of 100
             {150.0, 2, 2, 149.52, 2, 2, -45},      // broken: four times the drain, frame 2, v = 150 of 200
             {250.0, 2, 2, 249.52, 2, 2, 0},        // v cut to 200
             {0.3, 2, 2, 0, 1, 1, -180},            // emptied: back to level 1 and frame 1
             {0.1, 1, 1, 0, 1, 1, -180},
         }) {
        // updateBreakBar changes all three fields, so each case sets them anew.
        enemy->breakInc = k.inc;
        enemy->breakTimes = k.times;
        enemy->breakMaxT = k.maxT;
        b->updateBreakBar();
        EXPECT_NEAR(enemy->breakInc, k.incAfter, 1e-9) << k.inc;
        EXPECT_EQ(enemy->breakMaxT, k.maxTAfter) << k.inc;
        // Emptying a level 2 gauge must reset breakTimes along with breakMaxT.
        if (k.maxTAfter == 1) {
            EXPECT_EQ(enemy->breakTimes, 1);
        }
        EXPECT_EQ(b->breakBar->currentFrame(), k.frame) << k.inc;
        // Angles compare modulo a full turn (a needle at -180 reads 180).
        EXPECT_NEAR(std::remainder(b->breakColor_mc->rotation - k.needle, 360.0), 0, 1e-9) << k.inc;
    }
}

TEST_F(SkillPanelTest, TheGaugeHoldsOverAFallenOrAppearingEnemyAndEmptiesAtDeathFrame46) {
    auto b = addBar();
    enemy->breakInc = 120;
    enemy->breakMaxT = 2;
    b->updateBreakBar();
    ASSERT_EQ(b->breakBar->currentFrame(), 2);
    for (const char* state : {"spawn"}) {
        enemy->elementState = state;
        b->updateBreakBar();
        // The first update took 120 down to 119.52. A spawning enemy loses nothing more.
        EXPECT_DOUBLE_EQ(enemy->breakInc, 119.52);
    }
    enemy->elementState = "die";
    enemy->curHp = 0;
    enemy->diedInc = 45;
    b->updateBreakBar();
    EXPECT_EQ(b->breakBar->currentFrame(), 2);  // keeps its drawing
    enemy->diedInc = 46;
    b->updateBreakBar();
    EXPECT_EQ(b->breakBar->currentFrame(), 1);
    EXPECT_NEAR(std::remainder(b->breakColor_mc->rotation + 180, 360.0), 0, 1e-9);
    // Death empties the drawing only; the stored value stays.
    EXPECT_DOUBLE_EQ(enemy->breakInc, 119.52);
}

// Slots fill from the front in the fixed class order, whatever the squad order: squad 1, 2, 3, 0
// gives rows 0, 2, 3, 1. Absent classes are skipped without leaving a gap, so squad 3, 1 gives 3,
// 1 and two empty slots.
TEST_F(SkillPanelTest, ClassSkillsUnlockByClassOrderAndRoom) {
    struct Case {
        int room;
        std::vector<int> squad;
        std::vector<int> slotsAfter;
    };
    for (const Case& k : std::vector<Case>{
             {0, {0, 1, 2, 3}, {5, 5, 5, 5, 0}},    // the first slot needs room 1
             {1, {0, 1, 2, 3}, {0, 5, 5, 5, 1}},    // only the first slot at room 1
             {2, {1, 2, 3, 0}, {0, 2, 3, 1, 4}},    // all four in turn: Warrior, Mage, Archer, Priest
             {2, {4, 6, 8, 10}, {5, 5, 5, 5, 0}},   // god heroes unlock nothing
             {5, {3, 1}, {3, 1, 5, 5, 2}},
         }) {
        GM::s.skillUnlcok = {5, 5, 5, 5, 0};
        for (auto& r : GM::s.SkillArr) r.available = 0;
        GM::s.heroSeq.clear();
        // These heroes join the squad without standing on a node; the unlock check goes by the
        // squad.
        for (int t : k.squad) GM::s.heroSeq.push_back(unitAt(0, 0, "empty", t));
        GM::s.roomN = k.room;
        auto b = rt::Library::createAs<SkillPanel>("SkillPanel");
        b->checkUnlcokSkill();
        EXPECT_EQ(GM::s.skillUnlcok, k.slotsAfter) << k.room;
        for (int s = 0; s < 4; ++s)
            if (k.slotsAfter[s] < 5) {
                EXPECT_EQ(GM::s.SkillArr[k.slotsAfter[s]].available, 1);
            }
        if (k.slotsAfter[4] > 0) {
            // When one call fills several slots, the hint names the last. For slots 0, 2, 3, 1
            // with count 4 that is row 1, shown on frame 2.
            EXPECT_EQ(b->unlockSkillN, k.slotsAfter[k.slotsAfter[4] - 1]);
            EXPECT_EQ(b->unlockSkillHintInc, 180);
            EXPECT_TRUE(b->unlockSkillHint->visible);
            EXPECT_EQ(b->unlockSkillHint->currentFrame(), b->unlockSkillN + 1);
        }
    }
}

TEST_F(SkillPanelTest, TheUnlockMakesTheClassAlmostReadyAndTheHintFadesOrEndsOnCast) {
    GM::s.roomN = 1;
    auto w = heroOn(0, 0);
    auto b = addBar();
    b->checkUnlcokSkill();
    // The counter may land anywhere from 5 to 9 short of 70, so the test accepts 61 to 65.
    EXPECT_GE(w->skillCDInc, 70 - 9);
    EXPECT_LE(w->skillCDInc, 70 - 5);
    // The hint starts at 180 and lasts through 179 updates; the 180th hides it.
    for (int f = 0; f < 179; ++f) b->updateData();
    EXPECT_TRUE(b->unlockSkillHint->visible);
    b->updateData();
    EXPECT_FALSE(b->unlockSkillHint->visible);
    // The hint is shown again by hand. The 180 frames held 36 ticks, enough to bring the warrior
    // from 61 or more to ready, so the press below really casts.
    b->unlockSkillHint->visible = true;
    b->SkillHandler(0);
    EXPECT_FALSE(b->unlockSkillHint->visible);
}

TEST_F(SkillPanelTest, ABarWithoutItsPartsIsReportedAndWorksWithTheRest) {
    rt::TraceCapture trace;
    // Made directly and not from the library, the bar has none of its authored children. The trace
    // capture has to exist before this, since the messages come during the start.
    auto b = rt::make<SkillPanel>();
    GM::s.uiLayer->addChild(b);
    EXPECT_TRUE(trace.contains("the skill bar has no strikeSkillBtn"));
    EXPECT_TRUE(trace.contains("the skill bar has no bloodDrinkSkillBtn"));
    EXPECT_TRUE(trace.contains("the skill bar has no breakBar"));
    unlock(0, 2);
    unlock(12, 1);
    auto h = heroOn(0, 0);
    for (int f = 0; f < 20; ++f) b->updateData();
    // Twenty frames hold four ticks (1, 6, 11, 16). With cooldown 2 the counter goes 1, 3 and
    // rests; row 12 with cooldown 1 fills on the first tick and gets its charge on the second.
    // Both run without a button to draw on.
    EXPECT_EQ(h->skillCDInc, 3);
    EXPECT_EQ(GM::s.SkillArr[12].charges, 1);
    b->SkillHandler(0);
    EXPECT_EQ(h->skillCDInc, 0);
    EXPECT_EQ(h->elementState, "skillAttack");  // the default cast
    // Clearing up must also cope with the null buttons.
    b->ClearUp();
}

// A button whose clear-up fails.
class BrokenButton : public shell::ButtonMC {
public:
    void ClearUp() override { throw std::runtime_error("stuck button"); }
};

TEST_F(SkillPanelTest, ClearUpReleasesEveryButtonPastAFailingOne) {
    auto b = addBar();
    auto broken = rt::make<BrokenButton>();
    b->addChild(broken);
    // Row 3 sits in the middle on purpose: rows after it show that the loop goes on past the
    // exception. The authored button stays a child of the bar but is no longer in the array.
    b->skillBtnArr[3] = broken;
    rt::TraceCapture trace;
    b->ClearUp();
    // The name in the message belongs to the row, as the replacement button was given none.
    EXPECT_TRUE(trace.contains("archerSkillBtn: stuck button"));
    for (int row = 0; row < SkillPanel::kRows; ++row)
        if (row != 3) {
            EXPECT_FALSE(b->skillBtnArr[row]->parent()) << row;
        }
}

} // namespace
