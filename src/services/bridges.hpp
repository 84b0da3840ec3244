#pragma once
// The three bridges to the outside services. Each is an invisible object on the stage with a
// class-level queue of words that any part appends to; the bridge takes exactly one word per
// frame, in the order of appending, and answers through the game's state and other queues.
// The services themselves are reached through the platform (shell::platform()); a bridge
// whose service is missing or unsupported still drains its queue and does nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace rt::services {
struct VideoEvent;
struct GameServiceEvent;
} // namespace rt::services

namespace services {

// A bridge: takes the head word of its queue each frame and hands it to `run`.
class ServiceBridge : public rt::Sprite {
protected:
    ServiceBridge(std::vector<std::string>& queue, const char* handlerName);
    // The start routine, once the bridge is on the stage.
    virtual void start() = 0;
    // One word of the queue ("" and "empty" included; the bridge decides).
    virtual void run(const std::string& word) = 0;

private:
    void step();
    std::vector<std::string>& queue_;
};

// Analytics: every word is one screen view.
class GACell : public ServiceBridge {
public:
    static inline std::vector<std::string> gaCommand;
    GACell();

protected:
    void start() override;
    void run(const std::string& word) override;

private:
    bool supported_ = false;
};

// The rewarded videos of the free rewards page.
class RewardVideoCell : public ServiceBridge {
public:
    static inline std::vector<std::string> rewardVideoCommand;
    // A video can be shown in the video zone.
    static inline bool videoReady = false;
    // Gold paid for one coin video that played through (the rewards page sets it).
    static inline std::int32_t freeCoinN = 2000;
    // "coin" or "diamond": the kind of the latest request that showed a video.
    std::string rewardType;

    RewardVideoCell();

    void handleAdFinish(bool playedThrough);
    void handleAdAvailabilityChange(const std::string& zone, bool available);

protected:
    void start() override;
    void run(const std::string& word) override;

private:
    void playVideo(const char* kind);
    void onEvent(const rt::services::VideoEvent& e);
    bool supported_ = false;
    std::string appId_, videoZone_, rewardedZone_;
};

// Sign-in, the survive leaderboard and the mirrored achievements.
class GameServiceCell : public ServiceBridge {
public:
    static inline std::vector<std::string> gsCommand;
    // The award row of each "unlockAchievement" word in gsCommand, in the same order, so every
    // report carries its own row.
    static inline std::vector<int> unlockRows;

    GameServiceCell();

    bool checkSignedIn() const;
    // Re-sends every claimed award that the service has not confirmed yet.
    void submitAchIfItisClaimedBefore();

protected:
    void start() override;
    void run(const std::string& word) override;

private:
    void onEvent(const rt::services::GameServiceEvent& e);
    void signInMobile();
    void claimMobileAch(const std::string& id);
    bool supported_ = false;
    std::string leaderboardId_;
};

// Empties the three queues and the class-level state of the bridges (tests).
void resetBridgeQueues();

} // namespace services
