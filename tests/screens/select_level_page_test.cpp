// The level select: first page, cards, locks and ranks, arrows, mode, drag, fling and paging.
#include <gtest/gtest.h>

#include "screens/select_level_page.hpp"
#include "support/menus_fixture.hpp"

using screens::SelectLevelPage;
using shell::GM;

namespace {

// The cases fit room / 10, cut to 2 .. 15 in mode 0 and to 20 .. 33 in mode 1: room 29 gives 2,
// room 170 gives 17 and is cut to 15, and room 350 gives 35 and is cut to 33.
TEST(LevelSelectFirstPage, ByRoomAndMode) {
    struct Case {
        int room, mode, page;
    };
    const Case cases[] = {{0, 0, 2}, {29, 0, 2}, {30, 0, 3}, {120, 0, 12}, {170, 0, 15}, {179, 1, 20},
                          {209, 1, 20}, {210, 1, 21}, {350, 1, 33}, {500, 0, 15}};
    for (const Case& c : cases) EXPECT_EQ(SelectLevelPage::firstPage(c.room, c.mode), c.page) << c.room << " " << c.mode;
}

// Opens the page through the game's own "selectLevel" word and then drives it directly. Six cards
// show ten rooms each, and card i of page p begins at room (p - 3 + i) x 10: card 1 of page 20
// begins at 180. The room numbers in these tests follow from that.
class LevelSelect : public testing_support::MenusFixture {
protected:
    // maxRN decides which cards are unlocked and roomN the page shown first, so both are set
    // before the page is made. The function returns void because ASSERT_TRUE needs it.
    void open(int maxRN = 0, int roomN = 0) {
        start(992, 558);
        step(2);
        GM::s.GamePageArr.clear();
        GM::s.maxRN = maxRN;
        GM::s.roomN = roomN;
        run("selectLevel");
        page = std::dynamic_pointer_cast<SelectLevelPage>(gm().selectLevelPage);
        ASSERT_TRUE(page);
        step();
    }
    shell::ButtonMC& card(int i) { return *page->ch[static_cast<std::size_t>(i)]; }
    std::string level(int i) { return card(i).level_txt()->text(); }
    // Jumps to a page without the limits of the arrows. showCards also puts the strip back at
    // rest, so a shift from an earlier move is gone.
    void goTo(int p) {
        page->ctPageN = p;
        page->showCards();
    }
    std::shared_ptr<SelectLevelPage> page;
};

TEST_F(LevelSelect, OpensOnTheFirstPageWithTheWorldPaused) {
    open(50, 40);
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    // The page comes from roomN, 40 / 10 = 4, and not from maxRN, which would give 5.
    EXPECT_EQ(page->ctPageN, 4);
    EXPECT_EQ(SelectLevelPage::curMode, 0);
    // Card 0 of page 4 begins at room 10, the second group of ten. Three groups make one level, so
    // it reads "1-2".
    EXPECT_EQ(level(0), "1-2");
    EXPECT_FALSE(page->getChildByName("hardModeHint_mc")->visible);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(card(i).x, 176 * i);
}

TEST_F(LevelSelect, LocksRanksAndLabels) {
    open(50);
    goTo(7);  // cards of rooms 40 .. 90
    EXPECT_FALSE(card(1).selectLevelLock()->visible);  // rooms 50 - 59
    EXPECT_TRUE(card(1).mouseEnabled);
    EXPECT_TRUE(card(2).selectLevelLock()->visible);  // rooms 60 - 69
    EXPECT_FALSE(card(2).mouseEnabled);
    // A locked card takes no press.
    const rt::Point at = stagePos(card(2));
    // Checks the hit test first and then a whole tap. The page would leave if a battle started, so
    // its parent shows that none did.
    EXPECT_NE(stage->hitTarget(at), &card(2));
    tap(at.x, at.y);
    EXPECT_TRUE(page->parent());
    // Ranks: Thunder rooms of the group, out of 9 on the very last card.
    GM::s.maxRN = 400;
    GM::s.RoomTimeArr.resize(358);  // rooms past the end have no entry
    for (int r : {350, 351, 357}) GM::s.RoomTimeArr[static_cast<std::size_t>(r)] = {80, "Thunder"};
    // Another rank in the same group must not be counted: 350, 351 and 357 make 3, and 352 adds
    // nothing.
    GM::s.RoomTimeArr[352] = {100, "Eagle"};
    goTo(33);
    EXPECT_EQ(level(5), "12-3");
    EXPECT_EQ(card(5).rank_txt()->text(), "3/9");
    // Cuts the list to rooms 0 .. 351, so 357 is lost and the count falls to 2. The total stays at
    // 9, as it does not depend on the entries.
    GM::s.RoomTimeArr.resize(352);
    page->showCards();
    EXPECT_EQ(card(5).rank_txt()->text(), "2/9");
    EXPECT_EQ(card(4).rank_txt()->text(), "0/10");
    EXPECT_TRUE(card(5).getChildByName("hard_mc")->visible);
    EXPECT_EQ(card(5).cardBg_mc()->currentFrame(), 18);
    EXPECT_EQ(card(5).cardBg_mc()->childAs<rt::MovieClip>("out_mc")->currentFrame(), 2);
    goTo(2);
    EXPECT_FALSE(card(1).getChildByName("hard_mc")->visible);
    EXPECT_EQ(level(1), "1-1");
    // Card 5 of page 2 begins at room 40, the fifth group of ten: 4 / 3 gives level 2, and the
    // remainder 1 gives part 2.
    EXPECT_EQ(level(5), "2-2");
}

TEST_F(LevelSelect, TheEndsOfTheStripHideACardAnArrowAndRefuseMoves) {
    open(400);
    goTo(2);
    // By the room rule this card would begin at room -10, so it is hidden and there is no page
    // before this one.
    EXPECT_FALSE(card(0).visible);
    EXPECT_FALSE(page->getChildByName("preRoomBtn")->visible);
    EXPECT_TRUE(page->getChildByName("nextRoomBtn")->visible);
    // A move past the limit is dropped, not shortened: 31 leaves the card at 0, while 30 is taken
    // in full.
    page->moveCards(31);  // card 0 past x 30: refused whole
    EXPECT_EQ(card(0).x, 0);
    page->moveCards(30);
    EXPECT_EQ(card(0).x, 30);
    goTo(34);
    // Page 34 would begin its last card at room 360, past the last group, so this end mirrors the
    // first one.
    EXPECT_FALSE(card(5).visible);
    EXPECT_FALSE(page->getChildByName("nextRoomBtn")->visible);
    page->moveCards(-1);  // card 5 rests at 880, left of 887 already
    EXPECT_EQ(card(5).x, 880);
    // A hidden card takes no press.
    EXPECT_NE(stage->hitTarget(stagePos(card(5))), &card(5));
}

TEST_F(LevelSelect, ArrowStepsNearBothEnds) {
    open(400);
    struct Case {
        const char* arrow;
        int from, to;
    };
    // An arrow jumps four pages from 7 and from 28, but goes one page from 6 and from 29, nearer
    // the ends. On the end pages 2 and 34 it stays.
    const Case cases[] = {{"preRoomBtn", 7, 3}, {"preRoomBtn", 6, 5}, {"preRoomBtn", 2, 2},
                          {"nextRoomBtn", 28, 32}, {"nextRoomBtn", 29, 30}, {"nextRoomBtn", 34, 34}};
    for (const Case& c : cases) {
        goTo(c.from);
        page->ClickBtn(c.arrow);
        EXPECT_EQ(page->ctPageN, c.to) << c.arrow << " " << c.from;
    }
}

TEST_F(LevelSelect, ModeToggleHintAndLabel) {
    open(100);
    auto label = std::dynamic_pointer_cast<shell::ButtonMC>(page->getChildByName("mode_btn"))->btnDetail_mc();
    EXPECT_EQ(label->currentFrame(), 1);
    // Page 16 ends with the card of room 180, the first hard one. As curMode is still 0, the next
    // click turns hard mode on instead of off.
    goTo(16);  // paging into the hard part changes the label, not the mode
    EXPECT_EQ(label->currentFrame(), 2);
    EXPECT_EQ(SelectLevelPage::curMode, 0);
    page->ClickBtn("mode_btn");
    EXPECT_EQ(SelectLevelPage::curMode, 1);
    EXPECT_EQ(page->ctPageN, 20);
    EXPECT_TRUE(page->getChildByName("hardModeHint_mc")->visible);
    // The cards cannot be dragged while the hint is up; leaving hard mode frees them again.
    EXPECT_FALSE(GM::s.canDragLvCard);
    page->ClickBtn("mode_btn");
    EXPECT_EQ(page->ctPageN, 2);
    EXPECT_FALSE(page->getChildByName("hardModeHint_mc")->visible);
    EXPECT_TRUE(GM::s.canDragLvCard);
    // With the normal part passed, hard mode opens without the hint.
    GM::s.normalPass = true;
    page->ClickBtn("mode_btn");
    EXPECT_FALSE(page->getChildByName("hardModeHint_mc")->visible);
    EXPECT_EQ(sounds("mouseClickBtn"), 3);
}

TEST_F(LevelSelect, ACardStartsTheBattleOfItsRooms) {
    // The mode comes from the card's own room and not from the toggle, which is not touched here:
    // page 19 gives a normal battle on card 0 and a hard one on card 5.
    for (const auto& [pageN, cardN, room, mode] :
         {std::tuple{20, 1, 180, "hard"}, std::tuple{19, 5, 210, "hard"}, std::tuple{19, 0, 160, "normal"}}) {
        open(400);
        goTo(pageN);
        page->ClickBtn("ch_" + std::to_string(cardN));
        EXPECT_EQ(GM::s.roomN, room);
        EXPECT_EQ(GM::s.GameMode, mode);
        EXPECT_TRUE(queued("AddBattle"));
        EXPECT_EQ(sounds("battleStart"), 1);
        EXPECT_FALSE(page->parent());
        EXPECT_FALSE(GM::s.selectLevelOpened);
        EXPECT_FALSE(GM::s.duringLevelProgressBar);
        EXPECT_EQ(GM::s.ctPanel, "empty");
        // A started battle takes the page down, so each pass needs a new game. The pair keeps the
        // calls balanced with the SetUp and TearDown that the test framework makes around the
        // test.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelect, FlingFromTheLargestMovementOfItsDirection) {
    open(400);
    goTo(10);
    // A quick flick right, then a slow drag left: the fling goes right, from 150.
    GM::s.onDragMove = true;
    // 150 is kept: 40 is smaller, and -20 and -5 are too slow to turn the fling round, unlike the
    // -60 below.
    for (int d : {150, 40, -20, -5}) {
        GM::s.onMovePanX = d;
        page->step();
    }
    EXPECT_EQ(page->tooFastInc, 150);
    // A quick movement the other way replaces it.
    GM::s.onMovePanX = -60;
    page->step();
    EXPECT_EQ(page->tooFastInc, -60);
    GM::s.onMovePanX = 150;
    page->step();
    // Letting go starts the fling with the last speed kept, 150.
    GM::s.onDragMove = false;
    const double before = card(0).x;
    std::vector<int> speeds;
    for (int i = 0; i < 8; ++i) {
        page->step();
        if (i == 0) {
            // One frame moves the strip by 100 at most, though the speed is 150. Later frames can
            // turn the page, which puts the cards back at rest, so the position is compared in the
            // first frame alone.
            EXPECT_EQ(card(0).x - before, 100);
        }
        speeds.push_back(page->tooFastInc);
    }
    // Moves of 100, 90, 54, 32, 19 and 11, then the speed 6 is dropped.
    EXPECT_EQ(speeds, (std::vector<int>{90, 54, 32, 19, 11, 6, 0, 0}));
}

TEST_F(LevelSelect, PagesByPosition) {
    open(400);
    goTo(10);
    // Card 5 goes from 880 to 1080. moveCards shifts the strip; the page turns in the next step,
    // which also puts the cards back at rest.
    page->moveCards(200);  // card 5 beyond 1060
    page->step();
    EXPECT_EQ(page->ctPageN, 9);
    EXPECT_EQ(card(0).x, 0);
    // Card 0 goes from 0 to -180, so the strip turns one page the other way.
    page->moveCards(-180);  // card 0 left of -175
    page->step();
    EXPECT_EQ(page->ctPageN, 10);
    EXPECT_EQ(card(5).x, 880);
}

TEST_F(LevelSelect, ALongDragOverACardStartsNoBattle) {
    open(400);
    goTo(10);
    // Taken once for all passes, so each pass has to begin on page 10 with the strip at rest.
    const rt::Point at = stagePos(card(2));
    struct Case {
        int moves;
        double step;
        bool starts;
    };
    // Moves within one frame add up from the first: 3 moves of 8 pixels measure 24.
    for (const Case& c : {Case{16, 0, false}, Case{3, 8, false}, Case{3, 2, true}, Case{15, 0, true}}) {
        GM::s.GamePageArr.clear();
        GM::s.onMovePanX = 0;  // a pan left from a drag released in the frame of its moves counts again
        stage->queuePointer(rt::PointerAction::Press, at.x, at.y);
        for (int i = 1; i <= c.moves; ++i) stage->queuePointer(rt::PointerAction::Move, at.x + i * c.step, at.y);
        stage->queuePointer(rt::PointerAction::Release, at.x, at.y);
        step();
        // A card that starts its battle takes the page down with it.
        EXPECT_EQ(!page->parent(), c.starts) << c.moves << " " << c.step;
        if (c.starts) {
            TearDown();
            SetUp();
            open(400);
        }
        // Puts back a strip that the drag may have shifted, so the stored point lies on card 2
        // again.
        goTo(10);
    }
}

TEST_F(LevelSelect, BackReturnsToTheVillage) {
    open(0);
    page->ClickBtn("selectLevelBack_btn");
    EXPECT_TRUE(queued("addTroopsPage"));
    EXPECT_FALSE(page->parent());
    EXPECT_FALSE(GM::s.selectLevelOpened);
    EXPECT_TRUE(GM::s.canDragLvCard);
}

} // namespace
