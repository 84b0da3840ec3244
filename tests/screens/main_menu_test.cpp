// The title screen, its slot panel and delete caution, the credits page and the languages.
#include <gtest/gtest.h>

#include "screens/login_panels.hpp"
#include "shell/button_mc.hpp"
#include "support/menus_fixture.hpp"

using screens::LoginPanelMobile;
using screens::MainMenu;
using screens::OptionPanel;
using shell::GM;

namespace {

// Runs the title screen from start-up to the choice of a slot, checking captions, languages, the
// options and credits pages, and deletion. Most tests reach the title with startToTitle(), then
// press buttons by name through ClickBtn; real pointer taps are used where hit testing matters.
// Results are read from the static GM::s and from the job queue GM::s.GamePageArr, whose jobs take
// effect only when the queue is run, so tests check the queued names before draining it.
TEST(SlotCaption, EndsOfEachModeAndPastTheLastHardRoom) {
    struct Case {
        bool empty;
        long long maxRoom;
        int lang;
        const char* caption;
    };
    // Each mode spans 180 rooms counted from 0: room 89 is the ninetieth, hence 50%, and room 180
    // starts Hard at 1%. Rooms past 359 stay at Hard 100%, up to the largest 32-bit value. An
    // empty slot ignores its room number, and an unknown language such as 9 reads in English.
    const Case cases[] = {
        {false, 0, 0, "Normal 1%"},     {false, 89, 0, "Normal 50%"},  {false, 179, 0, "Normal 100%"},
        {false, 180, 0, "Hard 1%"},     {false, 359, 2, "Hard 100%"},  {false, 360, 0, "Hard 100%"},
        {false, 5000, 1, "Hard 100%"},  {false, 2147483647LL, 0, "Hard 100%"},
        {true, 77, 0, "New Game"},      {true, 0, 1, "新存档"},         {true, 0, 2, "Nouveau jeu"},
        {true, 0, 3, "Nuevo juego"},    {true, 0, 4, "Bagong Laro"},   {true, 0, 9, "New Game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginPanelMobile::slotCaption(c.empty, c.maxRoom, c.lang), c.caption) << c.maxRoom << " " << c.lang;
}

class Title : public testing_support::MenusFixture {};

TEST_F(Title, RestsWithTheMarkerOnTheStoredLanguageAndHoldsNoGame) {
    device.locale = "zh_TW";
    // Both flags are set before the start: the title must clear useLocalSave itself, and the
    // sponsor logo must ignore the pointer even on the sponsor's site.
    GM::s.useLocalSave = true;
    GM::s.onSponsorSite = true;
    startToTitle();
    EXPECT_EQ(GM::s.Language, "zh-TW");
    EXPECT_FALSE(GM::s.useLocalSave);
    auto marker = menu()->getChildByName("LangSelected");
    auto zh = menu()->getChildByName("languageZh_btn");
    ASSERT_TRUE(marker && zh);
    EXPECT_EQ(marker->x, zh->x);
    EXPECT_FALSE(menu()->getChildByName("jorvex_btn")->mouseEnabled);
    // The sponsor logo of the credits page ignores the pointer too.
    menu()->ClickBtn("creditsBtn");
    ASSERT_TRUE(menu()->creditsPage);
    EXPECT_FALSE(menu()->creditsPage->getChildByName("jorvex_btn")->mouseEnabled);
}

// While the title comes in, the two big buttons read in the language in force, frame by frame,
// and the language marker comes in on that language's flag.
TEST_F(Title, TheButtonLabelsStayOnTheLanguageWhileTheTitleComesIn) {
    device.locale = "fr_FR";
    // startToTitle() is not used here because the frames in which the title comes in are the ones
    // under test.
    start(992, 558);
    // The limit of 600 frames turns a start that never reaches the title into a failure at the
    // next line instead of an endless loop.
    for (int i = 0; i < 600 && GM::s.GameState != "mainMenu"; ++i) step();
    ASSERT_EQ(GM::s.GameState, "mainMenu");
    // The buttons and the marker may be absent on some frames, so their checks are conditional.
    // These counters prove at the end that the checks really ran.
    int seen = 0, marked = 0;
    for (int i = 0; i < 70; ++i) {
        step();
        ASSERT_TRUE(menu());
        auto marker = menu()->getChildByName("LangSelected");
        auto fr = menu()->getChildByName("languageFr_btn");
        if (marker && marker->visible) {
            ++marked;
            ASSERT_TRUE(fr) << "frame " << menu()->currentFrame();
            EXPECT_EQ(marker->x, fr->x) << "frame " << menu()->currentFrame();
        }
        auto play = menu()->childAs<shell::ButtonMC>("newGame_btn");
        auto credits = menu()->childAs<shell::ButtonMC>("creditsBtn");
        if (play && play->btn()) {
            ++seen;
            // Label frames follow the language index plus one, so French (2) is frame 3.
            EXPECT_EQ(play->btn()->currentFrame(), 3) << "frame " << menu()->currentFrame();
        }
        if (credits && credits->crediteMc()) {
            EXPECT_EQ(credits->crediteMc()->currentFrame(), 3) << "frame " << menu()->currentFrame();
        }
    }
    EXPECT_GT(seen, 10);
    EXPECT_GE(marked, 20);
}

TEST_F(Title, LanguagesAreStoredByCodeAndMoveTheMarker) {
    startToTitle();
    struct Case {
        const char* button;
        const char* code;
        int index;
    };
    // English comes last so that its press is a real change, from Filipino, and not a repeat of
    // the language already in force.
    const Case cases[] = {{"languageZh_btn", "zh-CN", 1}, {"languageFr_btn", "fr", 2}, {"languageEs_btn", "es", 3},
                          {"languageFilipino_btn", "filipino", 4}, {"languageEn_btn", "en", 0}};
    for (const Case& c : cases) {
        menu()->ClickBtn(c.button);
        EXPECT_EQ(GM::s.Language, c.code);
        EXPECT_EQ(GM::s.LanguageIndex, c.index);
        EXPECT_EQ(menu()->getChildByName("LangSelected")->x, menu()->getChildByName(c.button)->x) << c.button;
        auto label = std::dynamic_pointer_cast<shell::ButtonMC>(menu()->getChildByName("newGame_btn"))->btn();
        EXPECT_EQ(label->currentFrame(), c.index + 1);
    }
    // Nothing reaches the settings record until the next settings save.
    EXPECT_FALSE(queued("saveGameSettings"));
}

TEST_F(Title, WhileTheOptionsAreOpenOnlyTheOptionsReact) {
    startToTitle();
    menu()->ClickBtn("option_btn");
    ASSERT_TRUE(OptionPanel::OptionPanelOpened);
    // Emptied so that the check after the loop sees only what these presses queue.
    GM::s.GamePageArr.clear();
    // The list covers starting a game, a language, the credits, the service button and both slot
    // actions, none of which may act behind the options page.
    for (const char* name : {"newGame_btn", "languageFr_btn", "creditsBtn", "gameServiceBtn", "resetData3_btn", "gameSlot3_btn"})
        menu()->ClickBtn(name);
    EXPECT_FALSE(menu()->loginPanel);
    EXPECT_FALSE(menu()->creditsPage);
    EXPECT_FALSE(menu()->caution);
    EXPECT_EQ(GM::s.Language, "en");
    EXPECT_TRUE(GM::s.GamePageArr.empty());
    menu()->ClickBtn("soundFxOff_btn");
    EXPECT_FALSE(GM::s.soundOn);
    // On the title the page's title-screen button only saves, and the page stays.
    menu()->ClickBtn("backToMainMenu_btn");
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"saveGameData"});
    EXPECT_TRUE(OptionPanel::OptionPanelOpened);
    menu()->ClickBtn("closeOtpions_btn");
    EXPECT_FALSE(OptionPanel::OptionPanelOpened);
    // The same button that was ignored above works again once the options are closed.
    menu()->ClickBtn("creditsBtn");
    EXPECT_TRUE(menu()->creditsPage);
}

TEST_F(Title, TheMakersLogoLinksOnlyFromTheCreditsPage) {
    startToTitle();
    // This press must open nothing, so the single link counted below can only come from the
    // credits page.
    menu()->ClickBtn("logoBtn");
    EXPECT_TRUE(links.opened.empty());
    menu()->ClickBtn("creditsBtn");
    ASSERT_TRUE(menu()->creditsPage && menu()->creditsPage->parent());
    menu()->ClickBtn("myLogoBtn");
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], rt::LinkAddresses::fromBuild().maker);
    menu()->ClickBtn("closeCreditBtn");
    EXPECT_FALSE(menu()->creditsPage);
}

TEST_F(Title, SlotPanelShowsEachSlotAndHidesTheDeleteButtonOfAnEmptyOne) {
    startToTitle();
    GM::s.NoSavedDataArr[4] = false;
    GM::s.maxRNArr[4] = 180;
    // A real tap at the button's place on the stage, so the pointer's path to the button is tested
    // as well as its action.
    tap(496, 270);  // newGame_btn
    auto panel = menu()->loginPanel;
    ASSERT_TRUE(panel);
    // The slot captions are read after a frame has run with the panel open.
    step();
    auto caption = [&](int n) {
        auto b = panel->childAs<shell::ButtonMC>("gameSlot" + std::to_string(n) + "_btn");
        return b->slotBtnDetail()->childAs<rt::TextField>("slot_txt")->text();
    };
    EXPECT_EQ(caption(3), "New Game");
    EXPECT_EQ(caption(4), "Hard 1%");
    EXPECT_FALSE(panel->getChildByName("resetData3_btn")->visible);
    EXPECT_TRUE(panel->getChildByName("resetData4_btn")->visible);
    // A hidden delete button takes no press: the press falls to the panel behind it.
    const rt::Point at = stagePos(*panel->getChildByName("resetData3_btn"));
    EXPECT_NE(stage->hitTarget(at), panel->getChildByName("resetData3_btn").get());
    tap(at.x, at.y);
    EXPECT_FALSE(menu()->caution);
    // A save made elsewhere shows at the next frame.
    GM::s.maxRNArr[4] = 89;
    GM::s.NoSavedDataArr[4] = false;
    step();
    EXPECT_EQ(caption(4), "Normal 50%");
    menu()->ClickBtn("closeSlot_btn");
    EXPECT_FALSE(menu()->loginPanel);
    EXPECT_FALSE(panel->parent());
}

TEST_F(Title, KeepingASlotAtTheCautionAndSavingOnTheTitleWriteNoSlot) {
    startToTitle();
    GM::s.NoSavedDataArr[4] = false;
    GM::s.maxRNArr[4] = 50;
    // Differs from the slot's 50 so that a save writing the game in memory into slot 4 would show.
    GM::s.maxRN = 120;  // the game last played, still in memory
    menu()->ClickBtn("newGame_btn");
    menu()->ClickBtn("resetData4_btn");
    // Pressing delete already selects the slot, before anything is confirmed, so the save run
    // below has slot 4 as the current one.
    EXPECT_EQ(GM::s.curSlotN, 4);
    ASSERT_TRUE(menu()->caution);
    EXPECT_EQ(sounds("turnPaper"), 1);
    step();
    auto detail = menu()->caution->childAs<rt::MovieClip>("detail_mc");
    EXPECT_EQ(detail->currentFrame(), 2);  // English caution
    menu()->ClickBtn("closeOverrideTipBtn");
    EXPECT_FALSE(menu()->caution);
    // Runs the save job directly. Slot 4 must keep room 50 and stay marked as used, although the
    // current game stands at 120.
    run("saveGameData");
    EXPECT_EQ(GM::s.maxRNArr[4], 50);
    EXPECT_FALSE(GM::s.NoSavedDataArr[4]);
}

TEST_F(Title, DeletingASlotThenStartingItBeginsTheStory) {
    startToTitle();
    GM::s.NoSavedDataArr[3] = false;
    GM::s.maxRNArr[3] = 200;
    menu()->ClickBtn("newGame_btn");
    menu()->ClickBtn("resetData3_btn");
    menu()->ClickBtn("deleteSlotData_btn");
    EXPECT_EQ(sounds("notEnoughMoney"), 1);
    EXPECT_FALSE(menu()->caution);
    // Confirming only queues the removal; the slot reads as empty after drain() has run the job.
    EXPECT_TRUE(queued("removeCookie"));
    drain();
    EXPECT_TRUE(GM::s.NoSavedDataArr[3]);
    EXPECT_EQ(GM::s.maxRNArr[3], 0);
    // Holds the title so that its removal from the stage can still be checked after the slot
    // press.
    auto title = gm().mainMenu;
    menu()->ClickBtn("gameSlot3_btn");
    // An empty slot loads the default data before the story is added, and both jobs wait in the
    // queue in that order. useLocalSave is already on by then.
    EXPECT_EQ(GM::s.GamePageArr, (std::vector<std::string>{"loadDefaultData", "addStartStory"}));
    EXPECT_TRUE(GM::s.useLocalSave);
    EXPECT_EQ(GM::s.curSlotN, 3);
    EXPECT_FALSE(title->parent());
    drain();
    EXPECT_EQ(GM::s.GameState, "openStroy");
    EXPECT_TRUE(gm().startStory && gm().startStory->parent());
}

TEST_F(Title, AUsedSlotLoadsItsGame) {
    startToTitle();
    // Marking the slot as used is what selects the other path: one job that loads the stored game,
    // with no default data and no story.
    GM::s.NoSavedDataArr[5] = false;
    menu()->ClickBtn("newGame_btn");
    menu()->ClickBtn("gameSlot5_btn");
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"loadCookieToGame"});
    EXPECT_EQ(GM::s.curSlotN, 5);
}

} // namespace
