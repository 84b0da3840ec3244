/*
 * Sets up a village in which chosen heroes stand on chosen nodes and gives typed access to four of
 * its panels. A test adds heroes to the roster with ownAt, enters the village, and then finds them
 * on the grid with heroOn. Each panel getter reads the current page, so it follows whatever the
 * page holds at that moment.
 */
#pragma once
// The village with the training point and the ascension, sell and survive start panels: owned
// heroes on chosen nodes, the tutorial done, the training speed back at its start value.
#include <memory>
#include <string>

#include "screens/troops_panels/rainbow_point_panel.hpp"
#include "screens/troops_panels/sell_hero_panel.hpp"
#include "screens/troops_panels/survive_start_panel.hpp"
#include "screens/troops_panels/transfer_panel.hpp"
#include "village_fixture.hpp"

namespace testing_support {

class Village2Fixture : public VillageScreenFixture {
protected:
    void SetUp() override {
        VillageScreenFixture::SetUp();
        // The interval is static, so it is put back on both sides of a test.
        screens::RainbowPointPanel::xpInterval = 4;
        // These tips are marked before the village is entered, which keeps the tutorial out of the
        // way.
        shell::GM::s.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone", "newPriestDone",
                                "FreeHeroAdded", "LeaveBattleTipAdded", "hardSurviveTipShowed"};
    }
    void TearDown() override {
        screens::RainbowPointPanel::xpInterval = 4;
        VillageScreenFixture::TearDown();
    }
    // An owned hero standing on the village node (save id returned).
    static int ownAt(int type, int node, int lv, const std::string& nick = "", int xp = 0) {
        auto& roster = shell::GM::s.heroDataArr;
        // The id is the roster size plus one: the first hero gets 1 and, without a nickname, is
        // called Hero1. Ids stay unique only while no hero is removed between calls.
        const int id = static_cast<int>(roster.size()) + 1;
        roster.push_back(std::make_shared<shell::AHeroSaveData>(type, id, lv, xp, -1, node,
                                                                nick.empty() ? "Hero" + std::to_string(id) : nick));
        return id;
    }
    static battle::TroopsHeroPtr heroOn(int node) {
        const auto& nodes = shell::GameBG::NodeArr;
        // A negative node turns into a huge unsigned value and fails the size test, so it gives
        // null just like a node past the end or without a hero.
        return static_cast<std::size_t>(node) < nodes.size() && nodes[static_cast<std::size_t>(node)]->hasHeroOn
                   ? nodes[static_cast<std::size_t>(node)]->myHero
                   : nullptr;
    }
    std::shared_ptr<screens::RainbowPointPanel> point() const {
        // Null before a village is entered, and also while the page has no such panel.
        return page ? std::dynamic_pointer_cast<screens::RainbowPointPanel>(page->rainbowPointPanel) : nullptr;
    }
    std::shared_ptr<screens::TransferPanel> transfer() const {
        return page ? std::dynamic_pointer_cast<screens::TransferPanel>(page->transferPanel) : nullptr;
    }
    std::shared_ptr<screens::SellHeroPanel> sell() const {
        return page ? std::dynamic_pointer_cast<screens::SellHeroPanel>(page->sellHeroPanel) : nullptr;
    }
    std::shared_ptr<screens::SurviveStartPanel> survive() const {
        return page ? std::dynamic_pointer_cast<screens::SurviveStartPanel>(page->surviveStartPanel) : nullptr;
    }
    int saves() const {
        int n = 0;
        // Counts the saves still waiting in the queue, not those carried out, so a test clears the
        // queue first and asks before the next step.
        for (const auto& w : shell::GM::s.GamePageArr) n += w == "saveGameData" ? 1 : 0;
        return n;
    }
};

} // namespace testing_support
