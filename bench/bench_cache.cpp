// The first caching pass at appScale 1.29 (a 1280-wide phone): the time of each clip's
// capture, the whole pass, and the memory the cache holds afterwards. Goal: the pass under
// 1 s of work in all, no capture over 100 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "combat/enemy_list.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/stage.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace {

using shell::Render;

// A caching screen on a stage, as a touch device at appScale 1.29 has it.
struct Cache {
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<Render> render;

    Cache() {
        static const bool loaded = [] {
            rt::loadAssets(rt::defaultAssetDir());
            return true;
        }();
        (void)loaded;
        shell::GM::resetState();
        shell::GM::s.appScale = 1.29;
        shell::GM::s.lessFrame = true;
        shell::GM::s.onTouchDevice = true;
        Render::resetCache();
        stage = rt::make<rt::Stage>(1280, 720);
        rt::Library::bind<Render>("Render");
        render = rt::Library::createAs<Render>("Render");
        stage->addChild(render);  // prepares the work list of the first pass
    }
};

void BM_CaptureOneClip(benchmark::State& state) {
    Cache cache;
    const auto index = static_cast<std::size_t>(state.range(0));
    const Render::FrameSetInfo* set = Render::findSet(Render::firstPassSets()[index]);
    if (!rt::Library::instance().hasSymbol(set->clip)) {
        state.SkipWithError(("no clip " + std::string(set->clip)).c_str());
        return;
    }
    for (auto _ : state) {
        auto pictures = std::make_shared<shell::PictureList>();
        auto placements = std::make_shared<shell::PlacementList>();
        cache.render->saveBitMap(rt::Library::create(set->clip), pictures, placements, set->labelsN);
        benchmark::DoNotOptimize(pictures->data());
    }
    state.SetLabel(std::string(set->clip));
}
BENCHMARK(BM_CaptureOneClip)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

// The thirty steps of the pass as the screen runs them, then the step that ends it.
void BM_FirstCachingPass(benchmark::State& state) {
    double slowest = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Cache cache;
        state.ResumeTiming();
        for (int step = 0; step < 31; ++step) {
            const auto t0 = std::chrono::steady_clock::now();
            cache.render->rending();
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
            slowest = std::max(slowest, ms.count());
        }
        state.PauseTiming();
        bytes = Render::pictureBytes();
        if (!Render::AllRendDone) state.SkipWithError("the first pass did not end");
        state.ResumeTiming();
    }
    state.counters["slowestCaptureMs"] = slowest;
    state.counters["cacheMiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FirstCachingPass)->Unit(benchmark::kMillisecond)->Iterations(5);


// Every enemy kind's capture as a room change makes it (appScale 1.29, every frame): the
// slowest one, its name and the median. Goal: every capture within a 33 ms frame.
void BM_CaptureEveryEnemy(benchmark::State& state) {
    Cache cache;
    shell::GM::s.lessFrame = false;
    shell::GM::s.onTouchDevice = false;
    std::vector<std::pair<double, std::string>> times;
    for (auto _ : state) {
        times.clear();
        for (const combat::AnEnemyType* t : combat::EnemyList::allTypes()) {
            auto clip = combat::EnemyList::GetEnemyAnimation(t->myName);
            const auto t0 = std::chrono::steady_clock::now();
            cache.render->saveEnemyBitMap(clip);
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
            times.emplace_back(ms.count(), t->myName);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2].first;
    state.counters["worst_ms"] = times.back().first;
    std::string label;
    for (std::size_t i = times.size() - std::min<std::size_t>(times.size(), 5); i < times.size(); ++i)
        label += times[i].second + " " + std::to_string(static_cast<int>(times[i].first)) + " ms; ";
    state.SetLabel(label);
}
BENCHMARK(BM_CaptureEveryEnemy)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
