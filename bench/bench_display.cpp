// Composing a frame of 200 cached 64x64 bitmaps (a tenth of them scaled or rotated) through
// the display list, against drawing the same textures with raw SDL calls, in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/stage.hpp"
#include "runtime_sdl/sdl_video.hpp"

namespace {
// Both benchmarks use the same 200 sprites from the same 20 rasters, so each raster is drawn ten
// times per frame.
constexpr int kW = 992, kH = 558, kCount = 200, kRasters = 20;
// Filled in by the reporter and read in main after the runs; zero means that benchmark has not
// reported.
double g_listNs = 0, g_rawNs = 0;

std::vector<rt::BitmapDataPtr> makeRasters() {
    std::vector<rt::BitmapDataPtr> out;
    for (int i = 0; i < kRasters; ++i) {
        auto b = std::make_shared<rt::BitmapData>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double d = std::hypot(x - 31.5, y - 31.5);
                // Only pixels within 30 of the centre are written, as opaque ARGB; the corners
                // keep what the bitmap was constructed with. For i = 1, x = y = 31, red is 37 + 93
                // = 130 and green is 124, giving 0xff827c40.
                if (d < 30) b->setPixel32(x, y, 0xff000000u | static_cast<std::uint32_t>((i * 37 + x * 3) & 0xff) << 16 | static_cast<std::uint32_t>(y * 4 & 0xff) << 8 | 0x40);
            }
        out.push_back(b);
    }
    return out;
}

struct Placement {
    double x, y, scale, rotation;
};

std::vector<Placement> placements() {
    std::vector<Placement> p;
    for (int i = 0; i < kCount; ++i) {
        // Every tenth sprite is enlarged and every twentieth is turned as well: 20 scaled, 10 of
        // those rotated. For i = 20 that gives x = 1060 % 928 = 132, y = 580 % 494 = 86, scale 1.5
        // and 30 degrees.
        bool special = i % 10 == 0;
        p.push_back({static_cast<double>((i * 53) % (kW - 64)), static_cast<double>((i * 29) % (kH - 64)),
                     special ? 1.5 : 1.0, special && i % 20 == 0 ? 30.0 : 0.0});
    }
    return p;
}

void BM_DisplayList(benchmark::State& state) {
    std::string why;
    auto video = rt::sdl::Video::createHeadless(kW, kH, &why);
    auto stage = rt::make<rt::Stage>(kW, kH);
    auto rasters = makeRasters();
    auto place = placements();
    for (int i = 0; i < kCount; ++i) {
        // Raster and placement are picked by the same index as in the raw loop, so both sides draw
        // the same pictures in the same order.
        auto b = rt::make<rt::Bitmap>(rasters[static_cast<std::size_t>(i % kRasters)], true);
        b->x = place[static_cast<std::size_t>(i)].x;
        b->y = place[static_cast<std::size_t>(i)].y;
        b->scaleX = b->scaleY = place[static_cast<std::size_t>(i)].scale;
        b->rotation = place[static_cast<std::size_t>(i)].rotation;
        stage->addChild(b);
    }
    video->renderStage(*stage);  // uploads once
    for (auto _ : state) video->renderStage(*stage);
}

void BM_RawSdl(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    auto rasters = makeRasters();
    std::vector<SDL_Texture*> tex;
    for (auto& b : rasters) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Uploading before the timed loop keeps texture transfer out of the raw figure, matching
        // the warm-up render on the display list side.
        SDL_UpdateTexture(t, nullptr, b->data(), b->stride());
        tex.push_back(t);
    }
    auto place = placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kCount; ++i) {
            const Placement& p = place[static_cast<std::size_t>(i)];
            SDL_Texture* t = tex[static_cast<std::size_t>(i % kRasters)];
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            float size = static_cast<float>(64 * p.scale);
            SDL_FRect dst{static_cast<float>(p.x), static_cast<float>(p.y), size, size};
            if (p.rotation != 0) {
                // The centre is relative to the destination rectangle, so zero turns the sprite
                // about its top-left corner; a null centre would turn it about its middle.
                SDL_FPoint centre{0, 0};
                SDL_RenderCopyExF(r, t, nullptr, &dst, p.rotation, &centre, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(r, t, nullptr, &dst);
            }
        }
        SDL_RenderPresent(r);
    }
    // Textures belong to the renderer, and the renderer draws into the surface, so they are
    // released in that order.
    for (auto* t : tex) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The time comes in the benchmark's registered unit, so the ratio holds only while
            // both are registered with the same one.
            double ns = run.GetAdjustedRealTime();
            // Matching the start of the name still works when the library appends suffixes; a
            // later matching run overwrites the earlier value.
            if (run.benchmark_name().find("BM_DisplayList") == 0) g_listNs = ns;
            if (run.benchmark_name().find("BM_RawSdl") == 0) g_rawNs = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

BENCHMARK(BM_DisplayList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSdl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter that leaves out either benchmark keeps its time at zero, which skips the ratio and
    // the division. The goal is only printed: the exit code stays 0 whatever the ratio.
    if (g_rawNs > 0 && g_listNs > 0)
        std::printf("display list / raw SDL: %.3f (goal: at most 1.3)\n", g_listNs / g_rawNs);
    benchmark::Shutdown();
    return 0;
}
