// The animated base object: stepping cached pictures and vector clips, the end of a run,
// freezing while paused, odd-frame stepping and the draws that find nothing to show.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "runtime/stage.hpp"
#include "shell/basic_object.hpp"
#include "shell/gm.hpp"
#include "support/test_clips.hpp"

using shell::BasicObject;
using shell::GM;

namespace {

// Cached lists as the cache leaves them for a clip of `frames` frames: with lessFrame only
// the odd frames have pictures (the list ends at the last odd frame), even placements empty.
struct CachedSet {
    shell::PictureListPtr pictures = std::make_shared<shell::PictureList>();
    shell::PlacementListPtr placements = std::make_shared<shell::PlacementList>();
    std::map<const rt::BitmapData*, int> frameOf;

    CachedSet(int frames, bool lessFrame) {
        for (int f = 1; f <= frames; ++f) {
            if (lessFrame && f % 2 == 0) {
                placements->push_back({});
                continue;
            }
            auto p = std::make_shared<rt::BitmapData>(4 + f, 6);
            frameOf[p.get()] = f;
            pictures->resize(static_cast<std::size_t>(f));
            (*pictures)[static_cast<std::size_t>(f - 1)] = p;
            placements->push_back({-f, -2 * f, 4 + f, 6});
        }
    }
    // The frame whose picture the object shows, 0 for none.
    int shown(const BasicObject& o) const {
        if (!o.bitmap || !o.bitmap->bitmapData) return 0;
        auto it = frameOf.find(o.bitmap->bitmapData.get());
        return it == frameOf.end() ? -99 : it->second;
    }
};

class BasicObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        GM::resetState();
        GM::s.GameState = "play";
        stage = rt::make<rt::Stage>(200, 200);
    }
    void TearDown() override { GM::resetState(); }

    std::shared_ptr<BasicObject> cached(const CachedSet& set, bool endToRemove, bool autoReplay) {
        auto o = rt::make<BasicObject>();
        o->rended = true;
        o->bmpDataArr = set.pictures;
        o->posiSizeArr = set.placements;
        o->endToRemove = endToRemove;
        o->autoReplay = autoReplay;
        o->initBO();
        stage->addChild(o);
        return o;
    }
    std::shared_ptr<BasicObject> vector(int frames, bool endToRemove, bool autoReplay) {
        auto o = rt::make<BasicObject>();
        o->myAnimation = testing_support::makeRectClip(frames);
        o->addChild(o->myAnimation);
        o->endToRemove = endToRemove;
        o->autoReplay = autoReplay;
        o->initBO();
        stage->addChild(o);
        return o;
    }
    // The frame shown after each of n steps; -1 once the object is off the stage.
    std::vector<int> run(const std::shared_ptr<BasicObject>& o, const CachedSet* set, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            stage->runFrame();
            if (!o->parent()) out.push_back(-1);
            else if (set) out.push_back(set->shown(*o));
            else out.push_back(o->myAnimation->currentFrame());
        }
        return out;
    }

    std::shared_ptr<rt::Stage> stage;
};

TEST_F(BasicObjectTest, CachedRunsUnderLessFrame) {
    struct Case {
        const char* what;
        int frames;
        bool endToRemove, autoReplay;
        int totalFrameN;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // Pictures for 1, 3, 5, 7, 9: frame 1 is never seen, step 9 removes it.
        {"9-frame one-shot", 9, true, false, 10, {0, 3, 3, 5, 5, 7, 7, 9, -1}},
        // Ten frames leave nine pictures: exactly the same run.
        {"10-frame one-shot", 10, true, false, 10, {0, 3, 3, 5, 5, 7, 7, 9, -1}},
        // Looping: 1 and 3, 5, 7 for two frames each, 9 for one, nine frames per loop.
        {"9-frame loop", 9, false, true, 10, {0, 3, 3, 5, 5, 7, 7, 9, 1, 1, 3, 3, 5, 5, 7, 7, 9, 1, 1}},
    };
    for (const Case& c : cases) {
        GM::s.lessFrame = true;
        CachedSet set(c.frames, true);
        auto o = cached(set, c.endToRemove, c.autoReplay);
        EXPECT_EQ(o->TotalFrameN, c.totalFrameN) << c.what;
        EXPECT_EQ(run(o, &set, static_cast<int>(c.shown.size())), c.shown) << c.what;
        EXPECT_EQ(o->stepping(), !c.endToRemove) << c.what;
        o->ClearUp();
    }
}

TEST_F(BasicObjectTest, CachedRunWithoutLessFrameShowsEveryFrameAndItsPlacement) {
    CachedSet set(4, false);
    auto o = cached(set, false, true);
    EXPECT_EQ(run(o, &set, 5), (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(o->container->x, -2);
    EXPECT_EQ(o->container->y, -4);
    EXPECT_TRUE(o->bitmap->smoothing);
}

TEST_F(BasicObjectTest, VectorClipRemovedLoopedOrHeld) {
    // Removed: frames 2 to 9, never frame 10.
    auto removed = vector(10, true, false);
    EXPECT_EQ(removed->TotalFrameN, 10);
    EXPECT_EQ(run(removed, nullptr, 9), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, -1}));
    // Looping: from 9 straight back to 1.
    auto looped = vector(10, false, true);
    EXPECT_EQ(run(looped, nullptr, 10), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1, 2}));
    // Neither: 2 to 10, then 10 stays.
    auto held = vector(10, false, false);
    EXPECT_EQ(run(held, nullptr, 11), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    EXPECT_FALSE(held->myAnimation->isPlaying());
}

TEST_F(BasicObjectTest, FreezesWhilePausedOrLeavedAndResumesWhereItStood) {
    GM::s.lessFrame = false;
    CachedSet set(9, false);
    auto o = cached(set, false, true);
    EXPECT_EQ(run(o, &set, 3), (std::vector<int>{2, 3, 4}));
    for (const char* state : {"paused", "leaved"}) {
        GM::s.GameState = state;
        EXPECT_EQ(run(o, &set, 3), (std::vector<int>{4, 4, 4})) << state;
        EXPECT_EQ(o->nextF, 4);
    }
    GM::s.GameState = "play";
    EXPECT_EQ(run(o, &set, 2), (std::vector<int>{5, 6}));
}

TEST_F(BasicObjectTest, NotShowingHoldsTheCounterUntilCleared) {
    GM::s.lessFrame = true;
    CachedSet set(9, true);
    auto o = rt::make<BasicObject>();
    o->rended = true;
    o->bmpDataArr = set.pictures;
    o->posiSizeArr = set.placements;
    o->notShowing = true;
    o->initBO();
    stage->addChild(o);
    EXPECT_EQ(run(o, &set, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(o->nextF, 1);
    o->notShowing = false;
    // The first step draws frame 2, an even frame: the overlay is first seen a step later.
    EXPECT_EQ(run(o, &set, 2), (std::vector<int>{0, 3}));
}

TEST_F(BasicObjectTest, KeepsTheEndMarkOfAListThatWasStillShort) {
    GM::s.lessFrame = true;
    CachedSet full(9, true);
    auto shortList = std::make_shared<shell::PictureList>(full.pictures->begin(), full.pictures->begin() + 3);
    auto o = rt::make<BasicObject>();
    o->rended = true;
    o->bmpDataArr = shortList;
    o->posiSizeArr = full.placements;
    o->initBO();
    stage->addChild(o);
    *shortList = *full.pictures;  // the capture fills the list in place later
    EXPECT_EQ(o->TotalFrameN, 4);
    EXPECT_EQ(run(o, &full, 6), (std::vector<int>{0, 3, 1, 1, 3, 1}));
}

TEST_F(BasicObjectTest, MirroringFlipsPictureAndOffsetAroundTheOrigin) {
    GM::s.lessFrame = false;
    CachedSet set(3, false);
    auto o = cached(set, false, true);
    o->x = 100;
    o->y = 50;
    o->updateFrame(3);  // placement [-3, -6, 7, 6]
    rt::Rect right = o->bitmap->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(right.x, 97);
    EXPECT_DOUBLE_EQ(right.width, 7);
    o->scaleX = -1;
    rt::Rect left = o->bitmap->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(left.x, 96);  // 100 - (-3 + 7): the mirror image, no shift
    EXPECT_DOUBLE_EQ(left.width, 7);
    EXPECT_DOUBLE_EQ(left.y, right.y);
}

TEST_F(BasicObjectTest, ADrawThatFindsNothingKeepsTheLastPicture) {
    GM::s.lessFrame = false;
    CachedSet set(5, false);
    auto o = cached(set, false, true);
    o->updateFrame(3);
    ASSERT_EQ(set.shown(*o), 3);
    (*set.pictures)[3].reset();  // a hole at frame 4
    (*set.placements)[4].clear();  // no placement at frame 5
    for (int f : {4, 5, 6, 50, 0, -3}) {
        o->updateFrame(f);
        EXPECT_EQ(set.shown(*o), 3) << f;
        EXPECT_EQ(o->container->x, -3) << f;
    }
    set.pictures->clear();
    o->updateFrame(1);
    EXPECT_EQ(set.shown(*o), 3);
}

TEST_F(BasicObjectTest, PreparationAndClearUp) {
    CachedSet set(3, false);
    auto o = cached(set, false, true);
    ASSERT_TRUE(o->container);
    EXPECT_EQ(o->container->parent(), o.get());
    EXPECT_EQ(o->bitmap->parent(), o->container.get());
    EXPECT_FALSE(o->mouseEnabled);
    EXPECT_FALSE(o->mouseChildren);
    EXPECT_EQ(stage->hitTarget({100, 100}), stage.get());
    // Nothing is drawn until the first step.
    EXPECT_FALSE(o->bitmap->bitmapData);
    const std::size_t handlers = stage->frameListenerCount();
    o->ClearUp();
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(o->stepping());
    EXPECT_FALSE(o->bmpDataArr);
    EXPECT_FALSE(o->bitmap);
    EXPECT_EQ(stage->frameListenerCount(), handlers - 1);
    o->ClearUp();  // again: nothing happens
    stage->runFrame();
    EXPECT_EQ(o->nextF, 1);

    // Dropped without ClearUp: the stage no longer steps it.
    {
        auto dropped = rt::make<BasicObject>();
        dropped->rended = true;
        dropped->bmpDataArr = set.pictures;
        dropped->posiSizeArr = set.placements;
        dropped->initBO();
    }
    stage->runFrame();
    EXPECT_EQ(stage->frameListenerCount(), handlers - 1);
}

} // namespace
