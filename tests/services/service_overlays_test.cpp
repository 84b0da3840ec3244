/*
 * Drives the overlays for the local video offer, the leaderboard and the achievements on a
 * headless screen, and reads back what a player would see. SetUp hands the fake clock, the video
 * service and the game services to the platform and puts the overlay on the stage. A test asks a
 * service to show something, and frame() pumps the services, steps the screen and then moves the
 * clock, so the request reaches the overlay. Presses go in at stage coordinates, and their outcome
 * returns through the listener set on the service. The checks rely on showing(), on visible and on
 * the text collected from the display tree.
 */
#include "services/service_overlays.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "combat/game_function.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/services/service_ids.hpp"
#include "runtime/storage.hpp"
#include "runtime/text.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "support/headless.hpp"

#include <unistd.h>

namespace {

using rt::services::ServiceIds;
using services::ServiceOverlays;
using shell::GM;

// Every text shown on the overlay, in order.
std::string allText(const rt::DisplayObject& o) {
    // Walks the tree depth first, in child order, and ends each text with a bar. The bar lets a
    // search tie neighbouring fields together, such as a name and its state, or pin down the end
    // of a field.
    std::string out;
    if (auto* t = dynamic_cast<const rt::TextField*>(&o)) out += t->text() + "|";
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) out += allText(*c->getChildAt(i));
    return out;
}

class ServiceOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        GM::resetState();
        GM::s.appScale = 1;
        GM::s.deviceWidth = 992;
        GM::s.deviceHeight = 558;
        // The process id keeps test processes that run at the same time out of each other's
        // database.
        dir = std::filesystem::temp_directory_path() / ("valdrun-overlay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        storage = std::make_unique<rt::SqliteStorage>(dir.string());
        games = std::make_unique<rt::services::LocalGameServices>(*storage, clock);
        shell::Platform p;
        p.clock = &clock;
        p.video = &video;
        p.gameServices = games.get();
        shell::setPlatform(p);
        overlay = rt::make<ServiceOverlays>();
        screen.stage->addChild(overlay);
        services::Translations::load(services::Translations::defaultPath());
    }
    void TearDown() override {
        // The platform holds bare pointers to the clock, the video and the game services, so they
        // are withdrawn before anything is destroyed. The game services go before the storage they
        // were built on, and the folder is removed last, once the storage is gone.
        shell::setPlatform({});
        games.reset();
        storage.reset();
        std::filesystem::remove_all(dir);
        GM::resetState();
    }
    // A frame of the game: the services first, between frames.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            video.pump();
            games->pump();
            screen.step();
            // Thirty frames make one second of game time; the frame counts in the tests are worked
            // out from this.
            clock.advance(1000.0 / 30);
        }
    }

    // The same size as the device size in SetUp. The press positions in the tests assume it.
    testing_support::Headless screen{992, 558};
    // The leaderboard test looks for this date in its list, so the two must change together.
    rt::FakeClock clock{0, 1'767'225'600'000}; // 2026-01-01
    rt::services::LocalVideo video;
    std::filesystem::path dir;
    std::unique_ptr<rt::SqliteStorage> storage;
    std::unique_ptr<rt::services::LocalGameServices> games;
    std::shared_ptr<ServiceOverlays> overlay;
    const ServiceIds ids = ServiceIds::fromBuild();
};

TEST_F(ServiceOverlaysTest, TheVideoOfferCountsDownAfterWatchAndClosesPlayedThrough) {
    video.configure("1.0", ids.videoAppId, ids.videoZoneId, ids.rewardedZoneId);
    bool finished = false, playedThrough = false;
    video.setListener([&](const rt::services::VideoEvent& e) {
        if (e.kind == rt::services::VideoEvent::Kind::Finished) finished = true, playedThrough = e.playedThrough;
    });
    frame();
    EXPECT_FALSE(overlay->visible);
    video.show(ids.videoZoneId);
    frame();
    EXPECT_EQ(overlay->showing(), "offer");
    EXPECT_NE(allText(*overlay).find("Watch a short video"), std::string::npos);
    if (const char* keep = std::getenv("VALDRUN_KEEP_PICTURES"))
        screen.frame()->writePng(std::string(keep) + "/video-offer.png");
    // The cover takes presses meant for the game below it.
    screen.tap(20, 20);
    EXPECT_EQ(overlay->showing(), "offer");
    screen.tap(396, 325); // Watch
    frame();
    EXPECT_EQ(overlay->showing(), "counting 5");
    // Forty frames are about 1.33 s, leaving some 3.67 s of the five, which is shown rounded up as
    // 4.
    frame(40);
    EXPECT_EQ(overlay->showing(), "counting 4");
    EXPECT_NE(allText(*overlay).find("Your reward comes in 4 s"), std::string::npos);
    // With the forty before, this makes 155 frames or about 5.17 s, just past the end of the
    // count.
    frame(115);
    EXPECT_FALSE(overlay->visible);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(playedThrough);
}

TEST_F(ServiceOverlaysTest, SkipClosesTheOfferWithoutTheRewardInTheCurrentLanguage) {
    GM::s.Language = "fr";
    // The index is brought in line with the language name set above; this must come before the
    // overlay fills its texts.
    combat::GameFunction::UpdateLanguageIndex();
    video.configure("1.0", ids.videoAppId, ids.videoZoneId, ids.rewardedZoneId);
    // Starts as true, the opposite of what is expected, so the false at the end must come from the
    // event.
    bool finished = false, playedThrough = true;
    video.setListener([&](const rt::services::VideoEvent& e) {
        if (e.kind == rt::services::VideoEvent::Kind::Finished) finished = true, playedThrough = e.playedThrough;
    });
    video.show(ids.videoZoneId);
    frame();
    const std::string shown = allText(*overlay);
    EXPECT_NE(shown.find("Regarder"), std::string::npos);
    EXPECT_NE(shown.find("Passer"), std::string::npos);
    screen.tap(596, 325); // Skip
    frame();
    EXPECT_FALSE(overlay->visible);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(playedThrough);
}

TEST_F(ServiceOverlaysTest, TheLeaderboardListsTheBestSurviveScoresWithDatesAndCloses) {
    bool dismissed = false;
    games->setListener([&](const rt::services::GameServiceEvent& e) {
        if (e.kind == rt::services::GameServiceEvent::Kind::LeaderboardViewDismissed) dismissed = true;
    });
    games->signIn();
    // Signing in is given two rounds of pumping before any score is sent.
    frame(2);
    // Sent out of order, so the descending list checked below shows sorting and not the order of
    // arrival.
    for (int score : {12, 250, 87}) games->submitScore(ids.leaderboardId, score);
    games->showLeaderboard(ids.leaderboardId);
    frame();
    EXPECT_EQ(overlay->showing(), "leaderboard");
    const std::string shown = allText(*overlay);
    EXPECT_NE(shown.find("Survive: best scores"), std::string::npos);
    EXPECT_LT(shown.find("250"), shown.find("87"));
    // The bar after 12 asks for a field that ends there, so these digits inside a longer text do
    // not count.
    EXPECT_LT(shown.find("87"), shown.find("12|"));
    EXPECT_NE(shown.find("2026-01-01"), std::string::npos);
    // VALDRUN_KEEP_PICTURES=DIR keeps the picture for review.
    if (const char* keep = std::getenv("VALDRUN_KEEP_PICTURES"))
        screen.frame()->writePng(std::string(keep) + "/local-leaderboard.png");
    screen.tap(496, 461); // Close
    frame(2);
    EXPECT_FALSE(overlay->visible);
    EXPECT_TRUE(dismissed);
}

TEST_F(ServiceOverlaysTest, TheAchievementsViewNamesTheMirroredAwardsInTheLanguage) {
    GM::s.Language = "es";
    combat::GameFunction::UpdateLanguageIndex();
    games->signIn();
    frame(2);
    games->unlockAchievement(ids.achievementForRow(0));
    games->showAchievements();
    frame(2);
    EXPECT_EQ(overlay->showing(), "achievements");
    const std::string shown = allText(*overlay);
    EXPECT_NE(shown.find("Logros"), std::string::npos);
    // Name and state are matched as one piece, which shows that the unlocked state belongs to this
    // award, while the one that was not unlocked still reads as locked.
    EXPECT_NE(shown.find("Mata a 30 enemigos|Desbloqueado"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Derrota a Mr Mossroom|Bloqueado"), std::string::npos) << shown;
}

} // namespace
