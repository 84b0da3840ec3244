/*
 * Takes a game from its start to a resting title screen and lets a test drive it frame by frame.
 * Input goes in as words on the GamePageArr queue or as pointer events, and a step makes the game
 * act on it. Results are read from the same queue, from the list of sound requests and from the
 * screens themselves. Much of this state is static, so it is reset before and after each test.
 */
#pragma once
// A started game whose caching screen has handed over to the title screen, at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/weblink.hpp"
#include "screens/install.hpp"
#include "screens/main_menu.hpp"
#include "screens/option_panel.hpp"
#include "screens/select_level_page.hpp"
#include "services/game_sound.hpp"
#include "shell/support/shell_fixture.hpp"

namespace testing_support {

class MenusFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        services::GameSound::reset();
        services::GameSound::soundRequests.clear();
        screens::OptionPanel::resetClassState();
        screens::SelectLevelPage::curMode = 0;
        screens::install();
        // The platform keeps a pointer to the fixture's own member, so it is valid only while this
        // fixture lives.
        shell::platform().web = &links;
    }
    void TearDown() override {
        // The factories are static and would otherwise reach into the next test.
        shell::GM::makeMainMenu = shell::GM::makeStartStory = shell::GM::makeSelectLevelPage = nullptr;
        screens::OptionPanel::resetClassState();
        services::GameSound::reset();
        services::GameSound::soundRequests.clear();
        ShellFixture::TearDown();
    }
    // Starts the game and waits for the title screen at rest.
    void startToTitle(int w = 992, int h = 558) {
        start(w, h);
        // The wait is bounded, so a game that never gets there fails the check below instead of
        // hanging.
        for (int i = 0; i < 600 && shell::GM::s.GameState != "mainMenu"; ++i) step();
        ASSERT_EQ(shell::GM::s.GameState, "mainMenu");
        step(70);
        ASSERT_TRUE(menu());
        ASSERT_EQ(menu()->currentFrame(), screens::MainMenu::kRestFrame);
    }
    // Null when there is no title screen or it is of another type.
    screens::MainMenu* menu() { return dynamic_cast<screens::MainMenu*>(gm().mainMenu.get()); }
    void run(const char* word) {
        shell::GM::s.GamePageArr.emplace_back(word);
        step();
    }
    // Runs every queued command, one per frame.
    void drain(int most = 20) {
        // The limit matters because a command may queue further ones.
        for (int i = 0; i < most && !shell::GM::s.GamePageArr.empty(); ++i) step();
    }
    void tap(double x, double y) {
        // Both events are queued before the step, so press and release fall in one frame.
        stage->queuePointer(rt::PointerAction::Press, x, y);
        stage->queuePointer(rt::PointerAction::Release, x, y);
        step();
    }
    static bool queued(const std::string& word) {
        const auto& q = shell::GM::s.GamePageArr;
        return std::find(q.begin(), q.end(), word) != q.end();
    }
    static int sounds(const std::string& name) {
        const auto& r = services::GameSound::soundRequests;
        return static_cast<int>(std::count(r.begin(), r.end(), name));
    }
    // Where a child of a screen stands on the stage.
    static rt::Point stagePos(const rt::DisplayObject& obj) { return obj.localToGlobal({0, 0}); }

    rt::RecordingWebLinks links;
};

} // namespace testing_support
