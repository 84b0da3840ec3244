// The symbol library: creation by class name, bound classes wherever a symbol is placed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "runtime/asset_loader.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/capture.hpp"
#include "runtime/svg_art.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "runtime/stage.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"

namespace {
using namespace rt;

// A button class of the kind the game binds to its button symbols.
class BoundButton : public MovieClip {
public:
    BoundButton() {
        // The symbol's first frame is in place before the class's own constructor runs.
        captionAtConstruction = childAs<TextField>("btn_txt") != nullptr;
        addFrameScript(1, [this] { stop(); ++restStops; });
        addFrameScript(5, [this] { stop(); });
    }
    bool captionAtConstruction = false;
    int restStops = 0;
};

class LibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto report = loadAssets(defaultAssetDir());
        ASSERT_TRUE(report.ok()) << report.errors.front();
        Library::bind<BoundButton>("TestButton");
    }
};

TEST_F(LibraryTest, CreatesTheBoundClassFromCodeAndFromTimelines) {
    auto direct = Library::createAs<BoundButton>("TestButton");
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->captionAtConstruction);
    EXPECT_EQ(direct->className(), "TestButton");
    EXPECT_EQ(direct->totalFrames(), 9);

    auto panel = Library::create("TestPanel");
    ASSERT_TRUE(panel);
    auto placed = panel->childAs<BoundButton>("start_btn");
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->captionAtConstruction);
    EXPECT_EQ(classNameOf(*placed), "TestButton");
    EXPECT_EQ(placed->childAs<TextField>("btn_txt")->text(), "Start");
}

TEST_F(LibraryTest, BoundScriptsRunOnTheSymbolsFrames) {
    auto stage = make<Stage>(992, 558);
    auto b = Library::createAs<BoundButton>("TestButton");
    stage->addChild(b);
    stage->runFrame();
    EXPECT_EQ(b->restStops, 1);
    EXPECT_FALSE(b->isPlaying());
    b->gotoAndPlay("mouseOver");
    for (int i = 0; i < 6; ++i) stage->runFrame();
    EXPECT_EQ(b->currentFrame(), 5);  // the hover run stops at its end
    b->gotoAndPlay("mouseDown");
    for (int i = 0; i < 6; ++i) stage->runFrame();  // 6..9, then round to 1
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(b->restStops, 2);
}

TEST_F(LibraryTest, UnknownNamesTraceAndGiveNone) {
    TraceCapture tc;
    EXPECT_EQ(Library::create("NoSuchSymbol"), nullptr);
    EXPECT_TRUE(tc.contains("NoSuchSymbol"));
    EXPECT_EQ(Library::createAs<BoundButton>("TestClip"), nullptr);  // a symbol of another class
}

TEST_F(LibraryTest, ClassBoundWithoutDataIsAnEmptyClip) {
    Library::bind("CodeOnlyClip", [] { return make<MovieClip>(); });
    auto c = Library::create("CodeOnlyClip");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->className(), "CodeOnlyClip");
    EXPECT_EQ(c->totalFrames(), 1);
    // A clip made inside a bound class's constructor is not taken for the symbol.
    Library::bind("Outer", [] {
        auto m = make<MovieClip>();
        m->addChild(make<MovieClip>());
        return m;
    });
    auto outer = Library::create("Outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->className(), "Outer");
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(outer->getChildAt(0))->className(), "MovieClip");
}

} // namespace

// A translucent shape is measured and drawn where it stands, also left of and above the
// piece's origin (the renderer draws it through a layer of its own).
TEST(ArtPieceTest, TranslucentShapesKeepTheirPlaceAroundTheOrigin) {
    const auto dir = std::filesystem::temp_directory_path() / ("valdrun-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cover.svg").string();
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -20 100 40">)"
                        << R"(<rect x="-48" y="-18" width="96" height="36" fill="#000000" opacity="0.5"/></svg>)";
    std::string error;
    auto art = rt::ArtPiece::load("cover", path, error);
    ASSERT_TRUE(art) << error;
    EXPECT_NEAR(art->bounds().x, -48, 0.01);
    EXPECT_NEAR(art->bounds().y, -18, 0.01);
    EXPECT_NEAR(art->bounds().width, 96, 0.01);
    EXPECT_NEAR(art->bounds().height, 36, 0.01);
    // Drawn with its origin at (50, 20) of a picture: every corner of the shape shows.
    rt::BitmapData pic(100, 40, 0);
    rt::SvgArt shown(art);
    rt::drawInto(pic, shown, rt::Matrix::translation(50, 20));
    for (auto [x, y] : {std::pair{4, 4}, std::pair{95, 4}, std::pair{4, 35}, std::pair{95, 35}})
        EXPECT_GT(pic.getPixel32(x, y) >> 24, 100u) << x << "," << y;
    std::filesystem::remove_all(dir);
}

// Art not painted for a while lets go of its parsed file; painted again, it is read again and
// draws the same pixels (here a piece with an embedded picture, an aura's glow).
TEST(ArtPieceTest, ArtNotPaintedLatelyLetsGoOfItsFileAndDrawsTheSameWhenPaintedAgain) {
    std::string error;
    auto aura = rt::ArtPiece::load("enemy_titan_aura", rt::defaultAssetDir() + "/art/enemy_titan_aura.svg", error);
    auto body = rt::ArtPiece::load("enemy_titan_body", rt::defaultAssetDir() + "/art/enemy_titan_body.svg", error);
    ASSERT_TRUE(aura && body) << error;
    auto draw = [](const rt::ArtPiecePtr& art) {
        auto pic = std::make_shared<rt::BitmapData>(200, 220, 0);
        rt::SvgArt shown(art);
        rt::drawInto(*pic, shown, rt::Matrix::translation(100, 110) * rt::Matrix::scaling(1.1, 1.1));
        return pic;
    };
    const auto first = draw(aura);
    for (int i = 0; i < 5; ++i) rt::endFrame();
    (void)draw(body);  // painted in the latest frame
    rt::closeArtUnpaintedFor(3);
    EXPECT_FALSE(aura->isOpen());
    EXPECT_TRUE(body->isOpen());
    const auto again = draw(aura);
    EXPECT_TRUE(aura->isOpen());
    EXPECT_TRUE(again->samePicture(*first));
    EXPECT_GT(again->getPixel32(100, 110) >> 24, 0u);
}
