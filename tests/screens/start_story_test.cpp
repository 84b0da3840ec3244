// The new-game story: paging, the choice of the two starting heroes and the hand-over.
#include <gtest/gtest.h>

#include "screens/start_story.hpp"
#include "support/menus_fixture.hpp"

using screens::StartStory;
using shell::GM;

namespace {

class Story : public testing_support::MenusFixture {
protected:
    void open(const std::string& language = "en") {
        start(992, 558);
        step(2);
        GM::s.GamePageArr.clear();
        GM::s.Language = language;
        story = rt::make<StartStory>();
        GM::s.uiLayer->addChild(story);
        step();
    }
    // A release on the named child of the story clip (or on the clip itself).
    void release(const std::string& name) {
        rt::DisplayObject* target = story->story.get();
        if (auto c = story->story->getChildByName(name)) target = c.get();
        rt::MouseEvent e(rt::EventType::MOUSE_UP, true, 0, 0);
        target->dispatchEvent(e);
    }
    // Plays on until the clip waits.
    void untilStopped(int most = 300) {
        for (int i = 0; i < most && story->story->isPlaying(); ++i) step();
    }
    std::shared_ptr<StartStory> story;
};

TEST_F(Story, TheClipFollowsTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"en", "StartStoryEn"}, {"zh-CN", "StartStoryZh"},
                                                         {"zh-TW", "StartStoryZh"}, {"fr", "StartStoryFr"},
                                                         {"es", "StartStoryEs"}, {"filipino", "StartStoryFilipino"},
                                                         {"de", "StartStoryEn"}, {"", "StartStoryEn"}};
    for (const auto& [code, clip] : cases) EXPECT_STREQ(StartStory::clipFor(code), clip) << code;
    open("de");
    EXPECT_EQ(story->story->className(), "StartStoryEn");
    EXPECT_FALSE(story->story->getChildByName("OldTVEffect_mc"));
    EXPECT_EQ(sounds("boneFire"), 1);
    EXPECT_EQ(sounds("wakeup"), 1);
}

TEST_F(Story, PagesStopAndOnlyTheSecondNextPlaysTheFightSound) {
    open();
    const int stops[] = {80, 132, 182, 217};
    untilStopped();
    EXPECT_EQ(story->story->currentFrame(), stops[0]);
    release("OldTVEffect_mc");  // a stray release on the picture does nothing
    release("story_txt");
    step(3);
    EXPECT_EQ(story->story->currentFrame(), stops[0]);
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(story->story->getChildByName("storyNextBtn")) << press;
        release("storyNextBtn");
        EXPECT_EQ(story->clickTimeInc, press);
        EXPECT_FALSE(story->story->getChildByName("storyNextBtn"));  // the pressed button is gone
        EXPECT_EQ(sounds("storyFightBackSound"), press >= 2 ? 1 : 0);
        untilStopped();
        EXPECT_EQ(story->story->currentFrame(), stops[press]);
    }
    EXPECT_TRUE(story->story->getChildByName("chooseBtn1"));
    EXPECT_TRUE(story->story->getChildByName("chooseBtn2"));
}

// The next button shows from a page's stop frame on: a press while the page still plays
// lands on nothing, and the press at the stop always moves the story on.
TEST_F(Story, NextByPointerEarlyOrAtTheStopNeverLeavesThePageStuck) {
    GM::makeMainMenu = nullptr;  // the story alone on the screen, as the game shows it
    open();
    const rt::Point next = story->story->localToGlobal({992 - 130, 490});
    auto press = [&] {
        stage->queuePointer(rt::PointerAction::Press, next.x, next.y);
        stage->queuePointer(rt::PointerAction::Release, next.x, next.y);
        step();
    };
    for (int stop : {80, 132, 182}) {
        SCOPED_TRACE(stop);
        for (int i = 0; i < 300 && story->story->currentFrame() < stop - 15; ++i) step();
        ASSERT_TRUE(story->story->isPlaying());
        EXPECT_FALSE(story->story->getChildByName("storyNextBtn"));
        press();  // too early: nothing there yet
        untilStopped();
        ASSERT_EQ(story->story->currentFrame(), stop);
        ASSERT_TRUE(story->story->getChildByName("storyNextBtn"));
        press();
        step();
        EXPECT_TRUE(story->story->isPlaying());
        EXPECT_GT(story->story->currentFrame(), stop);
    }
    untilStopped();
    EXPECT_EQ(story->story->currentFrame(), 217);
    EXPECT_TRUE(story->story->getChildByName("chooseBtn1"));
    EXPECT_EQ(story->clickTimeInc, 3);
}

TEST_F(Story, AChoiceAddsExactlyTwoHeroesAndHandsOverToTheFirstBattle) {
    struct Case {
        const char* button;
        int secondType, firstSave;
        bool mageShown;
    };
    for (const Case& c : {Case{"chooseBtn1", 2, 100, true}, Case{"chooseBtn2", 3, 102, false}}) {
        open();
        GM::s.heroDataArr.clear();
        story->story->gotoAndStop(217);
        step();
        release(c.button);
        release("chooseBtn1");  // nothing is taken after the choice
        release("chooseBtn2");
        ASSERT_EQ(GM::s.heroDataArr.size(), 2u) << c.button;
        const auto& w = *GM::s.heroDataArr[0];
        const auto& h = *GM::s.heroDataArr[1];
        EXPECT_EQ(w, shell::AHeroSaveData(0, c.firstSave, 0, 0, 1, 0, w.myNickName));
        EXPECT_EQ(h, shell::AHeroSaveData(c.secondType, c.firstSave + 1, 0, 0, 13, 5, h.myNickName));
        EXPECT_FALSE(w.myNickName.empty());
        EXPECT_FALSE(h.myNickName.empty());
        EXPECT_FALSE(story->listening());
        EXPECT_EQ(sounds("storyChoose"), 1);
        EXPECT_EQ(story->story->getChildByName("addMage_mc")->visible, c.mageShown);
        EXPECT_EQ(story->story->getChildByName("addWarrior_mc")->visible, !c.mageShown);
        auto clip = story->story;
        for (int i = 0; i < 40 && clip->parent(); ++i) step();
        EXPECT_FALSE(clip->parent());
        EXPECT_EQ(story->numChildren(), 0);
        EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"FirstStartGame"});
        GM::s.GamePageArr.clear();
        // The empty screen lets go of the clip it showed.
        std::weak_ptr<rt::MovieClip> shown = clip;
        clip.reset();
        step();
        EXPECT_FALSE(story->story);
        EXPECT_TRUE(shown.expired());
        services::GameSound::soundRequests.clear();
        TearDown();
        SetUp();
    }
}

} // namespace
