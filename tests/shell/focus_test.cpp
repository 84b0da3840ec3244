// Focus loss and return: the remembered state, the tap-to-resume page, sound and wake lock.
#include <gtest/gtest.h>

#include "battle/in_game_panels/battle_result_panel.hpp"
#include "runtime/movie_clip.hpp"
#include "services/game_sound.hpp"
#include "shell/mobile_log.hpp"
#include "support/shell_fixture.hpp"

using shell::GM;
using testing_support::ShellFixture;

// Takes the window's focus away and gives it back, and checks what the game remembers and when it
// resumes. A loss puts GameState to "leaved" and keeps the former state in loseFocusGameState. If
// the screen had its pause flag set, a pause page goes up and the state waits for
// tapToRecoverGame; without the page the return of focus restores it. Sound and the wake lock
// follow the same events.
class Focus : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A static flag that outlives a test. It is cleared here and in TearDown, so a test that
        // sets it cannot mute the music of the next one.
        battle::BattleResultPanel::battleResultOn = false;
        start();
        step();  // the caching screen
    }
    void TearDown() override {
        battle::BattleResultPanel::battleResultOn = false;
        ShellFixture::TearDown();
    }
    void run(const char* word) {
        GM::s.GamePageArr.emplace_back(word);
        step();
    }
    // Activation is queued like other input and handled in the next step, so this helper and
    // focusBack return with the change already made.
    void loseFocus() {
        stage->queueActivation(false);
        step();
    }
    void focusBack() {
        stage->queueActivation(true);
        step();
    }
};

TEST_F(Focus, TheVillageWaitsForATapOnThePausePage) {
    run("addTroopsPage");
    ASSERT_EQ(GM::s.GameState, "troops");
    EXPECT_TRUE(device.keepingAwake());
    loseFocus();
    EXPECT_EQ(GM::s.GameState, "leaved");
    EXPECT_EQ(gm().loseFocusGameState, "troops");
    EXPECT_FALSE(device.keepingAwake());
    EXPECT_EQ(GM::s.currentMusic, "empty");
    ASSERT_TRUE(gm().autoPausePageOn);
    ASSERT_TRUE(gm().autoPausePage);
    EXPECT_EQ(gm().getChildAt(gm().numChildren() - 1), gm().autoPausePage);  // above the ten layers
    EXPECT_DOUBLE_EQ(gm().autoPausePage->scaleX, GM::s.appScale);
    EXPECT_EQ(shell::MobileLog::logString.back(), " leave at troops");

    focusBack();
    EXPECT_EQ(GM::s.GameState, "leaved");  // still waiting for the tap
    // The wake lock comes back with the focus, while the game state stays put until the tap.
    EXPECT_TRUE(device.keepingAwake());
    EXPECT_EQ(device.frameRate(), 30);

    gm().tapToRecoverGame();
    EXPECT_EQ(GM::s.GameState, "troops");
    EXPECT_EQ(GM::s.currentMusic, "troops");
    EXPECT_FALSE(gm().autoPausePageOn);
    EXPECT_EQ(gm().autoPausePage, nullptr);
    // Back to the ten layers: the page has been taken out, not just hidden.
    EXPECT_EQ(gm().numChildren(), 10);
}

TEST_F(Focus, ThePausePageShowsTheFrameOfTheLanguage) {
    GM::s.LanguageIndex = 2;
    run("addTroopsPage");
    loseFocus();
    auto page = std::dynamic_pointer_cast<rt::MovieClip>(gm().autoPausePage);
    ASSERT_TRUE(page);
    // Frames count from 1 and languages from 0, so index 2 gives frame 3. The later steps show
    // that the page does not play on.
    EXPECT_EQ(page->currentFrame(), 3);
    step(3);
    EXPECT_EQ(page->currentFrame(), 3);
}

TEST_F(Focus, WithoutThePageTheStateReturnsAtOnce) {
    // The title screen leaves needPausePage false, which is why no page goes up and no tap is
    // needed.
    run("addMainMenu");
    loseFocus();
    EXPECT_EQ(GM::s.GameState, "leaved");
    EXPECT_FALSE(gm().autoPausePageOn);
    focusBack();
    EXPECT_EQ(GM::s.GameState, "mainMenu");
    EXPECT_EQ(GM::s.currentMusic, "troops");
}

// "render" is not a state to return to: after the loss and return the game stands on the title
// screen.
TEST_F(Focus, TheCachingScreenIsRememberedAsTheTitleScreen) {
    ASSERT_EQ(GM::s.GameState, "render");
    loseFocus();
    focusBack();
    EXPECT_EQ(GM::s.GameState, "mainMenu");
}

TEST_F(Focus, TheMusicStaysOffWhileTheResultPanelShows) {
    run("AddBattle");
    battle::BattleResultPanel::battleResultOn = true;
    loseFocus();
    focusBack();
    gm().tapToRecoverGame();
    EXPECT_EQ(GM::s.GameState, "play");
    // The state comes back but the music does not: it keeps the "empty" that the loss set, because
    // the result panel is still up.
    EXPECT_EQ(GM::s.currentMusic, "empty");
}

TEST_F(Focus, ASecondLossWithoutAReturnIsNotHeard) {
    run("addTroopsPage");
    for (int i = 0; i < 3; ++i) {
        loseFocus();
        loseFocus();  // not heard: only the return is listened to now
        focusBack();
        gm().tapToRecoverGame();
    }
    int lines = 0;
    for (const auto& l : shell::MobileLog::logString)
        if (l == " leave at troops") ++lines;
    // One line for each of the three rounds. A smaller count would mean that a return failed to
    // listen for the next loss, a larger one that a loss was handled twice.
    EXPECT_EQ(lines, 3);
}

TEST_F(Focus, AScreenQueuedWhileAwayIsTheOneTheResumeReturnsTo) {
    run("AddBattle");
    run("AddEnding");  // keeps the pause flag that the battle set
    loseFocus();
    ASSERT_TRUE(gm().autoPausePageOn);
    // The command still runs while the game is away, but it changes the remembered state and
    // leaves GameState at "leaved". The tap therefore leads to "troops", not back to "ending".
    run("addTroopsPage");  // the film ended while the page was up
    EXPECT_EQ(GM::s.GameState, "leaved");
    gm().tapToRecoverGame();
    EXPECT_EQ(GM::s.GameState, "troops");
}

// A long run does not grow the diagnostic log without end: it keeps the latest lines, in order.
TEST_F(Focus, TheLogKeepsItsLatestLinesOnly) {
    run("addTroopsPage");
    const std::size_t keep = shell::MobileLog::kKeepLines;
    // Three times the kept amount is more than the upper bound checked below, so the log must have
    // been trimmed on the way.
    for (std::size_t i = 0; i < 3 * keep; ++i) shell::MobileLog::append("line " + std::to_string(i));
    loseFocus();
    const auto& log = shell::MobileLog::logString;
    EXPECT_GE(log.size(), keep);
    EXPECT_LE(log.size(), 2 * keep);
    EXPECT_EQ(log.back(), " leave at troops");
    EXPECT_EQ(log[log.size() - 2], "line " + std::to_string(3 * keep - 1));
    EXPECT_EQ(log[log.size() - keep], "line " + std::to_string(3 * keep - keep + 1));
}
