// The sounds as a player hears them: no two of them alike, the loops long enough for the
// screens they play on and seamless, and the sounds whose names promise a shape keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/asset_loader.hpp"
#include "services/game_sound.hpp"
#include "support/sound_measure.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::distanceDb;
using testing_support::PcmSound;
using testing_support::readWav;
using testing_support::Spectrogram;
using testing_support::spectrogramOf;

// Two sounds closer than this are the same sound to the ear: every pair of the old library
// that sounded alike (two pure tones 1 Hz apart, two punches a few hertz apart) measured
// below 7 dB, and two sounds a tenth apart in pitch measure well above it.
constexpr double kConfusableDb = 8.0;
// The start of each sound is enough to tell it: the music is judged by its first seconds.
constexpr double kHeardSeconds = 4.0;

PcmSound sound(const std::string& name) {
    auto s = readWav((fs::path(rt::defaultAssetDir()) / "sounds" / (name + ".wav")).string());
    EXPECT_TRUE(s) << name;
    return s ? *s : PcmSound{};
}

PcmSound synthetic(const std::vector<double>& freqs, double seconds) {
    PcmSound s;
    s.rate = 11025;
    s.bits = 16;
    const auto n = static_cast<std::size_t>(seconds * s.rate);
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0;
        for (double f : freqs) v += std::sin(2 * M_PI * f * static_cast<double>(i) / s.rate);
        const double fade = std::min(1.0, static_cast<double>(n - i) / 400.0);
        s.samples.push_back(static_cast<float>(0.89 * fade * v / static_cast<double>(freqs.size())));
    }
    return s;
}

TEST(SoundCharacter, TheMeasureTellsAToneATenthHigherFromTheSameToneOneHertzOff) {
    struct Case {
        std::vector<double> a, b;
        double lengthB;
        bool confusable;
    };
    const std::vector<Case> cases = {
        {{1175}, {1176}, 0.3, true},            // the old pair of pure tones
        {{1175, 1469}, {1176, 1470}, 0.3, true}, // a chord one hertz off
        {{1175}, {1175 * 1.1}, 0.3, false},      // a tenth higher
        {{300, 450}, {330, 495}, 0.3, false},
        {{300}, {300}, 0.6, false}, // the same tone, twice as long
    };
    for (const auto& c : cases) {
        const double d = distanceDb(spectrogramOf(synthetic(c.a, 0.3), kHeardSeconds),
                                    spectrogramOf(synthetic(c.b, c.lengthB), kHeardSeconds));
        SCOPED_TRACE(c.b.front());
        EXPECT_EQ(d < kConfusableDb, c.confusable) << d << " dB";
    }
}

TEST(SoundCharacter, NoTwoSoundsOfTheLibraryAreConfusable) {
    const auto names = services::GameSound::assetNames();
    std::vector<Spectrogram> heard;
    for (const auto& n : names) heard.push_back(spectrogramOf(sound(n), kHeardSeconds));
    std::ostringstream close;
    double closest = 1e9;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const double d = distanceDb(heard[i], heard[j]);
            closest = std::min(closest, d);
            if (d < kConfusableDb) close << names[i] << " / " << names[j] << ": " << d << " dB\n";
        }
    EXPECT_TRUE(close.str().empty()) << close.str();
    EXPECT_GE(closest, kConfusableDb);
}

TEST(SoundCharacter, LoopsLastAsLongAsTheirScreensNeedAndMeetThemselvesOnSilence) {
    struct Loop {
        const char* name;
        double minSeconds, maxSeconds;
    };
    // The boss room can run for minutes; a battle track should not repeat every few seconds;
    // the story's loops play under a page the player reads.
    const std::vector<Loop> loops = {
        {"SBossLoop", 30, 60},          {"SWavesLoopMushroom", 15, 30}, {"SWavesLoopDesert", 15, 30},
        {"SWavesLoop", 15, 30},         {"SBoneFire", 8, 10},           {"SStoryFightBackSound", 8, 10},
        {"SMenusHomelandLoop", 60, 90},
    };
    for (const auto& l : loops) {
        SCOPED_TRACE(l.name);
        const PcmSound s = sound(l.name);
        ASSERT_GT(s.raw.size(), 2u);
        EXPECT_GE(s.seconds(), l.minSeconds);
        EXPECT_LE(s.seconds(), l.maxSeconds);
        EXPECT_EQ(s.raw.front(), s.zero());
        EXPECT_EQ(s.raw.back(), s.zero());
        // The wave glides into its zero ends, so the seam has no step to click on.
        for (std::size_t k = 1; k < 4; ++k) {
            EXPECT_LT(std::abs(s.samples[k]), 0.02f * static_cast<float>(k));
            EXPECT_LT(std::abs(s.samples[s.samples.size() - 1 - k]), 0.02f * static_cast<float>(k));
        }
    }
}

// Loudest frequency between lo and hi Hz in the frame that starts `at` seconds in.
double loudestHz(const PcmSound& s, double at, double lo, double hi) {
    std::vector<std::complex<double>> buf(Spectrogram::kFrame);
    const auto start = static_cast<std::size_t>(at * s.rate);
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] = start + i < s.samples.size() ? s.samples[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / 512)) : 0.0;
    testing_support::fft(buf);
    const double binHz = static_cast<double>(s.rate) / Spectrogram::kFrame;
    std::size_t best = 0;
    for (auto bin = static_cast<std::size_t>(lo / binHz); bin <= static_cast<std::size_t>(hi / binHz); ++bin)
        if (best == 0 || std::norm(buf[bin]) > std::norm(buf[best])) best = bin;
    return static_cast<double>(best) * binHz;
}

TEST(SoundCharacter, TheDoorCreaksUpAsItOpensAndDownAsItCloses) {
    const PcmSound open = sound("SOpenDoor");
    const PcmSound close = sound("SCloseDoor");
    EXPECT_GT(loudestHz(open, 0.25, 100, 300), loudestHz(open, 0.0, 100, 300) * 1.1);
    EXPECT_LT(loudestHz(close, 0.25, 100, 300), loudestHz(close, 0.0, 100, 300) / 1.1);
}

// The bursts of a sound: runs of 10 ms windows louder than a tenth of its peak.
int bursts(const PcmSound& s) {
    const auto window = static_cast<std::size_t>(s.rate / 100);
    int count = 0;
    bool loud = false;
    for (std::size_t at = 0; at + window <= s.samples.size(); at += window) {
        float peak = 0;
        for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(s.samples[i]));
        if (peak > 0.089f && !loud) ++count;
        loud = peak > 0.089f;
    }
    return count;
}

TEST(SoundCharacter, TheGunsFireAsManyShotsAsTheirNamesSay) {
    EXPECT_EQ(bursts(sound("SGunShotThree")), 3);
    EXPECT_EQ(bursts(sound("SBanditGunShot")), 1);
}

} // namespace
