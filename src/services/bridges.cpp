/*
 * Connects three word queues to the platform's analytics, rewarded video and game services. Once a
 * bridge is added to the stage it runs its start routine, then each frame takes one word off its
 * static queue and hands it to run. A start that finds its service sets supported_, without which
 * run acts on no word, though the queue still empties. Answers come back through the listeners set
 * in start, which change the shared game state in GM::s and, for paid videos, append words to
 * BillingQueue. Each use asks the platform for its service again instead of keeping the pointer.
 */
#include "services/bridges.hpp"

#include "runtime/events.hpp"
#include "runtime/services/analytics.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/services/service_ids.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_panels/billing_queue.hpp"
#include "shell/gm.hpp"
#include "shell/mobile_log.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace services {
namespace {

void log(const std::string& line) { shell::MobileLog::append(line); }

} // namespace

// ---------------------------------------------------------------------------------------
// The pattern

ServiceBridge::ServiceBridge(std::vector<std::string>& queue, const char* handlerName) : queue_(queue) {
    mouseEnabled = false;
    mouseChildren = false;
    // The stage listener removes itself before start, so adding the bridge to the stage again
    // neither starts the service twice nor registers a second frame handler. handlerName is
    // captured as a bare pointer and read after the constructor has returned, so it must outlive
    // the bridge's construction; the bridges here pass string literals.
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "bridgeStart", [this, handlerName](rt::Event&) {
        removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "bridgeStart");
        start();
        addEventListener(rt::EventType::ENTER_FRAME, this, handlerName, [this](rt::Event&) { step(); });
    });
}

void ServiceBridge::step() {
    if (queue_.empty()) return;
    // The word leaves the queue before it runs: what it appends waits for later frames.
    const std::string word = queue_.front();
    // The copy above is needed because this erase, and any append made inside run, would
    // invalidate a reference into the vector.
    queue_.erase(queue_.begin());
    run(word);
}

// Resets class-level state only: a living bridge keeps its supported_ flag, its ids, its
// rewardType and its listener.
void resetBridgeQueues() {
    GACell::gaCommand.clear();
    RewardVideoCell::rewardVideoCommand.clear();
    RewardVideoCell::videoReady = false;
    RewardVideoCell::freeCoinN = 2000;
    GameServiceCell::gsCommand.clear();
    GameServiceCell::unlockRows.clear();
    screens::BillingQueue::bpCommand.clear();
}

// ---------------------------------------------------------------------------------------
// Analytics

GACell::GACell() : ServiceBridge(gaCommand, "gaHandler") {}

void GACell::start() {
    auto* service = shell::platform().analytics;
    if (!service || !service->supported()) {
        log("Analytics is not supported on this device");
        return;
    }
    supported_ = true;
    service->createTracker(rt::services::ServiceIds::fromBuild().trackingId);
    // The first view goes straight to the service, after the tracker exists, so it neither waits
    // for a frame nor depends on onTouchDevice as the queued words do.
    service->screenView("Caching");
    log("Analytics version: " + service->version());
}

void GACell::run(const std::string& word) {
    auto* service = shell::platform().analytics;
    // The word itself is the screen name, so an empty word is reported as well. Off a touch device
    // the word is dropped, not kept for later.
    if (supported_ && service && shell::GM::s.onTouchDevice) service->screenView(word);
}

// ---------------------------------------------------------------------------------------
// Rewarded videos

RewardVideoCell::RewardVideoCell() : ServiceBridge(rewardVideoCommand, "rewardVideoHandler") {}

void RewardVideoCell::start() {
    auto* service = shell::platform().video;
    if (!service || !service->supported()) {
        rt::trace("Rewarded video is not supported on this device");
        return;
    }
    supported_ = true;
    // The listener captures this, so the bridge has to live as long as the service may report
    // events. It is set before configure so that events raised by the setup already reach onEvent.
    service->setListener([this](const rt::services::VideoEvent& e) { onEvent(e); });
    const auto ids = rt::services::ServiceIds::fromBuild();
    appId_ = ids.videoAppId;
    videoZone_ = ids.videoZoneId;
    rewardedZone_ = ids.rewardedZoneId;
    service->configure("1.0", appId_, videoZone_, rewardedZone_);
    // Covers a zone that already holds a video, for which no change event need arrive. The zone
    // ids must be stored by now, because the availability handler compares against videoZone_.
    if (service->available(videoZone_)) videoReady = true;
}

void RewardVideoCell::run(const std::string& word) {
    if (word == "coinVideo") {
        playVideo("coin");
    } else if (word == "diamondVideo") {
        playVideo("diamond");
    } else if (word == "checkVideoReady") {
        auto* service = shell::platform().video;
        // This check can only raise videoReady; lowering it is left to the availability events.
        if (supported_ && service && service->available(videoZone_)) videoReady = true;
    }
}

void RewardVideoCell::playVideo(const char* kind) {
    auto* service = shell::platform().video;
    if (!supported_ || !service || !service->available(videoZone_)) return;
    // The kind is taken only by a request that shows a video, so a request that finds none
    // cannot change what the video on screen pays.
    rewardType = kind;
    // Cleared before the video shows; handleAdFinish sets it again once the video has played
    // through.
    shell::GM::s.needPausePage = false;
    service->show(videoZone_);
    GACell::gaCommand.emplace_back("FreeVideoPlayed");
    shell::GM::s.RewardVideoDate = shell::dateMillis();
}

void RewardVideoCell::onEvent(const rt::services::VideoEvent& e) {
    using Kind = rt::services::VideoEvent::Kind;
    switch (e.kind) {
    case Kind::Started: rt::trace("Ad Start"); break;
    case Kind::Finished: handleAdFinish(e.playedThrough); break;
    case Kind::AvailabilityChanged: handleAdAvailabilityChange(e.zone, e.available); break;
    }
}

// Pays by the rewardType that playVideo stored, since the event itself does not say what was
// promised. With freeCoinN at 2000, a coin video turns 500 gold into 2500. The queued word tells
// the billing side that the total changed.
void RewardVideoCell::handleAdFinish(bool playedThrough) {
    auto& s = shell::GM::s;
    if (!playedThrough) {
        log("AdFinished: Ad Play Fail");
        return;
    }
    log("AdFinished: Ad Play Success");
    if (rewardType == "coin") {
        s.GoldCoin += freeCoinN;
        screens::BillingQueue::bpCommand.emplace_back("updateCoins");
    } else if (rewardType == "diamond") {
        // The sum is formed in double, so adding 1 cannot overflow an integer before toInt
        // converts it back.
        s.DiamondN = shell::toInt(static_cast<double>(s.DiamondN) + 1);
        screens::BillingQueue::bpCommand.emplace_back("updateDiamonds");
    }
    s.needPausePage = true;
}

void RewardVideoCell::handleAdAvailabilityChange(const std::string& zone, bool available) {
    // Changes in other zones, the rewarded zone included, must not touch videoReady, which speaks
    // for videoZone_ alone.
    if (zone != videoZone_) return;
    videoReady = available;
    log(available ? "Video is ready" : "Video is not ready");
}

// ---------------------------------------------------------------------------------------
// Game services

GameServiceCell::GameServiceCell() : ServiceBridge(gsCommand, "gsHandler") {}

void GameServiceCell::start() {
    auto* service = shell::platform().gameServices;
    if (!service || !service->supported()) {
        log("Game services are not supported on this device");
        return;
    }
    supported_ = true;
    leaderboardId_ = rt::services::ServiceIds::fromBuild().leaderboardId;
    service->setListener([this](const rt::services::GameServiceEvent& e) { onEvent(e); });
    log("Game services version: " + service->version());
    log("Game services are set up");
    // Comes last because signInMobile does nothing until supported_ is set, and its answer needs
    // the listener.
    signInMobile();
}

// A true result also means the service pointer is not null, which is why the callers use their own
// pointer after this check without testing it.
bool GameServiceCell::checkSignedIn() const {
    auto* service = shell::platform().gameServices;
    return supported_ && service && service->signedIn();
}

void GameServiceCell::signInMobile() {
    auto* service = shell::platform().gameServices;
    if (!supported_ || !service || service->signedIn()) return;
    service->signIn();
}

void GameServiceCell::run(const std::string& word) {
    auto* service = shell::platform().gameServices;
    auto& s = shell::GM::s;
    if (word == "submitScore") {
        // A score submitted while signed out is dropped, not queued again.
        if (checkSignedIn()) service->submitScore(leaderboardId_, s.roundEnemyN);
    } else if (word == "showAllLeaderboards") {
        // While signed out, the request turns into a sign-in attempt and the word is used up; the
        // leaderboard opens only on a later request.
        if (!checkSignedIn()) {
            signInMobile();
            return;
        }
        s.needPausePage = false;
        service->showLeaderboard(leaderboardId_);
    } else if (word == "unlockAchievement") {
        // The row that queued this word travels with it.
        int row = s.unlockMobileAchN;
        // The row is taken before the checks below, so words and rows stay paired even when a
        // report is dropped. With rows 3 and 7 queued, the first word takes 3 and the second 7,
        // signed in or not. Without a queued row, unlockMobileAchN is used.
        if (!unlockRows.empty()) {
            row = unlockRows.front();
            unlockRows.erase(unlockRows.begin());
        }
        if (!checkSignedIn() || row < 0 || static_cast<std::size_t>(row) >= s.AchArr.size()) return;
        const std::string& id = s.AchArr[static_cast<std::size_t>(row)].serviceId;
        // "1111" is the mark claimMobileAch writes on a confirmed row, so such a row is not
        // reported again; "0000" and an empty id are not sent either.
        if (id == "0000" || id == "1111" || id.empty()) return;
        service->unlockAchievement(id);
    } else if (word == "showAchievements") {
        if (!checkSignedIn()) {
            signInMobile();
            return;
        }
        s.needPausePage = false;
        service->showAchievements();
        submitAchIfItisClaimedBefore();
    }
}

void GameServiceCell::onEvent(const rt::services::GameServiceEvent& e) {
    using Kind = rt::services::GameServiceEvent::Kind;
    auto& s = shell::GM::s;
    // A failed event of whatever kind ends here, so it can never mark an award as confirmed.
    if (e.failure()) {
        log(std::string("ERROR: ") + e.type() + ": " + e.reason);
        s.needPausePage = false;
        return;
    }
    switch (e.kind) {
    case Kind::SignedIn: s.needPausePage = false; break;
    case Kind::AchievementUnlocked: claimMobileAch(e.id); break;
    // Closing either view raises the flag that run cleared before opening it.
    case Kind::AchievementsViewDismissed:
    case Kind::LeaderboardViewDismissed: s.needPausePage = true; break;
    default: break;
    }
}

// Overwrites the id of each row that holds it with "1111". Since a new pass needs at least one
// newly marked row, the chain of confirmations and passes ends when no row is left to mark.
void GameServiceCell::claimMobileAch(const std::string& id) {
    bool marked = false;
    for (auto& row : shell::GM::s.AchArr) {
        if (row.serviceId == id && id != "0000" && id != "1111") {
            row.serviceId = "1111";
            marked = true;
        }
    }
    // Only a confirmation that marked a row starts a new pass: an answer for an id that no
    // row holds, or a repeated one, would otherwise send every pending row again, round after
    // round.
    if (marked) submitAchIfItisClaimedBefore();
}

// Rows are not marked here but on confirmation, so a claimed row whose answer never came goes out
// again in the next pass. Sign-in is checked before each send, and losing it ends the pass.
void GameServiceCell::submitAchIfItisClaimedBefore() {
    auto* service = shell::platform().gameServices;
    for (const auto& row : shell::GM::s.AchArr) {
        if (row.state != 2 || row.serviceId == "0000" || row.serviceId == "1111" || row.serviceId.empty()) continue;
        if (!checkSignedIn()) return;
        service->unlockAchievement(row.serviceId);
    }
}

} // namespace services
