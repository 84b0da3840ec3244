// The sound manager on the silent backend over the real sound folder: its first use finds
// every asset (a one-time cost at start), and after that a play only starts a playback from
// the assets already found. Goal: first use under 20 ms, one play under 5 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/random.hpp"
#include "runtime/sound.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace {

struct SoundWorld {
    SoundWorld() : sound(std::make_unique<rt::SilentSound>(clock, rt::defaultAssetDir() + "/sounds")) {
        shell::GM::resetState();
        shell::Platform p;
        p.clock = &clock;
        p.random = &random;
        p.sound = sound.get();
        shell::setPlatform(p);
    }
    ~SoundWorld() {
        shell::GM::resetState();
        shell::setPlatform({});
    }
    rt::FakeClock clock;
    rt::SeededRandom random{3};
    std::unique_ptr<rt::SilentSound> sound;
};

void BM_FirstUseFindsEveryAsset(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<SoundWorld>();
        state.ResumeTiming();
        services::GameSound::gameSoundHandler("openDoor");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstUseFindsEveryAsset)->Unit(benchmark::kMillisecond);

void BM_OneHitSound(benchmark::State& state) {
    SoundWorld world;
    services::GameSound::battleSoundHandler("ArcherBullet");
    for (auto _ : state) {
        services::GameSound::battleSoundHandler("ArcherBullet");
        services::GameSound::battleSound.stop(); // keep channels free
    }
}
BENCHMARK(BM_OneHitSound);

} // namespace

BENCHMARK_MAIN();
