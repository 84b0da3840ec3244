/*
 * Sends hits through GameFunction::costTrueHp and checks what each leaves behind: the health
 * change, the enemy's break gauge, the damage log in GM::s.DPSArr, the attacker's life steal and
 * the floating text. The first fixture reads health changes, heals included, from hpLog in the
 * order they happen; the second runs on a stage and inspects the children of effectLayer. Logs,
 * gauge and units are shared state that outlives a single call, so tests that hit more than once
 * clear or reset what they are about to measure.
 */
#include "combat/game_function.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/float_texts.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "support/fx_fixture.hpp"
#include "support/rules_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;

// The sink with its health changes and break phases recorded.
class DamageTest : public testing_support::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The enemy's cry on entering its break draws a chance: these tests script no draws.
        GM::s.soundOn = false;
        // With 10000 health one percent is 100 damage, which keeps the gauge arithmetic in round
        // numbers.
        enemy->maxHp = 10000;
        enemy->curHp = 10000;
        // An enemy in "spawn" or "die" loses no health, so the hits need a neutral state.
        enemy->elementState = "idle";
    }
    std::vector<testing_support::HpChange>& hp = testing_support::hpLog;
};

// One hit on a prepared gauge. The start fields go to setGauge, and the later ones are the values
// expected after a single costTrueHp call.
struct GaugeCase {
    const char* name;
    double damage;
    int maxHp;
    const char* kind;
    double factor;
    double startInc;
    int startTimes, startMaxT;
    // The gain follows the share of maximum health times a weight for the kind of hit: 400 of
    // 10000 is 4 percent, and a "skill" hit turns that into 12.
    double inc;       // gauge afterwards
    int times, maxT;
    int breaks;       // "Break" counted
    bool breakPhase;  // sent into its break phase
    // Doubled when the gauge starts with a breakMaxT of 2. The hit that causes the first break
    // still counts once, as "skill2 breaks" shows with 2000.
    int taken;        // health taken
};

TEST_F(DamageTest, BreakGauge) {
    // The same 1000 damage adds 10 to a gauge at 2 of 2 but 20 at 1 of 2, while the health taken
    // is 2000 in both. The row of 29 in 100 gains 28 because 29 / 100 * 100 falls just below 29 in
    // floating point and is then cut down. "breaks again" would reach 90 + 150 = 240 and stops at
    // 200.
    const GaugeCase cases[] = {
        {"under one percent", 50, 10000, "normal", 1, 0, 1, 1, 0, 1, 1, 0, false, 50},
        {"29 of 100 gains 28", 29, 100, "normal", 1, 0, 1, 1, 28, 1, 1, 0, false, 29},
        {"skill", 400, 10000, "skill", 1, 0, 1, 1, 12, 1, 1, 0, false, 400},
        {"skill2 breaks", 2000, 10000, "skill2", 1, 0, 1, 1, 100, 2, 2, 1, true, 2000},
        {"broken hits twice", 1000, 10000, "normal", 1, 120, 2, 2, 130, 2, 2, 0, false, 2000},
        {"capped at 200", 3000, 10000, "normal", 1, 190, 2, 2, 200, 2, 2, 0, false, 6000},
        {"chest never breaks", 9000, 10000, "skill2", 0, 0, 1, 1, 0, 1, 1, 0, false, 9000},
        {"breaking off fills twice as fast", 1000, 10000, "normal", 1, 50, 1, 2, 70, 1, 2, 0, false, 2000},
        {"breaks again", 2500, 10000, "skill", 1, 90, 1, 2, 240 - 40, 2, 2, 1, true, 5000},
        {"no health: no gain", 500, 0, "skill2", 1, 10, 1, 1, 10, 1, 1, 0, false, 500},
        {"level 0: no gain", 500, 1000, "skill2", 1, 10, 0, 1, 10, 1, 1, 1, false, 500},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty damage log and an achievement count of zero, because the checks
        // below expect exact totals. The reset is followed by muting the sound again and placing
        // the units anew.
        GM::resetState();
        GM::s.soundOn = false;
        placeUnits();
        hp.clear();
        enemy->maxHp = c.maxHp;
        // Far above the largest hit, 9000, so no row kills the enemy and mixes death into the
        // result.
        enemy->curHp = 100000;
        enemy->died = false;
        setGauge(c.startInc, c.startTimes, c.startMaxT, c.factor);
        GameFunction::costTrueHp(c.damage, *enemy, c.kind);
        EXPECT_EQ(enemy->breakInc, c.inc);
        EXPECT_FALSE(std::isnan(enemy->breakInc));
        EXPECT_EQ(enemy->breakTimes, c.times);
        EXPECT_EQ(enemy->breakMaxT, c.maxT);
        EXPECT_EQ(GM::s.AchArr[4].progress, c.breaks);
        EXPECT_EQ(enemy->elementState == "break", c.breakPhase);
        ASSERT_EQ(hp.size(), 1u);
        EXPECT_EQ(hp[0].amount, -c.taken);
        ASSERT_EQ(GM::s.DPSArr.size(), 1u);
        EXPECT_EQ(GM::s.DPSArr[0].damage, c.taken);
        enemy->elementState = "idle";
    }
}

// The gauge starts already broken at 2 of 2, so the "break" state seen after the skill hit comes
// from losing the disguise and not from the gauge filling up. The normal hit before it shows that
// only the kind of hit makes the difference.
TEST_F(DamageTest, SkillHitsBrightenAndTheTanukiDropsItsDisguise) {
    enemy->myName = "Tricky Tanuki";
    setGauge(150, 2, 2);
    GameFunction::costTrueHp(10, *enemy, "normal");
    EXPECT_EQ(enemy->OnBrightness, 0);
    EXPECT_EQ(enemy->changedBack, 0);
    GameFunction::costTrueHp(10, *enemy, "skill");
    EXPECT_EQ(enemy->OnBrightness, 0.5);
    EXPECT_EQ(enemy->elementState, "break");
    EXPECT_EQ(enemy->changedBack, 1);
    EXPECT_EQ(enemy->attackStyle, "turnToHero");
}

TEST_F(DamageTest, LifeStealHealsTheAttackerFromTheDoubledDamage) {
    auto& hero = addHero(0);
    hero.maxHp = 1000;
    hero.curHp = 500;
    hero.bloodDrinkInc = 10;
    GM::s.BloodDrinkEffect = 0.2;
    GameFunction::costTrueHp(500, *enemy, "normal", &hero);
    ASSERT_EQ(hp.size(), 2u);
    // The heal is recorded before the enemy's loss, so index 0 belongs to the hero.
    EXPECT_EQ(hp[0].unit, &hero);
    EXPECT_EQ(hp[0].amount, 110);  // 1000 * 0.2 / 20 + floor(500 * 0.2)

    hp.clear();
    // With breakMaxT at 2 the hit of 500 counts as 1000, and only the share taken from the damage
    // grows; the 10 from the hero's maximum health stays.
    setGauge(150, 2, 2);
    GameFunction::costTrueHp(500, *enemy, "normal", &hero);
    EXPECT_EQ(hp[0].amount, 210);  // 10 + floor(1000 * 0.2)

    hp.clear();
    // Without bloodDrinkInc there is no heal, even though the effect strength is still 0.2.
    hero.bloodDrinkInc = 0;
    GameFunction::costTrueHp(500, *enemy, "normal", &hero);
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_EQ(hp[0].unit, enemy.get());
}

// Skipping the health loss must not skip the rest of the sink: 400 of 10000 as a skill still adds
// 12 to the gauge, is logged and heals the attacker.
TEST_F(DamageTest, AppearingOrDeadEnemyStillFillsLogsAndFeedsLifeSteal) {
    auto& hero = addHero(0);
    hero.maxHp = 1000;
    hero.bloodDrinkInc = 1;
    GM::s.BloodDrinkEffect = 0.2;
    for (const bool spawning : {true, false}) {
        hp.clear();
        GM::s.DPSArr.clear();
        setGauge(0, 1, 1);
        enemy->elementState = spawning ? "spawn" : "die";
        enemy->died = !spawning;
        GameFunction::costTrueHp(400, *enemy, "skill", &hero);
        EXPECT_EQ(enemy->breakInc, 12);
        EXPECT_EQ(GM::s.DPSArr.size(), 1u);
        ASSERT_EQ(hp.size(), 1u);  // only the heal
        EXPECT_EQ(hp[0].unit, &hero);
        EXPECT_EQ(enemy->elementState, spawning ? "spawn" : "die");
    }
}

// Covers both sides, hero and enemy. Immunity ends the hit before the health change, the damage
// log and the gauge.
TEST_F(DamageTest, ImmuneTargetsTakeNothing) {
    auto& hero = addHero(1);
    hero.immuneInc = 5;
    hero.curHp = 200;
    GameFunction::costTrueHp(150, hero, "normal", enemy.get());
    enemy->immuneInc = 1;
    GameFunction::costTrueHp(150, *enemy, "skill2");
    EXPECT_TRUE(hp.empty());
    EXPECT_TRUE(GM::s.DPSArr.empty());
    EXPECT_EQ(enemy->breakInc, 0);
    EXPECT_EQ(hero.curHp, 200);
}

TEST_F(DamageTest, HeroHitsSkipTheGaugeAndTheLog) {
    auto& hero = addHero(2);
    hero.curHp = 300;
    GM::s.GTInc = 7;
    GameFunction::costTrueHp(120.9, hero, "normal", enemy.get());
    ASSERT_EQ(hp.size(), 1u);
    // The fraction is dropped, so 120.9 costs 120 and not 121.
    EXPECT_EQ(hp[0].amount, -120);
    EXPECT_TRUE(GM::s.DPSArr.empty());
    EXPECT_EQ(enemy->breakInc, 0);
}

TEST_F(DamageTest, HugeAndBrokenNumbersSaturate) {
    setGauge(150, 2, 2);
    GM::s.GTInc = 3;
    GameFunction::costTrueHp(3e9, *enemy, "normal");
    ASSERT_EQ(GM::s.DPSArr.size(), 1u);
    EXPECT_EQ(GM::s.DPSArr[0].damage, 2147483647);
    EXPECT_EQ(GM::s.DPSArr[0].tick, 3);
    // Doubling makes 6e9, beyond an int. The log stops at the largest int, but the negative health
    // change stops at the smallest, one further from zero. It is written as a subtraction because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(hp[0].amount, -2147483647 - 1);
    EXPECT_EQ(enemy->breakInc, 200);
    EXPECT_EQ(enemy->curHp, 0);
    EXPECT_TRUE(enemy->died);

    hp.clear();
    // The first hit killed the enemy, and a dead one records no health change, so it is revived
    // before the NaN hit.
    enemy->died = false;
    enemy->curHp = 10000;
    GameFunction::costTrueHp(std::nan(""), *enemy, "skill");
    // Converting NaN to an int is undefined in C++; the sink has to turn it into 0 and leave the
    // gauge as it was.
    EXPECT_EQ(hp[0].amount, 0);
    EXPECT_EQ(enemy->breakInc, 200);
}

TEST_F(DamageTest, TheUnitTakesTheHealth) {
    auto& hero = addHero(0);
    hero.maxHp = 100;
    hero.curHp = 60;
    GameFunction::costTrueHp(25, hero, "normal");
    EXPECT_EQ(hero.curHp, 35);
    GameFunction::costTrueHp(90, hero, "normal");
    // 90 against the remaining 35 stops at zero instead of going negative.
    EXPECT_EQ(hero.curHp, 0);
    EXPECT_TRUE(hero.died);
    enemy->curHp = 1000;
    GameFunction::costTrueHp(300, *enemy, "skill");
    EXPECT_EQ(enemy->curHp, 700);
    // Three hits were made, but the two on the hero are not logged.
    EXPECT_EQ(GM::s.DPSArr.size(), 1u);
}

// The sink on a stage with the authored texts: the number it shows.
class DamageTextTest : public testing_support::FxFixture {
protected:
    // The width of the picture the text makes in the symbol (the field widened to it).
    static int textWidth(const char* symbol, const std::string& text) {
        auto s = rt::Library::create(symbol);
        auto f = s->childAs<rt::TextField>("damageTxt");
        f->setText(text);
        double w = (f->textWidth() + 10) * GM::s.appScale;
        // Guards against a small appScale: a text 40 wide at scale 0.5 gives 25, so 45 is used,
        // and the picture is 55 wide. At scale 1 it would be 50 and then 60.
        if (w < f->textWidth()) w = f->textWidth() + 5;
        return shell::toInt(w + 10);
    }
};

TEST_F(DamageTextTest, BrokenEnemyShowsTheDoubledNumberAndImmuneShowsItsWord) {
    setEnemy(700, 300, 100, 2);
    enemy->maxHp = 10000;
    enemy->curHp = 10000;
    enemy->breakInc = 150;
    enemy->breakMaxT = 2;
    GameFunction::costTrueHp(1000, *enemy, "normal");
    EXPECT_EQ(enemy->curHp, 8000);
    ASSERT_EQ(GM::s.effectLayer->numChildren(), 1);
    auto number = std::dynamic_pointer_cast<battle::NormalGoUpTxtMC>(GM::s.effectLayer->getChildAt(0));
    ASSERT_TRUE(number);
    // The text has been drawn into a bitmap and can't be read back, so its width is compared with
    // that of "2k", the short form of the doubled 1000.
    EXPECT_EQ(number->bitmap->bitmapData->width(), textWidth("NormalPopTxt", "2k"));

    GameFunction::costTrueHp(1000, *enemy, "skill");
    ASSERT_EQ(GM::s.effectLayer->numChildren(), 2);
    // A skill hit shows its number through a different class than a normal hit.
    EXPECT_TRUE(std::dynamic_pointer_cast<battle::CostDamageTxtMC>(GM::s.effectLayer->getChildAt(1)));

    auto hero = unitAt(300, 300, "Warrior", 0);
    hero->immuneInc = 3;
    GameFunction::costTrueHp(50, *hero, "skill", enemy.get());
    EXPECT_EQ(hero->curHp, 200);
    ASSERT_EQ(GM::s.effectLayer->numChildren(), 3);
    auto word = std::dynamic_pointer_cast<battle::NormalGoUpTxtMC>(GM::s.effectLayer->getChildAt(2));
    ASSERT_TRUE(word);
    // The word replaces the number and uses the normal text class, although the hit was a skill.
    EXPECT_EQ(word->bitmap->bitmapData->width(), textWidth("NormalPopTxt", "Immune"));
}

} // namespace
