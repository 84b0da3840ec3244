// Clip timelines on the labelled test clip of the asset library: gotos, labels, frame scripts
// and their timing within the frame loop, timeline children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"

namespace {
using namespace rt;

class MovieClipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto report = loadAssets(defaultAssetDir());
        ASSERT_TRUE(report.ok()) << report.errors.front();
    }
    void SetUp() override { stage = make<Stage>(992, 558); }
    MovieClipPtr clip() {
        auto c = Library::create("TestClip");
        EXPECT_TRUE(c);
        return c;
    }
    std::shared_ptr<Stage> stage;
};

TEST_F(MovieClipTest, GotosByNumberAndLabelClampAndIgnoreUnknownLabels) {
    auto c = clip();
    ASSERT_EQ(c->totalFrames(), 12);
    struct Case {
        std::function<void(MovieClip&)> act;
        int frame;
        std::string label;      // currentLabel
        std::string frameLabel; // label on exactly this frame
        bool playing;
    };
    const std::vector<Case> cases = {
        {[](MovieClip& m) { m.gotoAndStop(5); }, 5, "attack", "", false},
        {[](MovieClip& m) { m.gotoAndPlay("attackHit"); }, 6, "attackHit", "attackHit", true},
        {[](MovieClip& m) { m.gotoAndStop("attackEnd"); }, 10, "attackEnd", "attackEnd", false},
        {[](MovieClip& m) { m.gotoAndStop(0); }, 1, "idle", "idle", false},
        {[](MovieClip& m) { m.gotoAndPlay(-7); }, 1, "idle", "idle", true},
        {[](MovieClip& m) { m.gotoAndStop(99); }, 12, "attackEnd", "", false},
        {[](MovieClip& m) { m.nextFrame(); }, 12, "attackEnd", "", false},   // stays on the last
        {[](MovieClip& m) { m.gotoAndPlay(3); }, 3, "idle", "", true},
        {[](MovieClip& m) { m.nextFrame(); }, 4, "attack", "attack", false},
        {[](MovieClip& m) { m.prevFrame(); }, 3, "idle", "", false},
        {[](MovieClip& m) { m.gotoAndStop(1); m.prevFrame(); }, 1, "idle", "idle", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].act(*c);
        EXPECT_EQ(c->currentFrame(), cases[i].frame) << "case " << i;
        EXPECT_EQ(c->currentLabel(), cases[i].label) << "case " << i;
        EXPECT_EQ(c->currentFrameLabel(), cases[i].frameLabel) << "case " << i;
        EXPECT_EQ(c->isPlaying(), cases[i].playing) << "case " << i;
    }
    // An unknown label is traced and changes nothing.
    c->gotoAndPlay(7);
    TraceCapture tc;
    c->gotoAndStop("nowhere");
    c->gotoAndPlay("nowhere");
    EXPECT_EQ(c->currentFrame(), 7);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(tc.lines().size(), 2u);
    EXPECT_TRUE(tc.contains("nowhere"));
}

TEST_F(MovieClipTest, LabelsAreListedInFrameOrder) {
    auto c = clip();
    std::vector<FrameLabel> want = {{"idle", 1}, {"attack", 4}, {"attackHit", 6}, {"attackEnd", 10}};
    EXPECT_EQ(c->currentLabels(), want);
    EXPECT_EQ(c->frameOfLabel("attackHit"), 6);
    EXPECT_EQ(c->frameOfLabel("missing"), 0);
}

TEST_F(MovieClipTest, ScriptRunsOncePerEntryByPlayOrGoto) {
    auto c = clip();
    stage->addChild(c);
    int runs = 0;
    c->addFrameScript(3, [&] { ++runs; });
    for (int i = 0; i < 12; ++i) stage->runFrame();  // frames 1..12
    EXPECT_EQ(runs, 1);
    c->gotoAndStop(3);
    EXPECT_EQ(runs, 2);
    c->gotoAndStop(3);  // already there: not entered again
    stage->runFrame();  // stopped: stays
    EXPECT_EQ(runs, 2);
    c->gotoAndPlay(2);
    stage->runFrame();  // held on 2 by the goto
    EXPECT_EQ(c->currentFrame(), 2);
    stage->runFrame();  // plays into 3
    EXPECT_EQ(runs, 3);
}

TEST_F(MovieClipTest, ScriptOfFrameKRunsKMinusOneFramesAfterCreation) {
    std::vector<std::pair<int, std::uint64_t>> fired;  // (clip frame, game frame)
    MovieClipPtr c;
    std::uint64_t created = 0;
    // The clip is made by a frame handler, as game code makes its clips.
    auto maker = make<Sprite>();
    stage->addChild(maker);
    maker->addEventListener(EventType::ENTER_FRAME, [&](Event&) {
        if (c) return;
        c = clip();
        created = stage->frameCount();
        for (int k : {1, 3, 5, 12})
            c->addFrameScript(k, [&, k] { fired.emplace_back(k, stage->frameCount()); });
        stage->addChild(c);
    });
    for (int i = 0; i < 20; ++i) stage->runFrame();
    ASSERT_GE(fired.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(fired[i].second, created + static_cast<std::uint64_t>(fired[i].first) - 1);
    // The wrap from the last frame to frame 1 runs frame 1's script.
    EXPECT_EQ(fired[4].first, 1);
    EXPECT_EQ(fired[4].second, created + 12);
}

TEST_F(MovieClipTest, GotoFromInputOrAHandlerShowsThatFrameBeforePlayingOn) {
    // A skip pressed on frame t jumps to the frame before the last; the last frame's script
    // runs on frame t + 1, once.
    auto c = clip();
    stage->addChild(c);
    std::vector<std::uint64_t> ends;
    c->addFrameScript(12, [&] {
        c->stop();
        ends.push_back(stage->frameCount());
    });
    for (int i = 0; i < 3; ++i) stage->runFrame();
    bool skip = true;
    std::uint64_t skippedOn = 0;
    auto handler = make<Sprite>();
    stage->addChild(handler);
    handler->addEventListener(EventType::ENTER_FRAME, [&](Event&) {
        if (!skip) return;
        skip = false;
        skippedOn = stage->frameCount();
        c->gotoAndPlay(11);
    });
    stage->runFrame();
    EXPECT_EQ(c->currentFrame(), 11);  // shown on the frame of the skip
    for (int i = 0; i < 5; ++i) stage->runFrame();
    EXPECT_EQ(ends, std::vector<std::uint64_t>{skippedOn + 1});
}

TEST_F(MovieClipTest, GotoInsideAScriptRunsTheNewFramesScriptAfterIt) {
    auto c = clip();
    stage->addChild(c);
    std::vector<std::string> order;
    c->addFrameScript(2, [&] {
        order.push_back("2 start");
        c->gotoAndStop(8);
        order.push_back("2 end");
    });
    c->addFrameScript(8, [&] { order.push_back("8"); });
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"2 start", "2 end", "8"}));
    EXPECT_EQ(c->currentFrame(), 8);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(MovieClipTest, ScriptsThatKeepJumpingAreStopped) {
    auto c = clip();
    c->addFrameScript(2, [&] { c->gotoAndPlay(3); });
    c->addFrameScript(3, [&] { c->gotoAndPlay(2); });
    TraceCapture tc;
    c->gotoAndPlay(2);
    EXPECT_TRUE(tc.contains("keep jumping"));
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(MovieClipTest, ClipRemovingItselfFromItsScriptIsReleasedSafely) {
    std::weak_ptr<MovieClip> watch;
    int after = 0;
    {
        auto c = clip();
        watch = c;
        c->addFrameScript(4, [raw = c.get()] {
            raw->stop();
            raw->removeFromParent();
        });
        c->addFrameScript(5, [&] { ++after; });
        stage->addChild(c);
    }
    auto other = clip();
    stage->addChild(other);  // a sibling after it still steps
    for (int i = 0; i < 6; ++i) stage->runFrame();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(other->currentFrame(), 6);
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(MovieClipTest, NamedChildrenFollowTheFramesTheyArePlacedOn) {
    auto c = clip();
    struct Case {
        int frame;
        bool marker;
    };
    for (Case k : std::vector<Case>{{4, true}, {2, false}, {9, true}, {10, false}, {6, true}, {12, false}}) {
        c->gotoAndStop(k.frame);
        EXPECT_EQ(c->getChildByName("marker_mc") != nullptr, k.marker) << "frame " << k.frame;
        EXPECT_TRUE(c->getChildByName("label_txt")) << "frame " << k.frame;
        EXPECT_TRUE(c->getChildByName("body")) << "frame " << k.frame;
    }
    EXPECT_EQ(classNameOf(*c->getChildByName("label_txt")), "TextField");
}

TEST_F(MovieClipTest, ChildrenKeepIdentityAndTweenWhilePlaced) {
    auto c = clip();
    stage->addChild(c);
    auto body = c->getChildByName("body");
    EXPECT_DOUBLE_EQ(body->x, -20);
    stage->runFrame();  // 1
    stage->runFrame();  // 2: a third of the way from -20 to -10
    EXPECT_EQ(c->getChildByName("body"), body);
    EXPECT_NEAR(body->x, -20 + 10.0 / 3, 1e-9);
    for (int i = 0; i < 2; ++i) stage->runFrame();  // 4
    auto marker = c->childAs<MovieClip>("marker_mc");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->className(), "TestMarker");
    marker->stop();  // state of its own, kept while it stays placed
    marker->gotoAndStop(3);
    for (int i = 0; i < 5; ++i) stage->runFrame();  // 9
    EXPECT_EQ(c->childAs<MovieClip>("marker_mc"), marker);
    EXPECT_EQ(marker->currentFrame(), 3);
    EXPECT_EQ(c->getChildByName("body"), body);
    // Code that moves a placed child takes it over from the timeline.
    body->x = 500;
    stage->runFrame();  // 10: a keyframe of the body
    EXPECT_DOUBLE_EQ(body->x, 500);
}

TEST_F(MovieClipTest, GraphicChildrenFollowTheParentFrameClipsPlayOnTheirOwn) {
    auto c = clip();
    stage->addChild(c);
    c->gotoAndStop(6);
    auto spinner = c->childAs<MovieClip>("spinner");
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isGraphic());
    EXPECT_EQ(spinner->currentFrame(), 2);  // ((6 - 1) mod 4) + 1
    for (int i = 0; i < 3; ++i) stage->runFrame();  // the parent is stopped: so is the graphic
    EXPECT_EQ(spinner->currentFrame(), 2);
    c->gotoAndStop(2);  // no marker here
    c->gotoAndPlay(4);  // a fresh marker
    auto marker = c->childAs<MovieClip>("marker_mc");
    ASSERT_TRUE(marker);
    stage->runFrame();  // parent held on 4, marker shows its frame 1
    stage->runFrame();  // parent 5, marker 2
    stage->runFrame();  // parent 6, marker 3
    stage->runFrame();  // parent 7, marker wraps to 1
    EXPECT_EQ(c->currentFrame(), 7);
    EXPECT_EQ(spinner->currentFrame(), 3);
    EXPECT_EQ(marker->currentFrame(), 1);
}

TEST_F(MovieClipTest, RemovedChildComesBackAtALaterKeyframe) {
    auto c = clip();
    stage->addChild(c);
    c->gotoAndPlay(4);
    auto first = c->getChildByName("marker_mc");
    ASSERT_TRUE(first);
    c->removeChild(first.get());
    for (int i = 0; i < 3; ++i) stage->runFrame();  // 4..6: the same keyframe, it stays away
    EXPECT_FALSE(c->getChildByName("marker_mc"));
    for (int i = 0; i < 10; ++i) stage->runFrame();  // through the blank key, the wrap, back to 4
    EXPECT_EQ(c->currentFrame(), 4);
    auto again = c->getChildByName("marker_mc");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    // A goto onto its frames brings it back too.
    c->removeChild(again.get());
    c->gotoAndStop(7);
    EXPECT_TRUE(c->getChildByName("marker_mc"));
}

// A keyframe turned past half a circle reads back as its equal angle in (-180, 180]; the
// timeline still counts the child as its own and tweens it on, frame by frame.
TEST_F(MovieClipTest, ChildrenTurnedPastHalfACircleStayOnTheTimeline) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 5;
    Layer l;
    l.name = "needle";
    for (auto [frame, rot] : {std::pair{1, 150.0}, std::pair{5, 250.0}}) {
        Keyframe k;
        k.frame = frame;
        k.place.kind = Placement::Kind::Text;
        k.place.instanceName = "needle";
        k.place.rotation = rot;
        k.place.tween = frame == 1;
        l.keys.push_back(k);
    }
    t->layers.push_back(l);
    t->assignRuns();
    auto c = make<MovieClip>(t, "Needle");
    stage->addChild(c);
    auto needle = c->getChildByName("needle");
    ASSERT_TRUE(needle);
    const double want[] = {150, 175, -160, -135, -110};
    for (int f = 1; f <= 5; ++f) {
        stage->runFrame();
        EXPECT_EQ(c->currentFrame(), f);
        EXPECT_NEAR(needle->rotation, want[f - 1], 1e-9) << "frame " << f;
    }
}

TEST_F(MovieClipTest, ClipsMadeInCodeHaveOneEmptyFrame) {
    auto c = make<MovieClip>();
    EXPECT_EQ(c->totalFrames(), 1);
    EXPECT_EQ(c->className(), "MovieClip");
    stage->addChild(c);
    int runs = 0;
    c->addFrameScript(1, [&] { ++runs; });
    for (int i = 0; i < 3; ++i) stage->runFrame();
    EXPECT_EQ(runs, 1);  // a one-frame clip does not re-enter its frame
}

} // namespace
