// The options page for its three openers, and the key list.
#include <gtest/gtest.h>

#include "battle/game_ui.hpp"
#include "runtime/render.hpp"
#include "screens/key_setting_panel.hpp"
#include "screens/option_panel.hpp"
#include "support/headless.hpp"
#include "support/menus_fixture.hpp"

using screens::KeySettingPanel;
using screens::OptionPanel;
using services::GameSound;
using shell::GM;

namespace {

// Runs the real page inside a started game and puts recording lambdas in place of the host calls
// it makes. What the page asks of the battle lands in battleSlot and battleQueue, and what it
// queues for the village lands in villageQueue. Everything else is read from GM::s and GameSound,
// so a test can tell which opener was answered.
class Options : public testing_support::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        start(992, 558);
        step(2);
        // The tests compare this queue whole, so words left from the start of the game must be
        // gone before a page opens.
        GM::s.GamePageArr.clear();
        // The hosts are static members shared by all pages, so they are set before one is opened.
        // The village's slot needs no lambda: it is GM::s.ctPanel, which the tests read directly.
        OptionPanel::battleHost.freePanel = [this] { battleSlot = "empty"; };
        OptionPanel::battleHost.queuePanel = [this](const std::string& p) { battleQueue.push_back(p); };
        OptionPanel::troopsHost.queuePanel = [this](const std::string& p) { villageQueue.push_back(p); };
    }
    void TearDown() override {
        // The quality belongs to the renderer and outlives the page. Without this, a test that
        // ends on Medium would hand it on to the next one.
        rt::setQuality(rt::Quality::High);
        MenusFixture::TearDown();
    }
    // Opens a page as the opener of the state does.
    std::shared_ptr<OptionPanel> open(const std::string& onState, const std::string& gameState) {
        // The game state is set before the page is made, and initData runs last, once the page has
        // its parent. The page then stays open until the test closes it.
        GM::s.GameState = gameState;
        auto panel = screens::makeOptionPanel(onState);
        GM::s.uiLayer->addChild(panel);
        panel->initData();
        return panel;
    }
    static std::string word(OptionPanel& p, const char* marker) {
        return p.optionPage->getChildByName(marker)->asContainer()->childAs<rt::TextField>("state_txt")->text();
    }
    // A setting shows its choice by where its marker stands, so equal coordinates mean chosen. The
    // comparison is exact: a marker slightly off its button counts as not chosen.
    static bool on(OptionPanel& p, const char* marker, const char* button) {
        auto m = p.optionPage->getChildByName(marker);
        auto b = p.optionPage->getChildByName(button);
        return m->x == b->x && m->y == b->y;
    }
    // Starts as taken by the page, so a change to "empty" proves that freePanel was called.
    std::string battleSlot = "optionPanel";
    std::vector<std::string> battleQueue, villageQueue;
};

TEST_F(Options, PageByLanguageAndFrameByScreen) {
    // Indexes 1 to 3 have a page of their own; 4 and 7 have none and fall back to the English page
    // of index 0.
    const std::pair<int, const char*> pages[] = {{0, "OptionPanelEn"}, {1, "OptionPanelZh"}, {2, "OptionPanelFr"},
                                                 {3, "OptionPanelEs"}, {4, "OptionPanelEn"}, {7, "OptionPanelEn"}};
    for (const auto& [index, page] : pages) EXPECT_STREQ(OptionPanel::pageFor(index), page) << index;
    GM::s.LanguageIndex = 4;
    auto village = open("troops", "troops");
    EXPECT_EQ(village->optionPage->className(), "OptionPanelEn");
    // The opener picks the frame, whatever the language: 4 for the village here, 1 for the battle
    // below.
    EXPECT_EQ(village->optionPage->currentFrame(), 4);
    EXPECT_TRUE(village->optionPage->getChildByName("backToMainMenu_btn"));
    EXPECT_TRUE(village->optionPage->getChildByName("keySettings_btn"));
    // OptionPanelOpened is one flag for the whole class, so the first page is closed before
    // another opens.
    village->ClearUp();
    GM::s.LanguageIndex = 1;
    auto battle = open("battle", "paused");
    EXPECT_EQ(battle->optionPage->className(), "OptionPanelZh");
    EXPECT_EQ(battle->optionPage->currentFrame(), 1);
    EXPECT_TRUE(battle->optionPage->getChildByName("keySettings_btn"));
    // The marker stands at the same point as the chosen button, so it must not take the mouse
    // itself.
    EXPECT_FALSE(battle->optionPage->getChildByName("videoSelected")->mouseEnabled);
}

TEST_F(Options, MarkersFollowTheSettings) {
    // Both settings are changed before the page opens, so the markers must be placed from them by
    // initData and not by a click. Music keeps its default, on.
    GM::s.videoQ = "MEDIUM";
    GM::s.soundOn = false;
    auto p = open("mainMenu", "mainMenu");
    EXPECT_TRUE(on(*p, "videoSelected", "mid_btn"));
    EXPECT_EQ(word(*p, "videoSelected"), "MID");
    EXPECT_TRUE(on(*p, "soundSelected", "soundFxOff_btn"));
    EXPECT_EQ(word(*p, "soundSelected"), "OFF");
    EXPECT_TRUE(on(*p, "musicSelected", "musicOn_btn"));
    struct Case {
        const char* click;
        const char* marker;
        const char* button;
        const char* word;
    };
    const Case cases[] = {{"low_btn", "videoSelected", "low_btn", "LOW"},     {"high_btn", "videoSelected", "high_btn", "HIGH"},
                          {"soundFxOn_btn", "soundSelected", "soundFxOn_btn", "ON"},
                          {"musicOff_btn", "musicSelected", "musicOff_btn", "OFF"},
                          {"musicOn_btn", "musicSelected", "musicOn_btn", "ON"}};
    // The clicks work on one page in order, each starting from what the last one left. Sound
    // starts off, so soundFxOn_btn is a real change, and music goes off before it comes back on.
    for (const Case& c : cases) {
        p->ClickBtn(c.click);
        EXPECT_TRUE(on(*p, c.marker, c.button)) << c.click;
        EXPECT_EQ(word(*p, c.marker), c.word) << c.click;
    }
    // high_btn was the last video click of the loop, so the stored word and the renderer must both
    // say high.
    EXPECT_EQ(GM::s.videoQ, "HIGH");
    EXPECT_EQ(rt::quality(), rt::Quality::High);
    p->ClickBtn("mid_btn");
    EXPECT_EQ(rt::quality(), rt::Quality::Medium);
}

TEST_F(Options, SoundOffSoundsFirstAndMusicComesBackToTheStoppedTune) {
    auto p = open("troops", "troops");
    GameSound::soundRequests.clear();
    // Sound is on already, so this click changes nothing and must ask for no sound.
    p->ClickBtn("soundFxOn_btn");
    EXPECT_TRUE(GameSound::soundRequests.empty());
    p->ClickBtn("soundFxOff_btn");
    // The request is in the log although the flag ends false: turning sound off must still be
    // heard, so the request goes out with the click.
    EXPECT_EQ(GameSound::soundRequests, std::vector<std::string>{"soundOff"});
    EXPECT_FALSE(GM::s.soundOn);
    // Gives the page a known tune to stop. Turning music off keeps its name in tmpMusic, and
    // turning it on again brings that name back as currentMusic.
    GameSound::gameMusicHandler("battleStart");
    p->ClickBtn("musicOff_btn");
    EXPECT_FALSE(GM::s.musicOn);
    EXPECT_EQ(GameSound::tmpMusic, "battleStart");
    p->ClickBtn("musicOn_btn");
    EXPECT_TRUE(GM::s.musicOn);
    EXPECT_EQ(GM::s.currentMusic, "battleStart");
}

TEST_F(Options, CloseHandsBackToEachOpener) {
    // The village's slot is marked as taken, so the "empty" below can come from nothing but the
    // close.
    GM::s.ctPanel = "optionPanel";
    auto village = open("troops", "troops");
    village->ClickBtn("closeOtpions_btn");
    EXPECT_EQ(GM::s.ctPanel, "empty");
    EXPECT_FALSE(village->parent());
    EXPECT_FALSE(OptionPanel::OptionPanelOpened);

    // The battle's page is left through resume_btn, which frees the battle's slot and also ends
    // the pause: the state goes from "paused" to "play".
    auto battle = open("battle", "paused");
    battle->ClickBtn("resume_btn");
    EXPECT_EQ(battleSlot, "empty");
    EXPECT_EQ(GM::s.GameState, "play");
    EXPECT_FALSE(OptionPanel::OptionPanelOpened);

    // The title has no pause to end, so its state must stay as it was.
    auto title = open("mainMenu", "mainMenu");
    title->ClickBtn("closeOtpions_btn");
    EXPECT_EQ(GM::s.GameState, "mainMenu");
    // The queue is not cleared between the three parts, so it holds one save of the settings for
    // each close.
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"saveGameSettings", "saveGameSettings", "saveGameSettings"}));
}

TEST_F(Options, BackToTheTitlePerOpener) {
    struct Case {
        const char* onState;
        const char* gameState;
        std::vector<std::string> words;
    };
    // Each opener saves the game first, and the battle and the village then queue their own word
    // for leaving. The title is already where the button leads, so the save is all it queues.
    const Case cases[] = {{"battle", "paused", {"saveGameData", "leaveBattleToMainMenu"}},
                          {"troops", "troops", {"saveGameData", "leaveTroopsToMainMenu"}},
                          {"mainMenu", "mainMenu", {"saveGameData"}}};
    for (const Case& c : cases) {
        GM::s.GamePageArr.clear();
        GM::s.ctPanel = "optionPanel";
        battleSlot = "optionPanel";
        auto p = open(c.onState, c.gameState);
        p->ClickBtn("backToMainMenu_btn");
        // Compared before ClearUp, which queues "saveGameSettings" and would add to the words.
        EXPECT_EQ(GM::s.GamePageArr, c.words) << c.onState;
        EXPECT_TRUE(p->parent()) << c.onState;  // the page waits for its screen's clear-up
        EXPECT_TRUE(OptionPanel::OptionPanelOpened);
        p->ClearUp();
        EXPECT_FALSE(OptionPanel::OptionPanelOpened);
    }
    // The slots are set again at the top of each pass, so these two lines speak for the last case
    // alone, the title.
    EXPECT_EQ(battleSlot, "optionPanel");  // the title opener frees no slot
    EXPECT_EQ(GM::s.ctPanel, "optionPanel");
}

TEST_F(Options, ASecondClearUpChangesNothing) {
    auto first = open("troops", "troops");
    first->ClearUp();
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"saveGameSettings"});
    // Another page is open when the village clears the first one again.
    auto second = open("troops", "troops");
    // The open flag is shared by all pages. If a repeated clear-up ran in full, it would mark the
    // second page as closed while it still stands on the stage, and queue a second save.
    first->ClearUp();
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"saveGameSettings"});
    EXPECT_TRUE(OptionPanel::OptionPanelOpened);
    EXPECT_TRUE(second->parent());
}

TEST_F(Options, TheKeyListButtonQueuesTheKeyListAndTheCoverLeavesByItself) {
    struct Case {
        const char* onState;
        const char* gameState;
    };
    for (const Case& c : {Case{"battle", "paused"}, Case{"troops", "troops"}, Case{"mainMenu", "mainMenu"}}) {
        battleQueue.clear();
        villageQueue.clear();
        GameSound::soundRequests.clear();
        // The cover is added to the top layer, so it is found by counting children: one more after
        // the click, and the old count once it has gone.
        const int before = GM::s.topLayer->numChildren();
        auto p = open(c.onState, c.gameState);
        p->ClickBtn("keySettings_btn");
        EXPECT_FALSE(p->parent());
        EXPECT_FALSE(OptionPanel::OptionPanelOpened);
        EXPECT_EQ(GameSound::soundRequests, std::vector<std::string>{"openDoor"});
        // Both queues are compared in every pass, so a request sent to the wrong host fails too.
        // The title must leave both empty.
        EXPECT_EQ(battleQueue, std::string(c.onState) == "battle" ? std::vector<std::string>{"keySettingsPanel"}
                                                                   : std::vector<std::string>{});
        EXPECT_EQ(villageQueue, std::string(c.onState) == "troops" ? std::vector<std::string>{"keySettingsPanel"}
                                                                    : std::vector<std::string>{});
        EXPECT_EQ(GM::s.topLayer->numChildren(), before + 1);
        // Nothing here removes the cover: it has to take itself off within these 20 frames.
        step(20);
        EXPECT_EQ(GM::s.topLayer->numChildren(), before) << c.onState;
    }
}

// Stands outside the fixture and starts no game, so it loads the assets, resets the state and
// installs the screens itself before it asks for the panel.
TEST(KeyList, RowsShowTheSkillKeys) {
    testing_support::Headless h(992, 558);
    (void)rt::loadAssets(rt::defaultAssetDir());
    shell::GM::resetState();
    screens::install();
    auto panel = screens::makeKeySettingsPanel();
    ASSERT_TRUE(panel);
    h.stage->addChild(panel);
    // Keys are changed before initData, which writes the rows. Index 3 gets a key without a name
    // and must read "Null"; index 4 gets 20, Caps Lock, and must read "CAPS".
    GM::s.SkillArr[3].keyCode = 119;  // F8 has no row
    GM::s.SkillArr[4].keyCode = 20;
    panel->initData();
    std::string keys;
    for (int k = 0; k < 17; ++k) {
        auto row = panel->row(k);
        ASSERT_TRUE(row) << k;
        EXPECT_EQ(row->currentFrame(), 1);
        // Frames count from 1 and rows from 0, so row 0 shows frame 1 and row 16 shows frame 17.
        EXPECT_EQ(row->childAs<rt::MovieClip>("skillIcon_mc")->currentFrame(), k + 1);
        EXPECT_FALSE(row->mouseChildren);
        keys += row->childAs<rt::TextField>("keyName_txt")->text() + " ";
    }
    // One string checks the 17 names and their order together. Each name is followed by a space,
    // hence the one at the end.
    EXPECT_EQ(keys, "Q R W Null CAPS S V C Z X D F 3 1 2 4 5 ");
    panel->ClearUp();
    EXPECT_FALSE(panel->getChildByName("closeKeyBoradBtn"));
    EXPECT_FALSE(panel->getChildByName("keySettingsDone_btn"));
    // The changed keys live in the global state, so they are put back for later tests.
    shell::GM::resetState();
}

} // namespace

namespace {

// The battle opens the same page and key list through its panel makers.
class BattleOptions : public testing_support::MenusFixture {};

// Uses the real GameUI instead of the recording lambdas, so it checks that the battle's own slot
// and queue are wired to the page.
TEST_F(BattleOptions, TheBattleQueueOpensAndClosesThem) {
    start(992, 558);
    step(2);
    battle::GameUI::resetClassState();
    GM::s.GameState = "paused";
    // The slot is marked as taken by hand, because the test calls the maker directly and not
    // through the battle's queue.
    battle::GameUI::curPanel = "optionPanel";
    auto panel = std::dynamic_pointer_cast<OptionPanel>(battle::GameUI::makers.optionPanel());
    ASSERT_TRUE(panel);
    // Both are already set when the maker returns, before the page is on the stage or has run
    // initData.
    EXPECT_EQ(OptionPanel::OnState, "battle");
    EXPECT_TRUE(OptionPanel::OptionPanelOpened);
    GM::s.uiLayer->addChild(panel);
    panel->initData();
    panel->ClickBtn("keySettings_btn");
    EXPECT_EQ(battle::GameUI::curPanel, "empty");
    EXPECT_EQ(battle::GameUI::nextPanelArr, std::vector<std::string>{"keySettingsPanel"});
    auto keys = std::dynamic_pointer_cast<KeySettingPanel>(battle::GameUI::makers.keySettingPanel());
    ASSERT_TRUE(keys);
    // The flag is raised by hand, as if the list were waiting for a key, to show that the battle
    // can end that wait from outside.
    KeySettingPanel::waitingKeyBoard = true;
    battle::GameUI::makers.stopWaitingKeyBoard();
    EXPECT_FALSE(KeySettingPanel::waitingKeyBoard);
    battle::GameUI::resetClassState();
}

} // namespace
