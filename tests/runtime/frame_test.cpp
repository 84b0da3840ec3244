// The frame list: order, removal and addition during the loop, weak registration.
#include <gtest/gtest.h>

#include "runtime/stage.hpp"

using namespace rt;

TEST(FrameHandlers, RunInRegistrationOrderWithSafeChangesDuringTheLoop) {
    auto stage = make<Stage>(10, 10);
    std::vector<std::string> log;
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>(), d = make<Sprite>();
    a->addEventListener(EventType::ENTER_FRAME, a.get(), "h", [&](Event&) {
        log.push_back("a");
        b->removeEventListener(EventType::ENTER_FRAME, b.get(), "h");  // later in the loop: does not run
        // This runs again in the second frame, where d is already registered under the same owner
        // and key. The repeat has no effect, so d is logged once.
        d->addEventListener(EventType::ENTER_FRAME, d.get(), "h", [&](Event&) { log.push_back("d"); });
    });
    b->addEventListener(EventType::ENTER_FRAME, b.get(), "h", [&](Event&) { log.push_back("b"); });
    c->addEventListener(EventType::ENTER_FRAME, c.get(), "h", [&](Event&) { log.push_back("c"); });
    // None of the four sprites is on the stage, yet their handlers run: frame events do not depend
    // on the display list.
    stage->runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));  // d waits for the next frame
    log.clear();
    stage->runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(FrameHandlers, RegistrationDoesNotKeepAnObjectAlive) {
    auto stage = make<Stage>(10, 10);
    int calls = 0;
    std::weak_ptr<Sprite> weak;
    {
        auto s = make<Sprite>();
        weak = s;
        s->addEventListener(EventType::ENTER_FRAME, s.get(), "h", [&](Event&) { ++calls; });
        stage->runFrame();
    }
    // The local pointer was the only owner, so a registration holding a strong reference would
    // keep the sprite alive here.
    EXPECT_TRUE(weak.expired());
    // The frame loop must skip the dead entry without calling it, and by the end the list no
    // longer counts it.
    stage->runFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage->frameListenerCount(), 0u);
}

TEST(FrameHandlers, AnObjectMayRemoveAndReleaseItselfInItsOwnHandler) {
    auto stage = make<Stage>(10, 10);
    auto layer = make<Sprite>();
    stage->addChild(layer);
    int after = 0;
    {
        auto effect = make<Sprite>();
        layer->addChild(effect);
        Sprite* raw = effect.get();
        // The handler captures a raw pointer; a shared one stored in the sprite's own listener
        // would keep the sprite alive in a cycle.
        effect->addEventListener(EventType::ENTER_FRAME, raw, "step", [raw, &after](Event&) {
            raw->removeEventListener(EventType::ENTER_FRAME, raw, "step");
            raw->removeFromParent();  // the layer held the last reference
            // This write is valid only if the frame loop itself holds the object during the call,
            // since the layer has just let go of it.
            raw->name = "still valid until the handler returns";
            ++after;
        });
    }
    stage->runFrame();
    // The second frame shows that the removed handler is not called again.
    stage->runFrame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST(FrameHandlers, DuplicateRegistrationHasNoEffect) {
    auto stage = make<Stage>(10, 10);
    auto s = make<Sprite>();
    int calls = 0;
    s->addEventListener(EventType::ENTER_FRAME, s.get(), "h", [&](Event&) { ++calls; });
    // The two lambdas are separate objects, so it is the same event, owner and key "h" that make
    // this a duplicate. A handler meant to run beside the first needs another key.
    s->addEventListener(EventType::ENTER_FRAME, s.get(), "h", [&](Event&) { ++calls; });
    stage->runFrame();
    EXPECT_EQ(calls, 1);
}
