// Reading the phase labels of a unit clip.
#include <gtest/gtest.h>

#include "runtime/trace.hpp"
#include "shell/mc_labels.hpp"
#include "support/test_clips.hpp"

using shell::MCLabels;
using testing_support::makeLabelledClip;

// End labels are kept as the clip's own frame numbers, but each hit is kept as its distance from
// the start of its phase: attackHit 27 minus attack 21 gives 6, skillAttackHit 70 minus 61 gives
// 9, skill2AttackHit 99 minus 81 gives 18. Code that wants the frame of a hit has to add the start
// again.
TEST(MCLabels, EveryPhaseLabelWithHitsAsOffsets) {
    MCLabels l;
    l.setLabelFNumber(*makeLabelledClip(
        120, {{"idle", 1},          {"idleEnd", 20},         {"attack", 21},         {"attackHit", 27},
              {"attackEnd", 35},    {"break", 36},           {"breakEnd", 45},       {"levelUp", 46},
              {"levelUpEnd", 60},   {"skillAttack", 61},     {"skillAttackHit", 70}, {"skillAttackEnd", 80},
              {"skill2Attack", 81}, {"skill2AttackHit", 99}, {"skill2AttackEnd", 120}}));
    EXPECT_EQ(l.Fidle, 1);
    EXPECT_EQ(l.FidleEnd, 20);
    EXPECT_EQ(l.Fattack, 21);
    EXPECT_EQ(l.FattackHit, 6);
    EXPECT_EQ(l.FattackEnd, 35);
    EXPECT_EQ(l.Fbreak, 36);
    EXPECT_EQ(l.FbreakEnd, 45);
    EXPECT_EQ(l.FlevelUp, 46);
    EXPECT_EQ(l.FlevelUpEnd, 60);
    EXPECT_EQ(l.FskillAttack, 61);
    EXPECT_EQ(l.FskillAttackHit, 9);
    EXPECT_EQ(l.FskillAttackEnd, 80);
    EXPECT_EQ(l.Fskill2Attack, 81);
    EXPECT_EQ(l.Fskill2AttackHit, 18);
    EXPECT_EQ(l.Fskill2AttackEnd, 120);
}

TEST(MCLabels, AnUnknownLabelIsTracedAndSkipped) {
    MCLabels l;
    // Set by hand, as the clip has no attack label: still 5 at the end, it shows that a reading
    // does not clear the record first.
    l.Fattack = 5;
    rt::TraceCapture trace;
    l.setLabelFNumber(*makeLabelledClip(30, {{"wave", 3}, {"idle", 4}}));
    ASSERT_EQ(trace.lines().size(), 1u);
    // The name follows the message with no space between.
    EXPECT_EQ(trace.lines()[0], "not that name mcLabelswave");
    EXPECT_EQ(l.Fidle, 4);  // the visit goes on
    EXPECT_EQ(l.Fattack, 5);
}

TEST(MCLabels, MissingPhasesKeepWhatTheRecordHeld) {
    // A fresh record: a clip without level-up labels leaves them at 0.
    MCLabels fresh;
    fresh.setLabelFNumber(*makeLabelledClip(40, {{"idle", 1}, {"attack", 10}, {"attackHit", 14}, {"attackEnd", 20}}));
    EXPECT_EQ(fresh.FlevelUp, 0);
    EXPECT_EQ(fresh.FlevelUpEnd, 0);
    EXPECT_EQ(fresh.FattackHit, 4);

    // The enemy record: clip B after clip A keeps A's god-skill values.
    MCLabels enemy;
    enemy.setLabelFNumber(*makeLabelledClip(
        90, {{"idle", 1}, {"attack", 11}, {"attackHit", 15}, {"skill2Attack", 60}, {"skill2AttackHit", 70},
             {"skill2AttackEnd", 90}}));
    // The hit is measured from the start in the same clip, 22 - 21 = 1; the 11 left by clip A
    // would have given 11. The skill2Attack values stay as read before, with the hit at 70 - 60 =
    // 10.
    enemy.setLabelFNumber(*makeLabelledClip(40, {{"idle", 1}, {"attack", 21}, {"attackHit", 22}}));
    EXPECT_EQ(enemy.Fattack, 21);
    EXPECT_EQ(enemy.FattackHit, 1);
    EXPECT_EQ(enemy.Fskill2Attack, 60);
    EXPECT_EQ(enemy.Fskill2AttackHit, 10);
    EXPECT_EQ(enemy.Fskill2AttackEnd, 90);
}
