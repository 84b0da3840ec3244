// Drawn bounds of display objects: what the bitmap-frame capture sizes its pictures by.
#include <gtest/gtest.h>

#include "runtime/asset_loader.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/shape.hpp"
#include "runtime/svg_art.hpp"

namespace {
using namespace rt;

// The default tolerance only absorbs rounding in the double arithmetic; bounds measured from drawn
// art need a wider one.
void expectRect(const Rect& r, double x, double y, double w, double h, double tol = 1e-9) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

TEST(BoundsTest, FilledRectangle) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(10, 20, 30, 40);
    expectRect(s->getBounds(s.get()), 10, 20, 30, 40);
}

TEST(BoundsTest, StrokedPathIncludesTheStroke) {
    auto s = make<Shape>();
    s->graphics().lineStyle(6, 0x000000);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(100, 0);
    Rect r = s->getBounds(s.get());
    // A stroke 6 wide reaches 3 to each side of the line at y = 0. The right edge may lie anywhere
    // from 100 to 103, so the test accepts bounds with or without the stroke's reach past the end
    // point.
    EXPECT_LE(r.y, -3 + 1e-9);
    EXPECT_GE(r.bottom(), 3 - 1e-9);
    EXPECT_LE(r.x, 0);
    EXPECT_GE(r.right(), 100);
    EXPECT_LE(r.right(), 103 + 1e-9);
}

TEST(BoundsTest, NestedScaledChildrenAndHiddenOnes) {
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    inner->x = 10;
    inner->scaleX = inner->scaleY = 2;
    auto box = make<Shape>();
    box->graphics().beginFill(0x00FF00);
    box->graphics().drawRect(0, 0, 10, 10);
    inner->addChild(box);
    outer->addChild(inner);
    auto hidden = make<Shape>();
    hidden->graphics().beginFill(0x0000FF);
    hidden->graphics().drawRect(-500, -500, 10, 10);
    hidden->visible = false;
    outer->addChild(hidden);
    // The 10 x 10 box doubles to 20 x 20 and moves to x = 10. Were the invisible shape counted,
    // the left edge would be -500.
    expectRect(outer->getBounds(outer.get()), 10, 0, 20, 20);
    // In another object's space.
    outer->x = 100;
    outer->scaleY = 0.5;
    auto root = make<Sprite>();
    root->addChild(outer);
    // Seen from root, outer's own transform joins in: x is 100 + 10 = 110 and the height is 20 *
    // 0.5 = 10.
    expectRect(outer->getBounds(root.get()), 110, 0, 20, 10);
    // Measured in outer's space, only inner's offset and scale apply; outer's x and scaleY stay
    // out.
    expectRect(box->getBounds(outer.get()), 10, 0, 20, 20);
}

TEST(BoundsTest, ArtBoundsIncludeItsStroke) {
    ASSERT_TRUE(loadAssets(defaultAssetDir()).ok());
    auto art = make<SvgArt>(Library::instance().art("test_disc"));
    // A disc of radius 20 with a stroke 4 wide.
    expectRect(art->getBounds(art.get()), -22, -22, 44, 44, 0.5);
}

TEST(BoundsTest, AFrameThatDrawsNothing) {
    ASSERT_TRUE(loadAssets(defaultAssetDir()).ok());
    auto clip = Library::create("TestShieldPop");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->getBounds(clip.get()).isEmpty());
    clip->gotoAndStop("gone");
    EXPECT_TRUE(clip->getBounds(clip.get()).isEmpty());
    // Empty bounds still give a picture, one clear pixel at 0, 0, so code showing a captured frame
    // needs no case for a missing raster.
    CapturedFrame f = captureFrame(*clip, 1.29);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.width, 1);
    EXPECT_EQ(f.height, 1);
    ASSERT_TRUE(f.picture);
    EXPECT_EQ(f.picture->width(), 1);
    EXPECT_EQ(f.picture->getPixel32(0, 0), 0u);
    EXPECT_TRUE(make<Sprite>()->getBounds().isEmpty());
}

} // namespace
