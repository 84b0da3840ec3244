// Start-up: device scale, the ten layers, the display root, and the no-touch case.
#include <gtest/gtest.h>

#include "runtime/text.hpp"
#include "services/bridges.hpp"
#include "services/save_notice.hpp"
#include "services/service_overlays.hpp"
#include "shell/mobile_log.hpp"
#include "shell/fps.hpp"
#include "support/shell_fixture.hpp"

using shell::GM;
using testing_support::ShellFixture;

class Startup : public ShellFixture {};

TEST_F(Startup, DeviceScaleTable) {
    struct Case {
        int w, h;
        double appScale, tallerY, bgScale;
        int deviceWidth, deviceHeight;
    };
    const Case cases[] = {
        {960, 540, 0.968, 0, 960.0 / 992, 960, 540},
        {780, 360, 0.786, -79, 780.0 / 992, 780, 360},
        {640, 480, 0.645, 120, 640.0 / 992, 640, 480},
        {992, 558, 1, 0, 1, 992, 558},
        {540, 960, 0.968, 0, 960.0 / 992, 960, 540},  // held upright at start: laid out as landscape
    };
    for (const Case& c : cases) {
        GM::resetState();
        start(c.w, c.h);
        EXPECT_DOUBLE_EQ(GM::s.appScale, c.appScale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(GM::s.tallerY, c.tallerY) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(GM::s.bgScale, c.bgScale) << c.w << "x" << c.h;
        EXPECT_EQ(GM::s.deviceWidth, c.deviceWidth);
        EXPECT_EQ(GM::s.deviceHeight, c.deviceHeight);
    }
    EXPECT_NEAR(960.0 / 992, 0.96774, 1e-5);
}

TEST_F(Startup, BuildsTheGameManagerLayersAndBridgesInOrder) {
    device.os = "Test OS 2";
    start(960, 540);
    EXPECT_TRUE(GM::s.onTouchDevice);
    EXPECT_TRUE(GM::s.lessFrame);
    ASSERT_EQ(GM::s.GamePageArr.size(), 1u);
    EXPECT_EQ(GM::s.GamePageArr[0], "addRender");
    EXPECT_EQ(GM::s.GameState, "loading");
    ASSERT_FALSE(shell::MobileLog::logString.empty());
    EXPECT_EQ(shell::MobileLog::logString[0], "Test OS 2");
    EXPECT_EQ(GM::s.heroName.size(), 12u);
    EXPECT_EQ(device.awakeRequests, 1);

    // The display root, bottom to top: root object, game manager, log, the three bridges, the
    // services' overlay and the save notice.
    ASSERT_EQ(stage->numChildren(), 8);
    EXPECT_EQ(stage->getChildAt(0), preloader);
    EXPECT_EQ(stage->getChildAt(1).get(), &gm());
    EXPECT_EQ(stage->getChildAt(2), preloader->mobileLog);
    EXPECT_TRUE(std::dynamic_pointer_cast<services::GACell>(stage->getChildAt(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<services::RewardVideoCell>(stage->getChildAt(4)));
    EXPECT_TRUE(std::dynamic_pointer_cast<services::GameServiceCell>(stage->getChildAt(5)));
    // The services' own overlay lies above the game; the notice that progress cannot be kept
    // above everything, empty while nothing is wrong.
    EXPECT_TRUE(std::dynamic_pointer_cast<services::ServiceOverlays>(stage->getChildAt(6)));
    auto notice = std::dynamic_pointer_cast<services::SaveNotice>(stage->getChildAt(7));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->visible);
    EXPECT_EQ(notice->numChildren(), 0);

    // Ten layers, with their pointer settings.
    struct L {
        std::shared_ptr<rt::Sprite> layer;
        const char* name;
        bool children;
    };
    const L layers[] = {{GM::s.bgLayer, "bgLayer", true},       {GM::s.troopsBtnLayer, "troopsBtnLayer", true},
                        {GM::s.gridLayer, "gridLayer", true},   {GM::s.groundBulletLayer, "groundBulletLayer", false},
                        {GM::s.heroLayer, "heroLayer", false},  {GM::s.bulletLayer, "bulletLayer", false},
                        {GM::s.effectLayer, "effectLayer", false}, {GM::s.dropLayer, "dropLayer", true},
                        {GM::s.uiLayer, "uiLayer", true},       {GM::s.topLayer, "topLayer", false}};
    ASSERT_EQ(gm().numChildren(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gm().getChildAt(i), layers[i].layer) << layers[i].name;
        EXPECT_EQ(layers[i].layer->name, layers[i].name);
        EXPECT_EQ(layers[i].layer->mouseChildren, layers[i].children) << layers[i].name;
        EXPECT_EQ(layers[i].layer->scaleX, 1);
    }
    EXPECT_FALSE(GM::s.bgLayer->mouseEnabled);  // never a target itself
    // The frame meter and the transition cover stand on the top layer.
    ASSERT_EQ(GM::s.topLayer->numChildren(), 2);
    EXPECT_EQ(GM::s.topLayer->getChildAt(0), gm().fps);
    EXPECT_EQ(GM::s.topLayer->getChildAt(1), gm().blackTransCover);
    EXPECT_DOUBLE_EQ(gm().blackTransCover->scaleX, 0.968);
}

TEST_F(Startup, WithoutTouchOnlyTheLogStands) {
    device.setTouchSupported(false);
    start();
    ASSERT_EQ(stage->numChildren(), 2);  // the root object and the log
    EXPECT_EQ(stage->getChildAt(1), preloader->mobileLog);
    EXPECT_EQ(preloader->gameManager, nullptr);
    EXPECT_EQ(stage->frameListenerCount(), 0u);
    step(3);
    EXPECT_EQ(GM::s.GameState, "loading");
    EXPECT_TRUE(GM::s.GamePageArr.empty());
}

TEST_F(Startup, DeviceLanguageBecomesTheLanguageIndex) {
    struct Case {
        const char* locale;
        const char* language;
        int index;
    };
    const Case cases[] = {{"de", "en", 0}, {"zh-TW", "zh-TW", 1}, {"zh-CN", "zh-CN", 1}, {"fr", "fr", 2}, {"es", "es", 3}};
    for (const Case& c : cases) {
        GM::resetState();
        device.locale = c.locale;
        start();
        EXPECT_EQ(GM::s.Language, c.language) << c.locale;
        EXPECT_EQ(GM::s.LanguageIndex, c.index) << c.locale;
    }
}

TEST_F(Startup, TheLogAndTheFrameMeter) {
    clock.advance(500);  // the meter starts counting when it is created
    start();
    auto& fps = *gm().fps;
    EXPECT_DOUBLE_EQ(fps.startTime, 500);
    for (int i = 0; i < 9; ++i) {
        clock.advance(40);
        step();
    }
    EXPECT_DOUBLE_EQ(fps.actualFPS, 30);  // no measurement before the tenth frame
    clock.advance(40);
    step();
    EXPECT_DOUBLE_EQ(fps.elapsedSeconds, 0.4);
    EXPECT_DOUBLE_EQ(fps.actualFPS, 25);
    EXPECT_EQ(fps.numFrames, 0);
    // The log's text area is the width of the stage, 500 high, and takes no input.
    auto area = std::dynamic_pointer_cast<rt::TextField>(preloader->mobileLog->getChildAt(0));
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->boxWidth(), 992);
    EXPECT_DOUBLE_EQ(area->boxHeight(), 500);
    EXPECT_EQ(area->text(), "");
    // Presses go through the log to the game below it.
    EXPECT_FALSE(preloader->mobileLog->contains(stage->hitTarget({10, 10})));
}
