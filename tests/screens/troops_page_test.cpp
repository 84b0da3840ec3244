// The village screen: its construction, the panel queue, the routing of released names, the
// squad limit and the hero data panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "screens/key_setting_panel.hpp"
#include "screens/option_panel.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"
#include "shell/render_cache.hpp"
#include "support/village_fixture.hpp"

using screens::TroopsPage;
using shell::GameBG;
using shell::GM;

namespace {

class Village : public testing_support::VillageScreenFixture {};

TEST_F(Village, StandsOverTheGridWithItsButtonsFiguresAndTip) {
    own({0, 2});
    TroopsPage& p = enterVillage(20);
    EXPECT_EQ(p.parent(), GM::s.troopsBtnLayer.get());
    for (const auto& b : {p.toBattleBtn, p.surviveBtn, p.recruitBtn, p.shopPanelBtn, p.godSkillPanelBtn, p.achBtn, p.itemBtn,
                          p.billingPanelBtn, p.option_btn, p.showGoogleAch_btn, p.openTransfer_btn, p.openSellPanelBtn})
        EXPECT_TRUE(b);
    EXPECT_EQ(heroesOnGrid(), 2);
    ASSERT_TRUE(p.heroSkillWitch && p.hireHeroGuy);
    EXPECT_EQ(p.heroSkillWitch->parent(), GM::s.heroLayer.get());
    EXPECT_LT(p.heroSkillWitch->scaleX, 0);
    EXPECT_DOUBLE_EQ(p.hireHeroGuy->x, 190 * GM::s.appScale);
    EXPECT_TRUE(p.hireHeroTip && p.hireHeroTip->parent() == GM::s.effectLayer.get());
    EXPECT_FALSE(p.heroDataPanel_mc->visible);
    EXPECT_DOUBLE_EQ(p.toBattleBtn->y, 421);
    shot("village");
}

// The battle and survive buttons stand under the grid's floor: a press between the nodes
// reaches them, while a press on a node still selects its hero.
TEST_F(Village, ThePointerReachesTheButtonsUnderTheGrid) {
    own({0, 2});
    TroopsPage& p = enterVillage(20);
    auto reaches = [this](const rt::DisplayObject& target) {
        const rt::Rect b = target.getBounds(nullptr);
        for (const rt::DisplayObject* o = stage->hitTarget({b.x + b.width / 2, b.y + b.height / 2}); o; o = o->parent())
            if (o == &target) return true;
        return false;
    };
    EXPECT_TRUE(reaches(*p.toBattleBtn));
    EXPECT_TRUE(reaches(*p.surviveBtn));
    for (const auto& node : GameBG::NodeArr)
        if (node) {
            EXPECT_TRUE(reaches(*node));
        }
    tapOn(*p.toBattleBtn);
    step(3);
    EXPECT_EQ(GM::s.GameState, "selectLevel");
}

// The battle and survive buttons stand between the two halves of the grid, clear of every
// node's tile, so that no hero on a node hides behind them.
TEST_F(Village, TheBattleAndSurviveButtonsCoverNoNode) {
    TroopsPage& p = enterVillage(5);
    for (const auto& btn : {p.toBattleBtn, p.surviveBtn}) {
        const rt::Rect b = btn->getBounds(nullptr);
        for (const auto& node : GameBG::NodeArr) {
            if (!node) continue;
            const rt::Rect n = node->getBounds(nullptr);
            const bool apart = b.x + b.width <= n.x || n.x + n.width <= b.x || b.y + b.height <= n.y || n.y + n.height <= b.y;
            EXPECT_TRUE(apart) << btn->name << " covers node " << node->NID;
        }
    }
}

} // namespace

namespace {

// A panel of a later part: records what the village asks of it.
class StandInPanel : public rt::MovieClip, public screens::TroopsPanel {
public:
    void initData() override { ++inits; }
    void ClickBtn(const std::string& n) override { names.push_back(n); }
    void updateData() override { ++updates; }
    void updateCoinsBar() override { ++coinBars; }
    void updateDiamondBar() override { ++diamondBars; }
    void ClearUp() override {
        ++clearUps;
        removeFromParent();
    }
    int inits = 0, updates = 0, coinBars = 0, diamondBars = 0, clearUps = 0;
    std::vector<std::string> names;
};

class VillageQueue : public testing_support::VillageScreenFixture {
protected:
    // Every panel name of the table gets a stand-in, remembered by name.
    void standIns(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            TroopsPage::panelFactories[n] = [this, n](TroopsPage&) {
                auto p = rt::make<StandInPanel>();
                made[n] = p;
                return p;
            };
    }
    void push(std::initializer_list<const char*> names) {
        for (const char* n : names) TroopsPage::ntPanelArr.emplace_back(n);
    }
    std::map<std::string, std::shared_ptr<StandInPanel>> made;
};

TEST_F(VillageQueue, TakesOneNameAFrameAndANewerPanelOpensOverAnOpenOne) {
    standIns({"achPanel", "itemRoomPanel", "sellHeroPanel", "keySettingsPanel", "billingPanel"});
    TroopsPage& p = enterVillage(2);
    GM::s.appScale = 1.5;
    GM::s.tallerY = 90;
    push({"achPanel", "itemRoomPanel", "sellHeroPanel", "keySettingsPanel"});
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "achPanel");
    EXPECT_EQ(TroopsPage::ntPanelArr.size(), 3u);
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "itemRoomPanel");
    step(2);
    EXPECT_EQ(TroopsPage::ctPanel(), "keySettingsPanel");
    struct Case {
        const char* name;
        double scale, y;
    };
    for (const Case& c : {Case{"achPanel", 1.5, 30}, Case{"itemRoomPanel", 1.5, 30}, Case{"sellHeroPanel", 1.5, 0},
                          Case{"keySettingsPanel", 1.5, 30}}) {
        const auto& panel = made.at(c.name);
        EXPECT_EQ(panel->parent(), GM::s.uiLayer.get()) << c.name;
        EXPECT_EQ(panel->inits, 1) << c.name;
        EXPECT_DOUBLE_EQ(panel->scaleX, c.scale) << c.name;
        EXPECT_DOUBLE_EQ(panel->y, c.y) << c.name;
    }
    EXPECT_EQ(p.achPanel, made.at("achPanel"));
    EXPECT_EQ(p.keySettingPanel, made.at("keySettingsPanel"));
    // The awards panel and the item shelf are stepped every frame, open or not.
    const int before = made.at("achPanel")->updates;
    step();
    EXPECT_EQ(made.at("achPanel")->updates, before + 1);
    EXPECT_GT(made.at("itemRoomPanel")->updates, 0);
    // The free rewards page remembers the panel it opens over.
    push({"billingPanel"});
    step();
    EXPECT_EQ(TroopsPage::tmpPanelBeforeBillingPanel, "keySettingsPanel");
    EXPECT_EQ(TroopsPage::ctPanel(), "billingPanel");
}

TEST_F(VillageQueue, PseudoPanelsUnknownNamesMissingPanelsAndTheFrozenQueue) {
    enterVillage(2);
    rt::TraceCapture traces;
    // The two pseudo-panels run on two frames and leave no panel open.
    TroopsPage::ctPanel() = "buildPanel";
    push({"needCheckNewHint", "checkToBattleTip"});
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_TRUE(traces.contains("new hint check"));
    EXPECT_EQ(GM::s.tipsArr[1], "toBattle");
    step();
    EXPECT_EQ(GM::s.tipsArr[1], "toBattleAdd");
    // A known panel whose factory is missing is dropped; the village stays usable.
    TroopsPage::panelFactories.erase("sellHeroPanel");
    push({"sellHeroPanel"});
    step();
    EXPECT_TRUE(traces.contains("sellHeroPanel"));
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    // A name without a case stays in ctPanel.
    push({"nonsensePanel"});
    step();
    EXPECT_TRUE(traces.contains("!!!! no that panel nonsensePanel"));
    EXPECT_EQ(TroopsPage::ctPanel(), "nonsensePanel");
    // Out of focus nothing of the screen moves: the queue waits.
    GM::s.GameState = "leaved";
    push({"needCheckNewHint"});
    step(3);
    EXPECT_EQ(TroopsPage::ntPanelArr.size(), 1u);
    EXPECT_EQ(TroopsPage::ctPanel(), "nonsensePanel");
    GM::s.GameState = "troops";
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
}

TEST_F(VillageQueue, NamesLeftInTheQueueWaitForTheNextVillage) {
    standIns({"achPanel"});
    enterVillage(2);
    GM::s.GameState = "paused";
    push({"achPanel"});
    GM::s.GamePageArr.emplace_back("leaveTroopsToMainMenu");
    step();
    EXPECT_FALSE(page->parent());
    EXPECT_EQ(TroopsPage::ntPanelArr.size(), 1u);
    GM::s.GamePageArr.clear();
    enterVillage();
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "achPanel");
    EXPECT_TRUE(made.count("achPanel"));
}

TEST_F(VillageQueue, AnOpenPanelTakesEveryReleasedName) {
    const std::vector<std::string> forwarded = {"transferPanel", "buildPanel",    "sellHeroPanel",     "shopPanel",
                                                "godSkillPanel", "achPanel",      "optionPanel",       "itemRoomPanel",
                                                "surviveStartPanel", "billingPanel"};
    standIns(forwarded);
    TroopsPage& p = enterVillage(2);
    for (const std::string& n : forwarded) {
        TroopsPage::ntPanelArr = {n};
        step();
        ASSERT_EQ(TroopsPage::ctPanel(), n);
        p.ClickBtn("achBtn");
        EXPECT_EQ(made.at(n)->names, std::vector<std::string>{"achBtn"}) << n;
        EXPECT_TRUE(TroopsPage::ntPanelArr.empty()) << n;
    }
    // The two shop pages are one panel.
    EXPECT_EQ(p.shopPanel, made.at("godSkillPanel"));
    // With the key list, no panel or an unknown one, the screen handles the name itself.
    for (const char* open : {"empty", "keySettingsPanel", "whatever"}) {
        TroopsPage::ctPanel() = open;
        TroopsPage::ntPanelArr.clear();
        p.ClickBtn("achBtn");
        EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"achPanel"}) << open;
    }
}

TEST_F(VillageQueue, TheScreensOwnNamesQueueTheirPanelsAndCommands) {
    std::string billing;
    TroopsPage::setBillingType = [&billing](const std::string& kind) { billing = kind; };
    TroopsPage& p = enterVillage(2);
    struct Case {
        const char* name;
        const char* panel;    // queued in the village queue, or none
        const char* command;  // queued in GamePageArr, or none
        const char* sound;    // played in addition, or none
    };
    const Case cases[] = {
        {"surviveBtn", "surviveStartPanel", "saveGameData", nullptr},
        {"shopPanelBtn", "shopPanel", nullptr, "openHeroSkillShop"},
        {"godSkillPanelBtn", "godSkillPanel", nullptr, "openDoor"},
        {"achBtn", "achPanel", nullptr, "openDoor"},
        {"itemBtn", "itemRoomPanel", nullptr, "openDoor"},
        {"billingPanelBtn", "billingPanel", nullptr, "openDoor"},
        {"option_btn", "optionPanel", nullptr, "openDoor"},
        {"openSellPanelBtn", "sellHeroPanel", nullptr, nullptr},
        {"openTransfer_btn", "transferPanel", nullptr, "openDoor"},
        {"openTransferPanelBtn", "transferPanel", nullptr, "openDoor"},
        {"recruitBtn", "buildPanel", nullptr, "openRecruitPage"},
        {"showGoogleAch_btn", nullptr, "showMobileAch", nullptr},
        {"toBattleBtn", nullptr, "selectLevel", "openDoor"},
        {"noSuchBtn", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TroopsPage::ntPanelArr.clear();
        GM::s.GamePageArr.clear();
        services::GameSound::soundRequests.clear();
        p.ClickBtn(c.name);
        EXPECT_EQ(TroopsPage::ntPanelArr, c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(GM::s.GamePageArr, c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(services::GameSound::soundRequests, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{})
            << c.name;
    }
    EXPECT_EQ(billing, "free");
    GM::s.GamePageArr.clear();
    // The ascension buttons name their hero: the one on the rainbow node, or the selected one.
    auto selected = GameBG::NodeArr[0]->myHero;
    GameBG::curHero = selected;
    p.ClickBtn("openTransfer_btn");
    EXPECT_EQ(p.needTransferHero, selected);
    p.ClickBtn("openTransferPanelBtn");
    EXPECT_EQ(p.needTransferHero, nullptr);
    // The key list's close buttons close it from here.
    bool told = false;
    TroopsPage::keyListClosed = [&told] { told = true; };
    p.keySettingPanel = rt::make<rt::Sprite>();
    GM::s.uiLayer->addChild(p.keySettingPanel);
    auto list = p.keySettingPanel;
    TroopsPage::ctPanel() = "keySettingsPanel";
    p.ClickBtn("keySettingsDone_btn");
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_FALSE(list->parent());
    EXPECT_FALSE(p.keySettingPanel);
    EXPECT_TRUE(told);
}

TEST_F(VillageQueue, TheFreeRewardsPageHandsBackTheMoneyRefresh) {
    standIns({"transferPanel", "godSkillPanel", "achPanel"});
    enterVillage(2);
    struct Case {
        const char* panel;
        int coins, diamonds;
    };
    for (const Case& c : {Case{"transferPanel", 0, 1}, Case{"godSkillPanel", 0, 1}, Case{"achPanel", 0, 0}}) {
        TroopsPage::ntPanelArr = {c.panel};
        step();
        TroopsPage::needUpdateCtPanel = true;
        step();
        EXPECT_FALSE(TroopsPage::needUpdateCtPanel);
        EXPECT_EQ(made.at(c.panel)->coinBars, c.coins) << c.panel;
        EXPECT_EQ(made.at(c.panel)->diamondBars, c.diamonds) << c.panel;
    }
}

TEST_F(Village, TheRecruitButtonAtTheSquadLimitShowsTheFullSquadTip) {
    own({0, 0, 1, 1, 2, 2, 3, 3, 0, 1, 2});
    TroopsPage& p = enterVillage(30);
    ASSERT_EQ(heroesOnGrid(), 11);
    p.ClickBtn("recruitBtn");
    EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"buildPanel"});
    TroopsPage::ntPanelArr.clear();
    // A twelfth hero on the rainbow node counts.
    GameBG::NodeArr[24]->hasHeroOn = true;
    EXPECT_TRUE(p.isGameBgFullHero());
    p.ClickBtn("recruitBtn");
    p.ClickBtn("recruitBtn");
    EXPECT_TRUE(TroopsPage::ntPanelArr.empty());
    ASSERT_TRUE(p.fullHeroTip);
    EXPECT_EQ(p.fullHeroTip->parent(), GM::s.effectLayer.get());
    EXPECT_EQ(GM::s.effectLayer->numChildren() >= 2, true);
    GameBG::NodeArr[24]->hasHeroOn = false;
}

TEST_F(Village, TheHeroDataPanelFollowsTheSelectedHeroAlsoUnderAPanel) {
    own({2, 8}, 30);
    TroopsPage& p = enterVillage(12);
    ASSERT_EQ(heroesOnGrid(), 2);
    auto mage = GameBG::NodeArr[0]->myHero;
    auto god = GameBG::NodeArr[1]->myHero;
    GM::s.DiamondN = 100;
    struct Case {
        battle::TroopsHeroPtr hero;
        int lv, diamonds;
        bool button;
        int look;
    };
    const Case cases[] = {
        {god, 30, 100, false, 0},   // a god hero has no ascension button
        {mage, 23, 100, true, 1},   // below level index 24: dim, whatever the diamonds
        {mage, 24, 29, true, 1},    // 15 + 15 for the god on the grid is not covered: dim
        {mage, 24, 30, true, 2},    // ready
    };
    for (const Case& c : cases) {
        GameBG::curHero = c.hero;
        c.hero->myLv = c.lv;
        GM::s.DiamondN = c.diamonds;
        TroopsPage::ctPanel() = "achPanel";  // an open panel changes nothing here
        step();
        EXPECT_TRUE(p.heroDataPanel_mc->visible);
        EXPECT_EQ(p.openTransfer_btn->visible, c.button);
        if (c.button) {
            EXPECT_EQ(p.openTransfer_btn->btnDetail()->currentFrame(), c.look);
        }
        EXPECT_EQ(p.playerIcon_mc->currentFrame(), c.hero->myID + 1);
        EXPECT_EQ(p.playerNameTxt->text(), c.hero->myNickName + " Lv." + std::to_string(c.lv + 1));
    }
    TroopsPage::ctPanel() = "empty";
    // The numbers: health limit, attack with item bonuses, armor, and damage per second rounded.
    mage->maxHp = 123456;
    mage->curHp = 1;
    mage->attackPower = 100;
    mage->armor = 1500;
    mage->attackCD = 45;
    GM::s.itemMageAttackAdd = 0;
    GM::s.itemAllHeroAttackAdd = 0;
    GameBG::curHero = mage;
    step();
    EXPECT_EQ(p.hpTxt->text(), "123k");
    EXPECT_EQ(p.damageTxt->text(), "100");
    EXPECT_EQ(p.armorTxt->text(), "1.5k");
    EXPECT_EQ(p.dps_txt->text(), "DPS 67");  // 66.67 rounded half up
    GameBG::curHero.reset();
    step();
    EXPECT_FALSE(p.heroDataPanel_mc->visible);
}

// The training point of a later part: records what the village asks of it.
class StandInPoint : public rt::MovieClip, public screens::TrainingPoint {
public:
    void initData() override { ++inits; }
    void updateData() override { ++updates; }
    void updateXpSpeed() override { ++speeds; }
    void ClearUp() override {
        ++clearUps;
        removeFromParent();
    }
    int inits = 0, updates = 0, speeds = 0, clearUps = 0;
};

TEST_F(Village, TheTrainingPointStandsOnTheRainbowNodeAndStepsWithTheScreen) {
    std::shared_ptr<StandInPoint> point;
    TroopsPage::makeTrainingPoint = [&point] {
        point = rt::make<StandInPoint>();
        return point;
    };
    TroopsPage& p = enterVillage();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->parent(), GM::s.bgLayer.get());
    EXPECT_DOUBLE_EQ(point->x, GameBG::NodeArr[24]->x * GM::s.appScale);
    EXPECT_DOUBLE_EQ(point->y, GameBG::NodeArr[24]->y * GM::s.appScale);
    EXPECT_EQ(point->inits, 1);
    step(3);
    EXPECT_EQ(point->updates, 3);
    p.ClickBtn("xpSpeed_btn");
    EXPECT_EQ(point->speeds, 1);
    // The village figures loop on while a panel is open; only the world's pause holds them.
    // The screen's own step goes on either way.
    int witchFrame = p.heroSkillWitch->nextF;
    const int guyFrame = p.hireHeroGuy->nextF;
    GM::s.duringLevelProgressBar = true;
    step(2);
    EXPECT_NE(p.heroSkillWitch->nextF, witchFrame);
    EXPECT_NE(p.hireHeroGuy->nextF, guyFrame);
    EXPECT_EQ(point->updates, 5);
    GM::s.duringLevelProgressBar = false;
    GM::s.GameState = "paused";
    witchFrame = p.heroSkillWitch->nextF;
    step(2);
    EXPECT_EQ(p.heroSkillWitch->nextF, witchFrame);
    GM::s.GameState = "troops";
    GM::s.GamePageArr.emplace_back("selectLevel");
    step();
    EXPECT_EQ(point->clearUps, 1);
}

// The options page and the key list are the battle's too: the village fills them, hands them
// its released names and clears them like its own panels.
TEST_F(Village, TheRealOptionsPageAndKeyListOpenAndCloseFromTheVillage) {
    own({0});
    TroopsPage& p = enterVillage(10);
    GM::s.videoQ = "HIGH";
    auto openOptions = [&] {
        tapOn(*p.option_btn);
        step();
        EXPECT_EQ(TroopsPage::ctPanel(), "optionPanel");
        auto options = std::dynamic_pointer_cast<screens::OptionPanel>(p.optionPanel);
        EXPECT_TRUE(options && options->parent() == GM::s.uiLayer.get());
        return options;
    };
    auto pressOn = [&](screens::OptionPanel& options, const char* button) {
        auto b = options.optionPage->getChildByName(button);
        ASSERT_TRUE(b) << button;
        tapOn(*b);
        step();
    };
    auto options = openOptions();
    ASSERT_TRUE(options);
    // The village's page frame, its markers on the settings.
    EXPECT_EQ(options->optionPage->currentFrame(), 4);
    auto marker = options->optionPage->getChildByName("videoSelected")->asContainer();
    EXPECT_EQ(marker->childAs<rt::TextField>("state_txt")->text(), "HIGH");
    pressOn(*options, "resume_btn");
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_FALSE(options->parent());
    // Keys: the page closes, the key list opens filled, its close button ends it.
    options = openOptions();
    ASSERT_TRUE(options);
    pressOn(*options, "keySettings_btn");
    EXPECT_FALSE(options->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "keySettingsPanel");
    auto keys = std::dynamic_pointer_cast<screens::KeySettingPanel>(p.keySettingPanel);
    ASSERT_TRUE(keys && keys->parent() == GM::s.uiLayer.get());
    auto row = keys->childAs<rt::MovieClip>("keyString01_mc");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->childAs<rt::TextField>("keyName_txt")->text(), "R");
    tapOn(*keys->getChildByName("keySettingsDone_btn"));
    step();
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_FALSE(p.keySettingPanel);
}

// The village's key list fills the screen at every size, so its buttons stay in reach.
class VillageKeyList : public testing_support::VillageScreenFixture,
                       public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void beforeStart() override { std::tie(screenWidth, screenHeight) = GetParam(); }
};

TEST_P(VillageKeyList, OpensAndClosesByPointer) {
    own({0});
    TroopsPage& p = enterVillage(10);
    const double w = screenWidth, h = screenHeight, s = GM::s.appScale;
    auto openKeys = [&] {
        tapOn(*p.option_btn);
        step();
        auto options = std::dynamic_pointer_cast<screens::OptionPanel>(p.optionPanel);
        EXPECT_TRUE(options);
        if (!options) return std::shared_ptr<screens::KeySettingPanel>();
        tapOn(*options->optionPage->getChildByName("keySettings_btn"));
        step();
        EXPECT_EQ(TroopsPage::ctPanel(), "keySettingsPanel");
        return std::dynamic_pointer_cast<screens::KeySettingPanel>(p.keySettingPanel);
    };
    for (const char* closer : {"closeKeyBoradBtn", "keySettingsDone_btn"}) {
        SCOPED_TRACE(closer);
        auto keys = openKeys();
        ASSERT_TRUE(keys);
        EXPECT_DOUBLE_EQ(keys->scaleX, s);
        auto button = keys->getChildByName(closer);
        ASSERT_TRUE(button);
        const rt::Rect b = button->getBounds(nullptr);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, w);
        EXPECT_LE(b.y + b.height, h);
        if (std::string(closer) == "keySettingsDone_btn") {
            EXPECT_NEAR(b.x + b.width / 2, w / 2, 2);
        }
        tapOn(*button);
        step();
        EXPECT_EQ(TroopsPage::ctPanel(), "empty");
        EXPECT_FALSE(keys->parent());
        EXPECT_FALSE(p.keySettingPanel);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VillageKeyList,
                         testing::Values(std::pair{640, 360}, std::pair{1920, 1080}, std::pair{992, 558}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(Village, TheClearUpTakesTheScreenApartAndLeavesTheClassFields) {
    own({0});
    TroopsPage& p = enterVillage(8);
    auto witch = p.heroSkillWitch;
    auto recruit = p.recruitBtn;
    TroopsPage::ctPanel() = "achPanel";
    TroopsPage::ntPanelArr = {"itemRoomPanel"};
    GM::s.GameState = "paused";
    GM::s.GamePageArr.emplace_back("selectLevel");
    step();
    EXPECT_FALSE(p.parent());
    EXPECT_FALSE(witch->parent());
    EXPECT_FALSE(witch->stepping());
    EXPECT_FALSE(recruit->parent());
    EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
    EXPECT_EQ(TroopsPage::ctPanel(), "achPanel");
    EXPECT_EQ(TroopsPage::ntPanelArr.size(), 1u);
}

// The options page and the key list are battle panels as well: the village fills them, passes
// them the pointer's presses and leads from the page to the key list and to the title screen.
TEST_F(Village, TheOptionsPageTakesPressesAndLeadsToTheKeyListAndTheTitle) {
    own({0});
    TroopsPage& p = enterVillage(20);
    auto pageButton = [](const std::shared_ptr<screens::OptionPanel>& panel, const char* name) {
        return panel->optionPage->childAs<shell::ButtonMC>(name);
    };
    auto mark = [](const std::shared_ptr<screens::OptionPanel>& panel) {
        auto m = panel->optionPage->childAs<rt::MovieClip>("videoSelected");
        auto t = m ? m->childAs<rt::TextField>("state_txt") : nullptr;
        return t ? t->text() : "<none>";
    };
    tapOn(*p.option_btn);
    step(2);
    auto options = std::dynamic_pointer_cast<screens::OptionPanel>(p.optionPanel);
    ASSERT_TRUE(options);
    EXPECT_EQ(TroopsPage::ctPanel(), "optionPanel");
    EXPECT_EQ(options->optionPage->currentFrame(), 4);
    EXPECT_EQ(mark(options), "HIGH");
    tapOn(*pageButton(options, "mid_btn"));
    EXPECT_EQ(GM::s.videoQ, "MEDIUM");
    EXPECT_EQ(mark(options), "MID");

    // The key list opens from the page and closes on its own button.
    tapOn(*pageButton(options, "keySettings_btn"));
    step(2);
    EXPECT_FALSE(options->parent());
    EXPECT_EQ(TroopsPage::ctPanel(), "keySettingsPanel");
    auto keys = std::dynamic_pointer_cast<rt::MovieClip>(p.keySettingPanel);
    ASSERT_TRUE(keys);
    tapOn(*keys->childAs<shell::ButtonMC>("keySettingsDone_btn"));
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    EXPECT_FALSE(p.keySettingPanel);

    // The page again: its title button leaves the village for the title screen.
    tapOn(*p.option_btn);
    step(2);
    options = std::dynamic_pointer_cast<screens::OptionPanel>(p.optionPanel);
    ASSERT_TRUE(options);
    tapOn(*pageButton(options, "backToMainMenu_btn"));
    step(6);
    EXPECT_EQ(GM::s.GameState, "mainMenu");
    EXPECT_FALSE(options->parent());
}

} // namespace
