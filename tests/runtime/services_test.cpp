// The outside services: scripted doubles and the local stand-ins.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/clock.hpp"
#include "runtime/services/analytics.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/storage.hpp"
#include "runtime/trace.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rt::services;
using GK = GameServiceEvent::Kind;
using VK = VideoEvent::Kind;

// Exercises the video, game and analytics services, both as scripted doubles and as local versions
// that work without a network. A call only queues its result, and the listener hears of it in a
// later pump(), so the tests make calls, check that nothing has arrived, pump, and then read the
// collected events. The local game services and analytics keep their data in a SQLite store inside
// a temporary folder that is deleted with its TempDir, and take their time from a fake clock.
struct TempDir {
    TempDir() {
        // mkdtemp() writes the unique name over the X's in place, so it needs a writable buffer;
        // the result is copied into path before that buffer goes.
        std::string tmpl = (fs::temp_directory_path() / "valdrun-services-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
};

ServiceIds testIds() {
    ServiceIds ids;
    ids.videoAppId = "app";
    ids.videoZoneId = "zoneV";
    ids.rewardedZoneId = "zoneR";
    ids.leaderboardId = "board";
    // The numbers are award rows, not positions: boss1 is second in the list but belongs to row 2,
    // and row 1 has no achievement.
    ids.achievementIds = {{0, "kill30"}, {2, "boss1"}};
    ids.trackingId = "track";
    return ids;
}

// ---- rewarded video ----

TEST(ScriptedVideo, EventsComeOnlyFromThePump) {
    ScriptedVideo v;
    std::vector<VideoEvent> got;
    v.setListener([&](const VideoEvent& e) { got.push_back(e); });
    v.setAvailable("zoneV", true);
    // The pump that delivers Started counts as the first of these three frames, so Finished comes
    // on the third pump, not the fourth.
    v.finishAfterFrames = 3;
    v.playsThrough = false;
    v.show("zoneV");
    EXPECT_TRUE(got.empty()); // nothing inside the calls
    v.pump();
    // Both the availability change and the start were waiting, and one pump delivers them in the
    // order of the calls.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, VK::AvailabilityChanged);
    EXPECT_TRUE(got[0].available);
    EXPECT_EQ(got[1].kind, VK::Started);
    v.pump();
    EXPECT_EQ(got.size(), 2u);
    v.pump(); // the third frame after the show
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].kind, VK::Finished);
    EXPECT_FALSE(got[2].playedThrough);
    EXPECT_FALSE(v.showing());
}

TEST(ScriptedVideo, FinishOnRequestAndListenerCallsWaitForTheNextPump) {
    ScriptedVideo v;
    // The last argument keeps the change from being announced: the zone is available at once, yet
    // no AvailabilityChanged event turns up in the counts below.
    v.setAvailable("zoneV", true, false);
    std::vector<VideoEvent> got;
    v.setListener([&](const VideoEvent& e) {
        got.push_back(e);
        if (e.kind == VK::Finished) v.show("zoneV"); // a second request from inside the handler
    });
    EXPECT_TRUE(v.available("zoneV"));
    EXPECT_FALSE(v.available("zoneR"));
    v.show("zoneV");
    v.pump();
    v.finish(true);
    v.pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].playedThrough);
    // The request made inside the handler is recorded straight away, but its Started event must
    // not join the pump that is still delivering; it comes with the next one.
    EXPECT_EQ(v.shows.size(), 2u);
    v.pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].kind, VK::Started);
}

TEST(ScriptedVideo, UnsupportedHasNothing) {
    ScriptedVideo v;
    v.isSupported = false;
    // The zone is marked available on purpose, to show that lack of support overrides it.
    v.setAvailable("zoneV", true, false);
    EXPECT_FALSE(v.available("zoneV"));
}

TEST(VideoOverlay, WatchCountsDownSkipClosesAtOnce) {
    VideoOverlay o;
    o.open();
    EXPECT_EQ(o.state(), VideoOverlay::State::Offer);
    EXPECT_EQ(o.step(), VideoOverlay::Outcome::None); // the offer waits
    // A step during the offer does not use up the countdown, which starts only once Watch is
    // pressed.
    EXPECT_EQ(o.secondsLeft(), 5);
    o.press(VideoOverlay::Button::Watch);
    int frames = 0;
    VideoOverlay::Outcome out = VideoOverlay::Outcome::None;
    // The limit of 1000 keeps a countdown that never ends from hanging the test run.
    while (out == VideoOverlay::Outcome::None && frames < 1000) {
        out = o.step();
        ++frames;
    }
    EXPECT_EQ(out, VideoOverlay::Outcome::PlayedThrough);
    // The last counted step itself returns the outcome, so the number of steps equals the constant
    // with no extra one to collect the result.
    EXPECT_EQ(frames, VideoOverlay::kCountdownFrames);
    EXPECT_FALSE(o.visible());

    o.open();
    o.press(VideoOverlay::Button::Watch);
    o.step();
    o.press(VideoOverlay::Button::Skip);
    // Skip during the countdown is reported by the next step, and only once; the step after it is
    // back to None.
    EXPECT_EQ(o.step(), VideoOverlay::Outcome::Skipped);
    EXPECT_EQ(o.step(), VideoOverlay::Outcome::None);
}

TEST(LocalVideo, ShowsTheOverlayAndReportsHowItEnded) {
    LocalVideo v(testIds());
    ASSERT_TRUE(v.supported());
    EXPECT_FALSE(v.available("zoneV")); // not before configuration
    v.configure("1.0", "app", "zoneV", "zoneR");
    EXPECT_TRUE(v.available("zoneV"));
    EXPECT_FALSE(v.available("elsewhere"));
    std::vector<VideoEvent> got;
    v.setListener([&](const VideoEvent& e) { got.push_back(e); });

    v.show("zoneV");
    // The overlay opens inside show(), while the Started event still waits for the pump.
    EXPECT_TRUE(v.overlay().visible());
    EXPECT_FALSE(v.available("zoneV")); // one at a time
    v.pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, VK::Started);
    // Here Skip is pressed on the offer itself, before any countdown, and still ends as a Finished
    // that was not played through.
    v.press(VideoOverlay::Button::Skip);
    v.pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].kind, VK::Finished);
    EXPECT_FALSE(got[1].playedThrough);

    v.show("zoneV");
    v.press(VideoOverlay::Button::Watch);
    // The first of these pumps also delivers Started, so the countdown needs no pump of its own
    // before it: two more events bring the total to 4.
    for (int i = 0; i < VideoOverlay::kCountdownFrames; ++i) v.pump();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[3].playedThrough);
}

TEST(LocalVideo, MissingIdsMeanUnsupported) {
    ServiceIds ids = testIds();
    // One blank id is enough to make the whole service unsupported, and configuring it afterwards
    // does not bring it back.
    ids.rewardedZoneId.clear();
    LocalVideo v(ids);
    EXPECT_FALSE(v.supported());
    v.configure("1.0", "app", "zoneV", "");
    EXPECT_FALSE(v.available("zoneV"));
}

// ---- game services ----

struct Recorder {
    std::vector<GameServiceEvent> events;
    // The returned function holds a pointer to this Recorder, so the Recorder must stay alive and
    // in place while the service can still deliver events.
    auto listener() {
        return [this](const GameServiceEvent& e) { events.push_back(e); };
    }
};

TEST(ScriptedGameServices, SignInAnswers) {
    for (auto answer : {ScriptedGameServices::SignInAnswer::Succeed, ScriptedGameServices::SignInAnswer::Fail,
                        ScriptedGameServices::SignInAnswer::NoAnswer}) {
        ScriptedGameServices g;
        Recorder r;
        g.setListener(r.listener());
        g.signInAnswer = answer;
        g.failReason = "no network";
        g.signIn();
        // The signed-in state changes together with the event, not when the request is made.
        EXPECT_FALSE(g.signedIn());
        EXPECT_TRUE(r.events.empty());
        g.pump();
        // The second pump shows that an answer is given once and that NoAnswer stays quiet.
        g.pump();
        switch (answer) {
        case ScriptedGameServices::SignInAnswer::Succeed:
            ASSERT_EQ(r.events.size(), 1u);
            EXPECT_EQ(r.events[0].kind, GK::SignedIn);
            EXPECT_TRUE(g.signedIn());
            break;
        case ScriptedGameServices::SignInAnswer::Fail:
            ASSERT_EQ(r.events.size(), 1u);
            EXPECT_TRUE(r.events[0].failure());
            EXPECT_STREQ(r.events[0].type(), "signInFailed");
            EXPECT_EQ(r.events[0].reason, "no network");
            EXPECT_FALSE(g.signedIn());
            break;
        case ScriptedGameServices::SignInAnswer::NoAnswer:
            EXPECT_TRUE(r.events.empty());
            EXPECT_FALSE(g.signedIn());
            break;
        }
    }
}

TEST(ScriptedGameServices, ViewsStayOpenUntilDismissed) {
    ScriptedGameServices g;
    Recorder r;
    g.setListener(r.listener());
    // Sets the state directly, without a sign-in event, so the list stays empty through the ten
    // pumps below.
    g.setSignedIn(true);
    g.showLeaderboard("board");
    for (int i = 0; i < 10; ++i) g.pump();
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(g.openView(), ScriptedGameServices::View::Leaderboard);
    g.dismissView();
    g.pump();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].kind, GK::LeaderboardViewDismissed);
    // The same dismissView() reports a different kind of event depending on which view was open.
    g.showAchievements();
    g.dismissView();
    g.pump();
    EXPECT_EQ(r.events.back().kind, GK::AchievementsViewDismissed);
}

TEST(ScriptedGameServices, UnlockAnswers) {
    using A = ScriptedGameServices::UnlockAnswer;
    ScriptedGameServices g;
    Recorder r;
    g.setListener(r.listener());
    g.lateFrames = 5;
    // Each unlock call takes the next answer in turn: "a" is confirmed, "b" late, "c" twice, "d"
    // under another id, "e" fails and "f" gets nothing.
    g.unlockScript = {A::Confirm, A::ConfirmLate, A::ConfirmTwice, A::ConfirmOtherId, A::Fail, A::NoAnswer};
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) g.unlockAchievement(id);
    EXPECT_TRUE(r.events.empty());
    g.pump();
    std::vector<std::pair<GK, std::string>> first;
    for (auto& e : r.events) first.emplace_back(e.kind, e.id);
    EXPECT_EQ(first, (std::vector<std::pair<GK, std::string>>{{GK::AchievementUnlocked, "a"},
                                                               {GK::AchievementUnlocked, "c"},
                                                               {GK::AchievementUnlocked, "other-achievement"},
                                                               {GK::AchievementUnlockFailed, "e"}}));
    r.events.clear();
    g.pump();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].id, "c"); // the second confirmation
    r.events.clear();
    // With the two pumps above these make five, the value of lateFrames, so "b" is confirmed on
    // the last of them.
    for (int i = 0; i < 3; ++i) g.pump();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].id, "b"); // late
    for (int i = 0; i < 20; ++i) g.pump();
    EXPECT_EQ(r.events.size(), 1u); // "f" never answers
    // Every request is recorded, also the one that was never answered.
    EXPECT_EQ(g.calls.size(), 6u);
}

class LocalServices : public ::testing::Test {
protected:
    LocalServices() : store(dir.path) {}
    // Must be declared before store: the database is opened inside this folder, and since members
    // are destroyed in reverse order, it is closed before the folder is deleted.
    TempDir dir;
    rt::SqliteStorage store;
    rt::FakeClock clock;
};

TEST_F(LocalServices, SignInScoresAndTheLeaderboardView) {
    LocalGameServices g(store, clock, testIds());
    Recorder r;
    g.setListener(r.listener());
    ASSERT_TRUE(g.supported());
    // The score fails for good: signing in before the pump does not rescue it, and its failure is
    // delivered ahead of SignedIn.
    g.submitScore("board", 5); // not signed in yet
    g.signIn();
    g.pump();
    EXPECT_TRUE(g.signedIn());
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].kind, GK::ScoreSubmitFailed);
    EXPECT_EQ(r.events[1].kind, GK::SignedIn);
    r.events.clear();

    for (int s : {12, 40, 7}) {
        g.submitScore("board", s);
        clock.advance(1000);
    }
    g.submitScore("elsewhere", 99);
    g.pump();
    // The three accepted scores raise no event, so the only one is the failure for the unknown
    // board.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].kind, GK::ScoreSubmitFailed);

    g.showLeaderboard("board");
    ASSERT_EQ(g.view().kind, ServiceView::Kind::Leaderboard);
    std::vector<std::int64_t> scores;
    for (auto& row : g.view().rows) scores.push_back(row.score);
    // Rows are sorted by score, highest first, not by time of submission: 12, 40, 7 becomes 40,
    // 12, 7.
    EXPECT_EQ(scores, (std::vector<std::int64_t>{40, 12, 7}));
    g.dismissView();
    EXPECT_EQ(g.view().kind, ServiceView::Kind::None);
    g.pump();
    EXPECT_EQ(r.events.back().kind, GK::LeaderboardViewDismissed);
}

TEST_F(LocalServices, UnlocksAreKeptInTheDatabase) {
    {
        // The inner scope destroys this service before the next one is made, so what the second
        // one knows can only have come from the store.
        LocalGameServices g(store, clock, testIds());
        Recorder r;
        g.setListener(r.listener());
        g.signIn();
        g.pump();
        g.unlockAchievement("boss1");
        g.unlockAchievement("boss1");
        g.unlockAchievement("nope");
        EXPECT_EQ(r.events.size(), 1u); // only the sign-in so far
        g.pump();
        std::vector<std::pair<GK, std::string>> got;
        for (auto& e : r.events) got.emplace_back(e.kind, e.id);
        // The unknown id is refused ahead of the confirmations although it was asked for last.
        // Unlocking boss1 again is confirmed again, but the store lists it once, as the check
        // after this block shows.
        EXPECT_EQ(got, (std::vector<std::pair<GK, std::string>>{{GK::SignedIn, ""},
                                                                 {GK::AchievementUnlockFailed, "nope"},
                                                                 {GK::AchievementUnlocked, "boss1"},
                                                                 {GK::AchievementUnlocked, "boss1"}}));
    }
    LocalGameServices again(store, clock, testIds());
    EXPECT_EQ(again.unlockedAchievements(), std::vector<std::string>{"boss1"});
    again.signIn();
    again.pump();
    again.showAchievements();
    // The view lists the configured achievements in the order of the ids, locked ones included, so
    // boss1 is at index 1 while its awardRow is 2.
    ASSERT_EQ(again.view().rows.size(), 2u);
    EXPECT_EQ(again.view().rows[0].id, "kill30");
    EXPECT_FALSE(again.view().rows[0].unlocked);
    EXPECT_TRUE(again.view().rows[1].unlocked);
    EXPECT_EQ(again.view().rows[1].awardRow, 2);
}

TEST_F(LocalServices, MissingIdsMeanUnsupported) {
    ServiceIds ids = testIds();
    ids.leaderboardId.clear();
    LocalGameServices g(store, clock, ids);
    EXPECT_FALSE(g.supported());
    g.signIn();
    g.pump();
    EXPECT_FALSE(g.signedIn());
    ids.trackingId.clear();
    EXPECT_FALSE(LocalAnalytics(store, clock, ids).supported());
}

TEST_F(LocalServices, AnalyticsAppendsScreenViews) {
    LocalAnalytics a(store, clock, testIds());
    ASSERT_TRUE(a.supported());
    // A view reported before createTracker() is lost rather than kept for later, so "dropped" is
    // missing from the list below.
    a.screenView("dropped"); // no tracker yet
    a.createTracker("track");
    // The last name holds a quote and SQL, and has to come back as plain text with the table still
    // there.
    for (const char* v : {"Caching", "village", "empty", "", "a'); DROP TABLE records; --"}) {
        a.screenView(v);
        // Moving the clock after each view gives them different times, which the strict comparison
        // of first and last below depends on.
        clock.advance(10);
    }
    auto views = a.views();
    std::vector<std::string> names;
    for (auto& v : views) names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Caching", "village", "empty", "", "a'); DROP TABLE records; --"}));
    EXPECT_LT(views.front().atMs, views.back().atMs);
    // The game's own records share the database untouched.
    rt::Record rec(store, "vdnSettings1041");
    rec.set("firstLog", false);
    EXPECT_TRUE(rec.flush());
}

TEST(ScriptedAnalytics, RecordsViewsOnlyWithATrackerWhenSupported) {
    ScriptedAnalytics a;
    a.screenView("x");
    a.createTracker("track");
    a.screenView("village");
    EXPECT_EQ(a.views, std::vector<std::string>{"village"});
    a.isSupported = false;
    // The tracker still exists here, so it is the lack of support alone that drops this view.
    a.screenView("battle");
    EXPECT_EQ(a.views.size(), 1u);
}

TEST(ServiceIds, BuildSettingsAreFilledIn) {
    ServiceIds ids = ServiceIds::fromBuild();
    EXPECT_TRUE(ids.hasVideoIds());
    EXPECT_TRUE(ids.hasGameServiceIds());
    EXPECT_TRUE(ids.hasAnalyticsIds());
    EXPECT_EQ(ids.achievementIds.size(), 11u);
    EXPECT_EQ(ids.achievementIds.back().first, 30);
    // Lookup goes by award row, and the rows have gaps: 11 entries reach up to row 30, and a row
    // without an achievement, such as 1, gives an empty id.
    EXPECT_FALSE(ids.achievementForRow(6).empty());
    EXPECT_TRUE(ids.achievementForRow(1).empty());
}

} // namespace
