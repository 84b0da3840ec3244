#pragma once
// The sound manager on the recording backend, with a fake clock and scripted draws: every
// start, stop and volume change is listed, and a draw the test did not script throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/random.hpp"
#include "runtime/sound.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace testing_support {

// Counts the asset lookups that reach the backend.
class CountingSound : public rt::RecordingSound {
public:
    int loads = 0;

protected:
    std::optional<double> loadAsset(std::string_view className, int index) override {
        ++loads;
        return RecordingSound::loadAsset(className, index);
    }
};

class SoundFixture : public ::testing::Test {
protected:
    using Kind = rt::RecordingSound::Call::Kind;

    void SetUp() override {
        shell::GM::resetState();
        shell::Platform p;
        p.random = &random;
        p.clock = &clock;
        p.sound = &sound;
        shell::setPlatform(p);
    }
    void TearDown() override {
        shell::setPlatform({});
        shell::GM::resetState();
    }

    // The class names started since the last clear.
    std::vector<std::string> started() const { return sound.started(); }
    std::vector<rt::RecordingSound::Call> calls(Kind kind) const {
        std::vector<rt::RecordingSound::Call> out;
        for (const auto& c : sound.calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    const rt::RecordingSound::Call& lastStart() const {
        static const rt::RecordingSound::Call none{Kind::Start, "", 0, 0, 0, 0};
        for (auto it = sound.calls().rbegin(); it != sound.calls().rend(); ++it)
            if (it->kind == Kind::Start) return *it;
        return none;
    }
    // Scripts the next draws of the one random source.
    void draws(std::initializer_list<double> values) {
        for (double v : values) random.push(v);
    }
    // Every playback ends, and the list starts afresh (the recording backend ends nothing on
    // its own, and its channels are few).
    void fresh() {
        sound.finishAll();
        sound.pumpEvents();
        sound.clearCalls();
    }
    // Moves the fake clock forward to the time given.
    void at(double ms) { clock.advance(ms - clock.millis()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            services::GameSound::BGMDownSlowly();
            services::GameSound::BGMUpSlowly();
            services::GameSound::BGMHalfDownSlowly();
        }
    }

    CountingSound sound;
    rt::FakeClock clock{0};
    rt::ScriptedRandom random{{}};
};

} // namespace testing_support
