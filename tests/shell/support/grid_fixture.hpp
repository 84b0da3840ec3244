#pragma once
// A started game with a grid of its own on the grid layer, and heroes put on its nodes.
#include <algorithm>
#include <memory>
#include <string>

#include "battle/troops_hero.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell_fixture.hpp"

namespace testing_support {

class GridFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::GameBG::resetClassState();
        start(992, 558);
        step();
    }
    void TearDown() override {
        if (grid && grid->parent()) grid->ClearUp();
        grid.reset();
        shell::GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    // A grid of the village (false) or of a battle (true) in the mode.
    shell::GameBG& makeGrid(bool battle, const std::string& mode = "normal") {
        shell::GM::s.GameMode = mode;
        grid = shell::GameBG::create(battle);
        shell::GM::s.gridLayer->addChild(grid);
        grid->scaleX = grid->scaleY = shell::GM::s.appScale;
        grid->setUp();
        return *grid;
    }
    static shell::BGNode& node(int i) { return *shell::GameBG::NodeArr[static_cast<std::size_t>(i)]; }
    static double nx(int i) { return shell::GameBG::nodeStageX(node(i)); }
    static double ny(int i) { return shell::GameBG::nodeStageY(node(i)); }
    // A hero of the type standing on the node, on the hero layer.
    template <class Hero = battle::TroopsHero>
    std::shared_ptr<Hero> put(int nodeIndex, int type = 0) {
        auto h = rt::make<Hero>();
        h->myID = type;
        h->myNID = nodeIndex;
        h->x = nx(nodeIndex);
        h->y = ny(nodeIndex);
        h->onLeftSide = true;
        shell::GM::s.heroLayer->addChild(h);
        node(nodeIndex).hasHeroOn = true;
        node(nodeIndex).myHero = h;
        return h;
    }
    // Press on node a's spot, release at node b's spot (both handlers called directly).
    void drag(int a, int b) {
        grid->mouseDownHandler(nx(a), ny(a));
        grid->mouseUpHandler(nx(b), ny(b));
    }
    static int count(const std::vector<std::string>& list, const std::string& word) {
        return static_cast<int>(std::count(list.begin(), list.end(), word));
    }

    std::shared_ptr<shell::GameBG> grid;
};

} // namespace testing_support
