// Music through the game's focus loss and return, on the recording backend.
#include <gtest/gtest.h>

#include "battle/battle_result_panel.hpp"
#include "runtime/sound.hpp"
#include "services/game_sound.hpp"
#include "shell/platform.hpp"
#include "shell/support/shell_fixture.hpp"

namespace {

using services::GameSound;
using shell::GM;

// Puts a recording sound backend under the running shell, so that a queued activation change
// travels through a real frame step to the music handler and the resulting starts can be read
// back.
class MusicFocus : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::Platform p = shell::platform();
        p.sound = &sound;
        shell::setPlatform(p);
        // The flag is static and outlives a test, so it is cleared here and again in TearDown;
        // left on, it would keep the music from returning in a later test.
        battle::BattleResultPanel::battleResultOn = false;
        start();
        step(); // the caching screen
    }
    void TearDown() override {
        battle::BattleResultPanel::battleResultOn = false;
        ShellFixture::TearDown();
    }
    void loseFocus() {
        stage->queueActivation(false);
        step();
    }
    void focusBack() {
        stage->queueActivation(true);
        step();
    }
    rt::RecordingSound sound;
};

TEST_F(MusicFocus, FocusLostDuringTheBossLoopOrIntroReplaysTheIntroThenTheLoop) {
    GameSound::gameMusicHandler("bossIntro");
    sound.finish(GameSound::chanMusic.id());
    sound.pumpEvents();
    ASSERT_EQ(sound.started().back(), "SBossLoop");
    loseFocus();
    EXPECT_FALSE(GameSound::chanMusic.playing());
    sound.clearCalls();
    focusBack();
    ASSERT_EQ(sound.started(), std::vector<std::string>{"SBossIntro"});
    // Lost again during the intro: the cut intro never brings the loop; the new one does.
    loseFocus();
    // Ends every playback while focus is away, to show that a late end of the cut intro does not
    // start the loop.
    sound.finishAll();
    sound.pumpEvents();
    focusBack();
    sound.finish(GameSound::chanMusic.id());
    sound.pumpEvents();
    EXPECT_EQ(sound.started(), (std::vector<std::string>{"SBossIntro", "SBossIntro", "SBossLoop"}));
}

TEST_F(MusicFocus, FocusBackWithTheResultPanelOnStageStartsNothing) {
    GameSound::gameMusicHandler("battleStart");
    loseFocus();
    // Raised only after the loss, so the music word is remembered as usual and only the return is
    // held back.
    battle::BattleResultPanel::battleResultOn = true;
    sound.clearCalls();
    focusBack();
    EXPECT_TRUE(sound.started().empty());
    EXPECT_EQ(GameSound::tmpMusic, "battleStart");
}

} // namespace
