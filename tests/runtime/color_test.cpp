// Colour transforms through nesting, the adjust-colour filter with the disabled look, the glow
// and the caches that keep steady colour effects from being recomputed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "runtime/filters.hpp"
#include "runtime/render.hpp"
#include "runtime/shape.hpp"
#include "support/headless.hpp"

namespace {
using namespace rt;

std::shared_ptr<Shape> square(std::uint32_t rgb, double x = 0, double y = 0, double size = 20) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, size, size);
    return s;
}

std::uint32_t renderedPixel(const DisplayObject& root, int px, int py, int w = 64, int h = 64) {
    BitmapData out(w, h);
    {
        CairoTarget t(out);
        renderDisplayList(root, t);
    }
    return out.getPixel32(px, py);
}

std::uint32_t disabledByHand(std::uint32_t rgb);

void expectNear(std::uint32_t got, std::uint32_t want, int tol = 1) {
    for (int shift : {0, 8, 16, 24}) {
        int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(g - w), tol) << std::hex << "got 0x" << got << " want 0x" << want;
    }
}

TEST(ColorTest, BrightnessFlashAtHalfOnAKnownPixel) {
    auto root = make<Sprite>();
    auto s = square(0x804020);
    s->colorTransform = brightnessTransform(0.5);
    root->addChild(s);
    // (1 - 0.5) x value + 255 x 0.5
    expectNear(renderedPixel(*root, 10, 10), 0xFFBF9F8F);
}

TEST(ColorTest, ScreenCompositionAppliesOffsetsAndFiltersToo) {
    testing_support::Headless h(64, 64);
    auto flash = square(0x804020);
    flash->colorTransform = brightnessTransform(0.5);
    h.stage->addChild(flash);
    auto grey = make<Sprite>();
    grey->addChild(square(0xE2A526, 30, 30, 20));
    grey->filters = {disabledLookFilter()};
    h.stage->addChild(grey);
    h.step();
    EXPECT_TRUE(testing_support::near(h.pixel(10, 10), {0xBF, 0x9F, 0x8F}, 1));
    std::uint32_t want = disabledByHand(0xE2A526);
    EXPECT_TRUE(testing_support::near(h.pixel(40, 40), {static_cast<int>((want >> 16) & 0xFF), static_cast<int>((want >> 8) & 0xFF),
                                                         static_cast<int>(want & 0xFF)},
                                      1));
}

TEST(ColorTest, NestedTransformsComposeChildFirst) {
    // The unit tint (0.65 x value + 0.35 x tint) on the unit, the flash on an overlay inside it.
    auto unit = make<Sprite>();
    unit->colorTransform = tintTransform(0x00C1FF, 0.35);
    auto overlay = square(0x406080);
    overlay->colorTransform = brightnessTransform(0.5);
    unit->addChild(overlay);
    auto root = make<Sprite>();
    root->addChild(unit);
    auto ch = [](double v, double tint) { return 0.65 * (0.5 * v + 127.5) + 0.35 * tint; };
    std::uint32_t want = 0xFF000000u | (static_cast<std::uint32_t>(std::lround(ch(0x40, 0x00))) << 16) |
                         (static_cast<std::uint32_t>(std::lround(ch(0x60, 0xC1))) << 8) |
                         static_cast<std::uint32_t>(std::lround(ch(0x80, 0xFF)));
    expectNear(renderedPixel(*root, 10, 10), want);
    // Alpha of the parent reaches the child too.
    unit->alpha = 0.5;
    EXPECT_NEAR(static_cast<int>(renderedPixel(*root, 10, 10) >> 24), 128, 1);
}

// The disabled look, worked through step by step on straight channels.
std::uint32_t disabledByHand(std::uint32_t rgb) {
    double c[3] = {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF), static_cast<double>(rgb & 0xFF)};
    for (double& v : c) v += -15 * 2.55;                        // brightness -15
    for (double& v : c) v = (v - 127.5) * 0.92 + 127.5;         // contrast -8
    double grey = 0.213 * c[0] + 0.715 * c[1] + 0.072 * c[2];   // saturation -60
    for (double& v : c) v = grey + (v - grey) * 0.4;
    double a = -16 * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);  // hue -16
    double r = c[0], g = c[1], b = c[2];
    double out[3] = {
        (0.213 + cs * 0.787 - sn * 0.213) * r + (0.715 - cs * 0.715 - sn * 0.715) * g + (0.072 - cs * 0.072 + sn * 0.928) * b,
        (0.213 - cs * 0.213 + sn * 0.143) * r + (0.715 + cs * 0.285 + sn * 0.140) * g + (0.072 - cs * 0.072 - sn * 0.283) * b,
        (0.213 - cs * 0.213 - sn * 0.787) * r + (0.715 - cs * 0.715 + sn * 0.715) * g + (0.072 + cs * 0.928 + sn * 0.072) * b};
    std::uint32_t res = 0xFF000000u;
    for (int i = 0; i < 3; ++i)
        res |= static_cast<std::uint32_t>(std::lround(std::clamp(out[i], 0.0, 255.0))) << (16 - 8 * i);
    return res;
}

TEST(ColorTest, DisabledLookOnKnownColours) {
    for (std::uint32_t rgb : {0xE2A526u, 0x3366CCu, 0xFFFFFFu, 0x000000u}) {
        auto root = make<Sprite>();
        auto btn = make<Sprite>();
        btn->addChild(square(rgb));
        btn->filters = {disabledLookFilter()};
        root->addChild(btn);
        expectNear(renderedPixel(*root, 10, 10), disabledByHand(rgb));
    }
    // Grey stays grey (no hue or saturation left to change), only darker and flatter.
    auto f = std::static_pointer_cast<const ColorMatrixFilter>(disabledLookFilter());
    std::uint32_t g = f->applyTo(0xFF808080);
    EXPECT_NEAR(static_cast<int>((g >> 16) & 0xFF), static_cast<int>(g & 0xFF), 1);
    EXPECT_LT(g & 0xFF, 0x80u);
}

TEST(ColorTest, GlowHaloLiesOutsideTheShape) {
    auto root = make<Sprite>();
    auto item = make<Sprite>();
    item->addChild(square(0x2040A0, 20, 20, 20));
    item->filters = {makeGlowFilter(0xFFFF00, 4, 5)};
    root->addChild(item);
    BitmapData out(64, 64);
    {
        CairoTarget t(out);
        renderDisplayList(*root, t);
    }
    expectNear(out.getPixel32(30, 30), 0xFF2040A0);  // the shape itself
    std::uint32_t halo = out.getPixel32(18, 30);      // two pixels outside its edge
    EXPECT_GT(halo >> 24, 0x80u);
    EXPECT_EQ((halo >> 16) & 0xFF, 0xFFu);
    EXPECT_EQ((halo >> 8) & 0xFF, 0xFFu);
    EXPECT_EQ(halo & 0xFF, 0u);
    EXPECT_EQ(out.getPixel32(8, 30), 0u);  // far away: nothing
    // Clearing the filters removes the halo.
    item->filters.clear();
    BitmapData plain(64, 64);
    {
        CairoTarget t(plain);
        renderDisplayList(*root, t);
    }
    EXPECT_EQ(plain.getPixel32(18, 30), 0u);
}

TEST(ColorTest, SteadyEffectsAreNotRecomputed) {
    auto root = make<Sprite>();
    auto item = make<Sprite>();
    auto sq = square(0x2040A0, 20, 20, 20);
    item->addChild(sq);
    item->filters = {makeGlowFilter(0xFFFF00, 4, 5)};
    auto tinted = square(0x808080, 0, 0, 10);
    tinted->colorTransform = tintTransform(0xFF0000, 0.35);
    root->addChild(item);
    root->addChild(tinted);
    auto frame = [&] {
        BitmapData out(64, 64);
        CairoTarget t(out);
        renderDisplayList(*root, t);
    };
    frame();
    auto f0 = filterCacheStats();
    auto c0 = colorCacheStats();
    auto r0 = renderStats();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(filterCacheStats().computed, f0.computed);
    EXPECT_EQ(filterCacheStats().reused - f0.reused, 5u);
    EXPECT_EQ(colorCacheStats().computed, c0.computed);
    EXPECT_EQ(renderStats().rasterizations, r0.rasterizations);
    // Moving by whole pixels reuses the filtered raster; a change inside recomputes it.
    item->x += 3;
    frame();
    EXPECT_EQ(filterCacheStats().computed, f0.computed);
    sq->graphics().beginFill(0xFF0000);
    sq->graphics().drawRect(0, 0, 2, 2);
    frame();
    EXPECT_EQ(filterCacheStats().computed, f0.computed + 1);
}

// Copies and rasters are kept while they are drawn: a copy goes with its raster or when two
// frames pass without it; a vector raster goes when it is not drawn for a while and comes
// back the same when the content is drawn again.
TEST(ColorTest, CopiesAndRastersAreKeptWhileDrawn) {
    for (int i = 0; i < 10; ++i) endFrame();  // copies of earlier tests age out
    const std::size_t before = colorCopyPixels();
    {
        BitmapData src(10, 10, 0xFF808080);
        colorTransformed(src, tintTransform(0xFF0000, 0.5));
        EXPECT_EQ(colorCopyPixels(), before + 100);
    }
    EXPECT_EQ(colorCopyPixels(), before);  // gone with its raster
    BitmapData kept(10, 10, 0xFF808080);
    colorTransformed(kept, tintTransform(0xFF0000, 0.5));
    endFrame();
    endFrame();
    EXPECT_EQ(colorCopyPixels(), before + 100);
    endFrame();
    EXPECT_EQ(colorCopyPixels(), before);  // not drawn for three frames

    auto root = make<Sprite>();
    auto sq = square(0x2040A0, 0, 0, 20);
    root->addChild(sq);
    auto draw = [&] {
        auto out = std::make_shared<BitmapData>(32, 32);
        CairoTarget t(*out);
        renderDisplayList(*root, t);
        return out;
    };
    auto first = draw();
    const auto r0 = renderStats().rasterizations;
    for (std::uint64_t i = 0; i < VectorCache::kKeepFrames; ++i) {
        draw();
        endFrame();
    }
    EXPECT_EQ(renderStats().rasterizations, r0);  // drawn all along: kept
    for (std::uint64_t i = 0; i < VectorCache::kKeepFrames + 30; ++i) endFrame();
    auto again = draw();
    EXPECT_EQ(renderStats().rasterizations, r0 + 1);  // dropped, then made again
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(again->getPixel32(x, y), first->getPixel32(x, y)) << x << "," << y;
}

} // namespace
