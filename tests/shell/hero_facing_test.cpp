// Which way the heroes look, read off the drawn pixels: every unit clip faces right; in the
// village a hero left of the middle line stands as drawn and faces right, one on the right is
// mirrored and faces left, both with their feet on their node; the drag ghost turns the same way.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/library.hpp"
#include "support/village_fixture.hpp"

using shell::GameBG;
using shell::GM;

namespace {

// The pixels an object adds to a picture, as offsets from a point (the object's feet).
struct Footprint {
    std::set<std::pair<int, int>> cells;
    int left = 0, right = 0;  // how far it reaches left and right of the point
    bool empty() const { return cells.empty(); }
};

Footprint footprint(const rt::BitmapData& with, const rt::BitmapData& without, double ox, double oy) {
    Footprint f;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.getPixel32(x, y) == without.getPixel32(x, y)) continue;
            const int dx = x - static_cast<int>(ox), dy = y - static_cast<int>(oy);
            f.cells.insert({dx, dy});
            f.left = std::max(f.left, -dx);
            f.right = std::max(f.right, dx + 1);
        }
    return f;
}

// How well two footprints cover each other (1: the same pixels), optionally with b mirrored
// about the vertical line through its point.
double overlap(const Footprint& a, const Footprint& b, bool mirrorB) {
    std::size_t both = 0;
    for (auto [dx, dy] : b.cells)
        if (a.cells.count({mirrorB ? -dx - 1 : dx, dy})) ++both;
    return static_cast<double>(both) / static_cast<double>(a.cells.size() + b.cells.size() - both);
}

const char* const kUnitClips[] = {
    "WarriorAnimationA",      "PriestAnimationA",       "MageAnimationA",       "ArcherAnimationA",
    "GoldenWarriorAnimation", "VikingWarriorAnimation", "BigHealerAnimation",   "MoneyGirlAnimation",
    "ElementalMageAnimation", "FrostMageAnimation",     "MultiArcherAnimation", "ForestRangerAnimation",
    "HeroFrogAnimation",
};

class HeroFacing : public testing_support::VillageFixture {
protected:
    // What the object adds to the stage's picture now.
    Footprint drawnPart(rt::DisplayObject& obj, double ox, double oy) {
        const auto with = shot();
        obj.visible = false;
        const auto without = shot();
        obj.visible = true;
        return footprint(*with, *without, ox, oy);
    }
    // The four classes on the left front nodes 0, 1, 2, 6 and again on the right front nodes
    // 3, 4, 5, 9.
    void village() {
        std::vector<shell::AHeroSaveData> heroes;
        const int left[] = {0, 1, 2, 6}, right[] = {3, 4, 5, 9};
        for (int t = 0; t < 4; ++t) {
            heroes.emplace_back(t, t, 0, 0, -1, left[t], "L");
            heroes.emplace_back(t, 4 + t, 0, 0, -1, right[t], "R");
        }
        VillageFixture::village(heroes);
    }
    static battle::TroopsHero& heroOn(int node) { return *GameBG::NodeArr[static_cast<std::size_t>(node)]->myHero; }
};

// A unit faces the way its blow lands: at the hit of its attack its solid parts reach further
// ahead of its feet than behind them (the soft glow of the gods is not counted). Drawn as
// authored, every clip reaches to the right. (The stone form strikes nothing and is left out.)
TEST_F(HeroFacing, EveryUnitClipFacesRight) {
    for (const char* name : kUnitClips) {
        auto clip = rt::Library::create(name);
        ASSERT_TRUE(clip) << name;
        clip->gotoAndStop("attackHit");
        rt::BitmapData pic(300, 300, 0);
        rt::drawInto(pic, *clip, rt::Matrix::translation(150, 250));
        int left = 0, right = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if ((pic.getPixel32(x, y) >> 24) > 128) left = std::max(left, 150 - x), right = std::max(right, x + 1 - 150);
        EXPECT_GT(right, left + 8) << name << " reaches " << left << " left, " << right << " right";
    }
}

TEST_F(HeroFacing, HeroesInTheVillageFaceTheMiddleLineWithTheirFeetOnTheirNodes) {
    ASSERT_NO_FATAL_FAILURE(village());
    for (int node : {0, 1, 2, 6, 3, 4, 5, 9}) {
        battle::TroopsHero& h = heroOn(node);
        ASSERT_TRUE(h.mcLabels);
        const bool leftSide = h.x < 446 * GM::s.appScale;
        EXPECT_EQ(h.onLeftSide, leftSide) << node;
        SCOPED_TRACE("hero type " + std::to_string(h.myID) + " on node " + std::to_string(node));
        // The hit of the attack, drawn from the hero's captured pictures (the level label,
        // which stands beside the figure, is not counted).
        h.updateFrame(h.mcLabels->Fattack + h.mcLabels->FattackHit);
        if (h.heroLv) h.heroLv->visible = false;
        const Footprint f = drawnPart(h, h.x, h.y);
        if (h.heroLv) h.heroLv->visible = true;
        ASSERT_FALSE(f.empty());
        if (leftSide) {
            EXPECT_GT(f.right, f.left + 8) << "reaches " << f.left << " left, " << f.right << " right";
        } else {
            EXPECT_GT(f.left, f.right + 8) << "reaches " << f.left << " left, " << f.right << " right";
        }
        // The shadow under the feet lies centred on the node on either side.
        int lo = 1000, hi = -1000;
        for (auto [dx, dy] : f.cells)
            if (dy >= 2 && dy <= 5) lo = std::min(lo, dx), hi = std::max(hi, dx);
        ASSERT_LT(lo, hi);
        EXPECT_NEAR((lo + hi + 1) / 2.0, 0, 1.5) << lo << ".." << hi;
        h.updateFrame(1);
    }
    shot("hero-facing-village");
}

// The ghost of a dragged hero is the hero's standing picture, turned as the hero stands on the
// side where the drag began: a ghost taken on the left faces right, one taken on the right
// faces left.
TEST_F(HeroFacing, TheDragGhostTurnsLikeTheHeroItWasTakenFrom) {
    ASSERT_NO_FATAL_FAILURE(village());
    struct Case {
        int from, over;  // the hero's node, and an empty node on the same side
        bool facesRight;
    };
    for (const Case c : {Case{0, 7, true}, Case{6, 8, true}, Case{3, 10, false}, Case{9, 11, false}}) {
        battle::TroopsHero& h = heroOn(c.from);
        SCOPED_TRACE("hero type " + std::to_string(h.myID) + " from node " + std::to_string(c.from));
        h.updateFrame(1);
        const Footprint hero = drawnPart(h, h.x, h.y);
        const auto& over = *GameBG::NodeArr[static_cast<std::size_t>(c.over)];
        stage->queuePointer(rt::PointerAction::Press, h.x, h.y);
        step();
        stage->queuePointer(rt::PointerAction::Move, over.x, over.y);
        step(3);
        auto* g = GameBG::current();
        ASSERT_TRUE(g && g->onDragHero_mc);
        ASSERT_TRUE(g->onDragHero_mc->visible);
        EXPECT_EQ(g->onDragHero_mc->scaleX, c.facesRight ? 1 : -1);
        rt::DisplayObject& ghost = *g->onDragHero_mc;
        const Footprint seen = drawnPart(ghost, ghost.x, ghost.y);
        shot("hero-facing-ghost-from-node" + std::to_string(c.from));
        // Standing, the warrior and the archer hold shield and bow ahead of them.
        const int ahead = c.facesRight ? seen.right : seen.left, behind = c.facesRight ? seen.left : seen.right;
        EXPECT_GT(ahead, behind + 5) << "reaches " << seen.left << " left, " << seen.right << " right";
        const double same = overlap(seen, hero, false), turned = overlap(seen, hero, true);
        EXPECT_GT(same, 0.6) << same;
        EXPECT_GT(same, turned + 0.1) << same << " as drawn, " << turned << " mirrored";
        stage->queuePointer(rt::PointerAction::Release, h.x, h.y);
        step(2);
        EXPECT_FALSE(GameBG::pOnDrag);
    }
}

} // namespace
