/*
 * Offers two rewarded-video services, one driven by test settings and one that stands an overlay
 * in for the video. For the overlay, show() opens it, button presses change its state, and each
 * pump advances it by one frame and turns its outcome into a Finished event. configure() has to
 * succeed before the overlay service reports a zone as available.
 */
#include "runtime/services/rewarded_video.hpp"

#include "runtime/trace.hpp"

namespace rt::services {

// ---- ScriptedVideo ----------------------------------------------------------------------

bool ScriptedVideo::available(const std::string& zone) const {
    availabilityQueries.push_back(zone);
    auto it = available_.find(zone);
    return isSupported && it != available_.end() && it->second;
}

void ScriptedVideo::setAvailable(const std::string& zone, bool available, bool announce) {
    available_[zone] = available;
    if (announce) pump_.post({VideoEvent::Kind::AvailabilityChanged, false, zone, available});
}

void ScriptedVideo::show(const std::string& zone) {
    shows.push_back(zone);
    if (!isSupported) return;
    showing_ = true;
    int serial = ++showSerial_;
    pump_.post({VideoEvent::Kind::Started, false, zone, false});
    // A wait of 0 still finishes on the next pump, because the pump raises it to one frame.
    if (finishAfterFrames >= 0)
        pump_.after(finishAfterFrames, [this, zone, serial] {
            // Ignores a timer left over from an earlier video. If video 1 is ended by finish() and
            // video 2 starts, the first timer finds serial 1 against 2 and does nothing.
            if (!showing_ || serial != showSerial_) return;
            showing_ = false;
            pump_.post({VideoEvent::Kind::Finished, playsThrough, zone, false});
        });
}

void ScriptedVideo::finish(bool playedThrough) {
    if (!showing_) return;
    showing_ = false;
    pump_.post({VideoEvent::Kind::Finished, playedThrough, {}, false});
}

// ---- VideoOverlay -----------------------------------------------------------------------

void VideoOverlay::open() {
    state_ = State::Offer;
    framesLeft_ = kCountdownFrames;
    pending_ = Outcome::None;
}

void VideoOverlay::press(Button b) {
    if (state_ == State::Hidden) return;
    if (b == Button::Skip) {
        state_ = State::Hidden;
        pending_ = Outcome::Skipped;
    } else if (state_ == State::Offer) {
        state_ = State::Counting;
    }
}

VideoOverlay::Outcome VideoOverlay::step() {
    // kCountdownFrames is 150, so the 150th step after Watch brings the count to 0 and closes the
    // overlay.
    if (state_ == State::Counting && --framesLeft_ <= 0) {
        framesLeft_ = 0;
        state_ = State::Hidden;
        pending_ = Outcome::PlayedThrough;
    }
    // Handing the outcome out clears it, so one closing gives one Finished event. A Skip waits
    // here until the next step.
    Outcome o = pending_;
    pending_ = Outcome::None;
    return o;
}

// ---- LocalVideo -------------------------------------------------------------------------

LocalVideo::LocalVideo(ServiceIds ids) : ids_(std::move(ids)) {}

void LocalVideo::configure(const std::string&, const std::string& appId, const std::string& videoZone,
                           const std::string& rewardedZone) {
    if (!supported() || appId != ids_.videoAppId) {
        trace("video: configured with an unknown application id");
        return;
    }
    configured_ = true;
    videoZone_ = videoZone;
    rewardedZone_ = rewardedZone;
}

bool LocalVideo::available(const std::string& zone) const {
    return configured_ && !overlay_.visible() && !zone.empty() && (zone == videoZone_ || zone == rewardedZone_);
}

void LocalVideo::show(const std::string& zone) {
    // available() is also false while the overlay is visible, so a second show() cannot restart a
    // running countdown.
    if (!available(zone)) {
        trace("video: nothing to show in zone " + zone);
        pump_.post({VideoEvent::Kind::Finished, false, zone, false});
        return;
    }
    shownZone_ = zone;
    overlay_.open();
    pump_.post({VideoEvent::Kind::Started, false, zone, false});
}

void LocalVideo::pump() {
    // Stepping before the delivery below lets the Finished event go out in the same frame that
    // closes the overlay.
    switch (overlay_.step()) {
    case VideoOverlay::Outcome::PlayedThrough:
        pump_.post({VideoEvent::Kind::Finished, true, shownZone_, false});
        break;
    case VideoOverlay::Outcome::Skipped:
        pump_.post({VideoEvent::Kind::Finished, false, shownZone_, false});
        break;
    case VideoOverlay::Outcome::None: break;
    }
    pump_.pump();
}

} // namespace rt::services
