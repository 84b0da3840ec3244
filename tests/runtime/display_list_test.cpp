// The display list: containers, names, stage events and the ownership rules.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display.hpp"
#include "runtime/shape.hpp"
#include "runtime/stage.hpp"

using namespace rt;

TEST(DisplayList, ChildOrderAndIndexOperations) {
    auto root = make<Sprite>();
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    a->name = "a";
    b->name = "b";
    c->name = "c";
    root->addChild(a);
    root->addChild(b);
    // Index 0 puts c in front and pushes a and b up by one, which is why b is then found at 2.
    root->addChildAt(c, 0);  // c a b
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildIndex(b.get()), 2);
    root->setChildIndex(c.get(), 2);  // a b c
    EXPECT_EQ(root->getChildAt(2), c);
    root->swapChildren(a.get(), c.get());  // c b a
    EXPECT_EQ(root->getChildAt(0), c);
    // This swap goes by position and the one before by object; both leave the number of children
    // alone.
    root->swapChildrenAt(0, 1);  // b c a
    EXPECT_EQ(root->getChildAt(0), b);
    EXPECT_EQ(root->numChildren(), 3);
    // Re-adding moves to the top; adding elsewhere moves between parents.
    root->addChild(b);
    // From b c a the second addChild gives c a b: b is taken out of its old place first, so the
    // count stays at three and its index is 2, not 3.
    EXPECT_EQ(root->getChildAt(2), b);
    auto other = make<Sprite>();
    other->addChild(b);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(b->parent(), other.get());
    // With b gone to the other parent the root holds c a, so index 0 is c. The removed child is
    // handed back to the caller and its parent link is cleared.
    EXPECT_EQ(root->removeChildAt(0), c);
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(DisplayList, MisuseRaisesAnErrorTheCallerCanCatch) {
    auto root = make<Sprite>();
    auto a = make<Sprite>();
    // Asking a container to remove something it does not hold is an error, unlike removeFromParent
    // on an object without a parent, which does nothing.
    EXPECT_THROW(root->removeChild(a.get()), DisplayError);
    EXPECT_THROW(root->getChildAt(0), DisplayError);
    EXPECT_THROW(root->addChildAt(a, 2), DisplayError);
    EXPECT_THROW(root->removeChildAt(-1), DisplayError);
    root->addChild(a);
    // root already holds a, so this would make each the ancestor of the other. The refusal must
    // leave the tree as it was, hence the count of one below.
    EXPECT_THROW(a->addChild(root), DisplayError);  // no cycles
    EXPECT_EQ(root->numChildren(), 1);
    a->removeFromParent();
    a->removeFromParent();  // harmless a second time
    EXPECT_EQ(root->numChildren(), 0);
}

TEST(DisplayList, NamesAndNestedLookup) {
    auto root = make<Sprite>();
    auto unnamed = make<Sprite>();
    // An object that was given no name still has one, starting with "instance".
    EXPECT_EQ(unnamed->name.rfind("instance", 0), 0u);
    auto panel = make<Sprite>();
    panel->name = "panel_mc";
    auto txt = make<Shape>();
    txt->name = "btn_txt";
    panel->addChild(txt);
    root->addChild(panel);
    EXPECT_EQ(root->getChildByName("panel_mc"), panel);
    // getChildByName looks at direct children alone, and the text is a grandchild. The path form
    // walks one level per dot, and findDescendant finds it without being told the level.
    EXPECT_EQ(root->getChildByName("btn_txt"), nullptr);
    EXPECT_EQ(root->getChildByPath("panel_mc.btn_txt"), txt);
    EXPECT_EQ(root->getChildByPath("panel_mc.nothing"), nullptr);
    EXPECT_EQ(root->findDescendant("btn_txt"), txt);
    EXPECT_TRUE(root->contains(txt.get()));
    // An object counts as containing itself, but the relation does not run upwards from panel to
    // root.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(panel->contains(root.get()));
}

TEST(DisplayList, AddedToStageIsSynchronousForTheWholeSubtree) {
    auto stage = make<Stage>(100, 100);
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    outer->addChild(inner);
    std::vector<std::string> seen;
    outer->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { seen.push_back("outer"); });
    inner->addEventListener(EventType::ADDED_TO_STAGE, [&](Event& e) {
        seen.push_back("inner");
        EXPECT_EQ(e.target(), inner.get());
        // The stage link must already be set when the event arrives, so that a handler can use the
        // stage at once.
        EXPECT_NE(inner->stage(), nullptr);
    });
    inner->addEventListener(EventType::REMOVED_FROM_STAGE, [&](Event&) { seen.push_back("inner-removed"); });
    // inner was attached while outer was off the stage, so this one call has to notify both,
    // parent before child.
    stage->addChild(outer);
    ASSERT_EQ(seen.size(), 2u);  // before addChild returned
    EXPECT_EQ(seen[0], "outer");
    EXPECT_EQ(seen[1], "inner");
    stage->removeChild(outer.get());
    EXPECT_EQ(seen.back(), "inner-removed");
    EXPECT_EQ(inner->stage(), nullptr);
}

TEST(DisplayList, RemovedObjectsStayUsableWhileReferenced) {
    auto stage = make<Stage>(100, 100);
    std::shared_ptr<Sprite> kept;
    {
        auto layer = make<Sprite>();
        kept = make<Sprite>();
        kept->name = "kept";
        layer->addChild(kept);
        stage->addChild(layer);
        stage->removeChild(layer.get());
    }  // the layer is gone; the child it held is still ours
    // Nothing but kept holds the child now. Its parent link must be cleared when the layer dies,
    // or it would point at a destroyed object and the addChild below would work on it.
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->name, "kept");
    stage->addChild(kept);
    EXPECT_EQ(kept->stage(), stage.get());
}

TEST(DisplayList, BoundsFollowNestedTransformsAndSkipHiddenChildren) {
    auto root = make<Sprite>();
    auto box = make<Shape>();
    box->graphics().beginFill(0xff0000);
    box->graphics().drawRect(0, 0, 10, 20);
    box->x = 5;
    box->scaleX = 2;
    root->addChild(box);
    // The box spans x from 5 to 5 + 10 x 2 = 25, so the width is 20; the height of 20 is not
    // scaled.
    EXPECT_EQ(root->getBounds(root.get()), (Rect{5, 0, 20, 20}));
    auto hidden = make<Shape>();
    hidden->graphics().beginFill(0);
    hidden->graphics().drawRect(100, 100, 5, 5);
    hidden->visible = false;
    // If the hidden shape counted, the bounds would grow to reach 105 on both axes, giving 100 x
    // 105 from the same corner.
    root->addChild(hidden);
    EXPECT_EQ(root->getBounds(root.get()), (Rect{5, 0, 20, 20}));
    EXPECT_TRUE(make<Sprite>()->getBounds().isEmpty());
    EXPECT_DOUBLE_EQ(box->width(), 20);
}

// A rotation reads back in (-180, 180] however it was set, and the object turns the same way
// as with the value set. Angles are compared modulo 360, so -180 reads 180.
TEST(DisplayList, RotationReadsBackWithinHalfACircleEachWay) {
    struct Case {
        double set, read;
    };
    // Whole turns are taken off until the value fits: -721 + 720 = -1, and 180.25 - 360 = -179.75.
    // The edge belongs to the positive side, so -540 + 720 reads 180, and -180 does too.
    const Case cases[] = {
        {300, -60}, {180, 180},   {-180, 180}, {540, 180},    {-721, -1},    {0, 0},        {360, 0},
        {-360, 0},  {179.5, 179.5}, {-179.5, -179.5}, {180.25, -179.75}, {720.25, 0.25}, {-540, 180},
    };
    for (const Case& c : cases) {
        auto s = make<Sprite>();
        s->rotation = c.set;
        EXPECT_DOUBLE_EQ(s->rotation, c.read) << c.set;
        // The matrix is compared with one built from the angle as set, not as read back. Sine and
        // cosine of angles whole turns apart differ in the last digits, hence the small tolerance.
        const Matrix m = s->localMatrix();
        const Matrix want = Matrix::rotationDegrees(c.set);
        EXPECT_NEAR(m.a, want.a, 1e-12) << c.set;
        EXPECT_NEAR(m.b, want.b, 1e-12) << c.set;
        EXPECT_NEAR(m.c, want.c, 1e-12) << c.set;
        EXPECT_NEAR(m.d, want.d, 1e-12) << c.set;
    }
    // Steps wrap as well: 170 turned on by 20 reads -170, and back by 20 reads 170 again.
    auto s = make<Sprite>();
    s->rotation = 170;
    // The step starts from the wrapped value: 170 + 20 = 190, less 360 is -170. Going back gives
    // -190, plus 360 is 170.
    s->rotation += 20;
    EXPECT_DOUBLE_EQ(s->rotation, -170);
    s->rotation -= 20;
    EXPECT_DOUBLE_EQ(s->rotation, 170);
    // Negative zero equals zero in a comparison, so only the sign bit shows that it was stored as
    // plain zero.
    s->rotation = -0.0;
    EXPECT_FALSE(std::signbit(static_cast<double>(s->rotation)));
}
