// The ending film and the two backgrounds of the shell.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/movie_clip.hpp"
#include "runtime/weblink.hpp"
#include "services/bridges.hpp"
#include "services/game_sound.hpp"
#include "shell/ending_animation.hpp"
#include "shell/button_mc.hpp"
#include "shell/platform.hpp"
#include "support/shell_fixture.hpp"

using shell::GM;
using testing_support::ShellFixture;

// Plays the shell from a battle into the ending film and checks how the film ends, on its own or
// by the skip button, and how the logo and the two backgrounds behave. The tests steer the game
// through words pushed onto GM::s.GamePageArr, which a later step takes off and carries out. SetUp
// runs "AddBattle" before "AddEnding", so the film starts with a battle behind it to clear away.
// The hand-over to the village is seen as the word "village" in the analytics list, and counting
// that word shows whether it happened once or twice.
class Ending : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start(780, 360);  // tallerY -79
        holdBridges();
        step();
        run("AddBattle");
        run("AddEnding");
    }
    // Queues one word and steps one frame. With an empty queue that frame carries the word out, so
    // its effects can be checked on return.
    void run(const char* word) {
        GM::s.GamePageArr.emplace_back(word);
        step();
    }
    // Gives null when the current page is not the film, so each test asserts the result first. The
    // shared pointer keeps the film readable after it has left the stage.
    std::shared_ptr<shell::EndingAnimation> film() { return std::dynamic_pointer_cast<shell::EndingAnimation>(gm().endingAnimation); }
    int villageBuilds() {
        const auto& ga = services::GACell::gaCommand;
        return static_cast<int>(std::count(ga.begin(), ga.end(), "village"));
    }
};

TEST_F(Ending, AFilmWatchedToItsEndFadesTheMusicAndHandsOverToTheVillageOnce) {
    auto f = film();
    ASSERT_TRUE(f);
    EXPECT_EQ(GM::s.GameState, "ending");
    EXPECT_EQ(f->parent(), GM::s.uiLayer.get());
    // Half of the tallerY that this stage size gives: -79 / 2 = -39.5.
    EXPECT_DOUBLE_EQ(f->y, -39.5);
    EXPECT_DOUBLE_EQ(f->scaleX, 0.786);
    EXPECT_TRUE(GM::s.needPausePage);
    bool fadeBefore = false;
    // Stops one frame short of the fade. The parent check ends the loop if the film leaves early,
    // which would otherwise spin forever, and fadeBefore latches a fade seen on any frame along
    // the way.
    while (f->parent() && f->currentFrame() < shell::EndingAnimation::kFadeFrame - 1) {
        step();
        fadeBefore = fadeBefore || services::GameSound::bmgDownSlowly;
    }
    EXPECT_FALSE(fadeBefore);
    step();
    EXPECT_EQ(f->currentFrame(), shell::EndingAnimation::kFadeFrame);
    EXPECT_TRUE(services::GameSound::bmgDownSlowly);
    while (f->parent()) step();
    // The film is off the stage here, but the pointer held by the test still shows the frame on
    // which it stopped.
    EXPECT_EQ(f->currentFrame(), shell::EndingAnimation::kLastFrame);
    // Extra frames give a second hand-over time to run, so a count of 1 means exactly once.
    step(3);
    EXPECT_EQ(villageBuilds(), 1);
    EXPECT_EQ(GM::s.GameState, "troops");
}

TEST_F(Ending, SkippingJumpsToTheLastFramesAndNeverFades) {
    auto f = film();
    ASSERT_TRUE(f);
    step(100);
    // The flag is static. Clearing it before the skip means that a true value at the end can come
    // only from the jump.
    services::GameSound::bmgDownSlowly = false;
    // A release is handled in the input phase of a frame: the film shows frame 1062 on that
    // frame, and the next frame ends it.
    gm().ClickBtnHandler("skipEndingBtn");
    EXPECT_EQ(f->currentFrame(), shell::EndingAnimation::kLastFrame - 1);  // at once
    step();
    EXPECT_EQ(f->currentFrame(), shell::EndingAnimation::kLastFrame - 1);
    EXPECT_NE(f->parent(), nullptr);
    step();
    EXPECT_EQ(f->parent(), nullptr);
    EXPECT_FALSE(services::GameSound::bmgDownSlowly);
    // The skipped film must hand over just as a watched one does, and once.
    step(3);
    EXPECT_EQ(villageBuilds(), 1);
    gm().ClickBtnHandler("skipEndingBtn");  // the film is gone: nothing happens
    step(3);
    EXPECT_EQ(villageBuilds(), 1);
}

TEST_F(Ending, TheFilmCarriesItsSkipButtonAndTheBattleIsCleared) {
    auto f = film();
    ASSERT_TRUE(f);
    EXPECT_TRUE(std::dynamic_pointer_cast<shell::SkipEndingBtn>(f->getChildByName("skipEndingBtn")));
    EXPECT_EQ(GM::s.GameMode, "normal");
    EXPECT_EQ(GM::s.bgLayer->numChildren(), 0);  // the battle background went with the battle
}

// The portal's logo comes in at frame 178 and opens the portal page when pressed, unless the
// game runs on the portal's own site.
class EndingLogo : public Ending, public ::testing::WithParamInterface<bool> {};

// The parameter is the value of onSponsorSite. When true, the logo still appears but takes no
// mouse input, so the same press opens nothing.
TEST_P(EndingLogo, ComesInAtFrame178AndOpensThePortalPageUnlessOnThePortalsSite) {
    const bool onSponsorSite = GetParam();
    rt::RecordingWebLinks links;
    shell::platform().web = &links;
    GM::s.onSponsorSite = onSponsorSite;
    auto f = film();
    ASSERT_TRUE(f);
    // Ends one frame before the logo is due, so its absence is checked on each frame up to there
    // and the next step must land on kLogoFrame.
    while (f->currentFrame() < shell::EndingAnimation::kLogoFrame - 1) {
        EXPECT_FALSE(f->getChildByName("jorvex_btn")) << f->currentFrame();
        step();
    }
    step();
    ASSERT_EQ(f->currentFrame(), shell::EndingAnimation::kLogoFrame);
    auto logo = std::dynamic_pointer_cast<screens::JorvexMCBtn>(f->getChildByName("jorvex_btn"));
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->visible);
    EXPECT_EQ(logo->mouseEnabled, !onSponsorSite);
    // Bounds are taken in stage coordinates, so the film's scale and its upward shift are included
    // and can be compared with the stage size.
    const rt::Rect r = logo->getBounds(stage.get());
    EXPECT_GT(r.width, 20);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.y + r.height, stage->stageHeight());  // inside a wide screen
    const rt::Rect skip = f->getChildByName("skipEndingBtn")->getBounds(stage.get());
    EXPECT_LE(skip.y + skip.height, stage->stageHeight());
    EXPECT_LE(skip.x + skip.width, stage->stageWidth());
    const double px = r.x + r.width / 2, py = r.y + r.height / 2;
    stage->queuePointer(rt::PointerAction::Press, px, py);
    step();
    const std::string portal = shell::ButtonMC::linkFor("jorvex_btn");
    // Checked before the release is queued: the page opens on the press itself.
    EXPECT_EQ(links.opened, onSponsorSite ? std::vector<std::string>{} : std::vector<std::string>{portal});
    EXPECT_TRUE(links.refused.empty());
    stage->queuePointer(rt::PointerAction::Release, px, py);
    step();
    EXPECT_EQ(f->parent(), GM::s.uiLayer.get());  // the film plays on
    shell::platform().web = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Site, EndingLogo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnThePortalsSite" : "Elsewhere"; });

class Backgrounds : public ShellFixture {};

TEST_F(Backgrounds, TheBattleShowsItsChapterAndTheVillageItsFirstFrame) {
    start();
    step();
    GM::s.ChapterN = 3;
    GM::s.GamePageArr.emplace_back("AddBattle");
    step();
    auto battleBg = std::dynamic_pointer_cast<rt::MovieClip>(gm().bgContainer);
    ASSERT_TRUE(battleBg);
    // Frames count from 1 and chapters from 0, so chapter 3 shows frame 4.
    EXPECT_EQ(battleBg->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(battleBg->scaleX, GM::s.bgScale);
    GM::s.GamePageArr.emplace_back("leaveBattle");
    step(2);
    EXPECT_EQ(battleBg->parent(), nullptr);
    auto villageBg = std::dynamic_pointer_cast<rt::MovieClip>(gm().troopsPageBg);
    ASSERT_TRUE(villageBg);
    EXPECT_EQ(villageBg->parent(), GM::s.bgLayer.get());
    // Five frames go by to show that the village background stands still on its first frame.
    step(5);
    EXPECT_EQ(villageBg->currentFrame(), 1);
    EXPECT_FALSE(villageBg->mouseEnabled);
}
