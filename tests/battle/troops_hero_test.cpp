/*
 * Checks a battle unit's starting values, how its number makes it a hero or an enemy, and how it
 * behaves as a figure in the village. The village tests share a fixture that resets the global
 * game state around each test, doubles the screen scale and gives the figure a small clip. They
 * call the facing, frame, level-up and label methods directly, with no display loop, and read the
 * outcome from the unit and from the global page queue.
 */
#include "battle/troops_hero.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/text.hpp"
#include "shell/gm.hpp"

namespace {

// The values of a new unit record: the rules test several of them before anything sets them
// (a counter at -1 or 0 is off, a factor of 1 changes nothing).
TEST(TroopsHero, NewRecord) {
    // Held as const so that the checks can only read the record and none can disturb the next.
    const auto unit = std::make_shared<const battle::TroopsHero>();
    const battle::TroopsHero& h = *unit;
    EXPECT_EQ(h.myID, -1);
    EXPECT_EQ(h.myNID, -1);
    EXPECT_EQ(h.mySaveID, -1);
    EXPECT_EQ(h.myName, "empty");
    EXPECT_EQ(h.myNickName, "empty");
    EXPECT_EQ(h.myLv, 0);
    EXPECT_EQ(h.curXP, 0);
    EXPECT_EQ(h.elementState, "idle");
    EXPECT_EQ(h.OnBrightness, 0);
    EXPECT_EQ(h.maxHp, 200);
    EXPECT_EQ(h.curHp, 200);
    EXPECT_FALSE(h.died);
    EXPECT_EQ(h.costMoney, 0);
    EXPECT_EQ(h.armor, 0);
    EXPECT_EQ(h.missC, 1);
    EXPECT_EQ(h.attackStyle, "melee");
    EXPECT_EQ(h.attackPower, 20);
    EXPECT_EQ(h.attackCD, 60);
    EXPECT_EQ(h.skillCD, 0);
    EXPECT_EQ(h.skillMulti, 1);
    EXPECT_EQ(h.skill2Multi, 1);
    EXPECT_EQ(h.returnDMGP, 0);
    EXPECT_EQ(h.markedInc, 0);
    EXPECT_EQ(h.powerDownInc, -1);
    EXPECT_EQ(h.powerDownMaxInc, 60);
    EXPECT_EQ(h.powerPercent, 1);
    EXPECT_EQ(h.armorDownInc, 0);
    EXPECT_EQ(h.armorDownMaxInc, 60);
    EXPECT_EQ(h.armorDownPercent, 1);
    EXPECT_EQ(h.slowDownInc, -1);
    // Two resting values are in use: these ten counters start at 0, while powerDownInc and
    // slowDownInc above start at -1.
    for (int c : {h.immuneInc, h.armorUpInc, h.speedUpInc, h.powerUpInc, h.bloodDrinkInc, h.frozenInc, h.frogInc,
                  h.stoneInc, h.rootedInc, h.cannotNormalAttackInc})
        EXPECT_EQ(c, 0);
    EXPECT_FALSE(h.notTurn);
    EXPECT_TRUE(h.isHero());  // -1 is below 99
    // Both pointers start null. The village fixture hands over the clip labels itself, and initBO
    // creates the level label.
    EXPECT_FALSE(h.mcLabels);
    EXPECT_FALSE(h.heroLv);
}

// The number alone decides, with no other field set: 98 is still a hero and 100 is already an
// enemy.
TEST(TroopsHero, HeroOrEnemyByNumber) {
    auto h = std::make_shared<battle::TroopsHero>();
    for (int id : {0, 11, 98}) {
        h->myID = id;
        EXPECT_TRUE(h->isHero()) << id;
    }
    for (int id : {100, 210, 279}) {
        h->myID = id;
        EXPECT_FALSE(h->isHero()) << id;
    }
}

// The village figure: the facing by the side of the screen, the idle loop, the level-up
// pose and its return to idle.
class VillageFigure : public ::testing::Test {
protected:
    // The reset has to come before the scale is set, or it would undo it. GM::s is global, so
    // TearDown resets it again for whatever test runs next.
    void SetUp() override {
        shell::GM::resetState();
        shell::GM::s.appScale = 2;
        // An end label lies one past the last frame that nextF takes: idle runs 1 to 4 and the
        // level-up pose 10 to 12.
        labels->Fidle = 1;
        labels->FidleEnd = 5;
        labels->FlevelUp = 10;
        labels->FlevelUpEnd = 13;
        h->mcLabels = labels;
        h->myID = 0;
        h->onLeftSide = true;
    }
    void TearDown() override { shell::GM::resetState(); }
    std::shared_ptr<shell::MCLabels> labels = std::make_shared<shell::MCLabels>();
    std::shared_ptr<battle::TroopsHero> h = std::make_shared<battle::TroopsHero>();
};

// faceTo flips the current scaleX only when the figure has changed sides, and records the new side
// in onLeftSide. Both crossings turn 1 into -1, so the sign by itself does not tell the side. Each
// row therefore sets x, scaleX and the remembered side afresh.
TEST_F(VillageFigure, FacesBySideOfTheMiddleLine) {
    struct Case {
        double x;
        bool leftBefore;
        double scaleAfter;
        bool leftAfter;
    };
    const Case cases[] = {
        {900, true, -1, false},  // right of 446 x 2: mirrored
        {892, true, 1, true},    // on the line: unchanged
        {100, false, -1, true},  // back on the left: mirrored back
        {100, true, 1, true},
    };
    for (const Case& c : cases) {
        h->x = c.x;
        h->scaleX = 1;
        h->onLeftSide = c.leftBefore;
        h->faceTo();
        EXPECT_EQ(h->scaleX, c.scaleAfter) << c.x;
        EXPECT_EQ(h->onLeftSide, c.leftAfter) << c.x;
    }
}

TEST_F(VillageFigure, IdleLoopsAndLevelUpPlaysOnceThenIdles) {
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        h->enterFrame();
        frames.push_back(h->nextF);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2, 3}));
    shell::GM::s.duringLevelProgressBar = true;
    h->enterFrame();
    EXPECT_EQ(h->nextF, 3);  // held by a modal panel
    shell::GM::s.duringLevelProgressBar = false;
    // Changing state puts nextF on the first frame of the pose at once, so the next enterFrame
    // gives 11. After 12 comes the end label 13, where the figure goes to idle frame 1 instead of
    // repeating from 10.
    h->changeAnimationState("levelUp");
    EXPECT_EQ(h->nextF, 10);
    frames.clear();
    for (int i = 0; i < 4; ++i) {
        h->enterFrame();
        frames.push_back(h->nextF);
    }
    EXPECT_EQ(frames, (std::vector<int>{11, 12, 1, 2}));
    EXPECT_EQ(h->elementState, "idle");
}

TEST_F(VillageFigure, ALevelGainedRefillsHealthAndQueuesASave) {
    shell::GM::s.heroName = {"Warrior"};
    h->curHp = 3;
    int speed = 0;
    // The hook is static and captures the local speed by reference, so changing speed changes what
    // the next LevelUp sees. It must be cleared before this test returns, or it would outlive the
    // variable.
    battle::TroopsHero::trainingSpeed = [&] { return speed; };
    h->LevelUp();
    EXPECT_EQ(h->myLv, 1);
    EXPECT_EQ(h->curHp, h->maxHp);
    EXPECT_EQ(h->elementState, "idle");  // the fastest speed plays no pose
    speed = 4;
    h->LevelUp();
    EXPECT_EQ(h->elementState, "levelUp");
    // Each level queues its own save, with or without the pose, and the queue keeps the duplicate.
    EXPECT_EQ(shell::GM::s.GamePageArr, (std::vector<std::string>{"saveGameData", "saveGameData"}));
    battle::TroopsHero::trainingSpeed = nullptr;
}

} // namespace

namespace {

// Gives "none" when the label or its text field is absent, so a comparison fails with a readable
// value instead of following a null pointer.
std::string labelText(const battle::TroopsHero& h) {
    auto* lv = dynamic_cast<rt::DisplayObjectContainer*>(h.heroLv.get());
    auto field = lv ? std::dynamic_pointer_cast<rt::TextField>(lv->getChildByName("heroLvTxt")) : nullptr;
    return field ? field->text() : "none";
}

TEST_F(VillageFigure, ShowsItsLevelOnALabelThatKeepsReadingLeftToRight) {
    // A function-local static loads the assets once per process, even if the test is repeated.
    static const bool loaded = rt::loadAssets(rt::defaultAssetDir()).errors.empty();
    ASSERT_TRUE(loaded);
    h->myLv = 6;
    h->x = 900;  // right of the line: mirrored
    h->initBO();
    ASSERT_TRUE(h->heroLv);
    EXPECT_EQ(h->heroLv->parent(), h.get());
    EXPECT_EQ(h->heroLv->scaleY, 2);
    // The figure's scaleX is -1 here, so the label needs -2 for the product to be the screen scale
    // of 2.
    EXPECT_EQ(h->scaleX * h->heroLv->scaleX, 2);  // mirrored twice: reads as it was authored
    h->enterFrame();
    // myLv counts from zero and the label from one, so 6 reads as Lv.7.
    EXPECT_EQ(labelText(*h), "Lv.7");
    // Held while a modal panel or a banner shows.
    shell::GM::s.duringLevelProgressBar = true;
    // Without the hold, this level would read Lv.8 after the next frame.
    h->myLv = 7;
    h->enterFrame();
    EXPECT_EQ(labelText(*h), "Lv.7");
}

} // namespace
