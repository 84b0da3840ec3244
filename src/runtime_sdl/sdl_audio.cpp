#include "runtime_sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/trace.hpp"

namespace rt::sdl {

namespace {

// ALSA, which SDL loads to reach the sound card, writes its errors straight to the console: a
// machine without a sound card gets a dozen lines of them at start. The game sets its own
// handler: while the device opens, the lines are kept and traced; afterwards they are dropped.
// (SDL loads the same library the game links, so the handler is the one it uses.)
std::mutex g_alsaMutex;
bool g_alsaKeep = false;
std::vector<std::string> g_alsaLines;

__attribute__((format(printf, 5, 6))) void alsaError(const char* file, int line, const char* function, int err,
                                                     const char* fmt, ...) {
    (void)file;
    (void)line;
    (void)function;
    (void)err;
    std::lock_guard<std::mutex> lock(g_alsaMutex);
    if (!g_alsaKeep || g_alsaLines.size() >= 32) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    g_alsaLines.emplace_back(text);
}

// Keeps ALSA's lines off the console while it lives, and traces them when it ends.
class AlsaLinesToTrace {
public:
    AlsaLinesToTrace() {
        snd_lib_error_set_handler(&alsaError);
        std::lock_guard<std::mutex> lock(g_alsaMutex);
        g_alsaKeep = true;
        g_alsaLines.clear();
    }
    ~AlsaLinesToTrace() {
        std::vector<std::string> lines;
        {
            std::lock_guard<std::mutex> lock(g_alsaMutex);
            g_alsaKeep = false;
            lines.swap(g_alsaLines);
        }
        for (const std::string& l : lines) trace("sound: ALSA: " + l);
    }
    AlsaLinesToTrace(const AlsaLinesToTrace&) = delete;
    AlsaLinesToTrace& operator=(const AlsaLinesToTrace&) = delete;
};

class MixerAudio;

// The one mixer in use; the finished callback reaches it through these.
std::atomic<MixerAudio*> g_mixer{nullptr};

class MixerAudio : public SoundSystem {
public:
    MixerAudio(std::string folder, int channels, int freq, Uint16 format, int outChannels)
        : SoundSystem(channels), folder_(std::move(folder)), freq_(freq), frameBytes_(frameSize(format, outChannels)),
          armed_(static_cast<std::size_t>(this->channels())), ended_(static_cast<std::size_t>(this->channels())),
          immediate_() {
        for (auto& a : armed_) a.store(0);
        for (auto& e : ended_) e.store(0);
        g_mixer.store(this);
        Mix_ChannelFinished(&MixerAudio::finished);
    }

    ~MixerAudio() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        g_mixer.store(nullptr);
        for (auto& [key, chunk] : offsetChunks_) Mix_FreeChunk(chunk);
        for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* backendName() const override { return "mixer"; }

protected:
    std::optional<double> loadAsset(std::string_view className, int index) override {
        auto file = soundAssetFile(folder_, className);
        if (!file) return std::nullopt;
        Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) {
            trace("sound: cannot load " + *file + ": " + Mix_GetError());
            return std::nullopt;
        }
        if (static_cast<int>(chunks_.size()) <= index) chunks_.resize(static_cast<std::size_t>(index) + 1, nullptr);
        chunks_[static_cast<std::size_t>(index)] = chunk;
        return static_cast<double>(chunk->alen / frameBytes_) * 1000.0 / freq_;
    }

    bool deviceStart(const StartRequest& r) override {
        Mix_Chunk* chunk = chunkFrom(r.asset, r.startMs);
        auto ch = static_cast<std::size_t>(r.channel);
        // A free channel is silent; make sure, so no finish of an old sound is taken for this one.
        armed_[ch].store(0);
        if (Mix_Playing(r.channel)) Mix_HaltChannel(r.channel);
        ended_[ch].store(0);
        armed_[ch].store(r.generation);
        if (!chunk) {
            // Started at its very end: nothing to play, it ends at once.
            immediate_.emplace_back(r.channel, r.generation);
            return true;
        }
        Mix_Volume(r.channel, MIX_MAX_VOLUME);
        if (Mix_PlayChannel(r.channel, chunk, r.passes - 1) < 0) {
            trace(std::string("sound: mixer refused to play: ") + Mix_GetError());
            armed_[ch].store(0);
            return false;
        }
        return true;
    }

    void deviceStop(int channel) override {
        armed_[static_cast<std::size_t>(channel)].store(0);
        Mix_HaltChannel(channel);
    }

    void deviceStopAll() override {
        for (auto& a : armed_) a.store(0);
        Mix_HaltChannel(-1);
    }

    void deviceVolume(int channel, double volume) override {
        Mix_Volume(channel, static_cast<int>(std::lround(deviceLevel(volume) * MIX_MAX_VOLUME)));
    }

    void collectEnded(std::vector<std::pair<int, std::uint32_t>>& ended) override {
        ended.insert(ended.end(), immediate_.begin(), immediate_.end());
        immediate_.clear();
        for (std::size_t ch = 0; ch < ended_.size(); ++ch) {
            std::uint32_t g = ended_[ch].exchange(0);
            if (g != 0) ended.emplace_back(static_cast<int>(ch), g);
        }
    }

private:
    static int frameSize(Uint16 format, int outChannels) {
        return std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, outChannels));
    }

    // Runs on the audio thread (or inside Mix_HaltChannel): notes the generation that ended.
    // No mixer call here.
    static void finished(int channel) {
        MixerAudio* m = g_mixer.load();
        if (!m || channel < 0 || channel >= static_cast<int>(m->armed_.size())) return;
        auto ch = static_cast<std::size_t>(channel);
        std::uint32_t g = m->armed_[ch].exchange(0);
        if (g != 0) m->ended_[ch].store(g);
    }

    // The sound from an offset: a chunk that shares the decoded samples, made once per offset.
    Mix_Chunk* chunkFrom(int asset, double startMs) {
        Mix_Chunk* whole = chunks_.at(static_cast<std::size_t>(asset));
        auto offset = static_cast<Uint32>(std::llround(startMs * freq_ / 1000.0)) * static_cast<Uint32>(frameBytes_);
        if (offset == 0) return whole;
        if (offset >= whole->alen) return nullptr;
        auto key = std::make_pair(asset, offset);
        auto it = offsetChunks_.find(key);
        if (it != offsetChunks_.end()) return it->second;
        Mix_Chunk* part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (!part) return nullptr;
        offsetChunks_.emplace(key, part);
        return part;
    }

    std::string folder_;
    int freq_;
    int frameBytes_;
    std::vector<Mix_Chunk*> chunks_;
    std::map<std::pair<int, Uint32>, Mix_Chunk*> offsetChunks_;
    // Per channel: the generation playing (0 none) and the generation that ended on its own.
    std::vector<std::atomic<std::uint32_t>> armed_;
    std::vector<std::atomic<std::uint32_t>> ended_;
    std::vector<std::pair<int, std::uint32_t>> immediate_;
};

} // namespace

std::unique_ptr<SoundSystem> openMixerAudio(const std::string& assetFolder, std::string* error, int channels) {
    auto failWith = [&](std::string why) -> std::unique_ptr<SoundSystem> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (g_mixer.load()) return failWith("the audio device is already open");
    AlsaLinesToTrace quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failWith(std::string("no audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failWith(why);
    }
    channels = std::max(channels, SoundSystem::kChannels);
    if (Mix_AllocateChannels(channels) < channels) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failWith("the mixer cannot give " + std::to_string(channels) + " channels");
    }
    int freq = 0, outChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &outChannels);
    return std::make_unique<MixerAudio>(assetFolder, channels, freq, format, outChannels);
}

std::unique_ptr<SoundSystem> openAudio(const std::string& assetFolder, const Clock& clock, std::string* silentWhy) {
    std::string why;
    if (auto mixer = openMixerAudio(assetFolder, &why)) return mixer;
    trace("sound: " + why + "; playing silently");
    if (silentWhy) *silentWhy = why;
    return std::make_unique<SilentSound>(clock, assetFolder);
}

} // namespace rt::sdl
