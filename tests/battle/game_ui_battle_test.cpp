// The battle screen in a whole battle: built by the shell on "AddBattle" with a squad of
// twelve, stepped by the real frame loop, skills cast by taps routed through the game
// manager, the unlocks of "refreshRoom", and a picture of the screen for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "battle/enemy.hpp"
#include "battle/fire_ball.hpp"
#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "battle/in_game_panels/skill_panel.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "battle/install.hpp"
#include "combat/game_function.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "shell/game_bg.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/render_cache.hpp"
#include "shell/support/shell_fixture.hpp"

namespace {

using battle::GameUI;
using shell::GM;

class GameUIBattle : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::GameBG::resetClassState();
        battle::install();
        GameUI::makers = {};
        GameUI::makers.topPanel = battle::TopPanel::make;
        GM::makeEnemy = [] { return std::static_pointer_cast<battle::TroopsHero>(rt::make<battle::Enemy>()); };
        GM::makeBattleHero = [] { return std::static_pointer_cast<battle::TroopsHero>(rt::make<battle::Hero>()); };
        GM::appendHeroSeq = [](const std::shared_ptr<battle::TroopsHero>& h) {
            if (auto hero = std::dynamic_pointer_cast<battle::Hero>(h)) GM::s.heroSeq.push_back(hero);
        };
        GM::setAllSkillCDAlmostReady = [] { combat::GameFunction::SetAllSkillCDAlmostReady(); };
        start(992, 558);
        step(40);  // through the caching screen
        GM::s.GamePageArr.clear();
        GM::s.maxRN = 5;
        // Twelve heroes: four base heroes and all eight gods.
        GM::s.heroDataArr.clear();
        for (int i = 0; i < 12; ++i)
            GM::s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(i, i, 10, 0, i, i, "Nick"));
        for (int t = 4; t < 12; ++t) shell::Render::heroRendedArr[t] = true;
        GM::s.skillUnlcok = {0, 2, 5, 5, 2};
        GM::s.ShopArr[14].level = 1;  // Punish bought
    }
    void TearDown() override {
        GM::makeEnemy = nullptr;
        GM::makeBattleHero = nullptr;
        GM::appendHeroSeq = nullptr;
        GM::setAllSkillCDAlmostReady = nullptr;
        GM::makeGameUI = nullptr;
        GameUI::makers = {};
        shell::GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    GameUI* ui() { return dynamic_cast<GameUI*>(gm().gameUI.get()); }
    // Starts the battle and steps until every hero stands.
    void startBattle() {
        GM::s.GamePageArr.emplace_back("AddBattle");
        step();
        GM::s.enemy = std::dynamic_pointer_cast<battle::Enemy>(gm().enemyObject);
        ASSERT_TRUE(GM::s.enemy);
        GM::s.enemy->maxHp = 100000;
        GM::s.enemy->curHp = 80000;
        for (int f = 0; f < 60 && !GM::s.createHeroIDArr.empty(); ++f) step();
        step();
        // The enemy grows in once the squad stands; until then no skill is cast at it.
        for (int f = 0; f < 60 && GM::s.enemy->elementState == "spawn"; ++f) step();
        ASSERT_NE(GM::s.enemy->elementState, "spawn");
    }
    // A tap on the centre of the skill button, in device pixels.
    void tapSkill(int row) {
        const auto& btn = ui()->skillPanel->skillBtnArr[row];
        const rt::Point p = btn->localToGlobal({0, 0});
        stage->queuePointer(rt::PointerAction::Press, p.x, p.y);
        stage->queuePointer(rt::PointerAction::Release, p.x, p.y);
        step();
    }
};

TEST_F(GameUIBattle, TapsOnReadyButtonsCastAClassSkillAGodSkillAndAStoredPunish) {
    startBattle();
    ASSERT_TRUE(ui());
    ASSERT_EQ(GM::s.heroSeq.size(), 12u);
    EXPECT_EQ(GM::s.GameState, "play");
    auto& heroes = GM::s.heroSeq;
    // The saved slots came back, and the spawn's end made them almost ready.
    EXPECT_EQ(GM::s.SkillArr[0].available, 1);
    EXPECT_EQ(GM::s.SkillArr[2].available, 1);
    EXPECT_EQ(GM::s.SkillArr[1].available, 0);
    // Make Strike, Thor's Thunderbolt and Punish ready; Thor's bolt is a god skill, so unlock it.
    GM::s.SkillArr[5].available = 1;
    for (auto& h : heroes) {
        h->skillCDInc = GM::s.SkillArr[0].cooldown + 1;
        h->skill2CDInc = GM::s.SkillArr[5].cooldown + 1;
    }
    GM::s.SkillArr[14].progress = GM::s.SkillArr[14].cooldown;
    step(11);
    auto* bar = ui()->skillPanel.get();
    ASSERT_EQ(GM::s.SkillArr[14].charges, 1);
    EXPECT_EQ(bar->skillBtnArr[0]->skillNumberTxt()->text(), "x 3");  // Warrior, Tyr, Thor
    EXPECT_TRUE(bar->skillBtnArr[14]->visible);
    // Strike: the warrior on node 0 first.
    tapSkill(0);
    EXPECT_LE(heroes[0]->skillCDInc, 1);  // a tick may follow the cast
    EXPECT_EQ(heroes[0]->elementState, "skillAttack");
    EXPECT_GT(heroes[4]->skillCDInc, 0);
    // Thunderbolt: Thor alone.
    // (The god's cast reaches the hero; its run is short here, where no god clip was captured.)
    std::vector<int> godCasts;
    battle::SkillPanel::doSkill2Attack = [&](battle::Hero& h) {
        godCasts.push_back(h.myID);
        h.DoSkill2Attack();
    };
    tapSkill(5);
    EXPECT_LE(heroes[5]->skill2CDInc, 1);
    EXPECT_EQ(godCasts, std::vector<int>{5});
    // Punish: the charge is spent and the fireball falls.
    tapSkill(14);
    EXPECT_EQ(GM::s.SkillArr[14].charges, 0);
    int fireballs = 0;
    for (const auto& c : GM::s.effectLayer->children()) fireballs += std::dynamic_pointer_cast<battle::FireBallObject>(c) != nullptr;
    EXPECT_EQ(fireballs, 1);
}

TEST_F(GameUIBattle, SkillHitsFillTheGaugeAndTheBarDrainsIt) {
    startBattle();
    auto& e = *GM::s.enemy;
    combat::GameFunction::AllDamageSet(30000, e, "skill2", nullptr);
    const double filled = e.breakInc;
    EXPECT_GT(filled, 100);
    EXPECT_EQ(e.breakMaxT, 2);
    step();
    EXPECT_EQ(ui()->skillPanel->breakBar->currentFrame(), 2);
    EXPECT_NEAR(e.breakInc, filled - 0.48, 1e-9);
    step(9);
    EXPECT_NEAR(e.breakInc, filled - 10 * 0.48, 1e-9);
}

TEST_F(GameUIBattle, RefreshRoomUnlocksTheNextClassSkillBetweenTheChapterFrameAndTheSave) {
    GM::s.skillUnlcok = {5, 5, 5, 5, 0};
    startBattle();
    EXPECT_EQ(GM::s.SkillArr[0].available, 0);
    GM::s.roomN = 1;
    GM::s.GamePageArr.emplace_back("refreshRoom");
    step();
    EXPECT_EQ(GM::s.skillUnlcok, (std::vector<int>{0, 5, 5, 5, 1}));
    EXPECT_EQ(GM::s.SkillArr[0].available, 1);
    EXPECT_TRUE(ui()->skillPanel->unlockSkillHint->visible);
}

TEST_F(GameUIBattle, LeavingTheBattleClearsTheScreenAndItsQueue) {
    startBattle();
    auto screen = gm().gameUI;
    GameUI::nextPanelArr = {"optionPanel"};
    GM::s.GamePageArr.emplace_back("leaveBattle");
    step();
    EXPECT_FALSE(screen->parent());
    EXPECT_TRUE(GameUI::nextPanelArr.empty());
}

// The battle screen over a battle of twelve, written as a picture (to the folder named by
// VALDRUN_PICTURE_DIR, else a temporary one).
TEST_F(GameUIBattle, ScreenPicture) {
    startBattle();
    // An enemy to look at: the goblin's clip captured as the room's enemy.
    auto& e = *GM::s.enemy;
    auto clip = rt::Library::create("GoblinAnimation");
    if (clip) {
        shell::Render::Enemy_BDArr->clear();
        shell::Render::Enemy_PSArr->clear();
        clip->gotoAndStop(1);
        const auto shot = rt::captureFrame(*clip, GM::s.appScale);
        shell::Render::Enemy_BDArr->push_back(shot.picture);
        shell::Render::Enemy_PSArr->push_back({shot.x, shot.y, shot.width, shot.height});
        e.bmpDataArr = shell::Render::Enemy_BDArr;
        e.posiSizeArr = shell::Render::Enemy_PSArr;
        e.updateFrame(1);
    }
    for (int row : {3, 4, 6, 9, 12, 13, 15}) GM::s.SkillArr[static_cast<std::size_t>(row)].available = 1;
    GM::s.heroSeq[3]->died = true;
    GM::s.heroSeq[3]->curHp = 0;
    for (std::size_t i = 0; i < GM::s.heroSeq.size(); ++i) {
        GM::s.heroSeq[i]->skillCDInc = i % 3 == 0 ? 200 : 30;
        GM::s.heroSeq[i]->skill2CDInc = i % 2 == 0 ? 500 : 100;
    }
    GM::s.SkillArr[12].progress = GM::s.SkillArr[12].cooldown;
    GM::s.SkillArr[13].progress = 100;
    step(40);  // the spawn lights fade
    combat::GameFunction::AllDamageSet(15000, e, "skill", nullptr);
    step(6);
    rt::BitmapData pic(992, 558, 0xFF000000);
    pic.draw(*stage);
    const char* dir = std::getenv("VALDRUN_PICTURE_DIR");
    const auto out = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "battle-screen.png";
    ASSERT_TRUE(pic.writePng(out.string()));
    std::set<std::uint32_t> colours;
    for (int y = 500; y < 558; y += 2)
        for (int x = 0; x < 992; x += 2) colours.insert(pic.getPixel32(x, y));
    EXPECT_GT(colours.size(), 30u);
}

} // namespace
