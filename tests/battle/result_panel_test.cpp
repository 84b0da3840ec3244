// The result panel: its frame by mode and language, the totals and their words, a new best
// against an equal score, the commands it queues, its clear-up; the battle screen opening it
// once and nothing after its way out; and a whole battle through the real frame loop, from a
// kill to the run, the results and the way back to the village, with a picture of the panel.
#include "battle/in_game_panels/battle_result_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/banners.hpp"
#include "battle/enemy.hpp"
#include "battle/game_ui.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "battle/install.hpp"
#include "battle/support/battle_ui_fixture.hpp"
#include "combat/game_function.hpp"
#include "combat/rewards.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "screens/install.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/render_cache.hpp"
#include "shell/support/shell_fixture.hpp"
#include "support/text_fit.hpp"

namespace {

using battle::BattleResultPanel;
using battle::GameUI;
using shell::GM;

// A missing child gives a marker text with the child's name instead of a null access, so a
// comparison fails with a message that says which field the frame lacks.
std::string textOf(const rt::MovieClip& clip, const char* child) {
    auto t = clip.childAs<rt::TextField>(child);
    return t ? t->text() : "<none: " + std::string(child) + ">";
}

class ResultPanelTest : public testing_support::BattleUiFixture {
protected:
    // battleResultOn is static and outlives a panel. It is put back before and after each test, so
    // a test that stops halfway cannot hand a raised flag to the next one.
    void SetUp() override {
        BattleUiFixture::SetUp();
        BattleResultPanel::battleResultOn = false;
    }
    void TearDown() override {
        BattleResultPanel::battleResultOn = false;
        BattleUiFixture::TearDown();
    }
    // The flag battleResultOn is up once this returns. The panel still stands on its first frame
    // with no totals filled in; that takes a call of initResult.
    std::shared_ptr<BattleResultPanel> addPanel() {
        auto p = std::dynamic_pointer_cast<BattleResultPanel>(BattleResultPanel::make());
        EXPECT_TRUE(p);
        GM::s.uiLayer->addChild(p);
        return p;
    }
    // Code and index must name the same language, as in the rows below: en 0, zh-CN 1, fr 2, es 3,
    // filipino 4. The frame follows the index: 2 * index + 1 for a normal battle and 2 * index + 2
    // for a survive run.
    static void language(const char* code, int index) {
        GM::s.Language = code;
        GM::s.LanguageIndex = index;
    }
};

TEST_F(ResultPanelTest, NormalBattlesShowTheirTotalsInEachLanguage) {
    struct Case {
        const char* lang;
        int index;
        int kills, diamonds, items;
        double gold;
        int frame;
        const char* slain;
        const char* goldText;
        const char* diamondTitle;  // English only; the others keep their frame's title
        const char* itemTitle;
    };
    // English takes the singular for 0 and 1 and the plural from 2 on, while the other languages
    // use one form for all counts. Gold is shortened: 1500 reads 1.5k, 123456 reads 123k and 999e9
    // reads 999G. Spanish with index 3 opens frame 2 * 3 + 1 = 7.
    const Case cases[] = {
        {"en", 0, 0, 0, 0, 0, 1, "0 Enemy Slain", "0", "Diamond Found", "Item Found"},
        {"en", 0, 1, 1, 1, 80, 1, "1 Enemy Slain", "80", "Diamond Found", "Item Found"},
        {"en", 0, 2, 2, 3, 1500, 1, "2 Enemies Slain", "1.5k", "Diamonds Found", "Items Found"},
        {"zh-CN", 1, 5, 2, 2, 123456, 3, "5个敌人被打败", "123k", "发现钻石", "发现物品"},
        {"fr", 2, 3, 0, 0, 10, 5, "3 Ennemis tués", "10", "Diamants trouvés", "Objets trouvés"},
        {"es", 3, 1, 0, 0, 10, 7, "1 Enemigos asesinados", "10", "Diamantes encontrados", "Objetos encontrados"},
        {"filipino", 4, 7, 0, 0, 10, 9, "7 Pinaslang na kaaway", "10", "Nahanap na Diyamante", "Nahanap na Gamit"},
        // the longest totals a run can bring home
        {"es", 3, 9999, 999, 999, 999e9, 7, "9999 Enemigos asesinados", "999G", "Diamantes encontrados", "Objetos encontrados"},
        {"filipino", 4, 9999, 999, 999, 999e9, 9, "9999 Pinaslang na kaaway", "999G", "Nahanap na Diyamante", "Nahanap na Gamit"},
        {"fr", 2, 9999, 999, 999, 999e9, 5, "9999 Ennemis tués", "999G", "Diamants trouvés", "Objets trouvés"},
    };
    for (const auto& c : cases) {
        language(c.lang, c.index);
        // The totals have to be in place before initResult, which turns them into the texts
        // checked below.
        GM::s.roundEnemyN = c.kills;
        GM::s.roundDiamondN = c.diamonds;
        GM::s.roundItemN = c.items;
        GM::s.roundGoldN = c.gold;
        // With the queue emptied, the exact comparison further down shows what this one panel
        // asked for, not what earlier rows left behind.
        GM::s.GamePageArr.clear();
        auto p = addPanel();
        EXPECT_EQ(p->currentFrame(), 1);
        p->initResult();
        EXPECT_EQ(p->currentFrame(), c.frame) << c.lang;
        EXPECT_EQ(textOf(*p, "enemySlainTxt"), c.slain);
        EXPECT_EQ(textOf(*p, "goldTxt"), c.goldText);
        EXPECT_EQ(textOf(*p, "diamondTxt"), std::to_string(c.diamonds));
        EXPECT_EQ(textOf(*p, "itemTxt"), std::to_string(c.items));
        EXPECT_EQ(textOf(*p, "diamondTitle_txt"), c.diamondTitle);
        EXPECT_EQ(textOf(*p, "itemsTitle_txt"), c.itemTitle);
        EXPECT_FALSE(p->getChildByName("NewRecord_txt"));
        EXPECT_TRUE(p->getChildByName("backToTroopsPageBtn"));
        EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"saveGameData"}));
        // Run after the real totals are filled in, because a field that holds its authored text
        // may overflow with 9999 kills. An empty string from fitProblem means that the text fits.
        for (const auto& child : p->children()) {
            if (auto txt = std::dynamic_pointer_cast<rt::TextField>(child)) {
                EXPECT_EQ(testing_support::fitProblem(*txt), "") << c.lang << ": " << txt->text();
            }
        }
        // The panel is cleared and taken off the layer before the next row, so panels do not pile
        // up and the next one starts from a lowered flag.
        p->ClearUp();
        p->removeFromParent();
    }
}

TEST_F(ResultPanelTest, SurviveRunsShowTheCountAndMarkOnlyANewBest) {
    GM::s.GameMode = "survive";
    struct Case {
        const char* lang;
        int index;
        int best, kills;
        bool mark;
        int bestAfter;
        int frame;
    };
    // The mark needs a count strictly above the stored best: 11 against 10 sets it and raises the
    // best to 11, while 11 against 11 leaves both alone. Filipino with index 4 opens frame 2 * 4 +
    // 2 = 10.
    const Case cases[] = {
        {"en", 0, 10, 11, true, 11, 2},
        {"en", 0, 11, 11, false, 11, 2},  // equal is no new best
        {"en", 0, 30, 4, false, 30, 2},
        {"zh-CN", 1, 0, 1, true, 1, 4},
        {"filipino", 4, 5, 6, true, 6, 10},
    };
    for (const auto& c : cases) {
        language(c.lang, c.index);
        GM::s.bestSurviveScore = c.best;
        GM::s.roundEnemyN = c.kills;
        GM::s.GamePageArr.clear();
        auto p = addPanel();
        p->initResult();
        EXPECT_EQ(p->currentFrame(), c.frame);
        EXPECT_EQ(textOf(*p, "enemySlainTxt"), std::to_string(c.kills));
        auto mark = p->getChildByName("NewRecord_txt");
        // The field stands on the survive frames whether or not there is a new best; only its
        // visible flag tells the two apart. A missing field is therefore an error here and not a
        // plain no.
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->visible, c.mark) << c.best << " " << c.kills;
        EXPECT_EQ(GM::s.bestSurviveScore, c.bestAfter);
        EXPECT_FALSE(p->getChildByName("goldTxt"));
        EXPECT_TRUE(p->getChildByName("highScore_btn"));
        // The score goes to the leaderboard before the save.
        EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"sumbitScore", "saveGameData"}));
        p->ClearUp();
        p->removeFromParent();
    }
}

TEST_F(ResultPanelTest, EveryFrameCarriesItsFieldsAndALanguageTitle) {
    auto p = addPanel();
    ASSERT_EQ(p->totalFrames(), 10);
    std::vector<std::string> titles;
    for (int f = 1; f <= 10; ++f) {
        // The children belong to the frame, so they are looked up again by name after each move
        // and not kept from the frame before.
        p->gotoAndStop(f);
        // Odd frames are for normal battles and even ones for survive runs, two for each of the
        // five languages. Gold appears on the odd ones only, the record mark and the score button
        // on the even ones only.
        const bool survive = f % 2 == 0;
        for (const char* child : {"enemySlainTxt", "diamondTitle_txt", "diamondTxt", "itemsTitle_txt", "itemTxt",
                                  "backToTroopsPageBtn", "title_txt"})
            EXPECT_TRUE(p->getChildByName(child)) << child << " on " << f;
        EXPECT_EQ(static_cast<bool>(p->getChildByName("goldTxt")), !survive) << f;
        EXPECT_EQ(static_cast<bool>(p->getChildByName("NewRecord_txt")), survive) << f;
        EXPECT_EQ(static_cast<bool>(p->getChildByName("highScore_btn")), survive) << f;
        // Every authored text reads whole in its box.
        for (const auto& c : p->children())
            if (auto txt = std::dynamic_pointer_cast<rt::TextField>(c)) {
                EXPECT_EQ(txt->unknownGlyphs(), 0) << txt->text();
                EXPECT_LE(txt->textWidth(), txt->boxWidth()) << txt->text() << " on " << f;
            }
        titles.push_back(p->childAs<rt::TextField>("title_txt")->text());
    }
    // std::unique drops only neighbours that are equal, so the titles are sorted first. If nothing
    // was dropped, all ten differ, which also means that the two modes of one language have
    // different titles.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end());
}

TEST_F(ResultPanelTest, TheFlagFollowsThePanelAndClearUpReleasesItsButtons) {
    GM::s.GameMode = "survive";
    EXPECT_FALSE(BattleResultPanel::battleResultOn);
    auto p = addPanel();
    EXPECT_TRUE(BattleResultPanel::battleResultOn);
    // The word brings its own spacing, so the count is simply put in front of it: the Chinese text
    // has no gap after the number, the Filipino one starts with a space.
    EXPECT_EQ(p->enemySlaysTrans[1], "个敌人被打败");
    EXPECT_EQ(p->enemySlaysTrans[4], " Pinaslang na kaaway");
    p->initResult();
    // Both buttons are held here before ClearUp, because afterwards they can no longer be looked
    // up by name. The held pointers then show that they have lost their parent.
    auto back = p->getChildByName("backToTroopsPageBtn");
    auto scores = p->getChildByName("highScore_btn");
    p->ClearUp();
    EXPECT_FALSE(BattleResultPanel::battleResultOn);
    EXPECT_FALSE(back->parent());
    EXPECT_FALSE(scores->parent());
}

// ---- Through the battle screen's queue

class ResultQueueTest : public ResultPanelTest {
protected:
    // The battle screen gets its panels through GameUI::makers. The result and top panels are the
    // real ones; the option panel is a bare sprite, since a test only asks whether it was opened.
    void SetUp() override {
        ResultPanelTest::SetUp();
        GM::s.maxRN = 3;
        GameUI::makers.battleResultPanel = BattleResultPanel::make;
        GameUI::makers.topPanel = battle::TopPanel::make;
        GameUI::makers.optionPanel = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<rt::Sprite>()); };
    }
    // The comparison adds 1 for each match. Opening the results queues one save, so this number
    // also tells how many times the panel was filled.
    int saves() const {
        int n = 0;
        for (const auto& c : GM::s.GamePageArr) n += c == "saveGameData";
        return n;
    }
};

TEST_F(ResultQueueTest, RunOpensTheResultsPausedWithSoundAndNoMusic) {
    // A track is set beforehand, so the later value empty proves that opening the results stopped
    // it.
    GM::s.currentMusic = "battleStart";
    GM::s.roundEnemyN = 4;
    auto ui = addScreen();
    // Cleared after the screen is built, so the exact list below holds only the sound of the panel
    // opening.
    services::GameSound::soundRequests.clear();
    // The click only puts the request in the queue; the panel opens when GameUIHandler takes its
    // turn. The panel's name is matched as it is spelled, so the same spelling has to be kept
    // wherever it is used.
    ui->ClickBtn("runBtn");
    ui->GameUIHandler();
    EXPECT_EQ(GameUI::curPanel, "battleResutlPanel");
    EXPECT_EQ(GM::s.GameState, "paused");
    auto* panel = dynamic_cast<BattleResultPanel*>(ui->battleResultPanel.get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), ui.get());
    EXPECT_EQ(textOf(*panel, "enemySlainTxt"), "4 Enemies Slain");
    EXPECT_TRUE(BattleResultPanel::battleResultOn);
    EXPECT_EQ(services::GameSound::soundRequests, (std::vector<std::string>{"reslutPanel"}));
    EXPECT_EQ(GM::s.currentMusic, "empty");
    ui->ClearUp();
    EXPECT_FALSE(BattleResultPanel::battleResultOn);
    EXPECT_FALSE(ui->battleResultPanel);
}

TEST_F(ResultQueueTest, TheResultsOpenOnceAndNothingOpensAfterTheWayBack) {
    auto ui = addScreen();
    // Two heroes fall on one frame, then the run button: three requests.
    GameUI::nextPanelArr = {"battleResutlPanel", "battleResutlPanel"};
    ui->ClickBtn("runBtn");
    ui->GameUIHandler();
    auto first = ui->battleResultPanel;
    ASSERT_TRUE(first);
    // Three requests were waiting, yet one save was queued: the panel was filled a single time,
    // and the totals were not handed in again.
    EXPECT_EQ(saves(), 1);
    // A closer giving the queue back does not bring a second panel: the name is dropped.
    rt::TraceCapture traces;
    // The value empty frees the queue for its next name. Two requests for the results still wait
    // at this point, so the handler meets one of them while the first panel is still there.
    GameUI::curPanel = "empty";
    ui->GameUIHandler();
    EXPECT_TRUE(traces.contains("battleResutlPanel dropped"));
    EXPECT_EQ(ui->battleResultPanel, first);
    EXPECT_EQ(GameUI::curPanel, "empty");
    // The way back: nothing opens any more, whatever is queued.
    GameUI::curPanel = "battleResutlPanel";
    ui->ClickBtn("backToTroopsPageBtn");
    // Added after the way back was chosen. The optionPanel maker works and would build a panel, so
    // a null optionPanel shows that the queue was shut and not merely empty.
    GameUI::nextPanelArr.emplace_back("optionPanel");
    // Five turns are more than the names that can still be waiting, so a request that slips
    // through late has its chance to show up.
    for (int i = 0; i < 5; ++i) ui->GameUIHandler();
    EXPECT_EQ(GameUI::curPanel, "empty");
    EXPECT_EQ(ui->battleResultPanel, first);
    EXPECT_FALSE(ui->optionPanel);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(GM::s.GamePageArr.back(), "leaveBattle");
    ui->ClearUp();
    // The held pointer keeps the panel alive after the screen has let go of it, so it can still be
    // asked for its parent.
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(BattleResultPanel::battleResultOn);
}

// ---- A whole battle through the game's frame loop

class ResultPanelBattle : public testing_support::ShellFixture {
protected:
    // Class state left by earlier tests is reset first, then the battle parts and the makers for
    // units are put in, and only then does the game start.
    void SetUp() override {
        ShellFixture::SetUp();
        shell::GameBG::resetClassState();
        GameUI::resetClassState();
        BattleResultPanel::battleResultOn = false;
        battle::install();
        GM::makeEnemy = [] { return std::static_pointer_cast<battle::TroopsHero>(rt::make<battle::Enemy>()); };
        GM::makeBattleHero = [] { return std::static_pointer_cast<battle::TroopsHero>(rt::make<battle::Hero>()); };
        // heroSeq holds battle heroes, while the hook is handed the base type. A unit that is not
        // a Hero is passed over instead of being stored as a null entry.
        GM::appendHeroSeq = [](const std::shared_ptr<battle::TroopsHero>& h) {
            if (auto hero = std::dynamic_pointer_cast<battle::Hero>(h)) GM::s.heroSeq.push_back(hero);
        };
        start(992, 558);
        step(40);  // through the caching screen
        // Whatever the start-up queued is dropped, so the first command the test sees handled is
        // its own AddBattle.
        GM::s.GamePageArr.clear();
        // The village to come back to (the title screen was never opened).
        screens::install();
        GM::s.maxRN = 5;
        GM::s.useLocalSave = true;
        GM::s.curSlotN = 3;
        GM::s.heroDataArr.clear();
        // Twelve saved heroes, one for each type. The test later waits until all twelve stand in
        // heroSeq.
        for (int i = 0; i < 12; ++i)
            GM::s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(i, i, 10, 0, i, i, "Nick"));
        for (int t = 4; t < 12; ++t) shell::Render::heroRendedArr[t] = true;
    }
    // The makers and displays are static and would carry over into other tests, so each is emptied
    // before the base fixture takes the game down.
    void TearDown() override {
        GM::makeEnemy = nullptr;
        GM::makeBattleHero = nullptr;
        GM::appendHeroSeq = nullptr;
        GM::makeGameUI = nullptr;
        GameUI::makers = {};
        GameUI::resetClassState();
        combat::Rewards::displays = {};
        BattleResultPanel::battleResultOn = false;
        shell::GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    // Looked up anew on each call, because the screen changes during the test. The result is null
    // while no battle screen is up, and bar passes that null on.
    GameUI* ui() { return dynamic_cast<GameUI*>(gm().gameUI.get()); }
    battle::TopPanel* bar() { return ui() ? dynamic_cast<battle::TopPanel*>(ui()->topPanel.get()) : nullptr; }
    // Press and release are queued at the object's own origin and handled in one frame. The object
    // has to react at that point, so one whose picture lies away from its origin would not be hit.
    void tap(const rt::DisplayObject& o) {
        const rt::Point p = o.localToGlobal({0, 0});
        stage->queuePointer(rt::PointerAction::Press, p.x, p.y);
        stage->queuePointer(rt::PointerAction::Release, p.x, p.y);
        step();
    }
    // Counts objects of T and of classes derived from it, among the direct children of the layer
    // only.
    template <class T>
    static int countOn(const std::shared_ptr<rt::Sprite>& layer) {
        int n = 0;
        for (const auto& c : layer->children()) n += std::dynamic_pointer_cast<T>(c) != nullptr;
        return n;
    }
};

TEST_F(ResultPanelBattle, AKillTheBannerTheNextRoomThenRunAndBackToTheVillage) {
    GM::s.GamePageArr.emplace_back("AddBattle");
    step();
    auto enemy = std::dynamic_pointer_cast<battle::Enemy>(gm().enemyObject);
    ASSERT_TRUE(enemy);
    GM::s.enemy = enemy;
    // The waiting loops in this test all have a frame limit, so a battle that gets stuck ends in a
    // failed check below and not in an endless run.
    for (int f = 0; f < 60 && !GM::s.createHeroIDArr.empty(); ++f) step();
    ASSERT_EQ(GM::s.heroSeq.size(), 12u);
    ASSERT_TRUE(bar());
    // Hidden while the enemy grows in, shown once it stands.
    EXPECT_FALSE(bar()->layout->visible);
    for (int f = 0; f < 120 && enemy->elementState == "spawn"; ++f) step();
    // One more frame after the state has changed, so the bar has had its turn to react before it
    // is looked at.
    step();
    EXPECT_TRUE(bar()->layout->visible);
    EXPECT_EQ(bar()->Level_txt->text(), "Level 1");

    // The kill: the enemy's death pays it and pops the rank; the gold rises over it.
    combat::GameFunction::AllDamageSet(enemy->curHp + 1, *enemy, "normal", nullptr);
    step();
    EXPECT_TRUE(enemy->died);
    EXPECT_FALSE(bar()->layout->visible);
    // The blow was one point above the enemy's health, so a single hit is enough for the kill, the
    // payment, the rank and the rising gold.
    EXPECT_EQ(GM::s.roundEnemyN, 1);
    EXPECT_EQ(countOn<battle::PopRank>(GM::s.uiLayer), 1);
    EXPECT_EQ(countOn<battle::GoldCoinTxt>(GM::s.effectLayer), 1);
    // The rank leaves at its frame 50 and the room banner follows; it holds the squad.
    for (int f = 0; f < 60 && countOn<battle::LevelProgressAnimation>(GM::s.uiLayer) == 0; ++f) step();
    EXPECT_EQ(countOn<battle::PopRank>(GM::s.uiLayer), 0);
    ASSERT_EQ(countOn<battle::LevelProgressAnimation>(GM::s.uiLayer), 1);
    step(5);
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    // The skill panel's interval is read while the banner is up and compared ten frames later. An
    // unchanged value means that the panel stood still all that time.
    const int skillTicks = ui()->skillPanel->updateInterval;
    step(10);
    EXPECT_EQ(ui()->skillPanel->updateInterval, skillTicks);
    // The next room comes in and its enemy stands.
    for (int f = 0; f < 300 && (GM::s.roomN != 1 || enemy->elementState == "spawn" || enemy->died); ++f) step();
    step();
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(countOn<battle::LevelProgressAnimation>(GM::s.uiLayer), 0);
    // The label counts from 1 and roomN from 0, so roomN 1 reads Level 2.
    EXPECT_EQ(bar()->Level_txt->text(), "Level 2");
    EXPECT_TRUE(bar()->layout->visible);
    // Damage brings the meter up.
    combat::GameFunction::AllDamageSet(std::min(900, enemy->curHp / 2), *enemy, "normal", nullptr);
    // The hit is at most half of the enemy's health, so it lives on and the meter has a running
    // fight to show.
    step(5);
    EXPECT_TRUE(bar()->DPS_txt->visible);
    // rfind with start 0 gives 0 only when the text begins with these characters. The figure
    // behind them depends on the fight and is left open.
    EXPECT_EQ(bar()->DPS_txt->text().rfind("DPS: ", 0), 0u);

    // Run: the results of this battle, paused, saved.
    rt::TraceCapture traces;
    tap(*bar()->runBtn);
    step();
    // Read after the run, when the game is paused, so it is the same total that the panel has just
    // shown.
    const double gold = GM::s.roundGoldN;
    EXPECT_GT(gold, 0);
    EXPECT_EQ(GM::s.GameState, "paused");
    EXPECT_EQ(GameUI::curPanel, "battleResutlPanel");
    auto panel = std::dynamic_pointer_cast<BattleResultPanel>(ui()->battleResultPanel);
    ASSERT_TRUE(panel);
    const int kills = GM::s.roundEnemyN;
    EXPECT_GE(kills, 1);
    // The heroes fight on during the frames before, so the number of kills is not fixed. The
    // expected text is built from the real count, with the plural from 2 on.
    EXPECT_EQ(textOf(*panel, "enemySlainTxt"), std::to_string(kills) + (kills > 1 ? " Enemies Slain" : " Enemy Slain"));
    EXPECT_EQ(textOf(*panel, "goldTxt"), combat::GameFunction::NumberToShortString(gold));
    step(3);
    EXPECT_TRUE(traces.contains("save to cooike when"));
    // The picture of the panel over the battle.
    rt::BitmapData pic(992, 558, 0xFF000000);
    pic.draw(*stage);
    const char* dir = std::getenv("VALDRUN_PICTURE_DIR");
    // The picture goes to the directory named in the environment variable, or to the system's
    // temporary one when that is not set. An existing picture of the same name is in the way of
    // each new run.
    const auto out = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "result-panel.png";
    EXPECT_TRUE(pic.writePng(out.string()));
    // Back: the battle is left for the village, saved on the way.
    traces.clear();
    auto back = panel->getChildByName("backToTroopsPageBtn");
    ASSERT_TRUE(back);
    tap(*back);
    // Held before the frames that leave the battle, since gm().gameUI may point elsewhere
    // afterwards. The old screen can then still be asked whether it is off the stage.
    auto screen = gm().gameUI;
    step(4);
    EXPECT_EQ(GM::s.GameState, "troops");
    EXPECT_FALSE(screen && screen->parent());
    EXPECT_FALSE(BattleResultPanel::battleResultOn);
    // The village places its heroes and saves once the last stands.
    step(40);
    // The save at the results already wrote a line with the same beginning. The traces were
    // cleared before the tap, and this longer text also names the troops state, so it has to be
    // the village's own save.
    EXPECT_TRUE(traces.contains("save to cooike whentroops"));
}

} // namespace
