// The survive start panel: the best score in the language, the grey start before the normal
// run is won, the start of a run and the close.
#include <gtest/gtest.h>

#include "screens/buttons/button_symbols.hpp"
#include "services/game_sound.hpp"
#include "support/village2_fixture.hpp"

using screens::TroopsPage;
using shell::GM;

namespace {

// Exercises the panel by both of its ways in: opened over the village through the panel queue, and
// created loose with only initData run on it. The results are read from GM::s and from the static
// panel queue of TroopsPage, which the panel and the village share.
class SurviveStart : public testing_support::Village2Fixture {};

TEST_F(SurviveStart, BeforeTheNormalRunIsWonTheStartIsGreyAndDoesNothing) {
    ownAt(0, 0, 3);
    TroopsPage& p = enterVillage(20);
    p.ClickBtn("surviveBtn");
    EXPECT_EQ(saves(), 1);  // the game is saved before the panel opens
    step();
    auto panel = survive();
    ASSERT_TRUE(panel && panel->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "surviveStartPanel");
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(panel->score_txt->text(), "Your Best Score: 0");
    EXPECT_TRUE(panel->startSurviveBtn->grayCover_mc()->visible);
    EXPECT_FALSE(panel->startSurviveBtn->unlockHint_mc()->visible);
    EXPECT_TRUE(panel->mobileUnlockHint_mc->visible);
    shot("survive-start-locked");
    // The tap goes through the stage's hit test and runs a frame, so a start that did get through
    // would already show in the mode and the parent checked next.
    tapOn(*panel->startSurviveBtn);
    EXPECT_TRUE(panel->parent());
    EXPECT_EQ(GM::s.GameMode, "normal");
    // The score button, the results' own, clear of the start: a press asks for the
    // leaderboard and the panel stays.
    EXPECT_TRUE(dynamic_cast<screens::ResultSubmitBtn*>(panel->highScoreBtn.get()));
    const rt::Rect scores = panel->highScoreBtn->getBounds(nullptr), start = panel->startSurviveBtn->getBounds(nullptr);
    EXPECT_GT(scores.x, start.x + start.width);
    bool onScores = false;
    // The hit may land on a child of the button, so the walk goes up the parents until it meets
    // the button itself.
    for (auto* o = stage->hitTarget({scores.x + scores.width / 2, scores.y + scores.height / 2}); o; o = o->parent())
        onScores |= o == panel->highScoreBtn.get();
    EXPECT_TRUE(onScores);
    // No frame runs between the press and the check, so the request is still the last entry in the
    // queue.
    panel->ClickBtn("highScoreBtn");
    EXPECT_EQ(GM::s.GamePageArr.back(), "listScorePanel");
    EXPECT_TRUE(panel->parent());
    // The close sounds, unpauses and leaves no hint check behind.
    services::GameSound::reset();
    tapOn(*panel->closeBtn);
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_TRUE(TroopsPage::ntPanelArr.empty());
}

TEST_F(SurviveStart, ACaptionPerLanguageFollowedByTheBestScore) {
    const char* expected[] = {"Your Best Score: 41", "你的最好成绩: 41", "Votre meilleur score: 41", "Tu major puntaje: 41",
                              "Iyong Best Score: 41"};
    GM::s.bestSurviveScore = 41;
    for (int lang = 0; lang < 5; ++lang) {
        GM::s.LanguageIndex = lang;
        auto panel = screens::SurviveStartPanel::create();
        panel->initData();
        // Frames count from 1 and languages from 0: Spanish, index 3, shows frame 4.
        EXPECT_EQ(panel->currentFrame(), lang + 1);
        ASSERT_TRUE(panel->score_txt);
        EXPECT_EQ(panel->score_txt->text(), expected[lang]);
    }
    GM::s.LanguageIndex = 0;
}

TEST_F(SurviveStart, AStartResetsThePurseAndTheRoomAndLeavesTheVillageIdle) {
    ownAt(0, 0, 3);
    GM::s.normalPass = true;
    // Both values differ from what a start sets, so the 1000 and 0 below can only come from the
    // reset.
    GM::s.SurviveCoin = 123456;
    GM::s.roomN = 77;
    TroopsPage& p = enterVillage(20);
    // Queued by name, without the village button; the next frame opens it.
    TroopsPage::ntPanelArr.emplace_back("surviveStartPanel");
    step();
    auto panel = survive();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->startSurviveBtn->grayCover_mc()->visible);
    EXPECT_FALSE(panel->mobileUnlockHint_mc->visible);
    shot("survive-start");
    // Emptied so that the last entry read below can only come from the start.
    GM::s.GamePageArr.clear();
    panel->ClickBtn("startSurviveBtn");
    EXPECT_EQ(GM::s.GameMode, "survive");
    EXPECT_EQ(GM::s.SurviveCoin, 1000);
    EXPECT_EQ(GM::s.roomN, 0);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // queued.
    ASSERT_FALSE(GM::s.GamePageArr.empty());
    EXPECT_EQ(GM::s.GamePageArr.back(), "SurviveBattle");
    EXPECT_FALSE(panel->parent());
    (void)p;
}

} // namespace
