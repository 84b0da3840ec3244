// A 40-piece vector frame: rasterising it anew every frame against drawing its cached rasters.
// The steady case also checks that a frame which changes nothing rasterises nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "runtime/stage.hpp"
#include "runtime/svg_art.hpp"
#include "runtime_sdl/sdl_video.hpp"

namespace {
using namespace rt;

std::shared_ptr<Sprite> fortyPieces() {
    static bool loaded = false;
    if (!loaded) {
        auto report = loadAssets(defaultAssetDir());
        if (!report.ok()) {
            std::fprintf(stderr, "asset errors: %s\n", report.errors.front().c_str());
            std::exit(1);
        }
        loaded = true;
    }
    const char* names[] = {"test_disc", "test_block", "button_face", "test_shield"};
    auto frame = make<Sprite>();
    for (int i = 0; i < 40; ++i) {
        auto art = make<SvgArt>(Library::instance().art(names[i % 4]));
        art->x = 60 + (i % 8) * 110;
        art->y = 60 + (i / 8) * 100;
        art->rotation = i * 9;
        frame->addChild(art);
    }
    return frame;
}

// Every frame shows the pieces at a new scale, so every piece is rasterised again.
void BM_RasteriseEveryFrame(benchmark::State& state) {
    auto frame = fortyPieces();
    BitmapData out(992, 558);
    int i = 0;
    for (auto _ : state) {
        frame->scaleX = frame->scaleY = (i++ % 2) ? 1.0 : 1.01;
        CairoTarget t(out);
        renderDisplayList(*frame, t);
    }
    state.counters["pieces"] = 40;
}
BENCHMARK(BM_RasteriseEveryFrame)->Unit(benchmark::kMillisecond);

// The same frame held still: only the cached rasters are drawn.
void BM_DrawCachedRasters(benchmark::State& state) {
    auto frame = fortyPieces();
    BitmapData out(992, 558);
    {
        CairoTarget t(out);
        renderDisplayList(*frame, t);
    }
    auto before = renderStats().rasterizations;
    for (auto _ : state) {
        CairoTarget t(out);
        renderDisplayList(*frame, t);
    }
    auto rasterised = renderStats().rasterizations - before;
    state.counters["rasterised"] = static_cast<double>(rasterised);
    if (rasterised != 0) state.SkipWithError("a steady frame rasterised vector content");
}
BENCHMARK(BM_DrawCachedRasters)->Unit(benchmark::kMillisecond);

// The steady frame composed the way the game shows it: the SDL software renderer.
void BM_DrawCachedRastersOnScreen(benchmark::State& state) {
    std::string why;
    auto video = sdl::Video::createHeadless(992, 558, &why);
    if (!video) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto stage = make<Stage>(992, 558);
    stage->addChild(fortyPieces());
    video->renderStage(*stage);
    auto before = renderStats().rasterizations;
    for (auto _ : state) video->renderStage(*stage);
    auto rasterised = renderStats().rasterizations - before;
    state.counters["rasterised"] = static_cast<double>(rasterised);
    if (rasterised != 0) state.SkipWithError("a steady frame rasterised vector content");
}
BENCHMARK(BM_DrawCachedRastersOnScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Headless: no window, no sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
