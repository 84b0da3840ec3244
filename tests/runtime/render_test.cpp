// Composition through the software renderer: placement of transformed objects, blending,
// text, and the raster cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/asset_loader.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "runtime/svg_art.hpp"
#include "runtime/workers.hpp"
#include "runtime/shape.hpp"
#include "runtime/text.hpp"
#include "support/headless.hpp"

using namespace rt;
using testing_support::Headless;
using testing_support::near;
using testing_support::Rgb;

namespace {
const Rgb kRed{255, 0, 0}, kBlack{0, 0, 0};

// A red bar 40 wide and 10 high with its left end at the origin: where it lands shows how
// mirroring and rotation were applied.
std::shared_ptr<Shape> bar() {
    auto s = make<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, 40, 10);
    return s;
}

// White bold text centred in its box, as the battle's labels are.
std::shared_ptr<TextField> whiteLabel(double size, double boxW, double boxH) {
    auto t = make<TextField>();
    TextFormat f;
    f.size = size;
    f.bold = true;
    f.color = 0xffffff;
    f.align = TextAlign::Center;
    t->setFormat(f);
    t->setBox(boxW, boxH);
    return t;
}

BitmapDataPtr checker() {
    auto bmp = std::make_shared<BitmapData>(20, 10, 0xff00ff00);
    bmp->fillRect(0, 0, 10, 10, 0xffff0000);  // left half red, right half green
    return bmp;
}
} // namespace

TEST(Render, TransformedObjectsLandWhereExpected) {
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;
        Point inside, outside;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, {130, 105}, {90, 105}},
        {"mirrored", -1, 1, 0, {70, 105}, {110, 105}},
        {"flipped", 1, -1, 0, {130, 95}, {130, 105}},
        {"rotated 90", 1, 1, 90, {95, 130}, {130, 105}},
        {"rotated 180", 1, 1, 180, {70, 95}, {130, 105}},
        {"scaled", 2, 0.5, 0, {170, 102}, {170, 108}},
        {"mirrored and rotated", -1, 1, 90, {95, 70}, {95, 130}},
    };
    for (const Case& c : cases) {
        Headless h;
        auto s = bar();
        s->x = 100;
        s->y = 100;
        s->scaleX = c.scaleX;
        s->scaleY = c.scaleY;
        s->rotation = c.rotation;
        h.stage->addChild(s);
        h.step();
        EXPECT_TRUE(near(h.pixel(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kRed)) << c.what;
        EXPECT_TRUE(near(h.pixel(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kBlack)) << c.what;
    }
}

TEST(Render, SharedBitmapsMirrorAroundTheirOrigin) {
    Headless h;
    auto data = checker();
    auto left = make<Bitmap>(data);
    left->x = 50;
    left->y = 50;
    auto right = make<Bitmap>(data);  // the same raster, mirrored
    right->x = 150;
    right->y = 50;
    right->scaleX = -1;
    h.stage->addChild(left);
    h.stage->addChild(right);
    h.step();
    EXPECT_TRUE(near(h.pixel(52, 55), kRed));
    EXPECT_TRUE(near(h.pixel(65, 55), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(h.pixel(148, 55), kRed));  // mirrored: red is next to the origin, on its left
    EXPECT_TRUE(near(h.pixel(135, 55), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(h.pixel(155, 55), kBlack));
    EXPECT_EQ(h.video->uploads(), 1u);  // one texture for both
}

// A texture is held while its raster is drawn; one not drawn for a while is destroyed (the
// software renderer holds a full copy of it) and made again, the same, when it is shown again.
TEST(Render, TexturesOfRastersNotDrawnAreDropped) {
    Headless h;
    auto shown = make<Bitmap>(checker());
    shown->x = 50;
    shown->y = 50;
    shown->scaleX = 1.5;  // a stretched texture too
    auto steady = make<Bitmap>(checker());
    steady->x = 150;
    h.stage->addChild(shown);
    h.stage->addChild(steady);
    h.step();
    const auto picture = h.video->readPixels();
    EXPECT_EQ(h.video->texturesHeld(), 2u);
    shown->visible = false;
    h.step(static_cast<int>(rt::sdl::Video::kKeepTextureFrames) + 31);
    EXPECT_EQ(h.video->texturesHeld(), 1u);  // the one still drawn stays
    const auto uploads = h.video->uploads();
    shown->visible = true;
    h.step();
    EXPECT_EQ(h.video->texturesHeld(), 2u);
    EXPECT_EQ(h.video->uploads(), uploads + 1);
    const auto again = h.video->readPixels();
    EXPECT_TRUE(std::equal(picture->data(), picture->data() + picture->width() * picture->height(), again->data()));
    // A raster that goes takes its texture with it.
    h.stage->removeChild(steady.get());
    steady.reset();
    h.step(31);
    EXPECT_EQ(h.video->texturesHeld(), 1u);
}

// Content far larger than any window (a backdrop reaching thousands of units past the stage)
// is rasterised where it shows only, with the same pixels as a piece that fits, wherever it
// is moved.
TEST(Render, AHugeBackdropShowsAsOneThatFits) {
    auto picture = [](double side, double x) {
        Headless h;
        auto s = make<Shape>();
        s->graphics().beginFill(0x204080, 0.55);
        s->graphics().drawRect(-side, -side, 2 * side, 2 * side);
        s->x = x;
        h.stage->addChild(s);
        h.stage->addChild(bar());
        h.step();
        return h.video->readPixels();
    };
    const auto fits = picture(400, 100);
    for (double x : {100.0, -3000.0, 3200.0}) {
        const auto huge = picture(4000, x);
        EXPECT_TRUE(std::equal(fits->data(), fits->data() + fits->width() * fits->height(), huge->data())) << x;
    }
}

// A raster shown slightly larger or smaller (as art is, rasterised at a rounded scale) is
// drawn from a texture stretched once, with exactly the pixels of the renderer stretching it
// on every frame: inside the frame, across its edges, translucent, and tinted.
TEST(Render, APrestretchedRasterDrawsTheRenderersOwnPixels) {
    auto data = std::make_shared<BitmapData>(37, 23, 0);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>((x * 7 + y * 11) % 256);
            const std::uint32_t r = a * static_cast<std::uint32_t>(x) / 37, g = a * static_cast<std::uint32_t>(y) / 23, b = a / 2;
            data->setPixel32(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        }
    struct Case {
        double x, y, scaleX, scaleY, alpha;
    };
    const Case cases[] = {{20.3, 15.7, 1.37, 1.21, 1}, {-9.6, -4.2, 1.0009, 0.9987, 1}, {70.5, 60.25, 2.5, 1.5, 0.6}};
    for (const auto& c : cases) {
        std::shared_ptr<BitmapData> frames[2];
        for (bool prestretch : {false, true}) {
            Headless h(100, 80);
            h.video->setPrestretch(prestretch);
            h.stage->backgroundColor = 0x336699;
            auto shown = make<Bitmap>(data, true);
            shown->x = c.x;
            shown->y = c.y;
            shown->scaleX = c.scaleX;
            shown->scaleY = c.scaleY;
            shown->alpha = c.alpha;
            h.stage->addChild(shown);
            h.step();
            frames[prestretch] = h.frame();
        }
        EXPECT_TRUE(std::equal(frames[0]->data(), frames[0]->data() + 100 * 80, frames[1]->data())) << c.x << "," << c.y;
    }
}

TEST(Render, SoftEdgesBlendWithoutDarkFringes) {
    Headless h;
    auto s = make<Shape>();
    s->graphics().beginFill(0xffffff, 0.5);
    s->graphics().drawRect(10, 10, 50, 50);
    h.stage->backgroundColor = 0xffffff;
    h.stage->addChild(s);
    h.step();
    // Half-transparent white over white stays white.
    EXPECT_TRUE(near(h.pixel(30, 30), Rgb{255, 255, 255}, 2));
    s->alpha = 0.5;
    h.stage->backgroundColor = 0x000000;
    h.step();
    Rgb p = h.pixel(30, 30);
    EXPECT_NEAR(p.r, 64, 4);  // 0.5 fill alpha times 0.5 object alpha
}

TEST(Render, ChineseAccentedAndNoBreakSpaceTextRenders) {
    Headless h(300, 100);
    auto t = make<TextField>();
    TextFormat f;
    f.size = 28;
    f.color = 0xffffff;
    t->setFormat(f);
    t->setBox(300, 100);
    t->setText("英灵殿\u00a0Ragnarök");
    h.stage->addChild(t);
    h.step();
    EXPECT_EQ(t->unknownGlyphs(), 0);
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)  // the Chinese part
            if (h.pixel(x, y).r > 128) ++lit;
    EXPECT_GT(lit, 150);
    EXPECT_GT(t->textWidth(), 100);
}

TEST(Render, ASteadyFrameRasterisesNothing) {
    Headless h;
    auto s = bar();
    auto t = make<TextField>();
    t->setText("steady");
    h.stage->addChild(s);
    h.stage->addChild(t);
    h.step();
    auto before = renderStats().rasterizations;
    auto uploads = h.video->uploads();
    h.step(3);
    EXPECT_EQ(renderStats().rasterizations, before);
    EXPECT_EQ(h.video->uploads(), uploads);
    // Moving or rotating needs no new raster; changing the text or the scale does.
    s->x += 10;
    s->rotation = 30;
    h.step();
    EXPECT_EQ(renderStats().rasterizations, before);
    t->setText("changed");
    h.step();
    EXPECT_EQ(renderStats().rasterizations, before + 1);
    s->scaleX = 3;
    h.step();
    EXPECT_EQ(renderStats().rasterizations, before + 2);
}

// A pop-up's scale tween (0.3 to 1.12 to 1, as the rank box after a room) rasterises its text
// a few times rather than on every frame, and once its scale holds still, the screen shows
// exactly what a field shown at that scale from the start shows. A bar stretched along one
// axis, as a progress bar fills, is rasterised exact on every frame.
TEST(Render, AScaleTweenRasterisesAFewTimesAndEndsExact) {
    auto field = [] {
        auto t = whiteLabel(26, 150, 34);
        t->setText("Thunder");
        t->x = 25;
        t->y = 40;
        return t;
    };
    const double tween[] = {0.3, 0.46, 0.63, 0.79, 0.96, 1.12, 1.09, 1.06, 1.03, 1.0};
    Headless h(200, 120);
    auto t = field();
    h.stage->addChild(t);
    const auto before = renderStats().rasterizations;
    for (double s : tween) {
        t->scaleX = t->scaleY = s;
        h.step();
    }
    const auto during = renderStats().rasterizations - before;
    EXPECT_LE(during, 4u);
    h.step();  // the scale held still: exact again
    EXPECT_EQ(renderStats().rasterizations - before, during + 1);
    auto tweened = h.frame();

    Headless still(200, 120);
    still.stage->addChild(field());
    still.step(2);
    auto exact = still.frame();
    EXPECT_TRUE(std::equal(tweened->data(), tweened->data() + 200 * 120, exact->data()));

    auto s = bar();
    h.stage->addChild(s);
    h.step();
    const auto barBefore = renderStats().rasterizations;
    for (int i = 1; i <= 5; ++i) {
        s->scaleX = 1 + 0.1 * i;
        h.step();
    }
    EXPECT_EQ(renderStats().rasterizations - barBefore, 5u);
}

namespace {

// A written picture reads back pixel for pixel, translucent pixels included; a file that is
// not a picture reads as nothing.
TEST(PngFiles, WriteThenReadBack) {
    const auto dir = std::filesystem::temp_directory_path() / ("valdrun-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    rt::BitmapData raster(5, 3, 0xFF102030);
    raster.setPixel32(4, 2, 0x80FF0000);
    raster.setPixel32(0, 0, 0x00000000);
    ASSERT_TRUE(raster.writePng((dir / "a.png").string()));
    auto back = rt::BitmapData::readPng((dir / "a.png").string());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->getPixel32(x, y), raster.getPixel32(x, y)) << x << "," << y;
    std::ofstream(dir / "b.png") << "not a picture";
    EXPECT_FALSE(rt::BitmapData::readPng((dir / "b.png").string()));
    EXPECT_FALSE(rt::BitmapData::readPng((dir / "missing.png").string()));
    std::filesystem::remove_all(dir);
}

} // namespace

// A field that does not wrap keeps a single word on one line, also when it is wider than the
// box; a centred one stays centred on the box.
TEST(Render, ASingleLineFieldNeverBreaksItsText) {
    Headless h(200, 60);
    auto t = whiteLabel(11, 38, 15);
    t->x = 81;
    t->setText("Lv.1");
    const double oneLine = t->textHeight();
    t->setText("Lv.1000");
    EXPECT_DOUBLE_EQ(t->textHeight(), oneLine);
    EXPECT_GT(t->textWidth(), 34);
    // A phrase of such a field keeps to its box, breaking at its spaces, as the art expects.
    t->setText("Lv. 1000");
    EXPECT_GT(t->textHeight(), 1.5 * oneLine);
    t->setText("Lv.1000");
    h.stage->addChild(t);
    h.step();
    // The digits stand on the field's own line, as far right of its centre as "Lv" is left.
    int left = 0, right = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 81; x < 119; ++x)
            if (h.pixel(x, y).r > 128) ++(x < 100 ? left : right);
    EXPECT_GT(right, 10);
    EXPECT_GT(left, 10);
}

// A screen shown for the first time has many rasters to make: they are made ahead of the
// frame's drawing on helper threads, and the frame is the same, pixel for pixel, as one drawn
// on one thread. Text is rasterised as it is drawn; the next frame rasterises nothing.
TEST(Render, TheRastersOfANewScreenAreMadeAheadOnHelperThreadsTheSame) {
    const int workersBefore = workerCount();
    std::string error;
    auto body = ArtPiece::load("enemy_titan_body", defaultAssetDir() + "/art/enemy_titan_body.svg", error);
    auto aura = ArtPiece::load("enemy_titan_aura", defaultAssetDir() + "/art/enemy_titan_aura.svg", error);
    ASSERT_TRUE(body && aura) << error;
    auto screen = [&](Headless& h) {
        for (int i = 0; i < 16; ++i) {
            auto s = bar();
            s->x = 10 + (i % 4) * 70;
            s->y = 10 + (i / 4) * 40;
            s->scaleX = 0.5 + 0.25 * i;
            s->rotation = 7.5 * i;
            h.stage->addChild(s);
        }
        for (int i = 0; i < 6; ++i) {  // one piece of art shown several times, at several sizes
            auto a = make<SvgArt>(i % 2 ? body : aura);
            a->x = 40 + 45 * i;
            a->y = 180;
            a->scaleX = a->scaleY = 0.3 + 0.1 * i;
            h.stage->addChild(a);
        }
        auto t = whiteLabel(14, 120, 20);
        t->setText("made as drawn");
        h.stage->addChild(t);
    };
    setWorkerCount(0);
    Headless one(300, 240);
    screen(one);
    one.step();
    const auto alone = one.frame();

    setWorkerCount(4);
    Headless shared(300, 240);
    screen(shared);
    const auto before = renderStats().rasterizations;
    prepareFrame(*shared.stage, *shared.video);
    EXPECT_EQ(renderStats().rasterizations - before, 22u);  // the bars and the art, not the text
    shared.step();
    EXPECT_EQ(renderStats().rasterizations - before, 23u);  // the text
    EXPECT_TRUE(shared.frame()->samePicture(*alone));
    shared.step();
    EXPECT_EQ(renderStats().rasterizations - before, 23u);
    setWorkerCount(workersBefore);
}

// A raster drawn again smaller in place gives back the memory it no longer needs, and keeps it
// for a size close to the one it had.
TEST(Render, ARasterThatShrinksGivesBackTheMemoryItNoLongerNeeds) {
    Headless h(320, 240);
    auto s = bar();
    s->scaleX = s->scaleY = 7;  // 280 x 70
    h.stage->addChild(s);
    h.step(3);
    const std::size_t big = heldRasters().pixels;
    s->scaleX = s->scaleY = 1;  // 40 x 10
    h.step(3);
    const std::size_t small = heldRasters().pixels;
    EXPECT_LT(small + 15000, big);
    s->scaleX = s->scaleY = 0.9;
    h.step(3);
    EXPECT_EQ(heldRasters().pixels, small);
    EXPECT_TRUE(near(h.pixel(10, 4), kRed));
}
