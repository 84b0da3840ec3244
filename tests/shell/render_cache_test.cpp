// The bitmap-frame cache: the placement and rounding of captured frames, odd-frame capture,
// the enemy set refilled in place, label records, and captures that fail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"
#include "runtime/workers.hpp"
#include "shell/basic_object.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"
#include "support/test_clips.hpp"

using shell::GM;
using shell::Render;
using testing_support::makeRectClip;

namespace {

// A pixel is 32-bit ARGB, so the shift leaves the alpha alone, 0 for clear to 255 for solid.
std::uint32_t alphaAt(const rt::BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

// The settings in GM::s and the frame lists and label records of Render are static and outlive a
// test. Both are reset before the stage and the renderer are made and again afterwards, so no test
// sees the pictures, labels or scale of another.
class RenderCache : public ::testing::Test {
protected:
    void SetUp() override {
        GM::resetState();
        Render::resetCache();
        stage = rt::make<rt::Stage>(300, 300);
        render = rt::make<Render>();
    }
    void TearDown() override {
        Render::resetCache();
        GM::resetState();
    }
    // One frame drawing `area` (in clip units) captured at scale s.
    shell::FramePlacement captureOne(double s, std::optional<rt::Rect> area, rt::BitmapDataPtr* picture = nullptr) {
        // The capture takes its scale from this global setting, which stays as set here after the
        // helper returns.
        GM::s.appScale = s;
        auto pictures = std::make_shared<shell::PictureList>();
        auto placements = std::make_shared<shell::PlacementList>();
        EXPECT_TRUE(render->saveBitMap(makeRectClip(1, [area](int) { return area; }), pictures, placements));
        // A failed EXPECT does not end the helper, so the lists may be empty here; a null picture
        // or an empty placement then goes back to the caller instead of an access past the end.
        if (picture) *picture = pictures->empty() ? nullptr : (*pictures)[0];
        return placements->empty() ? shell::FramePlacement{} : (*placements)[0];
    }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<Render> render;
};

TEST_F(RenderCache, PlacementRoundingTable) {
    struct Case {
        const char* what;
        double s;
        std::optional<rt::Rect> area;
        shell::FramePlacement expected;
    };
    // A placement is x, y, width and height in scaled pixels, each rounded on its own. In the 1.29
    // example the width is 103.2, so 103; taking the difference of the rounded edges, 52 and -52,
    // would give 104. Halves go up, so -7 * 1.5 = -10.5 becomes -10. Sizes never fall below 1: the
    // 0.2 wide sliver would round to 0, and a frame with nothing drawn still gets a 1 by 1
    // picture.
    const Case cases[] = {
        {"empty frame", 1.29, std::nullopt, {0, 0, 1, 1}},
        // -51.6, -122.55, 103.2 and 129 to the nearest integer.
        {"the 1.29 example", 1.29, rt::Rect{-40, -95, 80, 100}, {-52, -123, 103, 129}},
        {"a left edge of -10.5 rounds up", 1, rt::Rect{-10.5, 0, 4, 4}, {-10, 0, 4, 4}},
        {"-10.5 after scaling", 1.5, rt::Rect{-7, -7, 2, 2}, {-10, -10, 3, 3}},
        {"a sliver is raised to one pixel", 1, rt::Rect{2, 3, 0.2, 0.3}, {2, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        rt::BitmapDataPtr picture;
        EXPECT_EQ(captureOne(c.s, c.area, &picture), c.expected) << c.what;
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->pictureWidth(), c.expected[2]) << c.what;
        EXPECT_EQ(picture->pictureHeight(), c.expected[3]) << c.what;
    }
}

TEST_F(RenderCache, ThePictureHoldsTheScaledDrawingFromItsTopLeftCorner) {
    rt::BitmapDataPtr picture;
    captureOne(1.29, rt::Rect{-40, -95, 80, 100}, &picture);
    ASSERT_TRUE(picture);
    // The picture is 103 by 129 and starts at the drawing's corner, not at the clip's origin. The
    // points near two opposite corners keep two pixels away from the edges, where the fractional
    // bounds may cover a pixel only in part.
    EXPECT_EQ(alphaAt(*picture, 2, 2), 255u);
    EXPECT_EQ(alphaAt(*picture, 100, 126), 255u);
    EXPECT_EQ(alphaAt(*picture, 51, 64), 255u);

    rt::BitmapDataPtr empty;
    captureOne(1, std::nullopt, &empty);
    EXPECT_EQ(empty->getPixel32(0, 0), 0u);
    // The capture stage is left empty.
    EXPECT_EQ(render->rendContainer->numChildren(), 0);
}

// A frame keeps only its drawn part: what stays transparent inside its bounds is cut away, the
// placement and the picture's size stay those of the bounds, and the picture shows the same.
// Frames drawn the same share one picture.
TEST_F(RenderCache, FramesKeepTheirDrawnPartAndShareWhatIsTheSame) {
    GM::s.appScale = 1;
    auto clip = makeRectClip(3, [](int) { return std::optional<rt::Rect>(rt::Rect{10, 20, 6, 4}); });
    auto clear = rt::make<rt::Shape>();  // fully transparent, but inside the bounds
    clear->graphics().beginFill(0x000000, 0);
    clear->graphics().drawRect(0, 0, 40, 40);
    clear->graphics().endFill();
    // The clear square stretches the bounds of each frame to 40 by 40, while only the 6 by 4
    // rectangle at (10, 20) has visible pixels.
    clip->addChild(clear);
    auto pictures = std::make_shared<shell::PictureList>();
    auto placements = std::make_shared<shell::PlacementList>();
    ASSERT_TRUE(render->saveBitMap(clip, pictures, placements));
    ASSERT_EQ(pictures->size(), 3u);
    EXPECT_EQ((*placements)[0], (shell::FramePlacement{0, 0, 40, 40}));
    const rt::BitmapData& p = *(*pictures)[0];
    EXPECT_EQ(p.pictureWidth(), 40);
    EXPECT_EQ(p.pictureHeight(), 40);
    // width and height give the stored pixels, pictureWidth and pictureHeight the whole frame.
    // Pixels are still addressed in whole-frame coordinates: the drawn part runs from (10, 20) to
    // (15, 23), and a point outside it reads as clear although nothing is stored there.
    EXPECT_EQ(p.width(), 6);
    EXPECT_EQ(p.height(), 4);
    EXPECT_EQ(alphaAt(p, 10, 20), 255u);
    EXPECT_EQ(alphaAt(p, 15, 23), 255u);
    EXPECT_EQ(alphaAt(p, 9, 20), 0u);
    EXPECT_EQ(alphaAt(p, 16, 24), 0u);
    // These compare pointers, so the three frames must hold one and the same picture object, not
    // just equal pixels.
    EXPECT_EQ((*pictures)[1], (*pictures)[0]);
    EXPECT_EQ((*pictures)[2], (*pictures)[0]);

    // Shown, it covers the whole picture and draws where the whole frame would.
    rt::Bitmap shown((*pictures)[0]);
    EXPECT_EQ(shown.getBounds(&shown).width, 40);
    rt::BitmapData out(40, 40);
    out.draw(shown);
    EXPECT_EQ(out.getPixel32(10, 20) >> 24, 255u);
    EXPECT_EQ(out.getPixel32(9, 19) >> 24, 0u);
}

TEST_F(RenderCache, LessFrameCapturesOddFramesOnly) {
    GM::s.lessFrame = true;
    auto pictures = std::make_shared<shell::PictureList>();
    auto placements = std::make_shared<shell::PlacementList>();
    ASSERT_TRUE(render->saveBitMap(makeRectClip(10), pictures, placements));
    // A skipped even frame still gets an empty placement, so placements number 10. The picture
    // list grows only up to the last captured frame, here frame 9, and so is one shorter; code
    // indexing it with the last frame must allow for that.
    ASSERT_EQ(placements->size(), 10u);
    ASSERT_EQ(pictures->size(), 9u);
    for (int i = 0; i < 10; ++i) {
        // Index i holds frame i + 1, so the even indexes are the odd frames.
        const bool odd = i % 2 == 0;
        EXPECT_EQ((*placements)[static_cast<std::size_t>(i)].empty(), !odd) << i;
        if (i < 9) {
            EXPECT_EQ(static_cast<bool>((*pictures)[static_cast<std::size_t>(i)]), odd) << i;
        }
    }
    // Frame 3 of the test clip is drawn at (-13, -20), 23 by 30.
    EXPECT_EQ((*placements)[2], (shell::FramePlacement{-13, -20, 23, 30}));
}

TEST_F(RenderCache, TheEnemySetIsRefilledInPlace) {
    GM::s.lessFrame = true;
    // This copies the pointer, to check later that the list object itself was not replaced;
    // whoever holds that pointer then sees the new enemy's pictures.
    auto picturesBefore = Render::Enemy_BDArr;
    ASSERT_TRUE(render->saveEnemyBitMap(makeRectClip(30, {}, {{"idle", 1}, {"skill2Attack", 20}, {"skill2AttackHit", 25}})));
    // This one copies the contents, since the second capture overwrites the list in place.
    auto old = *Render::Enemy_BDArr;
    auto oldPlaces = *Render::Enemy_PSArr;
    ASSERT_EQ(old.size(), 29u);
    ASSERT_EQ(oldPlaces.size(), 30u);

    // The second clip is shorter, 20 frames against 30, and its rectangle is 2 * f wide in frame
    // f. Each captured frame thus has a placement of its own, index 4 being 10 wide, and a frame
    // put in the wrong slot would show.
    ASSERT_TRUE(render->saveEnemyBitMap(makeRectClip(20, [](int f) { return std::optional<rt::Rect>(rt::Rect{0, 0, 2.0 * f, 5}); },
                                                     {{"idle", 1}, {"attack", 3}})));
    EXPECT_EQ(Render::Enemy_BDArr, picturesBefore);  // the same list object
    const auto& now = *Render::Enemy_BDArr;
    const auto& places = *Render::Enemy_PSArr;
    ASSERT_EQ(now.size(), 29u);
    ASSERT_EQ(places.size(), 30u);
    for (std::size_t i = 0; i < 20; ++i) {
        if (i % 2 == 0) {
            EXPECT_NE(now[i], old[i]) << i;
            EXPECT_EQ(places[i], (shell::FramePlacement{0, 0, 2 * static_cast<int>(i + 1), 5})) << i;
        } else {
            EXPECT_TRUE(places[i].empty()) << i;
        }
    }
    // Nothing is cut off after a shorter clip: the entries past frame 20 are still those of the
    // first enemy. The two loops end differently because there are 29 pictures but 30 placements.
    for (std::size_t i = 20; i < 29; ++i) EXPECT_EQ(now[i], old[i]) << i;
    for (std::size_t i = 20; i < 30; ++i) EXPECT_EQ(places[i], oldPlaces[i]) << i;
    // The label record keeps what the new clip lacks.
    EXPECT_EQ(Render::Enemy_Labels->Fattack, 3);
    // 25 - 20 = 5, read from the first clip; the second has no such label.
    EXPECT_EQ(Render::Enemy_Labels->Fskill2AttackHit, 5);
}

TEST_F(RenderCache, AUnitGivenItsListsBeforeTheCaptureDrawsOnceTheyFill) {
    GM::s.lessFrame = true;
    stage->addChild(render);  // prepares the screen: index tables and label records
    ASSERT_EQ(Render::LabelsArr.size(), 14u);
    ASSERT_EQ(Render::HeroBMPDArr.size(), 12u);
    // Spot checks that the index tables point at the very lists the captures fill. The same number
    // picks a hero's pictures and placements, so the tables must keep the same order.
    EXPECT_EQ(Render::HeroBMPDArr[2], Render::MageA_BDArr);
    EXPECT_EQ(Render::HeroPSArr[11], Render::ForestRanger_PSArr);
    EXPECT_EQ(Render::LabelsArr[12], Render::HeroFrog_Labels);

    auto unit = rt::make<shell::BasicObject>();
    unit->rended = true;
    // The unit is handed the shared lists while they are still empty. The capture below has to
    // fill these same objects; with new lists in their place the unit would go on showing nothing.
    unit->bmpDataArr = Render::HeroBMPDArr[0];
    unit->posiSizeArr = Render::HeroPSArr[0];
    unit->initBO();
    stage->addChild(unit);
    unit->updateFrame(3);
    // Asking for a frame that is not captured yet must leave the bitmap without a picture and do
    // no harm.
    EXPECT_FALSE(unit->bitmap->bitmapData);

    // The final 0 says which entry of LabelsArr takes the clip's labels, here the warrior's
    // record, with the hit at 7 - 3 = 4.
    ASSERT_TRUE(render->saveBitMap(makeRectClip(12, {}, {{"attack", 3}, {"attackHit", 7}}), Render::WarriorA_BDArr,
                                   Render::WarriorA_PSArr, 0));
    unit->updateFrame(3);
    // Frame 3 is entry 2 of the list, and the container moves to the x of that frame's placement.
    EXPECT_EQ(unit->bitmap->bitmapData, (*Render::WarriorA_BDArr)[2]);
    EXPECT_EQ(unit->container->x, -13);
    EXPECT_EQ(Render::WarriorA_Labels->FattackHit, 4);
    EXPECT_EQ(Render::LabelsArr[0]->Fattack, 3);
}

TEST_F(RenderCache, AFailedCaptureIsTracedFilledAndCountedDone) {
    GM::s.lessFrame = true;
    auto pictures = std::make_shared<shell::PictureList>();
    auto placements = std::make_shared<shell::PlacementList>();
    auto clip = makeRectClip(7);
    // The failure comes at frame 4, an even one that is not captured, so the capture must visit
    // the skipped frames too. Frames 1 and 3 are done by then.
    clip->failFrom = 4;
    render->rendDone = false;
    rt::TraceCapture trace;
    EXPECT_FALSE(render->saveBitMap(clip, pictures, placements));
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "a error when savebitMap in renderbroken frame 4");
    // A failed capture counts like a finished one and sets rendDone, so anything waiting on either
    // is not held up by a broken clip.
    EXPECT_EQ(render->renderInc, 1);
    EXPECT_TRUE(render->rendDone);
    ASSERT_EQ(placements->size(), 7u);
    ASSERT_EQ(pictures->size(), 7u);
    EXPECT_EQ((*placements)[2], (shell::FramePlacement{-13, -20, 23, 30}));  // captured
    EXPECT_TRUE((*placements)[3].empty());
    // These are frames 5 and 7, the odd ones after the failure. Each gets a clear 1 by 1 picture,
    // so the lists have the length and the gaps of a full capture.
    for (std::size_t i : {4u, 6u}) {
        EXPECT_EQ((*placements)[i], (shell::FramePlacement{0, 0, 1, 1})) << i;
        ASSERT_TRUE((*pictures)[i]);
        EXPECT_EQ((*pictures)[i]->width(), 1);
        EXPECT_EQ((*pictures)[i]->getPixel32(0, 0), 0u);
    }
    EXPECT_EQ(render->rendContainer->numChildren(), 0);

    // No clip at all (the symbol is missing): traced and done.
    trace.clear();
    // The failure path must also cope with a null clip, where there are no frames to count or
    // fill, and still adds one to renderInc.
    EXPECT_FALSE(render->saveBitMap(nullptr, pictures, placements));
    EXPECT_TRUE(trace.contains("a error when savebitMap in render"));
    EXPECT_EQ(render->renderInc, 2);
}

TEST_F(RenderCache, AFailedEnemyCaptureClearsBothFlags) {
    auto clip = makeRectClip(5);
    clip->failFrom = 2;
    // Both flags are raised as they would be in the middle of an enemy capture; left up after the
    // failure, they would tell of a capture still to come or still running.
    Render::EnemyNeedRended = true;
    Render::enemyIsRending = true;
    rt::TraceCapture trace;
    EXPECT_FALSE(render->saveEnemyBitMap(clip));
    EXPECT_TRUE(trace.contains("a error when enemy save bitmap in render"));
    EXPECT_FALSE(Render::EnemyNeedRended);
    EXPECT_FALSE(Render::enemyIsRending);
    ASSERT_EQ(Render::Enemy_PSArr->size(), 5u);
    // Entry 4 is frame 5, an odd frame, so it is filled whether or not even frames are being
    // skipped.
    EXPECT_EQ((*Render::Enemy_PSArr)[4], (shell::FramePlacement{0, 0, 1, 1}));
}

TEST_F(RenderCache, AddRendPartAppendsTheGodHeroSets) {
    std::vector<shell::PictureListPtr> bd;
    std::vector<shell::PlacementListPtr> ps;
    Render::AllRendDone = true;
    // Type 2 brings no sets of its own, so nothing is appended, yet AllRendDone is cleared all the
    // same.
    Render::AddRendPart(bd, ps, 2);
    EXPECT_TRUE(bd.empty());
    EXPECT_FALSE(Render::AllRendDone);
    Render::AddRendPart(bd, ps, 7);
    // Pictures and placements are appended in the same order, so one index serves both lists.
    ASSERT_EQ(bd.size(), 3u);
    EXPECT_EQ(bd[0], Render::MoneyGirl_BDArr);
    EXPECT_EQ(bd[1], Render::GoldenBirdBullet_BDArr);
    EXPECT_EQ(bd[2], Render::GoldenBirdBulletExplosion_BDArr);
    EXPECT_EQ(ps[2], Render::GoldenBirdBulletExplosion_PSArr);
    rt::TraceCapture trace;
    // Raised again so that the false at the end can only come from the call with 12. Types run
    // from 0 to 11; an id past them is traced and appends nothing, but still clears the flag.
    Render::AllRendDone = true;
    Render::AddRendPart(bd, ps, 12);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"GameFunction AddRendPart needID=12 no that hero"}));
    EXPECT_EQ(bd.size(), 3u);
    EXPECT_FALSE(Render::AllRendDone);

    // Every one of the forty-eight sets is reachable: thirty in the first pass, eighteen by god heroes.
    std::size_t godSets = 0;
    // Types without sets of their own add 0 here. The two groups must make up the whole, 30 + 18 =
    // 48.
    for (int t = 0; t < 12; ++t) godSets += Render::godHeroSets(t).size();
    EXPECT_EQ(Render::firstPassSets().size(), 30u);
    EXPECT_EQ(godSets, 18u);
    EXPECT_EQ(Render::frameSets().size(), 48u);
    for (auto name : Render::firstPassSets()) EXPECT_TRUE(Render::findSet(name)) << name;
}

} // namespace

// A capture shared out among helper threads gives the lists that drawing the frames one after
// another gives: the same placements, the same pictures shared the same way, and the clip left
// on its last frame. Drawn with the game's own clips: a boss, a plain enemy, heroes, an effect.
TEST(RenderCacheThreads, ASharedOutCaptureComesOutAsOneDrawnInTurn) {
    rt::loadAssets(rt::defaultAssetDir());
    // The number of workers is a setting of the whole process, so it is kept here and put back at
    // the end.
    const int workersBefore = rt::workerCount();
    auto stage = rt::make<rt::Stage>(300, 300);
    auto render = rt::make<Render>();
    // What a capture gave, held apart from the pictures themselves (so that the next capture
    // cannot share them).
    struct Lists {
        shell::PlacementList placements;
        std::vector<std::vector<int>> places;          // picture's size and place in its frame
        std::vector<std::vector<std::uint32_t>> pixels;  // empty where no picture
        std::vector<int> sameAs;                       // the first entry holding the same picture
        int lastFrame = 0;
        double x = 0, y = 0;
    };
    // Each run makes a new clip and new lists and returns plain copies. With 0 workers the frames
    // are drawn one after another, with 5 they are shared out.
    auto capture = [&](const std::string& symbol, int workers) {
        rt::setWorkerCount(workers);
        Lists out;
        auto clip = rt::Library::create(symbol);
        auto pictures = std::make_shared<shell::PictureList>();
        auto placements = std::make_shared<shell::PlacementList>();
        EXPECT_TRUE(render->saveBitMap(clip, pictures, placements)) << symbol;
        out.placements = *placements;
        for (std::size_t i = 0; i < pictures->size(); ++i) {
            const auto& p = (*pictures)[i];
            out.places.push_back(p ? std::vector<int>{p->width(), p->height(), p->offsetX(), p->offsetY(), p->pictureWidth(),
                                                      p->pictureHeight()}
                                   : std::vector<int>{});
            // The copy covers width times height, the stored part of the picture only; its place
            // in the whole frame is compared through places.
            out.pixels.emplace_back(p ? std::vector<std::uint32_t>(p->data(), p->data() + p->width() * p->height())
                                      : std::vector<std::uint32_t>{});
            // Pointers from two runs cannot be compared, so the sharing is written down as
            // indexes: pictures A, B, A give 0, 1, 0. An entry without a picture keeps its own
            // index.
            int first = static_cast<int>(i);
            for (std::size_t j = 0; j < i; ++j)
                if (p && (*pictures)[j] == p) {
                    first = static_cast<int>(j);
                    break;
                }
            out.sameAs.push_back(first);
        }
        // Capturing moves the clip through its frames, so the frame and position it ends with are
        // part of the result.
        out.lastFrame = clip->currentFrame();
        out.x = clip->x;
        out.y = clip->y;
        return out;
    };
    for (const bool lessFrame : {false, true}) {
        GM::resetState();
        Render::resetCache();
        GM::s.appScale = 1.29;
        GM::s.lessFrame = lessFrame;
        for (const char* symbol : {"TitanAnimation", "SlimeAnimation", "WarriorAnimationA", "GoldenWarriorAnimation",
                                   "FireBallExplosion"}) {
            SCOPED_TRACE(std::string(symbol) + (lessFrame ? ", odd frames" : ", every frame"));
            ASSERT_TRUE(rt::Library::instance().isPlainSymbol(symbol));
            const Lists inTurn = capture(symbol, 0), shared = capture(symbol, 5);
            // Guards against two empty results passing as equal.
            EXPECT_GT(inTurn.placements.size(), 8u);
            EXPECT_EQ(shared.placements, inTurn.placements);
            EXPECT_EQ(shared.places, inTurn.places);
            // Compared as a bool, so a mismatch does not print the pixel lists.
            EXPECT_TRUE(shared.pixels == inTurn.pixels);
            EXPECT_EQ(shared.sameAs, inTurn.sameAs);
            EXPECT_EQ(shared.lastFrame, inTurn.lastFrame);
            EXPECT_EQ(shared.x, inTurn.x);
            EXPECT_EQ(shared.y, inTurn.y);
        }
    }
    // No fixture cleans up after this test, so it puts back the shared state itself.
    rt::setWorkerCount(workersBefore);
    Render::resetCache();
    GM::resetState();
}
