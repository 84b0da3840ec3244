/*
 * Drives the analytics, rewarded video and game service bridges frame by frame against scripted
 * services and checks what they ask of them and what they change in the game state. A test sets
 * the services' answers, adds the bridges, puts words into their static queues and runs frames;
 * each bridge takes one word from its queue per frame. Answers from a service reach the game at
 * the next frame, before the bridges run. The bridges also feed other queues, for instance
 * analytics when a video is shown. What a service can do must be set before the bridges are added,
 * because they configure and sign in at that moment.
 */
#include "services/bridges.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/services/analytics.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/services/service_ids.hpp"
#include "runtime/stage.hpp"
#include "screens/troops_panels/billing_queue.hpp"
#include "shell/gm.hpp"
#include "shell/mobile_log.hpp"
#include "shell/platform.hpp"

namespace {

using rt::services::ServiceIds;
using services::GACell;
using services::GameServiceCell;
using services::RewardVideoCell;
using shell::GM;
using Log = shell::MobileLog;

// The three bridges on a stage, over the scripted services; one frame pumps the services
// first (their answers come between frames), then runs the bridges' frame handlers.
class BridgesTest : public ::testing::Test {
protected:
    // Only the services and the stage are prepared here. The bridges are left to addBridges(), so
    // that a test can first change what the services support or answer.
    void SetUp() override {
        GM::resetState();
        Log::logString.clear();
        // Analytics records views only on a touch device; without this the lists of views would
        // stay empty.
        GM::s.onTouchDevice = true;
        shell::Platform p;
        p.clock = &clock;
        p.video = &video;
        p.gameServices = &games;
        p.analytics = &analytics;
        shell::setPlatform(p);
        stage = rt::make<rt::Stage>(100, 100);
    }
    void TearDown() override {
        stage.reset();
        // The platform holds the addresses of members of this fixture, so it is emptied before
        // they are destroyed.
        shell::setPlatform({});
        GM::resetState();
        Log::logString.clear();
    }
    // The order of adding is the order of the frame handlers. Analytics runs before video, so a
    // word the video bridge gives to analytics waits in its queue until the next frame.
    void addBridges() {
        ga = stage->addChild(rt::make<GACell>());
        rv = std::static_pointer_cast<RewardVideoCell>(stage->addChild(rt::make<RewardVideoCell>()));
        gs = stage->addChild(rt::make<GameServiceCell>());
    }
    // An answer scripted between two calls, such as video.finish(), is delivered by the pump and
    // its effect can be checked after one frame.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            video.pump();
            games.pump();
            stage->runFrame();
            // The clock moves after the stage has run, so a time read just before frame() is the
            // time the bridges see in it.
            clock.advance(1000.0 / 30);
        }
    }
    // The whole line has to match, not a part of it.
    bool logged(const std::string& line) const {
        for (const auto& l : Log::logString)
            if (l == line) return true;
        return false;
    }
    // Keeps the order of sending and leaves out sign-ins, scores and views, so a test can compare
    // just the unlock requests. It reads the full record: clear games.calls first to see only new
    // ones.
    std::vector<std::string> unlocks() const {
        std::vector<std::string> out;
        for (const auto& c : games.calls)
            if (c.op == "unlockAchievement") out.push_back(c.id);
        return out;
    }

    // Members are destroyed in reverse order, so the clock and services declared here outlive the
    // bridges held further down.
    rt::FakeClock clock{0, 1'700'000'000'000};
    rt::services::ScriptedVideo video;
    rt::services::ScriptedGameServices games;
    rt::services::ScriptedAnalytics analytics;
    std::shared_ptr<rt::Stage> stage;
    rt::DisplayObjectPtr ga, gs;
    std::shared_ptr<RewardVideoCell> rv;
    // Expected ids are taken from the build's own settings, so the tests do not depend on their
    // values.
    const ServiceIds ids = ServiceIds::fromBuild();
};

TEST_F(BridgesTest, EachBridgeTakesOneWordPerFrameInOrderAndAnalyticsRecordsEveryWord) {
    addBridges();
    ASSERT_EQ(analytics.trackers, std::vector<std::string>{ids.trackingId});
    // This view is recorded by adding the bridge, before a frame has run or a word been queued.
    ASSERT_EQ(analytics.views, std::vector<std::string>{"Caching"});
    frame(3); // empty queues cost nothing
    GACell::gaCommand = {"surviveBattle", "battle", "", "empty", "pass5Lvs"};
    RewardVideoCell::rewardVideoCommand = {"", "nonsense", "empty"};
    frame(1);
    // One word has gone from each queue: five become four here, three become two for the video. An
    // unknown word costs its frame like any other.
    EXPECT_EQ(GACell::gaCommand.size(), 4u);
    EXPECT_EQ(RewardVideoCell::rewardVideoCommand.size(), 2u);
    frame(4);
    EXPECT_TRUE(GACell::gaCommand.empty());
    EXPECT_TRUE(RewardVideoCell::rewardVideoCommand.empty());
    EXPECT_EQ(analytics.views, (std::vector<std::string>{"Caching", "surviveBattle", "battle", "", "empty", "pass5Lvs"}));
    // Off a touch device nothing is recorded, and the queue still drains.
    GM::s.onTouchDevice = false;
    GACell::gaCommand = {"village"};
    frame();
    EXPECT_TRUE(GACell::gaCommand.empty());
    // Still the opening view and the five words from before; the word village was taken but not
    // recorded.
    EXPECT_EQ(analytics.views.size(), 6u);
}

TEST_F(BridgesTest, UnsupportedServicesLogOnceAndStillDrainTheirQueues) {
    // Must come before addBridges(): the checks right after it show that nothing was configured,
    // signed in or tracked.
    video.isSupported = false;
    games.isSupported = false;
    analytics.isSupported = false;
    addBridges();
    EXPECT_TRUE(analytics.trackers.empty());
    EXPECT_TRUE(games.calls.empty());
    EXPECT_TRUE(video.configureCalls.empty());
    EXPECT_EQ(Log::logString.size(), 2u); // analytics and game services log; the video traces
    GACell::gaCommand = {"battle"};
    RewardVideoCell::rewardVideoCommand = {"coinVideo"};
    GameServiceCell::gsCommand = {"showAllLeaderboards"};
    frame();
    EXPECT_TRUE(GACell::gaCommand.empty() && RewardVideoCell::rewardVideoCommand.empty() &&
                GameServiceCell::gsCommand.empty());
    // The request was thrown away, not kept for a time when videos might work.
    EXPECT_TRUE(video.shows.empty());
    EXPECT_TRUE(games.calls.empty());
    EXPECT_FALSE(RewardVideoCell::videoReady);
}

TEST_F(BridgesTest, VideosPayByKindWhenTheyPlayThrough) {
    // The false at the end changes the zone without sending its event, so the bridge can learn of
    // the ready video only by asking when it is added.
    video.setAvailable(ids.videoZoneId, true, false);
    addBridges();
    ASSERT_EQ(video.configureCalls.size(), 1u);
    EXPECT_EQ(video.configureCalls[0],
              (std::array<std::string, 4>{"1.0", ids.videoAppId, ids.videoZoneId, ids.rewardedZoneId}));
    EXPECT_TRUE(RewardVideoCell::videoReady);

    GM::s.GoldCoin = 100;
    GM::s.needPausePage = true;
    RewardVideoCell::rewardVideoCommand = {"coinVideo"};
    // Taken before the frame, because frame() moves the clock on once the video has been shown.
    const auto shownAt = static_cast<std::int64_t>(clock.nowMs());
    frame();
    EXPECT_EQ(video.shows, std::vector<std::string>{ids.videoZoneId});
    EXPECT_FALSE(GM::s.needPausePage);
    EXPECT_EQ(GM::s.RewardVideoDate, shownAt);
    // Still waiting in the queue, since the analytics bridge had already had its turn in this
    // frame.
    EXPECT_EQ(GACell::gaCommand, std::vector<std::string>{"FreeVideoPlayed"});
    // The amount is the one in force when the video ends.
    RewardVideoCell::freeCoinN = 8000;
    video.finish(true);
    frame();
    // The 100 from before plus 8000, the amount set after the video had begun.
    EXPECT_EQ(GM::s.GoldCoin, 8100);
    EXPECT_EQ(screens::BillingQueue::bpCommand, std::vector<std::string>{"updateCoins"});
    EXPECT_TRUE(GM::s.needPausePage);
    EXPECT_TRUE(logged("AdFinished: Ad Play Success"));

    const int diamonds = GM::s.DiamondN;
    RewardVideoCell::rewardVideoCommand = {"diamondVideo"};
    frame();
    video.finish(true);
    frame();
    // The reward goes by the word that opened this video: one diamond, and coins stay as they
    // were.
    EXPECT_EQ(GM::s.DiamondN, diamonds + 1);
    EXPECT_EQ(screens::BillingQueue::bpCommand.back(), "updateDiamonds");

    // A skipped video pays nothing and leaves the pause page off.
    RewardVideoCell::rewardVideoCommand = {"coinVideo"};
    frame();
    video.finish(false);
    frame();
    EXPECT_EQ(GM::s.GoldCoin, 8100);
    EXPECT_FALSE(GM::s.needPausePage);
    EXPECT_TRUE(logged("AdFinished: Ad Play Fail"));
}

TEST_F(BridgesTest, ARequestThatShowsNothingChangesNothingNotEvenTheKindOfTheVideoOnScreen) {
    video.setAvailable(ids.videoZoneId, true, false);
    addBridges();
    GM::s.GoldCoin = 0;
    const int diamonds = GM::s.DiamondN;
    // Both are queued at once but taken in successive frames, so the second request arrives while
    // the coin video is still on screen.
    RewardVideoCell::rewardVideoCommand = {"coinVideo", "diamondVideo"};
    frame();                                              // the coin video shows
    video.setAvailable(ids.videoZoneId, false, false);   // one at a time: nothing more to show
    const auto date = GM::s.RewardVideoDate;
    frame();                                              // the diamond request finds none
    EXPECT_EQ(video.shows.size(), 1u);
    // The clock has moved since the first show, so a date written by the failed request would
    // differ.
    EXPECT_EQ(GM::s.RewardVideoDate, date);
    EXPECT_EQ(analytics.views, (std::vector<std::string>{"Caching", "FreeVideoPlayed"}));
    video.finish(true);
    frame();
    // Had the failed request replaced the kind, the coins would still be 0 and a diamond would
    // have come in. The amount is read from the static itself because another test changes it.
    EXPECT_EQ(GM::s.GoldCoin, RewardVideoCell::freeCoinN);
    EXPECT_EQ(GM::s.DiamondN, diamonds);
}

TEST_F(BridgesTest, ReadinessFollowsTheVideoZoneOnly) {
    addBridges();
    EXPECT_FALSE(RewardVideoCell::videoReady);
    // Asking while the zone has no video must leave the flag off.
    RewardVideoCell::rewardVideoCommand = {"checkVideoReady"};
    frame();
    EXPECT_FALSE(RewardVideoCell::videoReady);
    video.setAvailable(ids.rewardedZoneId, true); // another zone: ignored
    frame();
    EXPECT_FALSE(RewardVideoCell::videoReady);
    // Without the third argument the zone sends its event, which arrives with the pump of the next
    // frame.
    video.setAvailable(ids.videoZoneId, true);
    frame();
    EXPECT_TRUE(RewardVideoCell::videoReady);
    // The check never clears it; only the zone's own event does.
    video.setAvailable(ids.videoZoneId, false, false);
    RewardVideoCell::rewardVideoCommand = {"checkVideoReady"};
    frame();
    EXPECT_TRUE(RewardVideoCell::videoReady);
    video.setAvailable(ids.videoZoneId, false);
    frame();
    EXPECT_FALSE(RewardVideoCell::videoReady);
}

TEST_F(BridgesTest, SignInScoresAndViews) {
    // Leaves the first sign-in open, which keeps the player signed out for the first half of the
    // test.
    games.signInAnswer = rt::services::ScriptedGameServices::SignInAnswer::NoAnswer;
    addBridges();
    ASSERT_EQ(games.calls.size(), 1u);
    EXPECT_EQ(games.calls[0].op, "signIn");
    // Signed out: a score is dropped, a show word signs in instead of opening the view.
    GM::s.roundEnemyN = 42;
    GameServiceCell::gsCommand = {"submitScore", "showAllLeaderboards"};
    frame(2);
    // The sign-in from adding the bridge and the one caused by the show word; the score left no
    // call behind.
    ASSERT_EQ(games.calls.size(), 2u);
    EXPECT_EQ(games.calls[1].op, "signIn");
    games.setSignedIn(true);
    // Switched on by hand so that opening the view can be seen to switch it off, and closing it to
    // bring it back.
    GM::s.needPausePage = true;
    GameServiceCell::gsCommand = {"submitScore", "showAllLeaderboards"};
    frame(2);
    // Two more than before: signed in, both words now reach the service, in the order they were
    // queued.
    ASSERT_EQ(games.calls.size(), 4u);
    EXPECT_EQ(games.calls[2].op, "submitScore");
    EXPECT_EQ(games.calls[2].score, 42);
    EXPECT_EQ(games.calls[2].id, ids.leaderboardId);
    EXPECT_EQ(games.calls[3].op, "showLeaderboard");
    EXPECT_FALSE(GM::s.needPausePage);
    games.dismissView();
    frame();
    EXPECT_TRUE(GM::s.needPausePage);
}

TEST_F(BridgesTest, AFailureIsLoggedWithItsTypeAndReason) {
    games.signInAnswer = rt::services::ScriptedGameServices::SignInAnswer::Fail;
    GM::s.needPausePage = true;
    addBridges();
    frame();
    // Built only to obtain the type's text, so the expected log line follows the event class
    // instead of a copied string.
    rt::services::GameServiceEvent e;
    e.kind = rt::services::GameServiceEvent::Kind::SignInFailed;
    EXPECT_TRUE(logged(std::string("ERROR: ") + e.type() + ": " + games.failReason));
    // It was on before the bridge was added; after a failed sign-in it is off and is not put back.
    EXPECT_FALSE(GM::s.needPausePage);
}

TEST_F(BridgesTest, UnlocksReadTheirOwnRowsAndTheCatchUpPassStopsWhenNothingNewIsConfirmed) {
    games.setSignedIn(true);
    addBridges();
    auto& ach = GM::s.AchArr;
    // Row 0 must have a real id and row 1 the text 0000, which stands for none. The expectations
    // below rest on this, so a changed award table stops the test here.
    ASSERT_NE(ach[0].serviceId, "0000");
    ASSERT_EQ(ach[1].serviceId, "0000");
    // Two awards reached in one check: each word reads its own row; a row without an id is
    // never sent.
    games.unlockAnswer = rt::services::ScriptedGameServices::UnlockAnswer::NoAnswer;
    GameServiceCell::gsCommand = {"unlockAchievement", "unlockAchievement", "unlockAchievement"};
    // Read in step with the words: the first takes row 0, the second row 2, the third row 1. Row 1
    // has no id and so is missing from the requests.
    GameServiceCell::unlockRows = {0, 2, 1};
    frame(3);
    EXPECT_EQ(unlocks(), (std::vector<std::string>{ach[0].serviceId, ach[2].serviceId}));

    // A claimed award that the service has not confirmed goes again with the view's pass.
    ach[6].state = 2;
    // Claimed like row 6 but without an id, so the pass has to skip it.
    ach[1].state = 2;
    ach[8].state = 1; // reached, not claimed: not part of the pass
    games.calls.clear();
    GameServiceCell::gsCommand = {"showAchievements"};
    frame();
    EXPECT_EQ(unlocks(), std::vector<std::string>{ach[6].serviceId});

    // A service that answers with ids no row holds: no new pass, no growth of requests.
    games.calls.clear();
    games.unlockAnswer = rt::services::ScriptedGameServices::UnlockAnswer::ConfirmOtherId;
    GameServiceCell::gsCommand = {"unlockAchievement"};
    GameServiceCell::unlockRows = {12};
    // Many more frames than one request needs, so a pass that kept setting itself off again would
    // show up as extra unlocks.
    frame(10);
    EXPECT_EQ(unlocks(), std::vector<std::string>{ach[12].serviceId});

    // A real confirmation marks its row and runs the pass once more; a repeat does not.
    games.calls.clear();
    games.unlockAnswer = rt::services::ScriptedGameServices::UnlockAnswer::ConfirmTwice;
    // Copied now, because a confirmation overwrites the id in the row with 1111 and the requests
    // could no longer be compared with it.
    const std::string id14 = ach[14].serviceId, id6 = ach[6].serviceId;
    GameServiceCell::gsCommand = {"unlockAchievement"};
    GameServiceCell::unlockRows = {14};
    frame(10);
    EXPECT_EQ(ach[14].serviceId, "1111");
    // Row 14 is sent and confirmed, which starts a pass that sends row 6, claimed but unconfirmed.
    // Its confirmation starts another pass that finds nothing: row 1 has no id, and row 8 is not
    // claimed. The second copy of each answer matches no row any more, so two requests remain in
    // ten frames.
    EXPECT_EQ(unlocks(), (std::vector<std::string>{id14, id6}));
    EXPECT_EQ(ach[6].serviceId, "1111");
}

} // namespace
