// Pointer input through the real hit test: targets, bubbling, roll-over and roll-out.
#include <gtest/gtest.h>

#include "runtime/shape.hpp"
#include "runtime/text.hpp"
#include "support/headless.hpp"

using namespace rt;
using testing_support::Headless;

namespace {
std::shared_ptr<DrawnSprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = make<DrawnSprite>();
    s->name = name;
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->x = x;
    s->y = y;
    return s;
}

struct Recorder {
    std::vector<std::string> log;
    void watch(DisplayObject& o, const std::string& type) {
        o.addEventListener(type, [this, &o, type](Event& e) {
            log.push_back(o.name + ":" + type + ":" + (e.target() ? e.target()->name : "-"));
        });
    }
};
} // namespace

// The ten layers of the game, bottom to top, with their input settings: a press on an object
// inside a layer that takes no input reaches the object below it.
TEST(Input, LayersThatTakeNoInputLetPressesFallThrough) {
    Headless h;
    auto game = make<Sprite>();
    game->name = "game";
    h.stage->addChild(game);
    struct L {
        const char* name;
        bool input;
    };
    const L layers[] = {{"bgLayer", true},      {"troopsBtnLayer", true}, {"gridLayer", true},   {"groundBulletLayer", false},
                        {"heroLayer", false},   {"bulletLayer", false},   {"effectLayer", false}, {"dropLayer", true},
                        {"uiLayer", true},      {"topLayer", false}};
    std::map<std::string, std::shared_ptr<Sprite>> byName;
    for (const L& l : layers) {
        auto layer = make<Sprite>();
        layer->name = l.name;
        layer->mouseEnabled = false;  // a layer is never a target itself
        layer->mouseChildren = l.input;
        game->addChild(layer);
        byName[l.name] = layer;
    }
    auto node = box("node", 50, 50, 40, 40);
    byName["gridLayer"]->addChild(node);
    auto hero = box("hero", 40, 40, 60, 60);  // stands on the node
    byName["heroLayer"]->addChild(hero);
    auto meter = box("meter", 0, 0, 200, 200);  // covers everything
    byName["topLayer"]->addChild(meter);
    auto bg = box("bg", 0, 0, 200, 200);
    byName["bgLayer"]->addChild(bg);

    EXPECT_EQ(h.stage->hitTarget({60, 60}), node.get());
    EXPECT_EQ(h.stage->hitTarget({10, 10}), bg.get());

    Recorder r;
    r.watch(*game, EventType::MOUSE_DOWN);
    h.press(60, 60);
    h.step();
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0], "game:mouseDown:node");  // bubbled to the game with the node as target
}

TEST(Input, BubblingReachesAncestorsInOrderAndCanBeStopped) {
    Headless h;
    auto outer = make<Sprite>();
    outer->name = "outer";
    auto inner = box("inner", 10, 10, 50, 50);
    outer->addChild(inner);
    h.stage->addChild(outer);
    Recorder r;
    r.watch(*inner, EventType::MOUSE_UP);
    r.watch(*outer, EventType::MOUSE_UP);
    r.watch(*h.stage, EventType::MOUSE_UP);
    h.tap(20, 20);
    EXPECT_EQ(r.log, (std::vector<std::string>{"inner:mouseUp:inner", "outer:mouseUp:inner", "stage:mouseUp:inner"}));
    r.log.clear();
    outer->addEventListener(EventType::MOUSE_UP, [](Event& e) { e.stopPropagation(); });
    h.tap(20, 20);
    EXPECT_EQ(r.log, (std::vector<std::string>{"inner:mouseUp:inner", "outer:mouseUp:inner"}));
}

TEST(Input, TargetRules) {
    Headless h;
    auto button = make<Sprite>();
    button->name = "button";
    auto face = box("face", 0, 0, 80, 30);
    auto label = make<TextField>();
    label->name = "label";
    label->setBox(80, 30);
    label->setText("OK");
    button->addChild(face);
    button->addChild(label);
    h.stage->addChild(button);

    // The deepest interactive object with its flag on.
    EXPECT_EQ(h.stage->hitTarget({10, 10}), label.get());
    // Children off: the container itself is the target.
    button->mouseChildren = false;
    EXPECT_EQ(h.stage->hitTarget({10, 10}), button.get());
    // A child with its own flag off gives the press to its enabled ancestor.
    button->mouseChildren = true;
    label->mouseEnabled = false;
    EXPECT_EQ(h.stage->hitTarget({10, 10}), face.get());
    // Plain shapes are never targets: their container is.
    auto plain = make<Sprite>();
    plain->name = "plain";
    auto shape = make<Shape>();
    shape->graphics().beginFill(0);
    shape->graphics().drawCircle(150, 150, 20);
    plain->addChild(shape);
    h.stage->addChild(plain);
    EXPECT_EQ(h.stage->hitTarget({150, 150}), plain.get());
    EXPECT_EQ(h.stage->hitTarget({131, 131}), h.stage.get());  // inside the box, outside the circle
    // Invisible objects and their subtrees are never hit.
    plain->visible = false;
    EXPECT_EQ(h.stage->hitTarget({150, 150}), h.stage.get());
    button->visible = false;
    EXPECT_EQ(h.stage->hitTarget({10, 10}), h.stage.get());
}

TEST(Input, HitTestFollowsRotationAndMirroring) {
    Headless h;
    auto b = box("b", 100, 100, 40, 10);
    b->rotation = 90;  // now covers x 90..100, y 100..140
    h.stage->addChild(b);
    EXPECT_EQ(h.stage->hitTarget({95, 130}), b.get());
    EXPECT_EQ(h.stage->hitTarget({120, 105}), h.stage.get());
    b->rotation = 0;
    b->scaleX = -1;  // x 60..100
    EXPECT_EQ(h.stage->hitTarget({70, 105}), b.get());
    EXPECT_EQ(h.stage->hitTarget({120, 105}), h.stage.get());
    // Squeezed flat, it covers nothing: presses anywhere pass it by (its own origin included),
    // whether it is a leaf or holds children.
    b->scaleX = 0;
    auto below = box("below", 0, 0, 200, 200);
    h.stage->addChildAt(below, 0);
    for (Point p : {Point{100, 100}, Point{10, 10}, Point{150, 180}}) EXPECT_EQ(h.stage->hitTarget(p), below.get());
    b->scaleX = 1;
    b->scaleY = 0;
    b->addChild(box("child", 0, 0, 40, 10));
    EXPECT_EQ(h.stage->hitTarget({100, 100}), below.get());
}

TEST(Input, TouchSequenceDeliversRollEventsAroundPressAndRelease) {
    Headless h;
    auto a = box("a", 0, 0, 50, 50);
    auto b = box("b", 100, 0, 50, 50);
    h.stage->addChild(a);
    h.stage->addChild(b);
    Recorder r;
    for (auto* o : {a.get(), b.get()})
        for (const char* t : {EventType::ROLL_OVER, EventType::ROLL_OUT, EventType::MOUSE_DOWN, EventType::MOUSE_UP,
                              EventType::MOUSE_MOVE})
            r.watch(*o, t);
    h.press(10, 10);
    h.move(120, 10);
    h.release(120, 10);
    h.step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:rollOver:a", "a:mouseDown:a", "a:rollOut:a", "b:rollOver:b",
                                               "b:mouseMove:b", "b:mouseUp:b", "b:rollOut:b"}));
    // A cancelled touch still releases, where the pointer last was.
    r.log.clear();
    h.press(10, 10);
    h.stage->queuePointer(PointerAction::Cancel, 0, 0);
    h.step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:rollOver:a", "a:mouseDown:a", "a:mouseUp:a", "a:rollOut:a"}));
    // Without a press there is no hover and no move.
    r.log.clear();
    h.move(10, 10);
    h.step();
    EXPECT_TRUE(r.log.empty());
}

TEST(Input, DuplicateListenersAreIgnoredAndRemovalDuringDispatchIsSafe) {
    Headless h;
    auto a = box("a", 0, 0, 50, 50);
    h.stage->addChild(a);
    int calls = 0;
    int owner = 0;
    a->addEventListener(EventType::MOUSE_DOWN, &owner, "count", [&](Event&) { ++calls; });
    a->addEventListener(EventType::MOUSE_DOWN, &owner, "count", [&](Event&) { ++calls; });
    h.press(5, 5);
    h.release(5, 5);
    h.step();
    EXPECT_EQ(calls, 1);
    // A listener that removes the target from the display list and the next listener.
    int second = 0;
    a->addEventListener(EventType::MOUSE_UP, &owner, "first", [&](Event&) {
        a->removeFromParent();
        a->removeEventListener(EventType::MOUSE_UP, &owner, "second");
        a.reset();  // the last reference of ours goes while its dispatch runs
    });
    a->addEventListener(EventType::MOUSE_UP, &owner, "second", [&](Event&) { ++second; });
    h.tap(5, 5);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(h.stage->numChildren(), 0);
}

TEST(Input, KeysAndFocusReachTheStage) {
    Headless h;
    std::vector<std::string> log;
    h.stage->addEventListener(EventType::KEY_DOWN, [&](Event& e) { log.push_back("down " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode)); });
    h.stage->addEventListener(EventType::KEY_UP, [&](Event& e) { log.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode)); });
    h.stage->addEventListener(EventType::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    h.stage->addEventListener(EventType::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    h.stage->queueKey(true, 81);
    h.stage->queueKey(false, 81);
    h.stage->queueActivation(false);
    h.stage->queueActivation(true);
    EXPECT_TRUE(log.empty());  // queued input waits for the frame
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 81", "up 81", "deactivate", "activate"}));
    EXPECT_EQ(rt::sdl::virtualKeyFromScancode(20 /* SDL_SCANCODE_Q */), 81);
    EXPECT_EQ(rt::sdl::virtualKeyFromScancode(30 /* SDL_SCANCODE_1 */), 49);
}

// A window wider than the game shows the stage in its middle: the stage is drawn there and
// nowhere else, and presses given in window pixels reach the stage point under them.
TEST(Input, AStageInTheMiddleOfAWiderWindow) {
    Headless h(300, 100);
    h.stage = make<Stage>(200, 100);
    h.stage->setOrigin(50, 0);
    // Red wider than the stage on both sides, and a box at the stage's left end.
    auto wide = make<Shape>();
    wide->graphics().beginFill(0xff0000);
    wide->graphics().drawRect(-100, 0, 400, 100);
    auto left = box("left", 0, 0, 20, 100);
    h.stage->addChild(wide);
    h.stage->addChild(left);
    Recorder r;
    r.watch(*left, EventType::MOUSE_DOWN);
    h.step();
    EXPECT_TRUE(testing_support::near(h.pixel(25, 50), {0, 0, 0}));
    EXPECT_TRUE(testing_support::near(h.pixel(260, 50), {0, 0, 0}));
    EXPECT_TRUE(testing_support::near(h.pixel(110, 50), {255, 0, 0}));
    EXPECT_TRUE(testing_support::near(h.pixel(60, 50), {128, 128, 128}));  // the box at stage x 0-20
    h.tap(40, 50);  // on the bar left of the stage
    EXPECT_TRUE(r.log.empty());
    h.tap(60, 50);  // stage x 10
    EXPECT_EQ(r.log, std::vector<std::string>{"left:mouseDown:left"});
}
