// The button base with a symbol's two frame scripts: hover and press runs, their sounds,
// the pressed flag, the level-select silence and the outbound links at press time.
#include <gtest/gtest.h>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/stage.hpp"
#include "runtime/weblink.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

using services::GameSound;
using shell::GM;

namespace {

// The runtime's test button (idle 1, mouseOver 2-5, mouseDown 6-9) as a symbol stopping at 5.
class TestButtonSymbol : public screens::ButtonSymbol {
public:
    TestButtonSymbol() : ButtonSymbol(5) {}
};

// Every test starts from reset game state, a recording link service and one button called
// start_btn already resting on frame 1. Input goes through the stage's pointer queue or straight
// to the button as an event, and each runFrame moves the clip on by one frame while it plays.
class Buttons : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(rt::loadAssets(rt::defaultAssetDir()).symbols > 0);
        // The binding has to come before any createAs call, because addButton asks the library for
        // a TestButtonSymbol.
        rt::Library::bind<TestButtonSymbol>("TestButton");
    }
    void SetUp() override {
        GM::resetState();
        shell::Platform p;
        // The platform keeps a plain pointer to this fixture's member, so TearDown puts back an
        // empty platform before links is destroyed.
        p.web = &links;
        shell::setPlatform(p);
        stage = rt::make<rt::Stage>(400, 300);
        button = addButton("start_btn");
    }
    void TearDown() override {
        shell::setPlatform({});
        GM::resetState();
    }
    // Also moves centre to the new button, so touch and lift aim at the one added last. The bounds
    // are taken in stage coordinates and so include the position set here.
    std::shared_ptr<TestButtonSymbol> addButton(const std::string& name) {
        auto b = rt::Library::createAs<TestButtonSymbol>("TestButton");
        EXPECT_TRUE(b);
        b->name = name;
        b->x = 200;
        b->y = 150;
        stage->addChild(b);
        stage->runFrame();  // frame 1 shows: stop, flag clear
        rt::Rect r = b->getBounds(stage.get());
        centre = {r.x + r.width / 2, r.y + r.height / 2};
        return b;
    }
    // Queues a press without a move before it, so roll-over and press are both handled within this
    // single frame.
    void touch() {
        stage->queuePointer(rt::PointerAction::Press, centre.x, centre.y);
        stage->runFrame();
    }
    void lift() {
        stage->queuePointer(rt::PointerAction::Release, centre.x, centre.y);
        stage->runFrame();
    }
    static std::vector<std::string>& sounds() { return GameSound::soundRequests; }

    rt::RecordingWebLinks links;
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<TestButtonSymbol> button;
    rt::Point centre;
};

TEST_F(Buttons, OneTouchPlaysTheHoverThenThePressRunAndTheRunEndsTheFlag) {
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->isPlaying());
    EXPECT_FALSE(button->mouseChildren);
    touch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mouseOverBtn", "mouseClickBtn"}));
    // The press run starts at once: the hover run's frames 2 to 5 are skipped although its sound
    // was played.
    EXPECT_EQ(button->currentFrame(), 6);
    EXPECT_TRUE(button->onMouseDown);
    lift();
    EXPECT_EQ(button->currentFrame(), 7);
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(button->currentFrame(), 9);
    // The release does not clear the flag. It lasts through frames 6 to 9, until the script on
    // frame 1 runs.
    EXPECT_TRUE(button->onMouseDown);
    stage->runFrame();  // wraps to frame 1: stop, flag cleared
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->onMouseDown);
    EXPECT_FALSE(button->isPlaying());
    // Hovering works again.
    sounds().clear();
    touch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mouseOverBtn", "mouseClickBtn"}));
}

TEST_F(Buttons, TouchingAgainDuringThePressRunOnlyClicks) {
    touch();
    lift();
    stage->runFrame();
    // The touch showed frame 6, the lift 7 and this step 8, so the second press lands inside the
    // run.
    ASSERT_EQ(button->currentFrame(), 8);
    sounds().clear();
    touch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mouseClickBtn"}));
    EXPECT_EQ(button->currentFrame(), 6);  // the press run starts again
    EXPECT_TRUE(button->onMouseDown);
}

TEST_F(Buttons, HoverStopsAtTheStopFrameAndLeavingReturnsToIdle) {
    // Sent directly to the button, so that hovering is tested without a press.
    rt::MouseEvent over(rt::EventType::ROLL_OVER, false, centre.x, centre.y);
    button->dispatchEvent(over);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mouseOverBtn"}));
    EXPECT_EQ(button->currentFrame(), 2);
    // Three steps go from frame 2 to 5; the other three show that the clip holds there.
    for (int i = 0; i < 6; ++i) stage->runFrame();
    EXPECT_EQ(button->currentFrame(), 5);
    EXPECT_FALSE(button->isPlaying());
    rt::MouseEvent out(rt::EventType::ROLL_OUT, false, 0, 0);
    button->dispatchEvent(out);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->isPlaying());
    // Still the one hover sound: leaving is silent.
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(Buttons, NoClickSoundWhileTheLevelSelectIsOpen) {
    // Only the click sound depends on this flag; the hover sound, the press run and the pressed
    // flag stay as usual.
    GM::s.selectLevelOpened = true;
    touch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mouseOverBtn"}));
    EXPECT_EQ(button->currentFrame(), 6);
    EXPECT_TRUE(button->onMouseDown);
}

TEST_F(Buttons, LinkButtonsOpenTheirPageAtThePress) {
    const rt::LinkAddresses a = rt::LinkAddresses::fromBuild();
    struct Case {
        const char* name;
        std::string page;
    };
    const Case cases[] = {
        {"jorvex_btn", a.portal + "?utm_source=empty&utm_medium=g_menulogo&utm_campaign=Valdrun"},
        {"quillory_btn", a.maker},
        {"faceBook_btn", a.social},
        {"twitter_btn", a.shortMessage},
        {"start_btn", ""},
    };
    for (const Case& c : cases) {
        // The old button leaves the stage first, since its successor takes the same position and
        // must be the one that gets the press.
        button->ClearUp();
        links.opened.clear();
        button = addButton(c.name);
        touch();  // pressed, not yet released
        // An empty page stands for no request at all, so the expected list is empty instead of
        // holding one empty string.
        EXPECT_EQ(links.opened, c.page.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.page}) << c.name;
        EXPECT_TRUE(links.refused.empty()) << c.name;
        lift();
    }
    // The portal's utm_source follows HostName, encoded.
    GM::s.HostName = "a b&c";
    // The space becomes %20 and the ampersand %26; left raw, the ampersand would end the
    // utm_source value early.
    EXPECT_EQ(shell::ButtonMC::linkFor("jorvex_btn"),
              a.portal + "?utm_source=a%20b%26c&utm_medium=g_menulogo&utm_campaign=Valdrun");
}

TEST_F(Buttons, ClearUpDisarmsAndRemoves) {
    button->ClearUp();
    EXPECT_EQ(button->parent(), nullptr);
    rt::MouseEvent over(rt::EventType::ROLL_OVER, false, 0, 0);
    // The test's own pointer keeps the removed button alive, so events can still be sent to it
    // directly to show that its handlers no longer react.
    button->dispatchEvent(over);
    rt::MouseEvent down(rt::EventType::MOUSE_DOWN, true, 0, 0);
    button->dispatchEvent(down);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(button->onMouseDown);
}

TEST_F(Buttons, EverySymbolIsBoundWithItsStopFrame) {
    screens::bindButtonSymbols();
    EXPECT_EQ(screens::buttonSymbols().size(), 54u);  // the 53 of the screens and the caching screen's logo
    for (const auto& info : screens::buttonSymbols()) {
        auto b = rt::Library::createAs<screens::ButtonSymbol>(info.name);
        ASSERT_TRUE(b) << info.name;
        EXPECT_EQ(b->stopFrame(), info.stopFrame) << info.name;
    }
    auto stops = [](std::string_view n) {
        for (const auto& i : screens::buttonSymbols())
            if (i.name == n) return i.stopFrame;
        // No stop frame expected below is 0, so a name absent from the table fails its check.
        return 0;
    };
    EXPECT_EQ(stops("SkillBtn"), 11);
    EXPECT_EQ(stops("ShopIconSmall"), 9);
    EXPECT_EQ(stops("TransCard"), 3);
    EXPECT_EQ(stops("JorvexMCBtn"), 2);
}

} // namespace
