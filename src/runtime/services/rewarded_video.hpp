#pragma once
// The rewarded-video service: configuration with application and zone ids, availability per
// zone with a change event, showing a video, and a finished event that says whether it
// played through.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "runtime/services/service_ids.hpp"
#include "runtime/services/service_pump.hpp"

namespace rt::services {

struct VideoEvent {
    enum class Kind { Started, Finished, AvailabilityChanged } kind = Kind::Started;
    bool playedThrough = false; // Finished
    std::string zone;           // AvailabilityChanged (and the zone shown for the others)
    bool available = false;     // AvailabilityChanged
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual bool supported() const = 0;
    virtual void configure(const std::string& appVersion, const std::string& appId, const std::string& videoZone,
                           const std::string& rewardedZone) = 0;
    virtual bool available(const std::string& zone) const = 0;
    virtual void show(const std::string& zone) = 0;

    // Subscribes to the three events (one listener).
    void setListener(ServicePump<VideoEvent>::Listener l) { pump_.setListener(std::move(l)); }
    // Once per frame, between frames: advances the service and delivers its events.
    virtual void pump() { pump_.pump(); }

protected:
    ServicePump<VideoEvent> pump_;
};

// The test double: every answer is scripted.
class ScriptedVideo : public RewardedVideo {
public:
    bool isSupported = true;
    // Frames from show() to the finished event; -1 waits for finish().
    int finishAfterFrames = -1;
    bool playsThrough = true;

    std::vector<std::array<std::string, 4>> configureCalls;
    std::vector<std::string> shows;
    mutable std::vector<std::string> availabilityQueries;

    bool supported() const override { return isSupported; }
    void configure(const std::string& appVersion, const std::string& appId, const std::string& videoZone,
                   const std::string& rewardedZone) override {
        configureCalls.push_back({appVersion, appId, videoZone, rewardedZone});
    }
    bool available(const std::string& zone) const override;
    void show(const std::string& zone) override;

    // Sets the availability of a zone; with announce, the change event follows on the next pump.
    void setAvailable(const std::string& zone, bool available, bool announce = true);
    // Ends the video that shows (the event comes on the next pump).
    void finish(bool playedThrough);
    bool showing() const { return showing_; }

private:
    std::map<std::string, bool> available_;
    bool showing_ = false;
    int showSerial_ = 0;
};

// What the local stand-in shows: a full-screen overlay with Watch and Skip buttons and a short
// countdown. Watch starts the countdown; at its end the video has played through. Skip closes
// it at any time without the reward. Screens draw it from this state.
class VideoOverlay {
public:
    enum class State { Hidden, Offer, Counting };
    enum class Button { Watch, Skip };
    enum class Outcome { None, PlayedThrough, Skipped };
    static constexpr int kCountdownFrames = 5 * 30;

    State state() const { return state_; }
    bool visible() const { return state_ != State::Hidden; }
    int framesLeft() const { return framesLeft_; }
    // The whole seconds still to count, rounded up (5, 4, ... 1).
    int secondsLeft() const { return (framesLeft_ + 29) / 30; }

    void open();
    void press(Button b);
    // One frame; returns how the overlay closed on this frame, if it did.
    Outcome step();

private:
    State state_ = State::Hidden;
    int framesLeft_ = 0;
    Outcome pending_ = Outcome::None;
};

// The local stand-in for players: always has a video once configured with the build's ids,
// and shows the overlay in its place. Nothing leaves the machine.
class LocalVideo : public RewardedVideo {
public:
    explicit LocalVideo(ServiceIds ids = ServiceIds::fromBuild());

    bool supported() const override { return ids_.hasVideoIds(); }
    void configure(const std::string& appVersion, const std::string& appId, const std::string& videoZone,
                   const std::string& rewardedZone) override;
    bool available(const std::string& zone) const override;
    void show(const std::string& zone) override;
    void pump() override;

    const VideoOverlay& overlay() const { return overlay_; }
    // The overlay's buttons, pressed by the screen that draws it.
    void press(VideoOverlay::Button b) { overlay_.press(b); }

private:
    ServiceIds ids_;
    bool configured_ = false;
    std::string videoZone_, rewardedZone_, shownZone_;
    VideoOverlay overlay_;
};

} // namespace rt::services
