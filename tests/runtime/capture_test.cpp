// Capturing clip frames into rasters and showing them again: the bitmap-frame cache relies on
// a captured frame, moved to its stored offsets, looking like the clip drawn directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/asset_loader.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "runtime/shape.hpp"

namespace {
using namespace rt;

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Every pixel of `a` matches `b` within one level, or lies within the range of b's 3 x 3
// neighbourhood (an edge shifted by at most one pixel). Returns the number of mismatches.
int mismatches(const BitmapData& a, const BitmapData& b) {
    // Counts channels rather than pixels, so one pixel can add up to four. Both rasters are
    // indexed with a's coordinates and must therefore be the same size.
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            std::uint32_t pa = a.data()[y * a.width() + x];
            for (int shift : {0, 8, 16, 24}) {
                int va = channel(pa, shift);
                int vb = channel(b.data()[y * b.width() + x], shift);
                if (std::abs(va - vb) <= 1) continue;
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Clamping makes border pixels reuse the nearest ones inside instead of
                        // reading past the raster.
                        int xx = std::clamp(x + dx, 0, b.width() - 1), yy = std::clamp(y + dy, 0, b.height() - 1);
                        int v = channel(b.data()[yy * b.width() + xx], shift);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                // The one-level slack applies here too: where b is 100 all around, a passes with
                // 99 to 101. Beside a hard edge from 0 to 255 any value passes.
                if (va < lo - 1 || va > hi + 1) ++bad;
            }
        }
    return bad;
}

class CaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(loadAssets(defaultAssetDir()).ok()); }
    // Quality is a global setting, so it is put back even when a test stops early after lowering
    // it.
    void TearDown() override { setQuality(Quality::High); }
};

TEST_F(CaptureTest, PlacementRoundsTheScaledBoundsHalvesUp) {
    struct Case {
        Rect drawn;
        double scale;
        int x, y, w, h;
    };
    // In the first case -40 * 1.29 = -51.6 gives -52 and -95 * 1.29 = -122.55 gives -123. The
    // width is rounded by itself, 103.2 to 103; taking it between rounded edges, -52 and 52, would
    // give 104. In the second, -10.5 goes up to -10, where std::round would give -11.
    const Case cases[] = {
        {{-40, -95, 80, 100}, 1.29, -52, -123, 103, 129},
        {{-10.5, 0, 21, 4}, 1.0, -10, 0, 21, 4},
        {{0.2, 0.2, 0.2, 0.2}, 1.0, 0, 0, 1, 1},  // never below one pixel
    };
    for (const auto& c : cases) {
        auto s = make<Shape>();
        s->graphics().beginFill(0x808080);
        s->graphics().drawRect(c.drawn.x, c.drawn.y, c.drawn.width, c.drawn.height);
        s->x = 77;  // the object's own place does not matter
        CapturedFrame f = captureFrame(*s, c.scale);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.width, c.w);
        EXPECT_EQ(f.height, c.h);
        ASSERT_TRUE(f.picture);
        EXPECT_EQ(f.picture->width(), c.w);
        EXPECT_EQ(f.picture->height(), c.h);
    }
}

TEST_F(CaptureTest, CapturedFrameShownAtItsOffsetsMatchesTheClipDrawnDirectly) {
    const double s = 1.29;
    auto clip = Library::create("TestClip");
    ASSERT_TRUE(clip);
    for (int frame : {2, 6, 9}) {
        clip->gotoAndStop(frame);
        if (auto marker = clip->childAs<MovieClip>("marker_mc")) marker->gotoAndStop(3);  // with colour offsets

        auto direct = make<Sprite>();
        direct->addChild(clip);
        clip->x = 300;
        clip->y = 200;
        clip->scaleX = clip->scaleY = s;
        BitmapData a(600, 400);
        {
            // The inner block destroys the target before the raster's pixels are read.
            CairoTarget t(a);
            renderDisplayList(*direct, t);
        }
        direct->removeChild(clip.get());

        // The clip still carries its place at 300, 200 and its scale of 1.29. The capture must use
        // only the scale passed in, or the picture would be enlarged twice.
        CapturedFrame f = captureFrame(*clip, s);
        auto shown = make<Sprite>();
        auto bmp = make<Bitmap>(f.picture, true);
        // The offsets are already in scaled pixels, so they are added to the place unscaled, and
        // the bitmap keeps scale 1.
        bmp->x = 300 + f.x;
        bmp->y = 200 + f.y;
        shown->addChild(bmp);
        BitmapData b(600, 400);
        {
            CairoTarget t(b);
            renderDisplayList(*shown, t);
        }
        EXPECT_EQ(mismatches(a, b), 0) << "frame " << frame;
        // The comparison is one-sided, so it runs both ways. A line one pixel wide found only in b
        // would pass the first check, as a's empty pixels lie within b's local range; the second
        // check finds no such line near it in a.
        EXPECT_EQ(mismatches(b, a), 0) << "frame " << frame;
        // Something was drawn at all.
        EXPECT_NE(a.getPixel32(300 - 10, 200 - 40) >> 24, 0u) << "frame " << frame;
    }
}

TEST_F(CaptureTest, DrawIgnoresAncestorsAndTheSourcesPlace) {
    auto parent = make<Sprite>();
    parent->x = 1000;
    parent->scaleX = 3;
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 4, 4);
    s->x = 50;
    parent->addChild(s);
    BitmapData bd(8, 8);
    EXPECT_EQ(bd.getPixel32(1, 1), 0u);  // created fully transparent
    // The square covers pixels 2 to 5 in both directions, so 3, 3 is red while 1, 1 and 6, 6 stay
    // clear. If the shape's x of 50 or the parent's x of 1000 counted, it would fall outside the
    // raster.
    bd.draw(*s, Matrix::translation(2, 2));
    EXPECT_EQ(bd.getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(bd.getPixel32(1, 1), 0u);
    EXPECT_EQ(bd.getPixel32(6, 6), 0u);
}

TEST_F(CaptureTest, OneRasterShownByManyBitmapsIsNeverCopiedOrRedrawn) {
    auto pic = std::make_shared<BitmapData>(10, 10, 0xFF00FF00);
    auto root = make<Sprite>();
    for (int i = 0; i < 300; ++i) {
        auto b = make<Bitmap>(pic, i % 2 == 0);
        b->x = i % 30;
        b->y = i / 30;
        root->addChild(b);
    }
    BitmapData out(64, 64);
    // A copy of the counters, so that the checks below measure this one render only.
    auto before = renderStats();
    {
        CairoTarget t(out);
        renderDisplayList(*root, t);
    }
    EXPECT_EQ(renderStats().rasterizations, before.rasterizations);
    EXPECT_EQ(renderStats().draws - before.draws, 300u);
    // One reference is held here and one by each of the 300 bitmaps; a higher count would mean
    // that something kept the raster after drawing.
    EXPECT_EQ(pic.use_count(), 301);
    EXPECT_EQ(out.getPixel32(20, 5), 0xFF00FF00u);
}

TEST_F(CaptureTest, QualityChangesAntiAliasingAtOnce) {
    auto disc = make<Shape>();
    disc->graphics().beginFill(0xFFFFFF);
    // The fractional radius makes the outline cross pixels, which leaves partly covered ones for
    // smoothing to show.
    disc->graphics().drawCircle(20, 20, 15.3);
    auto root = make<Sprite>();
    root->addChild(disc);
    auto partial = [&] {
        BitmapData out(40, 40);
        {
            CairoTarget t(out);
            renderDisplayList(*root, t);
        }
        int n = 0;
        for (int i = 0; i < 40 * 40; ++i) {
            std::uint32_t a = out.data()[i] >> 24;
            // Only alpha strictly between 0 and 255 counts, which marks a softened edge.
            n += a != 0 && a != 255;
        }
        return n;
    };
    EXPECT_GT(partial(), 0);
    setQuality(Quality::Low);
    // The same shape is drawn again without being rebuilt, so a raster kept from the high-quality
    // pass would still show soft pixels here.
    EXPECT_EQ(partial(), 0);
    setQuality(Quality::High);
    EXPECT_GT(partial(), 0);
}

} // namespace
