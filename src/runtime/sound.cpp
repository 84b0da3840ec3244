/*
 * Hands out playbacks on a fixed set of channels and delivers their natural ends. The base class
 * keeps the bookkeeping in one core that handles and assets reach through weak pointers, and
 * leaves the sound output to virtual device calls. A lookup yields an asset, a start claims a free
 * channel under a new generation, and the pump turns the device's list of ended playbacks into ids
 * and callbacks. Channel plus generation identifies a playback throughout, so late reports and old
 * handles fall away. Two backends follow, one timed by a clock and one driven by hand, along with
 * readers for WAV and Ogg Vorbis lengths.
 */
#include "runtime/sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "runtime/clock.hpp"
#include "runtime/trace.hpp"

namespace rt {

namespace detail {

// State shared by a system, its assets and its handles. The slots are sized once in the
// SoundSystem constructor, so a Slot pointer stays good across callbacks that start other
// playbacks.
struct SoundCore {
    struct Slot {
        bool busy = false;
        // Raised by every start that reaches the device, even one the device refuses. 0 is skipped
        // on wrap-around, so it marks a channel that has not been used yet.
        std::uint32_t generation = 0;
        double volume = 1;
        int asset = -1;
        std::function<void()> onComplete;
    };
    struct Asset {
        std::string name;
        double durationMs = 0;
    };

    // Set to null by the system's destructor; handles and assets test it before they call through
    // it.
    SoundSystem* owner = nullptr;
    std::vector<Slot> slots;
    std::vector<Asset> assets;
    // std::less<> lets find() search with a string_view without building a string first.
    std::map<std::string, int, std::less<>> byName; // -1: looked up, not there
    std::set<int> failedOnce;                       // assets whose start failed (traced once)
    std::thread::id thread = std::this_thread::get_id();
    std::function<void(const SoundEvent&)> observer;

    // An asset of -1, as stopAll() passes, gives an event with an empty name. The observer runs
    // synchronously, inside the call that caused the event.
    void notify(SoundEvent::Kind kind, int asset, double startMs = 0, int loops = 0, double volume = 0) {
        if (!observer) return;
        std::string name = asset >= 0 && asset < static_cast<int>(assets.size())
                               ? assets[static_cast<std::size_t>(asset)].name
                               : std::string();
        observer(SoundEvent{kind, std::move(name), startMs, loops, volume});
    }

    // The gate for every handle operation and every reported end: the slot comes back only if it
    // is busy and still in the same generation. A default handle has channel -1 and gets null.
    Slot* live(int channel, std::uint32_t generation) {
        if (channel < 0 || channel >= static_cast<int>(slots.size())) return nullptr;
        Slot& s = slots[static_cast<std::size_t>(channel)];
        return s.busy && s.generation == generation ? &s : nullptr;
    }
};

} // namespace detail

namespace {
// Channel + 1 goes in the upper 32 bits and the generation in the lower, so channel 0 also gives a
// nonzero id: channel 0, generation 1 is 0x100000001. RecordingSound::finish() undoes this
// packing.
PlaybackId makeId(int channel, std::uint32_t generation) {
    return (static_cast<PlaybackId>(channel + 1) << 32) | generation;
}
} // namespace

// ---- SoundHandle ------------------------------------------------------------------------

bool SoundHandle::playing() const {
    auto core = core_.lock();
    return core && core->live(channel_, generation_);
}

void SoundHandle::setVolume(double volume) {
    auto core = core_.lock();
    // The text passed to onOwnThread() is only the wording for its trace, put between "sound: "
    // and " from thread".
    if (!core || !core->owner || !core->owner->onOwnThread("a volume change")) return;
    if (auto* s = core->live(channel_, generation_)) {
        s->volume = volume;
        core->owner->deviceVolume(channel_, volume);
        core->notify(SoundEvent::Kind::Volume, s->asset, 0, 0, volume);
    }
}

double SoundHandle::volume() const {
    auto core = core_.lock();
    if (!core) return 0;
    auto* s = core->live(channel_, generation_);
    return s ? s->volume : 0;
}

void SoundHandle::stop() {
    auto core = core_.lock();
    if (!core || !core->owner || !core->owner->onOwnThread("a stop")) return;
    if (auto* s = core->live(channel_, generation_)) {
        // Free the slot first: whatever the device reports for this channel from now on
        // belongs to no playback of ours.
        s->busy = false;
        s->onComplete = nullptr;
        core->owner->deviceStop(channel_);
        // Freeing the slot left its asset index in place, so the event can still name the sound.
        core->notify(SoundEvent::Kind::Stop, s->asset);
    }
}

void SoundHandle::onComplete(std::function<void()> callback) {
    auto core = core_.lock();
    if (!core || !core->owner || !core->owner->onOwnThread("a completion listener")) return;
    // On a playback that has already ended or was stopped, the callback is dropped without being
    // called.
    if (auto* s = core->live(channel_, generation_)) s->onComplete = std::move(callback);
}

SoundHandle SoundAsset::play(double startMs, int loops) const {
    auto core = core_.lock();
    if (!core || !core->owner) return {};
    return core->owner->play(*this, startMs, loops);
}

// ---- SoundSystem ------------------------------------------------------------------------

SoundSystem::SoundSystem(int channels) : core_(std::make_shared<detail::SoundCore>()) {
    core_->owner = this;
    // At least one channel, even for 0 or a negative count. Backends therefore size their own
    // tables from channels(), not from the constructor argument.
    core_->slots.resize(static_cast<std::size_t>(std::max(1, channels)));
}

SoundSystem::~SoundSystem() { core_->owner = nullptr; }

int SoundSystem::channels() const { return static_cast<int>(core_->slots.size()); }

int SoundSystem::activePlaybacks() const {
    return static_cast<int>(std::count_if(core_->slots.begin(), core_->slots.end(), [](auto& s) { return s.busy; }));
}

void SoundSystem::setObserver(std::function<void(const SoundEvent&)> observer) {
    if (!onOwnThread("an observer")) return;
    core_->observer = std::move(observer);
}

bool SoundSystem::onOwnThread(const char* operation) const {
    if (std::this_thread::get_id() == core_->thread) return true;
    std::ostringstream who;
    who << std::this_thread::get_id();
    trace(std::string("sound: ") + operation + " from thread " + who.str() + " refused; sound runs on the game thread only");
    return false;
}

// Both outcomes are cached under the name, a miss as -1, so loadAsset() runs and a miss is traced
// only once per name. An asset that becomes available after a miss is not picked up.
SoundAsset SoundSystem::find(std::string_view className) {
    if (!onOwnThread("a lookup")) return {};
    auto it = core_->byName.find(className);
    int index = -1;
    if (it != core_->byName.end()) {
        index = it->second;
    } else {
        // The backend is told the index before the asset exists. If loading fails nothing is
        // appended, and the next asset loaded gets the same index.
        int next = static_cast<int>(core_->assets.size());
        std::optional<double> duration = loadAsset(className, next);
        if (duration) {
            // A negative length becomes 0, and so does NaN with the arguments in this order.
            // play() relies on this for a valid clamp range.
            core_->assets.push_back({std::string(className), std::max(0.0, *duration)});
            index = next;
        } else {
            trace("sound: no sound asset " + std::string(className));
        }
        core_->byName.emplace(std::string(className), index);
    }
    SoundAsset a;
    if (index < 0) return a;
    a.core_ = core_;
    a.index_ = index;
    a.name_ = core_->assets[static_cast<std::size_t>(index)].name;
    a.durationMs_ = core_->assets[static_cast<std::size_t>(index)].durationMs;
    return a;
}

// Takes the lowest free channel, asks the device to start, and marks the slot busy only after the
// device agrees. Any refusal returns an idle handle.
SoundHandle SoundSystem::play(const SoundAsset& asset, double startMs, int loops) {
    if (!onOwnThread("a start")) return {};
    // An asset index has meaning only within its own core, so an asset from another system is
    // refused.
    if (!asset.valid() || asset.core_.lock() != core_) return {};
    auto& slots = core_->slots;
    auto free = std::find_if(slots.begin(), slots.end(), [](auto& s) { return !s.busy; });
    if (free == slots.end()) {
        trace("sound: all " + std::to_string(slots.size()) + " channels busy, " + asset.className() + " not played");
        return {};
    }
    int channel = static_cast<int>(free - slots.begin());
    double duration = asset.durationMs();
    // For a 1000 ms sound, a start at 1500 is clamped to 1000 and leaves nothing to play, and
    // loops of 0 gives one pass. The finite test comes first because std::clamp would let NaN
    // through.
    StartRequest req{channel,
                     free->generation + 1,
                     asset.index_,
                     std::isfinite(startMs) ? std::clamp(startMs, 0.0, duration) : 0.0,
                     loops,
                     std::max(1, loops)};
    if (req.generation == 0) req.generation = 1; // after wrap-around; 0 stays "none"
    // Stored before the device call, so channelGeneration() already gives the new value inside
    // deviceStart().
    free->generation = req.generation;
    if (!deviceStart(req)) {
        // insert() reports true only the first time, which limits the trace to one per asset.
        if (core_->failedOnce.insert(asset.index_).second) trace("sound: " + asset.className() + " could not be started");
        return {};
    }
    free->busy = true;
    // Volume and callback are reset here so that nothing set on the channel's previous playback
    // carries over.
    free->volume = 1;
    free->asset = asset.index_;
    free->onComplete = nullptr;
    core_->notify(SoundEvent::Kind::Start, asset.index_, req.startMs, loops);
    SoundHandle h;
    h.core_ = core_;
    h.channel_ = channel;
    h.generation_ = req.generation;
    h.id_ = makeId(channel, req.generation);
    return h;
}

void SoundSystem::stopAll() {
    if (!onOwnThread("a stop of every sound")) return;
    // The device goes first, while the slots are still marked busy, because the default
    // deviceStopAll() uses that mark to choose which channels to stop.
    deviceStopAll();
    core_->notify(SoundEvent::Kind::StopAll, -1);
    for (auto& s : core_->slots) {
        s.busy = false;
        s.onComplete = nullptr;
    }
}

// Stops the busy channels one by one. A backend that can stop everything in one step overrides
// this.
void SoundSystem::deviceStopAll() {
    for (int ch = 0; ch < channels(); ++ch)
        if (core_->slots[static_cast<std::size_t>(ch)].busy) deviceStop(ch);
}

// Works in two phases: first it frees the slots of all ended playbacks and gathers their
// callbacks, then it runs those callbacks. The ids returned include playbacks that had no
// callback.
std::vector<PlaybackId> SoundSystem::pumpEvents() {
    if (!onOwnThread("a pump of sound events")) return {};
    std::vector<std::pair<int, std::uint32_t>> ended;
    collectEnded(ended);
    std::vector<PlaybackId> ids;
    std::vector<std::function<void()>> callbacks;
    for (auto [channel, generation] : ended) {
        // A report of channel 3, generation 7 is ignored once channel 3 is at generation 8. A
        // duplicate report finds the slot already free.
        auto* s = core_->live(channel, generation);
        if (!s) continue; // stopped, or already delivered
        s->busy = false;
        ids.push_back(makeId(channel, generation));
        if (s->onComplete) callbacks.push_back(std::move(s->onComplete));
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        s->onComplete = nullptr;
    }
    // Callbacks run after the bookkeeping, so they may start new playbacks freely.
    for (auto& cb : callbacks) cb();
    return ids;
}

double SoundSystem::deviceLevel(double volume) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(volume > 0)) return 0;
    return std::min(volume, 1.0);
}

// The reference points into the asset list, so a later find() that adds an asset can invalidate
// it. An index out of range throws, as in the accessors below.
const std::string& SoundSystem::assetName(int index) const { return core_->assets.at(static_cast<std::size_t>(index)).name; }

double SoundSystem::assetDuration(int index) const {
    return core_->assets.at(static_cast<std::size_t>(index)).durationMs;
}

bool SoundSystem::channelBusy(int channel) const { return core_->slots.at(static_cast<std::size_t>(channel)).busy; }

std::uint32_t SoundSystem::channelGeneration(int channel) const {
    return core_->slots.at(static_cast<std::size_t>(channel)).generation;
}

// ---- sound files ------------------------------------------------------------------------

namespace {

// Reads little-endian whatever the host's byte order: 44 AC 00 00 (hex) gives 44100. The casts
// come before the shifts so that a high top byte does not overflow a signed int.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks from offset 12, taking rate and frame size from "fmt " and the byte count
// from "data". With 176400 data bytes, 4 bytes per frame and a rate of 44100, the result is 1000
// ms.
std::optional<double> wavDuration(std::ifstream& f, std::uintmax_t fileSize) {
    unsigned char h[12];
    if (!f.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t rate = 0, blockAlign = 0;
    std::uintmax_t pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char c[8];
        f.seekg(static_cast<std::streamoff>(pos));
        if (!f.read(reinterpret_cast<char*>(c), 8)) break;
        std::uint32_t size = le32(c + 4);
        if (std::memcmp(c, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!f.read(reinterpret_cast<char*>(fmt), 16)) break;
            rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
        } else if (std::memcmp(c, "data", 4) == 0) {
            // The length can't be worked out without the format, so a data chunk that comes before
            // "fmt " gives nothing.
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // The size field may claim more than the file holds, so only the bytes present count.
            // The loop condition keeps this subtraction from going below zero.
            std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - pos - 8);
            return static_cast<double>(bytes / blockAlign) * 1000.0 / rate;
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14. The
        // position is counted from the chunk start, so extra format bytes are skipped too.
        pos += 8 + static_cast<std::uintmax_t>(size) + (size & 1);
    }
    return std::nullopt;
}

// Divides the granule position of the last Ogg page, a running sample count, by the rate in the
// Vorbis identification header. A granule of 96000 at 48000 Hz gives 2000 ms.
std::optional<double> oggDuration(std::ifstream& f, std::uintmax_t fileSize) {
    std::vector<unsigned char> head(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, 512)));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return std::nullopt;
    if (head.size() < 4 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
    static const unsigned char id[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    auto it = std::search(head.begin(), head.end(), std::begin(id), std::end(id));
    // The rate is the four bytes at offset 12 of the identification packet, so 16 bytes must be
    // available from the match.
    if (it == head.end() || head.end() - it < 16) return std::nullopt;
    std::uint32_t rate = le32(&*(it + 12));
    if (rate == 0) return std::nullopt;
    // An Ogg page is at most 65307 bytes, so the last page of a file that ends on a page boundary
    // starts within this tail.
    std::size_t tailSize = static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, 65536));
    if (tailSize < 14) return std::nullopt;
    std::vector<unsigned char> tail(tailSize);
    f.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    if (!f.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize))) return std::nullopt;
    // Searches backwards so that the first match is the last page. It starts 14 bytes from the end
    // because the granule occupies bytes 6 to 13, and it leaves through the break since the index
    // is unsigned.
    for (std::size_t i = tailSize - 14;; --i) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0) {
            std::uint64_t granule = le32(&tail[i + 6]) | (static_cast<std::uint64_t>(le32(&tail[i + 10])) << 32);
            return static_cast<double>(granule) * 1000.0 / rate;
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

// The name becomes part of a file path, so dots and separators are refused: "../x" finds nothing.
// The explicit ranges keep the test independent of the locale.
bool plainClassName(std::string_view name) {
    return !name.empty() && name.size() <= 128 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

} // namespace

std::optional<double> soundFileDurationMs(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    if (auto d = wavDuration(f, size)) return d;
    // A failed WAV read leaves the stream in a failed state, in which the seek in oggDuration()
    // would not work.
    f.clear();
    return oggDuration(f, size);
}

std::optional<std::string> soundAssetFile(const std::string& folder, std::string_view className) {
    if (!plainClassName(className)) return std::nullopt;
    // The .wav file wins when both exist.
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = std::filesystem::path(folder) / (std::string(className) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

// ---- SilentSound ------------------------------------------------------------------------

SilentSound::SilentSound(const Clock& clock, std::string assetFolder, int channels)
    : SoundSystem(channels), clock_(clock), folder_(std::move(assetFolder)) {
    running_.resize(static_cast<std::size_t>(this->channels()));
}

SilentSound::~SilentSound() = default;

// Must come before the first find() of the name, since the base class keeps the earlier result,
// even a miss.
void SilentSound::addAsset(std::string className, double durationMs) { madeUp_[std::move(className)] = durationMs; }

std::optional<double> SilentSound::loadAsset(std::string_view className, int) {
    // A made-up asset takes precedence over a file of the same name.
    if (auto it = madeUp_.find(className); it != madeUp_.end()) return it->second;
    auto file = soundAssetFile(folder_, className);
    if (!file) return std::nullopt;
    auto d = soundFileDurationMs(*file);
    if (!d) trace("sound: " + *file + " is not a WAV or Ogg Vorbis file");
    return d;
}

// Each pass runs from the start offset to the end: a 1000 ms sound started at 250 with 3 passes
// ends 3 * 750 = 2250 ms from now.
bool SilentSound::deviceStart(const StartRequest& r) {
    double pass = assetDuration(r.asset) - r.startMs;
    running_[static_cast<std::size_t>(r.channel)] = {true, r.generation, clock_.millis() + pass * r.passes};
    return true;
}

void SilentSound::deviceStop(int channel) { running_[static_cast<std::size_t>(channel)].on = false; }

void SilentSound::collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) {
    const double now = clock_.millis();
    // Deliver in the order the playbacks ended.
    std::vector<std::pair<double, int>> due;
    for (std::size_t ch = 0; ch < running_.size(); ++ch) {
        Running& r = running_[ch];
        if (r.on && r.endsAt <= now) due.emplace_back(r.endsAt, static_cast<int>(ch));
    }
    // Playbacks that end at the same moment keep their channel order.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [at, ch] : due) {
        Running& r = running_[static_cast<std::size_t>(ch)];
        // Switched off as it is reported, so each end is handed over once.
        r.on = false;
        ended.emplace_back(ch, r.generation);
    }
}

// ---- RecordingSound ---------------------------------------------------------------------

RecordingSound::RecordingSound(int channels) : SoundSystem(channels) {
    channelSound_.resize(static_cast<std::size_t>(this->channels()));
}

RecordingSound::~RecordingSound() = default;

void RecordingSound::addAsset(std::string className, double durationMs) { assets_[std::move(className)] = durationMs; }

std::optional<double> RecordingSound::loadAsset(std::string_view className, int) {
    if (auto it = assets_.find(className); it != assets_.end()) return it->second;
    // The flag is read only on a name's first lookup; names already looked up keep their result.
    if (knownOnly) return std::nullopt;
    return kDefaultDurationMs;
}

bool RecordingSound::deviceStart(const StartRequest& r) {
    // deviceStop() and deviceVolume() receive only a channel, so the name is kept here for their
    // log entries.
    channelSound_[static_cast<std::size_t>(r.channel)] = assetName(r.asset);
    calls_.push_back({Call::Kind::Start, assetName(r.asset), makeId(r.channel, r.generation), r.startMs, r.loops, 1});
    return true;
}

void RecordingSound::deviceStop(int channel) {
    // Stopping a playback leaves the channel's generation unchanged, so this id matches the one
    // logged at the start.
    calls_.push_back({Call::Kind::Stop, channelSound_[static_cast<std::size_t>(channel)],
                      makeId(channel, channelGeneration(channel)), 0, 0, 0});
}

// Logs a single entry in place of one stop per busy channel.
void RecordingSound::deviceStopAll() { calls_.push_back({Call::Kind::StopAll, {}, 0, 0, 0, 0}); }

void RecordingSound::deviceVolume(int channel, double volume) {
    calls_.push_back({Call::Kind::Volume, channelSound_[static_cast<std::size_t>(channel)],
                      makeId(channel, channelGeneration(channel)), 0, 0, volume});
}

// Only queues the end; the slot stays busy until the next pump. An id of 0x300000005 unpacks to
// channel 2, generation 5. Ids already stopped or queued twice are dropped by pumpEvents().
void RecordingSound::finish(PlaybackId id) {
    if (id == 0) return;
    finished_.emplace_back(static_cast<int>(id >> 32) - 1, static_cast<std::uint32_t>(id & 0xFFFFFFFFu));
}

void RecordingSound::finishAll() {
    for (int ch = 0; ch < channels(); ++ch)
        if (channelBusy(ch)) finished_.emplace_back(ch, channelGeneration(ch));
}

void RecordingSound::collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) {
    // Ends are passed on in the order they were queued, which is also the order their callbacks
    // run.
    ended.insert(ended.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

// Covers only the starts logged since the last clearCalls().
std::vector<std::string> RecordingSound::started() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::Start) out.push_back(c.sound);
    return out;
}

} // namespace rt
