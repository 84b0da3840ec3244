// The grid: nearest nodes, selecting and dragging heroes, the drop rules, free nodes, the
// rainbow point clear-out and the clear-up.
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/game_save_object.hpp"
#include "combat/hero_class.hpp"
#include "support/grid_fixture.hpp"

using battle::TroopsHero;
using shell::GameBG;
using shell::GM;
using testing_support::GridFixture;

namespace {

// Presses, holds and releases on the 25-node grid and checks where heroes end up, what is selected
// and which marks show. A press selects the node and its hero and may begin a drag; the frame
// steps bring up the ghost and node marks or break the drag off; the release applies the drop
// rules. The selection, the drag flag and the node list are static in GameBG, so a grid is cleared
// before another is made. The last fixture repeats a drag through the stage's pointer queue and
// compares drawn pictures.
class Grid : public GridFixture {};

TEST_F(Grid, TwentyFiveNodesOnTheArtFrameOfTheScreen) {
    struct Case {
        bool battle;
        const char* mode;
        int frame;
    };
    // The art depends on place and mode: the village has frame 2, a survive battle frame 3, and a
    // hard battle shares frame 1 with a normal one.
    for (const Case c : {Case{true, "normal", 1}, Case{false, "normal", 2}, Case{true, "survive", 3}, Case{true, "hard", 1}}) {
        GameBG& g = makeGrid(c.battle, c.mode);
        EXPECT_EQ(g.currentFrame(), c.frame) << c.mode;
        EXPECT_EQ(g.isInBattle, c.battle);
        // Asserted, not just expected, because the loop below indexes all 25 nodes.
        ASSERT_EQ(GameBG::NodeArr.size(), 25u);
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(node(i).NID, i);
            EXPECT_EQ(node(i).name, "bgNode" + std::to_string(i));
            ASSERT_TRUE(node(i).selected_mc) << i;
            EXPECT_FALSE(node(i).selected_mc->visible);
        }
        // The cast gives the braced list a single element type, which the range loop needs to
        // deduce it.
        for (auto* mark : {g.heroBeSelected_mc.get(), g.heroBeTargeted_mc.get(),
                           static_cast<rt::DisplayObject*>(g.onDragHero_mc.get())}) {
            ASSERT_TRUE(mark);
            EXPECT_FALSE(mark->visible);
            EXPECT_FALSE(mark->mouseEnabled);
        }
        ASSERT_TRUE(g.onDragHero_mc);
        EXPECT_EQ(g.onDragHero_mc->totalFrames(), 12);
        g.ClearUp();
        EXPECT_FALSE(g.parent());
    }
}

TEST_F(Grid, NearestNodeTiesToTheLowerNodeAndSurviveBarsEighteenToTwenty) {
    makeGrid(true);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(grid->findTargetNode(nx(i), ny(i)), i);
    // Halfway between two nodes of one column.
    EXPECT_EQ(grid->findTargetNode(nx(0), (ny(0) + ny(1)) / 2), 0);
    EXPECT_EQ(grid->findTargetNode(nx(1), (ny(1) + ny(2)) / 2), 1);
    grid->ClearUp();
    makeGrid(true, "survive");
    for (int i : {18, 19, 20}) {
        const int got = grid->findTargetNode(nx(i), ny(i));
        EXPECT_NE(got, i);
        // A barred node is passed over in favour of another one; the search does not come back
        // empty.
        EXPECT_NE(got, -1);
    }
}

TEST_F(Grid, TheDropRules) {
    struct Case {
        const char* what;
        bool battle;
        const char* mode;
        int from, to;
        bool occupiedTo;  // a rooted hero stands on the drop node
        int endsOn;       // node of the dragged hero afterwards
    };
    // Node 24 is the rainbow point. It takes a hero in the village and in a survive battle, but a
    // normal or hard battle sends the hero back to its start, so 5 to 24 ends on 5.
    const Case cases[] = {
        {"back", false, "normal", 0, 0, false, 0},
        {"move", false, "normal", 0, 7, false, 7},
        {"swap with a rooted hero", true, "normal", 0, 3, true, 3},
        {"rainbow point refused in a normal battle", true, "normal", 5, 24, false, 5},
        {"rainbow point refused in a hard battle", true, "hard", 5, 24, false, 5},
        {"rainbow point in the village", false, "normal", 5, 24, false, 24},
        {"rainbow point in a survive battle", true, "survive", 5, 24, false, 24},
        {"swap on the rainbow point in the village", false, "normal", 5, 24, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selection and drag state are static and would otherwise carry over from the previous
        // case.
        GameBG::resetClassState();
        makeGrid(c.battle, c.mode);
        GM::s.GameState = c.battle ? "play" : "troops";
        // This list and the sound list are emptied so that the counts of 1 at the end belong to
        // this drag alone.
        GM::s.GamePageArr.clear();
        services::GameSound::soundRequests.clear();
        auto dragged = put(c.from, 2);
        std::shared_ptr<TroopsHero> other;
        if (c.occupiedTo) {
            other = put(c.to, 1);
            // Rooting stops a hero from being dragged, not from being moved aside by another
            // hero's drop.
            other->rootedInc = 50;
        }
        drag(c.from, c.to);
        // A placement is kept in several places that must agree: the hero's node number, its
        // position, and the node's flag and hero pointer. A change to the drop code has to update
        // all of them.
        EXPECT_EQ(dragged->myNID, c.endsOn);
        EXPECT_EQ(dragged->x, nx(c.endsOn));
        EXPECT_EQ(dragged->y, ny(c.endsOn));
        EXPECT_EQ(dragged->alpha, 1);
        EXPECT_TRUE(node(c.endsOn).hasHeroOn);
        EXPECT_EQ(node(c.endsOn).myHero, dragged);
        // The selection follows the hero to the node where it ended, which after a refused drop is
        // the starting node.
        EXPECT_EQ(GameBG::curNode.get(), &node(c.endsOn));
        EXPECT_EQ(GameBG::curHero, dragged);
        EXPECT_FALSE(GameBG::pOnDrag);
        const bool moved = c.endsOn != c.from;
        // The flash marks a real move: it is 0 both for a drop on the same node and for a refused
        // one.
        EXPECT_EQ(dragged->OnBrightness, moved ? 0.5 : 0);
        // In a swap the starting node stays taken, now by the other hero.
        if (other) {
            EXPECT_EQ(other->myNID, c.from);
            EXPECT_EQ(node(c.from).myHero, other);
            EXPECT_TRUE(node(c.from).hasHeroOn);
            EXPECT_EQ(other->x, nx(c.from));
        } else if (moved) {
            EXPECT_FALSE(node(c.from).hasHeroOn);
            EXPECT_FALSE(node(c.from).myHero);
        }
        // Whichever rule applied: the sound, the depth sort, the ghost hidden.
        EXPECT_EQ(count(GM::s.GamePageArr, "heroSetForward"), 1);
        EXPECT_EQ(count(services::GameSound::soundRequests, "dragDone"), 1);
        EXPECT_FALSE(grid->onDragHero_mc->visible);
        grid->ClearUp();
    }
}

TEST_F(Grid, AfterASwapTheSelectionIsTheDropNode) {
    makeGrid(false);
    auto a = put(0, 0), b = put(9, 3);
    // The swap puts a on node 9 and b on node 0. If curNode still pointed at node 0, clearing its
    // flag would free the node under b.
    drag(0, 9);
    // A village panel that removes the selected hero frees node 9; node 0 stays taken.
    GameBG::curNode->hasHeroOn = false;
    EXPECT_FALSE(node(9).hasHeroOn);
    EXPECT_TRUE(node(0).hasHeroOn);
    EXPECT_EQ(node(0).myHero, b);
    EXPECT_EQ(GameBG::curHero, a);
}

TEST_F(Grid, SelectingWithoutDragging) {
    makeGrid(true);
    GM::s.GameState = "play";
    auto rooted = put(0, 0);
    rooted->rootedInc = 10;
    auto frozen = put(1, 1);
    frozen->frozenInc = 10;
    for (int n : {0, 1}) {
        grid->mouseDownHandler(nx(n), ny(n));
        EXPECT_EQ(GameBG::curHero, n == 0 ? rooted : frozen);
        EXPECT_FALSE(GameBG::pOnDrag);
        // Three frames would bring up the ghost of a real drag, so its absence shows that none
        // began.
        step(3);
        EXPECT_TRUE(grid->heroBeSelected_mc->visible);  // the ring shows under it
        EXPECT_FALSE(grid->onDragHero_mc->visible);
    }
    // An empty node clears the selection; the ring goes.
    grid->mouseDownHandler(nx(5), ny(5));
    EXPECT_FALSE(GameBG::curHero);
    // An empty node is still recorded as the current one: curNode can be set while curHero is
    // null.
    EXPECT_EQ(GameBG::curNode.get(), &node(5));
    step();
    EXPECT_FALSE(grid->heroBeSelected_mc->visible);
}

TEST_F(Grid, TheGhostAndTheNodeMarksShowFromTheThirdFrameOfTheHold) {
    makeGrid(false);
    GM::s.GameState = "troops";
    auto h = put(3, 7);  // right of the middle line
    grid->mouseDownHandler(nx(3), ny(3));
    ASSERT_TRUE(GameBG::pOnDrag);
    EXPECT_EQ(h->alpha, 0.8);
    // The ghost's frame is the second argument of put plus one, 7 + 1 = 8, as frames count from 1.
    EXPECT_EQ(grid->onDragHero_mc->currentFrame(), 8);
    EXPECT_EQ(grid->onDragHero_mc->scaleX, -1);  // mirrored right of the line
    // During a drag the layer itself stops taking the mouse but its children keep it. The release
    // has to switch both layers on again, which is checked at the end.
    EXPECT_TRUE(GM::s.uiLayer->mouseChildren);
    EXPECT_FALSE(GM::s.uiLayer->mouseEnabled);
    EXPECT_FALSE(GM::s.troopsBtnLayer->mouseEnabled);
    step(2);
    EXPECT_FALSE(grid->onDragHero_mc->visible);
    EXPECT_FALSE(node(0).selected_mc->visible);
    step();
    EXPECT_TRUE(grid->onDragHero_mc->visible);
    EXPECT_TRUE(grid->heroBeSelected_mc->visible);
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(node(i).selected_mc->visible) << i;
    // Node 24 gets no mark, although the village accepts a drop there.
    EXPECT_FALSE(node(24).selected_mc->visible);
    // A village panel hides the ring and the ghost.
    GM::s.ctPanel = "shopPanel";
    step();
    // The panel hides the ghost without ending the drag: once it is closed, the release below
    // still moves the hero.
    EXPECT_FALSE(grid->onDragHero_mc->visible);
    EXPECT_FALSE(grid->heroBeSelected_mc->visible);
    GM::s.ctPanel = "empty";
    grid->mouseUpHandler(nx(10), ny(10));
    EXPECT_EQ(h->myNID, 10);
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(node(i).selected_mc->visible);
    EXPECT_TRUE(GM::s.uiLayer->mouseEnabled);
    EXPECT_TRUE(GM::s.troopsBtnLayer->mouseEnabled);
}

TEST_F(Grid, ADragShorterThanThreeFramesStillMovesWithoutTheGhost) {
    makeGrid(false);
    auto h = put(0, 0);
    grid->mouseDownHandler(nx(0), ny(0));
    step();
    grid->mouseUpHandler(nx(6), ny(6));
    EXPECT_EQ(h->myNID, 6);
    // The frames after the release would show a ghost or marks that were still waiting for their
    // third frame.
    step(3);
    EXPECT_FALSE(grid->onDragHero_mc->visible);
    EXPECT_FALSE(node(1).selected_mc->visible);
}

TEST_F(Grid, RootedInTheMiddleOfADragSnapsBackFrozenDoesNot) {
    makeGrid(true);
    GM::s.GameState = "play";
    auto h = put(0, 0);
    grid->mouseDownHandler(nx(0), ny(0));
    step(3);
    h->rootedInc = 30;
    // The rooting is noticed by the frame step, not by the release, so the hero is back before the
    // button comes up.
    step();
    EXPECT_FALSE(GameBG::pOnDrag);
    EXPECT_FALSE(grid->onDragHero_mc->visible);
    EXPECT_EQ(h->alpha, 1);
    EXPECT_EQ(h->x, nx(0));
    grid->mouseUpHandler(nx(6), ny(6));  // the drag is over: nothing moves
    EXPECT_EQ(h->myNID, 0);

    // A hero that is still rooted could be selected but not dragged, and the second half needs a
    // drag.
    h->rootedInc = 0;
    grid->mouseDownHandler(nx(0), ny(0));
    step(3);
    h->frozenInc = 30;
    step();
    // Freezing prevents a drag from starting but does not break off one already under way.
    EXPECT_TRUE(GameBG::pOnDrag);
    grid->mouseUpHandler(nx(6), ny(6));
    EXPECT_EQ(h->myNID, 6);
}

TEST_F(Grid, FreeNodesAndTheRainbowPointClearOut) {
    makeGrid(true, "survive");
    GM::s.GameState = "play";
    for (int i = 0; i < 18; ++i) put(i);
    EXPECT_EQ(grid->findAnEmptyNode(), 21);  // 18-20 passed over in a survive battle
    GM::s.GameState = "paused";
    EXPECT_EQ(grid->findAnEmptyNode(), 21);
    // The grid is still the survive one, yet node 18 is offered: the search goes by the current
    // GameState, and "paused" counts as a battle like "play".
    GM::s.GameState = "troops";
    EXPECT_EQ(grid->findAnEmptyNode(), 18);
    for (int i = 18; i < 24; ++i) put(i);
    // Nodes 0 to 23 are full and 24 is free, but -1 comes back, so callers must be ready for no
    // node at all.
    EXPECT_EQ(grid->findAnEmptyNode(), -1);  // node 24 is never handed out
    auto trainee = put(24, 1);
    grid->removeRainbowPointHeroDown();
    EXPECT_TRUE(node(24).hasHeroOn);  // nowhere to go: it stays
    // Freeing a node by hand takes three steps: its flag, the hero's own clear-up, and the
    // pointer, which goes last because the clear-up is called through it.
    node(7).hasHeroOn = false;
    node(7).myHero->ClearUp();
    node(7).myHero = nullptr;
    // The facing is fixed beforehand so that the last check can tell whether the move touched it.
    trainee->onLeftSide = true;
    trainee->scaleX = 1;
    grid->removeRainbowPointHeroDown();
    EXPECT_FALSE(node(24).hasHeroOn);
    EXPECT_FALSE(node(24).myHero);
    EXPECT_EQ(node(7).myHero, trainee);
    EXPECT_EQ(trainee->myNID, 7);
    EXPECT_EQ(trainee->x, nx(7));
    EXPECT_EQ(trainee->scaleX, 1);  // not turned
}

TEST_F(Grid, TheTargetMarkFollowsTheEnemysHeroTargetInPlay) {
    makeGrid(true);
    auto h = put(4, 0);
    TroopsHero* target = h.get();
    // The lambda captures target by reference, so setting it to null later changes the answer
    // without installing a new function.
    GameBG::enemyTarget = [&] { return target; };
    GM::s.GameState = "play";
    step();
    EXPECT_TRUE(grid->heroBeTargeted_mc->visible);
    // The mark's position is the hero's divided by appScale: with a scale of 2, a hero at x 200
    // puts the mark at 100.
    EXPECT_EQ(grid->heroBeTargeted_mc->x, h->x / GM::s.appScale);
    GM::s.GameState = "paused";
    step();
    EXPECT_FALSE(grid->heroBeTargeted_mc->visible);
    GM::s.GameState = "play";
    target = nullptr;
    step();
    EXPECT_FALSE(grid->heroBeTargeted_mc->visible);
}

// Stands in for a hero whose clear-up fails, to show that one exception does not stop the rest of
// the grid from being taken down.
class FailingHero : public TroopsHero {
public:
    void ClearUp() override { throw std::runtime_error("already gone"); }
};

TEST_F(Grid, ClearUpTakesEveryHeroOffEvenAfterOneFailsAndAlwaysLeaves) {
    makeGrid(false);
    auto a = put(0);
    // Placed between the other two, so the hero on node 2 is reached only if the loop goes on
    // after the exception.
    auto bad = put<FailingHero>(1);
    auto c = put(2);
    bool enemyCleared = false;
    GameBG::clearEnemyTarget = [&] { enemyCleared = true; };
    // The grid installs these two hooks while it exists. They are tested before use because an
    // empty function cannot be called.
    ASSERT_TRUE(shell::GameSaveObject::gridHeroes);
    EXPECT_EQ(shell::GameSaveObject::gridHeroes().size(), 3u);
    EXPECT_EQ(combat::HeroClass::gridHeroes().size(), 3u);
    // Sets a selection and a drag in progress, so the clear-up has something to reset.
    grid->mouseDownHandler(nx(0), ny(0));
    grid->ClearUp();
    EXPECT_FALSE(grid->parent());
    EXPECT_FALSE(a->parent());
    EXPECT_FALSE(c->parent());
    EXPECT_FALSE(a->stepping());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(node(i).hasHeroOn);
    EXPECT_FALSE(GameBG::curHero);
    EXPECT_FALSE(GameBG::curNode);
    EXPECT_FALSE(GameBG::pOnDrag);
    EXPECT_TRUE(enemyCleared);
    // Both hooks must be emptied, or later callers would ask a grid that is gone for its heroes.
    EXPECT_FALSE(shell::GameSaveObject::gridHeroes);
    EXPECT_FALSE(combat::HeroClass::gridHeroes);
    EXPECT_EQ(GameBG::current(), nullptr);
    // Its ClearUp threw before doing any work, so the test takes this hero off itself.
    bad->removeFromParent();
}

} // namespace

// ---- a scripted drag across the village grid, drawn frame by frame ----

#include "support/village_fixture.hpp"

namespace {

class VillageDrag : public testing_support::VillageFixture {
protected:
    // The running number gives each picture of a test its own name.
    rt::BitmapDataPtr shot() { return VillageFixture::shot("village-drag-" + std::to_string(shots++)); }
    // Pixels that differ between two pictures inside a box around (x, y).
    static int changed(const rt::BitmapData& a, const rt::BitmapData& b, int x, int y, int r) {
        // The box is cut to the edges of the first picture, so a node near the border is fine, but
        // both pictures must have the same size. A radius of 30 covers at most 60 * 60 = 3600
        // pixels.
        int n = 0;
        for (int py = std::max(0, y - r); py < std::min(a.height(), y + r); ++py)
            for (int px = std::max(0, x - r); px < std::min(a.width(), x + r); ++px)
                if (a.getPixel32(px, py) != b.getPixel32(px, py)) ++n;
        return n;
    }
    int shots = 0;
};

TEST_F(VillageDrag, TheGhostAndTheNodeMarksShowFromTheThirdFrameOfTheHold) {
    std::vector<shell::AHeroSaveData> heroes;
    for (int i = 0; i < 6; ++i) heroes.emplace_back(i, i, 0, 0, i, i, "Nick");
    // A fatal failure inside the helper would return from the helper alone; this wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(village(heroes));
    // Heroes right of the middle line face left.
    EXPECT_EQ(GameBG::NodeArr[0]->myHero->scaleX, 1);
    EXPECT_EQ(GameBG::NodeArr[3]->myHero->scaleX, -1);
    EXPECT_FALSE(GameBG::NodeArr[3]->myHero->onLeftSide);
    auto* g = GameBG::current();
    ASSERT_TRUE(g);
    auto& from = *GameBG::NodeArr[1];
    auto& to = *GameBG::NodeArr[15];
    // A copy of the pointer, because the drop changes from.myHero.
    const auto hero = from.myHero;
    const auto before = shot();
    // Hold on node 1 and move across the grid toward node 15, one step per frame.
    stage->queuePointer(rt::PointerAction::Press, from.x, from.y);
    std::vector<rt::BitmapDataPtr> held;
    const int moves = 8;
    for (int f = 1; f <= moves; ++f) {
        step();
        // Each pass draws the result of the input queued before it: the press on frame 1, then the
        // move queued by the previous pass. The move queued on the last pass, with t = 8 / 8, is
        // still waiting when the loop ends.
        held.push_back(shot());
        const double t = static_cast<double>(f) / moves;
        stage->queuePointer(rt::PointerAction::Move, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        const bool shown = f >= 3;
        EXPECT_EQ(g->onDragHero_mc->visible, shown) << "frame " << f;
        EXPECT_EQ(GameBG::NodeArr[10]->selected_mc->visible, shown) << "frame " << f;
    }
    // The node mark of an empty node far from the path appears in the picture only then.
    const auto& far = *GameBG::NodeArr[21];
    // The list counts from 0, so held[1] is frame 2, the last without marks, and held[2] is frame
    // 3.
    EXPECT_EQ(changed(*before, *held[1], static_cast<int>(far.x), static_cast<int>(far.y), 30), 0);
    EXPECT_GT(changed(*before, *held[2], static_cast<int>(far.x), static_cast<int>(far.y), 30), 50);
    // The ghost is drawn where the pointer is.
    step();
    held.push_back(shot());
    // The extra step handled that last move, so the ghost has arrived at node 15.
    EXPECT_NEAR(g->onDragHero_mc->x, to.x, 1);
    EXPECT_NEAR(g->onDragHero_mc->y, to.y, 1);
    stage->queuePointer(rt::PointerAction::Release, to.x, to.y);
    step();
    const auto after = shot();
    EXPECT_EQ(hero->myNID, 15);
    EXPECT_EQ(to.myHero, hero);
    EXPECT_FALSE(g->onDragHero_mc->visible);
    // The area must match the first picture exactly, so the mark has gone without a trace.
    EXPECT_EQ(changed(*before, *after, static_cast<int>(far.x), static_cast<int>(far.y), 30), 0);
    // The hero now stands on node 15 in the picture.
    EXPECT_GT(changed(*before, *after, static_cast<int>(to.x), static_cast<int>(to.y) - 30, 30), 100);
}

} // namespace
