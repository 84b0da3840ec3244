// The free rewards page in the village: its offer, the gap between videos, the request to the
// video bridge and analytics, the totals after a paid video, and its close.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/services/rewarded_video.hpp"
#include "runtime/services/service_ids.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/billing_panel.hpp"
#include "services/bridges.hpp"
#include "support/village_fixture.hpp"

namespace {

using screens::BillingPanel;
using services::GACell;
using services::RewardVideoCell;
using shell::GM;

class BillingPanelTest : public testing_support::VillageScreenFixture {
protected:
    void SetUp() override {
        VillageScreenFixture::SetUp();
        // The video service of the bridge, scripted; the bridges start when they are added.
        shell::Platform p = shell::platform();
        p.video = &video;
        shell::setPlatform(p);
        video.setAvailable(ids.videoZoneId, true, false);
        holdBridges();  // the game's own bridges started without the scripted service
        auto bridge = rt::make<RewardVideoCell>();
        stage->addChild(bridge);
        own({0});
        enterVillage(30);
        GM::s.RewardVideoDate = static_cast<std::int64_t>(clock.nowMs()) - 120000;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            video.pump();
            step();
            clock.advance(1000.0 / 30);
        }
    }
    std::shared_ptr<BillingPanel> open() {
        page->ClickBtn("billingPanelBtn");
        frame(2);
        return std::dynamic_pointer_cast<BillingPanel>(page->billingPanel);
    }
    static std::string textOf(const rt::DisplayObjectPtr& holder, const char* name) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(holder.get());
        auto t = c ? std::dynamic_pointer_cast<rt::TextField>(c->getChildByName(name)) : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool on(const BillingPanel& p) { return p.bfc_btn->mouseEnabled && p.bfd_btn->mouseEnabled; }

    rt::services::ScriptedVideo video;
    const rt::services::ServiceIds ids = rt::services::ServiceIds::fromBuild();
};

TEST_F(BillingPanelTest, TheFreeGoldFollowsTheHighestRoomAndAPaidVideoRefreshesTheTotal) {
    GM::s.maxRN = 45;
    GM::s.GoldCoin = 500;
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(GM::s.ctPanel, "billingPanel");
    EXPECT_EQ(panel->currentFrame(), 4);
    EXPECT_EQ(RewardVideoCell::freeCoinN, 36000);
    EXPECT_EQ(textOf(panel->bfc_btn, "reward_txt"), "36k");
    EXPECT_EQ(textOf(panel->TypeFree_btn, "btn_txt"), "Free");
    EXPECT_TRUE(on(*panel));
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    shot("free-rewards");

    // The coin button asks the bridge and analytics; the bridge shows the video.
    panel->ClickBtn("bfc_btn");
    EXPECT_EQ(GACell::gaCommand.back(), "tryFreeCoinVideo");
    frame();
    ASSERT_EQ(video.shows.size(), 1u);
    // Played through: paid by the bridge, shown by the page on the next frame, animating.
    video.finish(true);
    frame(2);
    EXPECT_EQ(GM::s.GoldCoin, 36500);
    EXPECT_EQ(textOf(panel->totalCoin_mc, "totalGoldCoinTxt"), "36.5k");
    EXPECT_GT(panel->totalCoin_mc->currentFrame(), 1);
    // The buttons keep their look until the next check sees the new video's time.
    EXPECT_TRUE(on(*panel));
    frame(31);
    EXPECT_FALSE(on(*panel));
}

TEST_F(BillingPanelTest, WithinAMinuteOrWithNoVideoBothButtonsAreGreyed) {
    // Within the gap: greyed even with a video ready; no readiness asked for while ready.
    GM::s.RewardVideoDate = static_cast<std::int64_t>(clock.nowMs()) - 30000;
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(on(*panel));
    EXPECT_FALSE(panel->bfc_btn->getChildByName("btnDec")->filters.empty());
    shot("free-rewards-greyed");
    // The first check after the gap turns them on (every 31 frames after the 32nd).
    frame(31 * 31);
    EXPECT_TRUE(on(*panel));

    // After the gap with nothing ready: greyed, and no check is queued.
    panel->ClickBtn("closeBillingBtn");
    frame();
    RewardVideoCell::videoReady = false;
    RewardVideoCell::rewardVideoCommand.clear();
    panel = open();
    EXPECT_FALSE(on(*panel));
    EXPECT_TRUE(RewardVideoCell::rewardVideoCommand.empty());
}

TEST_F(BillingPanelTest, ClosingRestoresTheVillagePanelClearsThePauseAndSaves) {
    GM::s.maxRN = 0;
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(textOf(panel->bfc_btn, "reward_txt"), "0");
    GM::s.duringLevelProgressBar = true;
    GM::s.GamePageArr.clear();
    services::GameSound::soundRequests.clear();
    panel->ClickBtn("closeBillingBtn");
    EXPECT_FALSE(panel->parent());
    EXPECT_EQ(GM::s.ctPanel, "empty");
    EXPECT_TRUE(screens::TroopsPage::needUpdateCtPanel);
    EXPECT_EQ(screens::TroopsPage::tmpPanelBeforeBillingPanel, "empty");
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"saveGameData"});
    const auto& r = services::GameSound::soundRequests;
    EXPECT_NE(std::find(r.begin(), r.end(), "closeDoor"), r.end());
}

// The pointer reaches the video buttons themselves once they are on, and none while greyed.
TEST_F(BillingPanelTest, APressOnAVideoButtonAsksForTheVideoOnlyWhileItIsOn) {
    auto panel = open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(on(*panel));
    tapOn(*panel->bfc_btn);
    frame();
    EXPECT_EQ(video.shows.size(), 1u);
    video.finish(false);
    frame(2);
    // Greyed after the video: a press on the button asks for nothing.
    frame(31);
    ASSERT_FALSE(on(*panel));
    tapOn(*panel->bfd_btn);
    frame();
    EXPECT_EQ(video.shows.size(), 1u);
}

} // namespace
