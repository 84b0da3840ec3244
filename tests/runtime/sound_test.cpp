// Sound: handles and generations, completions, the silent backend, the recording double and
// the SDL mixer backend on the dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "runtime/clock.hpp"
#include "runtime/sound.hpp"
#include "runtime/trace.hpp"
#include "runtime_sdl/sdl_audio.hpp"

namespace {

namespace fs = std::filesystem;
using rt::FakeClock;
using rt::PlaybackId;
using rt::SilentSound;
using rt::SoundHandle;

// Plays sounds through the silent backend, the recording double and the SDL mixer, which share one
// interface. find() looks up a sound and play() returns a handle tied to that one playback by its
// id, or an idle handle when nothing could be started. Playbacks that ended by themselves are
// returned by pumpEvents(), which also runs their onComplete callbacks; stopped ones are not. Time
// passes by a fake clock in the silent tests, by finish() in the recording ones and for real with
// the mixer.
class Silent : public ::testing::Test {
protected:
    Silent() : sound(clock, "/nonexistent") {
        sound.addAsset("SClick", 100);
        sound.addAsset("SLoop", 1000);
    }
    // Advances the clock and delivers what ended.
    std::vector<PlaybackId> after(double ms) {
        clock.advance(ms);
        return sound.pumpEvents();
    }
    FakeClock clock;
    SilentSound sound;
};

TEST_F(Silent, ANaturalEndRaisesOneCompletion) {
    int calls = 0;
    SoundHandle h = sound.find("SClick").play();
    h.onComplete([&] { ++calls; });
    EXPECT_TRUE(h.playing());
    // SClick lasts 100 ms: at 99 it is still playing, and one more millisecond ends it exactly at
    // its length.
    EXPECT_TRUE(after(99).empty());
    auto done = after(1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], h.id());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.playing());
    EXPECT_TRUE(after(1000).empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(Silent, AStoppedPlaybackNeverCompletes) {
    int calls = 0;
    SoundHandle h = sound.find("SClick").play();
    h.onComplete([&] { ++calls; });
    after(50);
    h.stop();
    // The wait runs far past the 100 ms of the sound, so a completion that was merely delayed
    // would show up.
    EXPECT_TRUE(after(1000).empty());
    SoundHandle all = sound.find("SClick").play();
    all.onComplete([&] { ++calls; });
    sound.stopAll();
    EXPECT_TRUE(after(1000).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sound.activePlaybacks(), 0);
}

TEST_F(Silent, StartOffsetAndRepeatCountSetTheLength) {
    struct Case {
        double startMs;
        int loops;
        // The expected length is the number of passes times what remains after the offset: from
        // 250 ms with 2 passes it is 2 x 750 = 1500. An offset past the end leaves 0, and a
        // negative one counts as 0.
        double endsAt;
    };
    // One pass for 0 and 1; each pass runs from the offset to the end.
    for (Case c : {Case{0, 0, 1000}, Case{0, 1, 1000}, Case{0, 3, 3000}, Case{250, 1, 750}, Case{250, 2, 1500},
                   Case{5000, 1, 0}, Case{-10, 1, 1000}}) {
        SoundHandle h = sound.find("SLoop").play(c.startMs, c.loops);
        // A length of 0 has no earlier moment to check; such a playback simply ends at the next
        // pump.
        if (c.endsAt > 0) {
            EXPECT_TRUE(after(c.endsAt - 1).empty()) << c.startMs << " " << c.loops;
        }
        EXPECT_EQ(after(1).size(), 1u) << c.startMs << " " << c.loops;
        EXPECT_FALSE(h.playing());
    }
}

TEST_F(Silent, TheThirtyThirdSoundGetsAnIdleHandle) {
    std::vector<SoundHandle> handles;
    // Fills all 32 channels with a sound long enough that none comes free before the next play().
    for (int i = 0; i < 32; ++i) handles.push_back(sound.find("SLoop").play());
    for (auto& h : handles) EXPECT_FALSE(h.idle());
    rt::TraceCapture trace;
    SoundHandle extra = sound.find("SLoop").play();
    EXPECT_TRUE(extra.idle());
    EXPECT_TRUE(trace.contains("channels busy"));
    // An idle handle does nothing and raises nothing.
    extra.setVolume(0.5);
    extra.stop();
    extra.onComplete([] { FAIL(); });
    // Only the 32 real playbacks end, and their channels are free again, so the play() below gets
    // a working handle.
    EXPECT_EQ(after(1000).size(), 32u);
    EXPECT_FALSE(sound.find("SLoop").play().idle());
}

TEST_F(Silent, AStaleHandleLeavesTheNextSoundOnItsChannelAlone) {
    SoundHandle first = sound.find("SClick").play();
    first.stop();
    SoundHandle second = sound.find("SLoop").play(); // reuses the channel
    EXPECT_NE(first.id(), second.id());
    // The old handle still names the ended playback, so these calls find nothing to act on; were
    // they to go by channel, they would silence the second sound.
    first.stop();
    first.setVolume(0);
    EXPECT_TRUE(second.playing());
    EXPECT_EQ(second.volume(), 1);
    auto done = after(1000);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], second.id());
}

TEST_F(Silent, VolumeIsKeptAsGivenAndResetOnEveryPlay) {
    SoundHandle music = sound.find("SLoop").play(0, 1000);
    double v = 0.01;
    // Fifty steps of 0.02 from 0.01 reach 1.01, just past full volume.
    for (int i = 0; i < 50; ++i) {
        v += 0.02;
        music.setVolume(v);
    }
    EXPECT_DOUBLE_EQ(music.volume(), v);
    EXPECT_GT(music.volume(), 1.0); // a fade may pass 1; only the device clamps
    music.stop();
    SoundHandle again = sound.find("SLoop").play();
    EXPECT_EQ(again.volume(), 1);
}

TEST_F(Silent, ACompletionCallbackMayStartTheNextSound) {
    // The boss intro is followed by its loop from the intro's end.
    SoundHandle loop;
    SoundHandle intro = sound.find("SClick").play();
    // The callback runs inside pumpEvents(), so a backend must cope with a new playback being
    // added while it is delivering the ended ones.
    intro.onComplete([&] { loop = sound.find("SLoop").play(0, 100); });
    after(100);
    EXPECT_TRUE(loop.playing());
}

TEST_F(Silent, UnknownSoundsAreInvalidAndPlayNothing) {
    rt::TraceCapture trace;
    auto a = sound.find("SNoSuchSound");
    EXPECT_FALSE(a.valid());
    EXPECT_TRUE(a.play().idle());
    EXPECT_TRUE(trace.contains("SNoSuchSound"));
    EXPECT_FALSE(sound.find("../etc/passwd").valid());
}

TEST(SoundFiles, TheGeneratedAssetsAreReadable) {
    FakeClock clock;
    SilentSound sound(clock, std::string(VALDRUN_ASSET_DIR) + "/sounds");
    for (const char* name : {"SMouseOverBtn", "SMouseClickBtn", "SWaveStart", "SAchClaim"}) {
        auto a = sound.find(name);
        ASSERT_TRUE(a.valid()) << name;
        // The bounds are wide on purpose: they catch a file whose length is misread without tying
        // the test to the exact sounds.
        EXPECT_GT(a.durationMs(), 20) << name;
        EXPECT_LT(a.durationMs(), 2000) << name;
    }
}

TEST(RecordingSound, ListsStartsStopsAndVolumeChanges) {
    rt::RecordingSound sound;
    // The double accepts a name that was never registered as an asset, and logs the arguments of
    // play() as they were given.
    SoundHandle music = sound.find("SMenusHomelandLoop").play(26666, 1);
    music.setVolume(0.01);
    SoundHandle click = sound.find("SMouseClickBtn").play();
    music.stop();
    sound.stopAll();
    using K = rt::RecordingSound::Call::Kind;
    const auto& c = sound.calls();
    // stopAll() is logged as one call, with no separate Stop for the click it ends: two starts, a
    // volume change, a stop and a stop-all make 5.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, K::Start);
    EXPECT_EQ(c[0].sound, "SMenusHomelandLoop");
    EXPECT_EQ(c[0].startMs, 26666);
    EXPECT_EQ(c[0].loops, 1);
    EXPECT_EQ(c[1].kind, K::Volume);
    EXPECT_EQ(c[1].volume, 0.01);
    EXPECT_EQ(c[1].id, music.id());
    EXPECT_EQ(c[2].sound, "SMouseClickBtn");
    EXPECT_EQ(c[3].kind, K::Stop);
    EXPECT_EQ(c[3].id, music.id());
    EXPECT_EQ(c[4].kind, K::StopAll);
    EXPECT_FALSE(click.playing());
}

TEST(RecordingSound, EndsComeOnlyWhenTheTestSaysAndOnlyForLivePlaybacks) {
    rt::RecordingSound sound;
    SoundHandle a = sound.find("SBossIntro").play();
    SoundHandle b = sound.find("SWaveStart").play();
    sound.finish(a.id());
    EXPECT_TRUE(a.playing()); // not before the pump
    b.stop();
    // Asking a stopped playback to finish has no effect, so only the first id comes out of the
    // pump.
    sound.finish(b.id());
    auto done = sound.pumpEvents();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], a.id());
}

// ---- the SDL mixer on the dummy audio driver ----

// Writes a silent 16-bit mono WAV of the given length.
void writeWav(const fs::path& path, int ms) {
    // The number of samples for the length: 60 ms at 22050 per second is 1323.
    const int rate = 22050, n = rate * ms / 1000;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size counts everything after itself: 36 bytes of headers plus 2 bytes a sample, so
    // 36 + 2646 = 2682 for 60 ms.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    // The format block is 16 bytes: uncompressed PCM, one channel, the sample rate, bytes per
    // second, bytes per sample, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i) u16(0);
}

struct AudioFolder {
    AudioFolder() {
        std::string tmpl = (fs::temp_directory_path() / "valdrun-sound-XXXXXX").string();
        path = mkdtemp(tmpl.data());
        // Sounds are found by file name without the extension. The short one ends well within the
        // two seconds pumpUntil() allows, the long one outlasts them.
        writeWav(fs::path(path) / "SShort.wav", 60);
        writeWav(fs::path(path) / "SLong.wav", 5000);
    }
    ~AudioFolder() { fs::remove_all(path); }
    std::string path;
};

// Pumps until fn holds or two seconds pass.
template <class Fn>
bool pumpUntil(rt::SoundSystem& s, std::vector<PlaybackId>& done, Fn fn) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before each pump, so when it holds, the ids from the last pump are
    // already in done.
    while (!fn()) {
        if (std::chrono::steady_clock::now() > until) return false;
        for (PlaybackId id : s.pumpEvents()) done.push_back(id);
        // The mixer plays in real time, so the loop has to let time pass between pumps.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(MixerAudio, PlaysOnTheDummyDriverWithCompletionsOnThePump) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    AudioFolder folder;
    std::string why;
    auto sound = rt::sdl::openMixerAudio(folder.path, &why);
    ASSERT_TRUE(sound) << why;
    EXPECT_GE(sound->channels(), 32);
    auto shortSound = sound->find("SShort");
    ASSERT_TRUE(shortSound.valid());
    EXPECT_NEAR(shortSound.durationMs(), 60, 2);

    std::vector<PlaybackId> done;
    SoundHandle natural = shortSound.play();
    SoundHandle stopped = sound->find("SLong").play();
    SoundHandle offset = sound->find("SLong").play(4950, 1); // the last 50 ms
    stopped.setVolume(3.5);
    EXPECT_EQ(stopped.volume(), 3.5);
    stopped.stop();
    // Waits only for the two that end by themselves; the stopped one is checked afterwards for not
    // having slipped into the list.
    ASSERT_TRUE(pumpUntil(*sound, done, [&] { return !natural.playing() && !offset.playing(); }));
    EXPECT_EQ(done.size(), 2u);
    EXPECT_NE(std::find(done.begin(), done.end(), natural.id()), done.end());
    EXPECT_NE(std::find(done.begin(), done.end(), offset.id()), done.end());
    EXPECT_EQ(std::find(done.begin(), done.end(), stopped.id()), done.end());

    // Every channel busy: the next one is idle.
    std::vector<SoundHandle> all;
    // Asks the backend for its channel count, as it may have more than 32. Everything started
    // above has ended by now, and the 5 second sound keeps each channel busy until the check
    // below.
    for (int i = 0; i < sound->channels(); ++i) all.push_back(sound->find("SLong").play());
    EXPECT_TRUE(sound->find("SShort").play().idle());
    sound->stopAll();
    EXPECT_EQ(sound->activePlaybacks(), 0);
}

TEST(MixerAudio, NoDeviceFallsBackToSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv() may invalidate the pointer from getenv(); after that,
    // old only tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    FakeClock clock;
    rt::TraceCapture trace;
    auto sound = rt::sdl::openAudio("/nonexistent", clock);
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would inherit the bad driver name.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(sound);
    // A device that cannot be opened still yields a usable sound system, not a null one, and the
    // trace records the fallback.
    EXPECT_STREQ(sound->backendName(), "silent");
    EXPECT_TRUE(trace.contains("playing silently"));
}

} // namespace
