#pragma once
// A started game that opens the real village screen (with the recruit panel in its queue's
// table), with helpers to put owned heroes on the grid, script the random source and press
// the screen's controls through the stage's own hit test. Pictures: shot(NAME) of the
// village fixture (written when VALDRUN_SHOTS names a folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.hpp"
#include "screens/install.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/build_panel.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/support/village_fixture.hpp"

namespace testing_support {

class VillageScreenFixture : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        screens::TroopsPage::resetClassState();
        screens::TroopsPage::panelFactories.clear();
        screens::install();
        // These tests start from the village: the caching screen hands over to no title screen.
        shell::GM::makeMainMenu = nullptr;
        beforeStart();
        start(screenWidth, screenHeight);
        step(40);  // the caching screen's first pass
        shell::GM::s.GamePageArr.clear();
        services::GameSound::reset();
    }
    void TearDown() override {
        if (page && page->parent()) gm().clearUpTroopsPage();
        page.reset();
        screens::TroopsPage::resetClassState();
        screens::TroopsPage::panelFactories.clear();
        screens::TroopsPage::makeTrainingPoint = nullptr;
        screens::TroopsPage::setBillingType = nullptr;
        screens::TroopsPage::keyListClosed = nullptr;
        shell::GM::makeTroopsPage = nullptr;
        shell::setPlatform({});
        VillageFixture::TearDown();
    }
    // Runs just before the game starts (a test's own storage or screen size, say).
    virtual void beforeStart() {}
    int screenWidth = 992, screenHeight = 558;
    // Owned heroes of the types (level index lv), one record each, to be placed from node 0 on.
    static void own(const std::vector<int>& types, int lv = 0) {
        for (int t : types) {
            const int id = static_cast<int>(shell::GM::s.heroDataArr.size()) + 1;
            shell::GM::s.heroDataArr.push_back(
                std::make_shared<shell::AHeroSaveData>(t, id, lv, 0, -1, -1, "Hero" + std::to_string(id)));
        }
    }
    // "addTroopsPage", then frames enough for every owned hero to be placed.
    screens::TroopsPage& enterVillage(int frames = 0) {
        shell::GM::s.GamePageArr.emplace_back("addTroopsPage");
        step();
        page = std::dynamic_pointer_cast<screens::TroopsPage>(gm().troopsPage);
        EXPECT_TRUE(page);
        if (frames > 0) step(frames);
        return *page;
    }
    int heroesOnGrid() const {
        int n = 0;
        for (const auto& node : shell::GameBG::NodeArr) n += node && node->hasHeroOn ? 1 : 0;
        return n;
    }
    // The random source hands out these values from now on.
    void script(std::vector<double> values) {
        scripted = std::make_unique<rt::ScriptedRandom>(std::move(values));
        shell::Platform p = shell::platform();
        p.random = scripted.get();
        shell::setPlatform(p);
    }
    // Presses and releases the centre of a display object through the stage.
    void tapOn(const rt::DisplayObject& obj) {
        const rt::Rect b = obj.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapAt(double x, double y) {
        stage->queuePointer(rt::PointerAction::Press, x, y);
        stage->queuePointer(rt::PointerAction::Release, x, y);
        step();
    }
    std::shared_ptr<screens::BuildPanel> recruitPanel() const {
        return page ? std::dynamic_pointer_cast<screens::BuildPanel>(page->buildPanel) : nullptr;
    }
    std::shared_ptr<screens::TroopsPage> page;
    std::unique_ptr<rt::ScriptedRandom> scripted;
};

} // namespace testing_support
