// From process start to the title screen, headless. The game is first started in this
// process to count the frames until the title screen ("mainMenu") stands; then the game
// binary (VALDRUN_BINARY, built beside this benchmark) is started with `--headless --frames`
// that many, and the whole run is timed, process start and exit included. Goal: within 0.8 s,
// and a peak resident memory (`peak_MiB`, the largest run's) within 150 MiB. The machine may
// be busy: `min_ms` and `median_ms` of the runs say more than their mean.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/install.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/install.hpp"
#include "services/install.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/preloader.hpp"
#include "support/fake_game.hpp"

namespace {

// Frames from the first until the title screen stands, in this process (-1: never).
int framesToTitle() {
    rt::loadAssets(rt::defaultAssetDir());
    screens::bindButtonSymbols();
    battle::install();
    screens::install();
    services::install();
    int found = -1;
    testing_support::FakeGame game(1280, 720);
    for (int f = 1; f <= 900 && found < 0; ++f) {
        game.step();
        if (shell::GM::s.GameState == "mainMenu") found = f;
    }
    return found;
}

// Runs the game binary headless for the frames; true when it exited cleanly.
bool runBinary(int frames) {
    char tmpl[] = "/tmp/valdrun-startup-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return false;
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software '") +
                            VALDRUN_BINARY + "' --headless --frames " + std::to_string(frames) + " --data-dir '" +
                            dir + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToTitleScreen(benchmark::State& state) {
    static const int frames = framesToTitle();
    if (frames < 0) {
        state.SkipWithError("the title screen was never reached");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runBinary(frames)) {
            state.SkipWithError("the game binary failed");
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // The largest resident set of a finished child process (the shell's own child counts).
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["frames"] = frames;
    state.counters["min_ms"] = ms.front();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToTitleScreen)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
