// The game on windows of other shapes: it is drawn into the middle of the window, in an area
// between 4:3 and 16:9, and every button of the title screen, the battle, the village and the
// level select lies inside that area, so that none is lost off the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_start.hpp"
#include "battle/install.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/capture.hpp"
#include "runtime/device.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/install.hpp"
#include "services/install.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"
#include "support/fake_game.hpp"

namespace {

using shell::GM;

TEST(GameArea, FillsTheWindowUpTo16By9AndTo4By3) {
    struct Case {
        int w, h;
        rt::GameArea area;
    };
    const Case cases[] = {
        {992, 558, {0, 0, 992, 558}},      {1920, 1080, {0, 0, 1920, 1080}},
        {640, 480, {0, 0, 640, 480}},      {780, 360, {70, 0, 640, 360}},     // wider: bars at the sides
        {2560, 1080, {320, 0, 1920, 1080}}, {1000, 1000, {0, 125, 1000, 750}}, // taller than 4:3: above and below
        {360, 780, {0, 255, 360, 270}},    {0, 558, {}},                       // a portrait window; no window
    };
    for (const auto& c : cases) EXPECT_EQ(rt::gameArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

// The game at its area of a window of the size.
class ScreenShapes : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        static const bool ready = [] {
            const bool loaded = rt::loadAssets(rt::defaultAssetDir()).errors.empty();
            screens::bindButtonSymbols();
            battle::install();
            screens::install();
            services::install();
            return loaded;
        }();
        ASSERT_TRUE(ready);
    }
    void SetUp() override {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream(GetParam()) >> w >> x >> h;
        area = rt::gameArea(w, h);
        game = std::make_unique<testing_support::FakeGame>(area.width, area.height);
        step(100);  // the caching screen, then the title screen's intro
    }
    void TearDown() override { game.reset(); }
    void step(int n) {
        for (int i = 0; i < n; ++i) game->step();
    }

    // With VALDRUN_SHOTS naming a folder, the stage drawn now as shape-SIZE-NAME.png there.
    void shot(const std::string& name) const {
        const char* dir = std::getenv("VALDRUN_SHOTS");
        if (!dir) return;
        auto bmp = std::make_shared<rt::BitmapData>(area.width, area.height, 0xff000000);
        rt::drawInto(*bmp, *game->stage);
        std::filesystem::create_directories(dir);
        bmp->writePng(std::string(dir) + "/shape-" + GetParam() + "-" + name + ".png");
    }
    // The names and stage bounds of every button that shows, found outside the area. The
    // cards of the level select's strip are laid out a card's step apart, the last one
    // half off the right edge, where paging brings it in: they must only show in part.
    std::vector<std::string> buttonsOutside() const {
        std::vector<std::string> out;
        int shown = 0;
        walk(*game->stage, out, shown);
        EXPECT_GT(shown, 3) << "no buttons to check";
        return out;
    }
    void walk(const rt::DisplayObject& o, std::vector<std::string>& out, int& shown) const {
        if (!o.visible || o.alpha <= 0) return;
        if (dynamic_cast<const shell::ButtonMC*>(&o)) {
            ++shown;
            const rt::Rect r = o.getBounds(game->stage.get());
            const bool card = o.name.rfind("ch_", 0) == 0;
            // Half a pixel for the rounding of the scale.
            const bool inside = card ? r.x < area.width && r.x + r.width > 0 && r.y >= -0.5 && r.y + r.height <= area.height + 0.5
                                     : r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= area.width + 0.5 &&
                                           r.y + r.height <= area.height + 0.5;
            if (!inside) {
                std::ostringstream s;
                s << (o.name.empty() ? "(unnamed)" : o.name) << " at " << r.x << ", " << r.y << " size " << r.width
                  << " x " << r.height;
                out.push_back(s.str());
            }
            return;
        }
        if (const auto* c = o.asContainer())
            for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i), out, shown);
    }

    rt::GameArea area;
    std::unique_ptr<testing_support::FakeGame> game;
};

TEST_P(ScreenShapes, EveryButtonOfTheMainScreensLiesInsideTheGamesArea) {
    ASSERT_EQ(GM::s.GameState, "mainMenu");
    EXPECT_EQ(buttonsOutside(), std::vector<std::string>{}) << "title screen";
    shot("title");

    // A battle of twelve with every skill of the bar unlocked, the squad skills' column too.
    battle::BattleStart start;
    for (int t = 0; t < 12; ++t) start.squad.push_back({t, 30});
    start.room = 10;
    battle::startBattle(start);
    step(2);
    for (auto& row : GM::s.SkillArr) row.available = 1;
    step(200);
    ASSERT_EQ(GM::s.GameState, "play");
    EXPECT_EQ(buttonsOutside(), std::vector<std::string>{}) << "battle";
    shot("battle");

    GM::s.GamePageArr.emplace_back("leaveBattle");
    step(120);
    ASSERT_EQ(GM::s.GameState, "troops");
    EXPECT_EQ(buttonsOutside(), std::vector<std::string>{}) << "village";
    shot("village");

    GM::s.GamePageArr.emplace_back("selectLevel");
    step(30);
    ASSERT_EQ(GM::s.GameState, "selectLevel");
    EXPECT_EQ(buttonsOutside(), std::vector<std::string>{}) << "level select";
    shot("level-select");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes, ::testing::Values("780x360", "640x480", "992x558", "1920x1080"),
                         [](const auto& info) { return std::string("w") + info.param; });

} // namespace
