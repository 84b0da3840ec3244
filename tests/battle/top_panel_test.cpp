// The top bar: its start, the health bar's visibility, texts and fill, the room number, the
// damage meter's window, threshold and saturation, the enemy readouts and their bars, the
// tick's wrap, the clear-up and a layout that lacks its parts.
#include "battle/in_game_panels/top_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/support/battle_ui_fixture.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"

namespace {

using battle::TopPanel;
using shell::GM;

class TopPanelTest : public testing_support::BattleUiFixture {
protected:
    std::shared_ptr<TopPanel> addBar() {
        auto b = std::dynamic_pointer_cast<TopPanel>(TopPanel::make());
        EXPECT_TRUE(b);
        GM::s.uiLayer->addChild(b);
        return b;
    }
    // Frames of the bar until the next tick has run.
    static void untilTick(TopPanel& b) {
        do b.updateData();
        while (b.updateInterval % 5 != 1);
    }
    // A bar's drawn width: none while it is hidden.
    static double drawnWidth(const rt::DisplayObjectPtr& o) { return o->visible ? o->width() : 0; }
    static int dpsProgress() {
        for (const auto& a : GM::s.AchArr)
            if (a.kind == "DPS") return a.progress;
        return -1;
    }
};

TEST_F(TopPanelTest, StartsHiddenWithItsWidthsColoursAndButtons) {
    auto b = addBar();
    ASSERT_TRUE(b->layout);
    EXPECT_FALSE(b->layout->visible);
    EXPECT_FALSE(b->DPS_txt->visible);
    EXPECT_EQ(b->hpBarW, 300);
    EXPECT_EQ(b->attackBarW, 100);
    EXPECT_EQ(b->armorBarW, 100);
    EXPECT_EQ(b->armor_mc.Ntxt->format().color, TopPanel::kDefaultColor);
    EXPECT_EQ(b->attackDamage_mc.Ntxt->format().color, TopPanel::kDefaultColor);
    ASSERT_TRUE(b->runBtn);
    ASSERT_TRUE(b->openOptions_btn);
    EXPECT_EQ(b->runBtn->name, "runBtn");
}

TEST_F(TopPanelTest, TheLayoutShowsForAnIdleLivingEnemyAndKeepsItsStateOtherwise) {
    auto b = addBar();
    struct Case {
        const char* state;
        int hp;
        bool died;
        bool shown;
    };
    // One enemy through a room and into the next: each row follows the one before.
    const Case cases[] = {
        {"spawn", 1000, false, false},  // hidden from start through a spawn
        {"idle", 900, false, true},     // shown once it stands idle
        {"attack", 900, false, true},   // kept through attacks
        {"break", 700, false, true},    // and breaks
        {"die", 0, false, false},       // hidden at 0
        {"die", 5, true, false},        // and while dead
        {"spawn", 2000, false, false},  // the next enemy's spawn keeps it hidden
        {"skillAttack", 2000, false, false},
        {"idle", 2000, false, true},
    };
    for (const auto& c : cases) {
        enemy->elementState = c.state;
        enemy->curHp = c.hp;
        enemy->died = c.died;
        b->updateData();
        EXPECT_EQ(b->layout->visible, c.shown) << c.state << " " << c.hp;
    }
}

TEST_F(TopPanelTest, HealthTextAndFillFollowTheEnemy) {
    auto b = addBar();
    struct Case {
        int hp, maxHp;
        const char* text;
        double width;
    };
    const Case cases[] = {
        {250, 1000, "HP 250/1k", 75},
        {1000, 1000, "HP 1k/1k", 300},
        {-40, 1000, "HP 0/1k", 0},
        {1500, 12345678, "HP 1.5k/12.3M", 300.0 * 1500 / 12345678},
    };
    for (const auto& c : cases) {
        enemy->maxHp = c.maxHp;
        enemy->curHp = c.hp;
        b->updateData();
        EXPECT_EQ(b->enemyHp_txt->text(), c.text);
        EXPECT_NEAR(drawnWidth(b->enemyHpBar_mc), c.width, 1e-6) << c.text;
    }
}

TEST_F(TopPanelTest, TheRoomNumberCountsFromOneInEveryMode) {
    auto b = addBar();
    const std::pair<int, const char*> cases[] = {{0, "Level 1"}, {41, "Level 42"}, {359, "Level 360"}};
    for (const auto& [room, text] : cases) {
        GM::s.roomN = room;
        b->updateData();
        EXPECT_EQ(b->Level_txt->text(), text);
    }
    GM::s.GameMode = "survive";
    GM::s.roomN = 0;
    b->updateData();
    EXPECT_EQ(b->Level_txt->text(), "Level 1");
}

TEST_F(TopPanelTest, TheMeterTotalsSevenTicksAndDropsOlderEntriesAfterTheReading) {
    auto b = addBar();
    GM::s.GTInc = 10;
    GM::s.DPSArr = {{100, 3}, {200, 4}, {300, 5}, {400, 10}};
    b->updateData();  // the first frame is a tick
    EXPECT_EQ(b->DPS_txt->text(), "DPS: 1k");
    EXPECT_TRUE(b->DPS_txt->visible);
    EXPECT_EQ(dpsProgress(), 1000);
    EXPECT_EQ(GM::s.GTInc, 11);
    // The entries stamped below 5 (10 - 5) are gone; tick 5 stays for one more reading.
    ASSERT_EQ(GM::s.DPSArr.size(), 2u);
    EXPECT_EQ(GM::s.DPSArr[0].tick, 5);
    // Four frames without a tick, then the next.
    for (int i = 0; i < 4; ++i) b->updateData();
    EXPECT_EQ(GM::s.GTInc, 11);
    b->updateData();
    EXPECT_EQ(GM::s.GTInc, 12);
    EXPECT_EQ(b->DPS_txt->text(), "DPS: 700");
    EXPECT_EQ(GM::s.DPSArr.size(), 1u);
}

TEST_F(TopPanelTest, TheMeterShowsFrom500AndStaysShown) {
    auto b = addBar();
    const std::pair<int, bool> readings[] = {{0, false}, {499, false}, {500, true}, {0, true}};
    for (const auto& [damage, shown] : readings) {
        GM::s.DPSArr = {{damage, GM::s.GTInc}};
        untilTick(*b);
        EXPECT_EQ(b->DPS_txt->visible, shown) << damage;
    }
    EXPECT_EQ(b->DPS_txt->text(), "DPS: 0");
}

TEST_F(TopPanelTest, TheMeterReadsGameSavedWhileTheEnemyIsDead) {
    auto b = addBar();
    GM::s.DPSArr = {{800, GM::s.GTInc}};
    enemy->died = true;
    enemy->curHp = 0;
    untilTick(*b);
    EXPECT_EQ(b->DPS_txt->text(), "Game Saved...");
    EXPECT_TRUE(b->DPS_txt->visible);
    enemy->died = false;
    enemy->curHp = 10;
    GM::s.DPSArr = {{800, GM::s.GTInc}};
    untilTick(*b);
    EXPECT_EQ(b->DPS_txt->text(), "DPS: 800");
}

TEST_F(TopPanelTest, ALateRoomsDamageSaturatesInsteadOfWrapping) {
    auto b = addBar();
    constexpr int big = 1'000'000'000;
    GM::s.DPSArr = {{big, GM::s.GTInc}, {big, GM::s.GTInc}, {big, GM::s.GTInc}};
    untilTick(*b);
    EXPECT_EQ(b->DPS_txt->text(), "DPS: 2.14G");
    EXPECT_GE(dpsProgress(), 2'000'000'000);  // the awards see a full reading, never a wrapped one
    EXPECT_EQ(TopPanel::damageSum({{big, 0}, {big, 0}, {big, 0}}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TopPanel::damageSum({{big, 0}, {-big, 0}, {7, 0}}), 7);
}

TEST_F(TopPanelTest, TheTickWrapsPast1000WithTwoTicksTwoFramesApart) {
    auto b = addBar();
    b->updateInterval = 1000;
    const int before = GM::s.GTInc;
    b->updateData();  // 1001: a tick
    EXPECT_EQ(GM::s.GTInc, before + 1);
    b->updateData();  // 1002: back to 0
    EXPECT_EQ(b->updateInterval, 0);
    EXPECT_EQ(GM::s.GTInc, before + 1);
    b->updateData();  // 1: a tick
    EXPECT_EQ(GM::s.GTInc, before + 2);
}

TEST_F(TopPanelTest, ReadoutsCutThenRaiseAndMarkTheirColour) {
    auto b = addBar();
    GM::s.ArmorPercent = 0.7;
    GM::s.PowerPercent = 0.7;
    enemy->armor = 100;
    enemy->attackPower = 333;
    struct Case {
        int down, up;
        const char* armor;
        const char* attack;
        int sign;  // -1 lowered, 0 default, +1 raised
    };
    const Case cases[] = {
        {0, 0, "100", "333", 0},
        {30, 0, "70", "233", -1},
        {0, 100, "133", "444", +1},   // 100 x 4/3 rounds to 133; 333 x 4/3 is 444
        {30, 150, "105", "350", +1},  // cut first: 70 x 1.5, 233 x 1.5 = 349.5 rounds up
        {30, 30, "77", "256", -1},    // raised, yet below the base: lowered
    };
    for (const auto& c : cases) {
        enemy->armorDownInc = c.down;
        enemy->powerDownInc = c.down > 0 ? c.down : -1;
        enemy->armorUpInc = c.up;
        enemy->powerUpInc = c.up;
        b->updateEnemyData();
        for (const auto* r : {&b->armor_mc, &b->attackDamage_mc}) {
            const std::uint32_t colour = c.sign > 0   ? TopPanel::kRaisedColor
                                         : c.sign < 0 ? TopPanel::kLoweredColor
                                                      : TopPanel::kDefaultColor;
            EXPECT_EQ(r->Ntxt->format().color, colour) << c.down << "/" << c.up;
            EXPECT_EQ(r->dataUpTip->visible, c.sign > 0);
            EXPECT_EQ(r->dataDownTip->visible, c.sign < 0);
        }
        EXPECT_EQ(b->armor_mc.Ntxt->text(), c.armor);
        EXPECT_EQ(b->attackDamage_mc.Ntxt->text(), c.attack);
    }
}

TEST_F(TopPanelTest, WeakeningBarsMeasureAgainstTheLargestCounter) {
    auto b = addBar();
    auto bar = [](const TopPanel::Readout& r) { return drawnWidth(r.dataBar_mc); };
    enemy->powerDownInc = 1000;
    enemy->armorDownInc = 30;
    b->updateEnemyData();
    EXPECT_EQ(enemy->powerDownMaxInc, 1000);
    EXPECT_EQ(enemy->armorDownMaxInc, 60);
    EXPECT_NEAR(bar(b->attackDamage_mc), 100, 1e-6);
    EXPECT_NEAR(bar(b->armor_mc), 50, 1e-6);
    enemy->powerDownInc = 250;
    enemy->armorDownInc = 0;
    b->updateEnemyData();
    EXPECT_EQ(enemy->powerDownMaxInc, 1000);
    EXPECT_NEAR(bar(b->attackDamage_mc), 25, 1e-6);
    EXPECT_NEAR(bar(b->armor_mc), 0, 1e-6);
    // A counter at rest (-1) draws no bar.
    enemy->powerDownInc = -1;
    b->updateEnemyData();
    EXPECT_NEAR(bar(b->attackDamage_mc), 0, 1e-6);
}

TEST_F(TopPanelTest, ClearUpTakesBothButtonsOff) {
    auto b = addBar();
    b->ClearUp();
    EXPECT_FALSE(b->runBtn->parent());
    EXPECT_FALSE(b->openOptions_btn->parent());
}

TEST_F(TopPanelTest, ALayoutMissingAPartIsReportedAndTheRestWorks) {
    // The authored layout without its damage meter and its armour readout.
    auto& lib = rt::Library::instance();
    const rt::SymbolDef original = *lib.symbol("TopPanelMobile");
    auto broken = original;
    auto timeline = std::make_shared<rt::Timeline>(*original.timeline);
    std::erase_if(timeline->layers, [](const rt::Layer& l) { return l.name == "dps" || l.name == "armor"; });
    broken.timeline = timeline;
    lib.addSymbol(broken);
    rt::TraceCapture traces;
    auto b = addBar();
    lib.addSymbol(original);
    EXPECT_TRUE(traces.contains("the top bar has no DPS_txt"));
    EXPECT_TRUE(traces.contains("the top bar has no armor_mc"));
    GM::s.DPSArr = {{900, GM::s.GTInc}};
    untilTick(*b);
    EXPECT_TRUE(b->layout->visible);
    EXPECT_EQ(b->enemyHp_txt->text(), "HP 900/1k");
    EXPECT_EQ(b->attackDamage_mc.Ntxt->text(), "20");
}

} // namespace
