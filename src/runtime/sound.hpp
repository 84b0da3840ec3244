#pragma once
// Sound playback. Sounds are assets found by class name ("S" + the sound's name, for example
// "SMouseClickBtn"), looked up once and kept. Playing one starts a new playback on a free
// channel and gives a handle to it; the handle sets the playback's volume and stops it.
//
// Handles carry the channel and the channel's generation at the start, so a handle to a
// playback that has ended or was stopped does nothing, even after its channel was reused.
// When every channel is busy, play() gives an idle handle (which does nothing) and traces.
//
// A playback that reaches its natural end raises a completion, delivered by pumpEvents(),
// which the frame loop calls once per frame on the game thread. A stopped playback never
// raises one.
//
// Repeat count: a playback plays max(1, loops) passes from its start offset to the end of
// the sound, so 0 and 1 both mean one pass.
//
// Volume is kept as given (a 64-bit real, 1 at every start); only the device clamps it to
// [0, 1].
//
// One thread: the sound system belongs to the thread that made it. A call from any other
// thread (find, play, stop, volume, stopAll, pumpEvents, a handle's operations) is refused
// with a trace and reaches no device.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Clock;
class SoundSystem;

// Names one playback: channel and generation. 0 names none.
using PlaybackId = std::uint64_t;

namespace detail {
struct SoundCore;
}

class SoundHandle {
public:
    SoundHandle() = default; // idle

    // True for a handle that never had a playback (none started, or no channel was free).
    bool idle() const { return id_ == 0; }
    // True while the playback runs (neither ended nor stopped).
    bool playing() const;
    PlaybackId id() const { return id_; }

    // Sets the volume of this playback; kept as given, clamped to [0, 1] by the device.
    void setVolume(double volume);
    // The volume last set on this playback (1 after its start); 0 once it has ended.
    double volume() const;
    // Stops this playback; no completion follows. Does nothing when it is not playing.
    void stop();
    // Called (from pumpEvents) when this playback reaches its natural end. Replaces an
    // earlier callback.
    void onComplete(std::function<void()> callback);

private:
    friend class SoundSystem;
    std::weak_ptr<detail::SoundCore> core_;
    int channel_ = -1;
    std::uint32_t generation_ = 0;
    PlaybackId id_ = 0;
};

class SoundAsset {
public:
    SoundAsset() = default;
    bool valid() const { return index_ >= 0; }
    const std::string& className() const { return name_; }
    // Length of one pass from the start, in milliseconds.
    double durationMs() const { return durationMs_; }
    // Starts a new playback (see SoundSystem::play).
    SoundHandle play(double startMs = 0, int loops = 0) const;

private:
    friend class SoundSystem;
    std::weak_ptr<detail::SoundCore> core_;
    int index_ = -1;
    std::string name_;
    double durationMs_ = 0;
};

// What an observer of a sound system sees: every start, stop, stop-all and volume change
// that reached the device, in order.
struct SoundEvent {
    enum class Kind { Start, Stop, StopAll, Volume } kind;
    std::string sound; // class name (empty for StopAll)
    double startMs = 0;
    int loops = 0;
    double volume = 0;
};

class SoundSystem {
public:
    static constexpr int kChannels = 32;

    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The asset of a class name, loaded on first use and kept; an invalid asset (traced once)
    // when there is none.
    SoundAsset find(std::string_view className);
    // Starts a playback at startMs into the sound with the given repeat count.
    SoundHandle play(const SoundAsset& asset, double startMs = 0, int loops = 0);
    // Stops every playback; none raises a completion.
    void stopAll();
    // Delivers the completions of playbacks that have reached their end since the last call;
    // returns their ids in the order delivered.
    std::vector<PlaybackId> pumpEvents();

    int channels() const;
    int activePlaybacks() const;
    virtual const char* backendName() const = 0;

    // Sees every start, stop, stop-all and volume change (a sound log). Replaces an earlier one.
    void setObserver(std::function<void(const SoundEvent&)> observer);

    // True on the thread that made this system; otherwise traces the refused operation.
    bool onOwnThread(const char* operation) const;

protected:
    explicit SoundSystem(int channels);

    struct StartRequest {
        int channel;
        std::uint32_t generation;
        int asset;        // index given to loadAsset
        double startMs;   // clamped to [0, duration]
        int loops;        // as the caller gave it
        int passes;       // max(1, loops)
    };
    // Loads an asset by class name; returns its length in ms, or nothing when there is none.
    virtual std::optional<double> loadAsset(std::string_view className, int index) = 0;
    // Starts a playback at full volume. False when the device cannot start it.
    virtual bool deviceStart(const StartRequest& request) = 0;
    virtual void deviceStop(int channel) = 0;
    virtual void deviceStopAll();
    // The volume as the caller set it; use deviceLevel() for what the device plays.
    virtual void deviceVolume(int channel, double volume) = 0;
    // Appends (channel, generation) of every playback that has ended on its own.
    virtual void collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) = 0;

    // The volume a device plays: clamped to [0, 1] (NaN plays silent).
    static double deviceLevel(double volume);
    const std::string& assetName(int index) const;
    double assetDuration(int index) const;
    bool channelBusy(int channel) const;
    std::uint32_t channelGeneration(int channel) const;

private:
    friend class SoundHandle;
    friend class SoundAsset;
    std::shared_ptr<detail::SoundCore> core_;
};

// Reads the length of a WAV or Ogg Vorbis file from its headers; nothing when it is neither.
std::optional<double> soundFileDurationMs(const std::string& path);

// The folder path of a sound asset file: <folder>/<className>.wav or .ogg, whichever exists.
// Nothing for a class name that is not made of letters, digits and '_'.
std::optional<std::string> soundAssetFile(const std::string& folder, std::string_view className);

// Plays nothing, but runs the clock of every playback: completions come when the playback
// would have ended. Used when there is no audio device, and in tests.
class SilentSound : public SoundSystem {
public:
    // Assets are read from the folder (their lengths only); addAsset() adds made-up ones.
    SilentSound(const Clock& clock, std::string assetFolder, int channels = kChannels);
    ~SilentSound() override;
    void addAsset(std::string className, double durationMs);
    const char* backendName() const override { return "silent"; }

protected:
    std::optional<double> loadAsset(std::string_view className, int index) override;
    bool deviceStart(const StartRequest& request) override;
    void deviceStop(int channel) override;
    void deviceVolume(int, double) override {}
    void collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) override;

private:
    const Clock& clock_;
    std::string folder_;
    std::map<std::string, double, std::less<>> madeUp_;
    struct Running {
        bool on = false;
        std::uint32_t generation = 0;
        double endsAt = 0;
    };
    std::vector<Running> running_;
};

// The test double: lists every start, stop and volume change; playbacks end only when the
// test says so (finish), and the ends are delivered by the next pumpEvents().
class RecordingSound : public SoundSystem {
public:
    struct Call {
        enum class Kind { Start, Stop, Volume, StopAll } kind;
        std::string sound; // class name (empty for StopAll)
        PlaybackId id = 0;
        double startMs = 0;
        int loops = 0;
        double volume = 0;
    };

    explicit RecordingSound(int channels = kChannels);
    ~RecordingSound() override;
    // With knownOnly, only added assets are found; otherwise every name is, ten minutes long.
    static constexpr double kDefaultDurationMs = 600000;
    bool knownOnly = false;
    void addAsset(std::string className, double durationMs);

    // The playback reaches its natural end (delivered by the next pumpEvents()).
    void finish(PlaybackId id);
    void finishAll();

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The class names started, in order.
    std::vector<std::string> started() const;
    const char* backendName() const override { return "recording"; }

protected:
    std::optional<double> loadAsset(std::string_view className, int index) override;
    bool deviceStart(const StartRequest& request) override;
    void deviceStop(int channel) override;
    void deviceStopAll() override;
    void deviceVolume(int channel, double volume) override;
    void collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) override;

private:
    std::map<std::string, double, std::less<>> assets_;
    std::vector<Call> calls_;
    std::vector<std::pair<int, std::uint32_t>> finished_;
    std::vector<std::string> channelSound_;
};

} // namespace rt
