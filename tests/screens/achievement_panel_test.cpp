// The awards panel through the real village: the pages and their boxes, the looks by state
// with the progress of open awards, the claim on the press, the hints and totals on the next
// frame, the languages and the close.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/game_function.hpp"
#include "screens/troops_panels/achievement_panel.hpp"
#include "services/translations.hpp"
#include "support/village_fixture.hpp"

using screens::AchBoxButton;
using screens::AchievementPanel;
using screens::TroopsPage;
using services::Translations;
using shell::GM;

namespace {

class Awards : public testing_support::VillageScreenFixture {
protected:
    // The panel is drawn from GM::s as it opens, so tests set up award states before calling this.
    std::shared_ptr<AchievementPanel> open() {
        own({0, 2});
        enterVillage(12);
        // The panel is not built directly: its name is queued, and the village page opens it
        // during the next step.
        TroopsPage::ntPanelArr.emplace_back("achPanel");
        step();
        auto p = std::dynamic_pointer_cast<AchievementPanel>(page->achPanel);
        // EXPECT and not ASSERT, because the function returns a value.
        EXPECT_TRUE(p && p->parent());
        return p;
    }
    // The first rows of a page.
    static std::vector<int> rowsOf(int pageN) {
        // Collects indexes into AchArr in table order; box b of a page shows the b-th of them.
        std::vector<int> r;
        for (std::size_t i = 0; i < GM::s.AchArr.size(); ++i)
            if (GM::s.AchArr[i].page == pageN) r.push_back(static_cast<int>(i));
        return r;
    }
    static std::string des(const AchievementPanel& p, int box) {
        return p.boxArr[static_cast<std::size_t>(box)]->childAs<rt::TextField>("achDesTxt")->text();
    }
    void pressOn(const rt::DisplayObject& obj) {
        // The press is aimed at the middle of the bounds: x 100 and width 40 give 120. The step
        // then handles the press and runs the frame that follows it.
        const rt::Rect b = obj.getBounds(nullptr);
        stage->queuePointer(rt::PointerAction::Press, b.x + b.width / 2, b.y + b.height / 2);
        step();
    }
    void releaseAway() {
        // Letting go in the corner, away from the button, keeps press and click apart: whatever
        // the test sees was caused by the press alone.
        stage->queuePointer(rt::PointerAction::Release, 2, 2);
        step();
    }
    static int count(const std::vector<std::string>& v, const std::string& w) {
        return static_cast<int>(std::count(v.begin(), v.end(), w));
    }
};

TEST_F(Awards, AFreshGameShowsSixGreyedBoxesWithTheirProgressAndNoClaim) {
    auto p = open();
    // Twelve pages of six boxes have room for 72 awards; with 69 the last page is left with three.
    ASSERT_EQ(p->pageBtnArr.size(), 12u);
    ASSERT_EQ(p->boxArr.size(), 6u);
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(p->awards_txt->text(), "0/69");
    EXPECT_EQ(p->awards2_txt->text(), "0/69");
    EXPECT_EQ(p->pageN_txt->text(), "1");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p->pageBtnArr[static_cast<std::size_t>(i)]->n_txt()->text(), std::to_string(i + 1));
        EXPECT_FALSE(p->hintArr[static_cast<std::size_t>(i)]->visible);
    }
    const std::vector<int> rows = rowsOf(0);
    ASSERT_EQ(rows.size(), 6u);
    for (int b = 0; b < 6; ++b) {
        const shell::AchRow& a = GM::s.AchArr[static_cast<std::size_t>(rows[static_cast<std::size_t>(b)])];
        EXPECT_TRUE(p->boxArr[static_cast<std::size_t>(b)]->visible);
        EXPECT_EQ(des(*p, b), a.text + " (0/" + combat::GameFunction::NumberToShortString(a.target) + ")");
        auto btn = p->claimButton(b);
        EXPECT_FALSE(btn->mouseEnabled);
        EXPECT_FALSE(btn->filters.empty());
        EXPECT_EQ(btn->myDN, a.reward);
        EXPECT_EQ(btn->arrN, rows[static_cast<std::size_t>(b)]);
        // Frames count from 1 and rows from 0, so the award in row 0 shows frame 1.
        EXPECT_EQ(p->boxArr[static_cast<std::size_t>(b)]->childAs<rt::MovieClip>("achIconMC")->currentFrame(),
                  rows[static_cast<std::size_t>(b)] + 1);
    }
    // Pressing a greyed box does nothing.
    const int diamonds = GM::s.DiamondN;
    pressOn(*p->claimButton(0));
    releaseAway();
    EXPECT_EQ(GM::s.DiamondN, diamonds);
    EXPECT_EQ(GM::s.AchArr[static_cast<std::size_t>(rows[0])].state, 0);
}

TEST_F(Awards, ProgressInShortFormOnlyOnOpenAwardsAndTheLastPageHoldsThree) {
    const std::vector<int> rows = rowsOf(0);
    auto& open0 = GM::s.AchArr[static_cast<std::size_t>(rows[0])];
    // One row for each state: this one stays open at state 0, the next is reached with 1, the
    // third claimed with 2. Only the open one gets its progress added to the text, 1500 of 10000
    // as 1.5k/10k.
    open0.progress = 1500;
    open0.target = 10000;
    GM::s.AchArr[static_cast<std::size_t>(rows[1])].state = 1;
    GM::s.AchArr[static_cast<std::size_t>(rows[2])].state = 2;
    auto p = open();
    EXPECT_EQ(des(*p, 0), open0.text + " (1.5k/10k)");
    EXPECT_EQ(des(*p, 1), GM::s.AchArr[static_cast<std::size_t>(rows[1])].text);
    EXPECT_EQ(des(*p, 2), GM::s.AchArr[static_cast<std::size_t>(rows[2])].text);
    EXPECT_TRUE(p->claimButton(1)->mouseEnabled);
    EXPECT_TRUE(p->claimButton(1)->filters.empty());
    EXPECT_FALSE(p->claimButton(2)->mouseEnabled);
    EXPECT_EQ(p->claimButton(2)->currentFrameLabel(), "end");
    EXPECT_TRUE(p->hintArr[0]->visible);
    // One award is reached and one claimed, yet the count is 1: only claimed awards enter the
    // total, while the reached one lights the hint of its page.
    EXPECT_EQ(p->awards_txt->text(), "1/69");
    shot("awards-page1");
    // Index 11 is the twelfth page; curPageN counts from 0, the text shown from 1.
    tapOn(*p->pageBtnArr[11]);
    EXPECT_EQ(p->curPageN, 11);
    EXPECT_EQ(p->pageN_txt->text(), "12");
    EXPECT_EQ(p->selectAchDec->x, p->pageBtnArr[11]->x);
    for (int b = 0; b < 6; ++b) EXPECT_EQ(p->boxArr[static_cast<std::size_t>(b)]->visible, b < 3) << b;
    shot("awards-page12");
}

TEST_F(Awards, AClaimPaysOnThePressAndTheTotalsFollowOnTheNextFrame) {
    const std::vector<int> rows = rowsOf(0);
    auto& reached = GM::s.AchArr[static_cast<std::size_t>(rows[3])];
    reached.state = 1;
    reached.reward = 25;
    GM::s.DiamondN = 40;
    auto p = open();
    EXPECT_TRUE(p->hintArr[0]->visible);
    EXPECT_EQ(p->diamend_txt->text(), "40");
    // Emptied after the opening, so that the counts below hold only the sounds of the press.
    services::GameSound::soundRequests.clear();
    pressOn(*p->claimButton(3));
    // 40 diamonds and the reward of 25 make 65, paid before any release of the pointer.
    EXPECT_EQ(GM::s.DiamondN, 65);
    EXPECT_EQ(reached.state, 2);
    EXPECT_FALSE(p->claimButton(3)->mouseEnabled);
    EXPECT_EQ(count(services::GameSound::soundRequests, "achClaim"), 1);
    EXPECT_EQ(count(services::GameSound::soundRequests, "mouseClickBtn"), 0);
    // The panel's frame ran in the same step: totals, count and hint already follow.
    EXPECT_EQ(p->diamend_txt->text(), "65");
    EXPECT_EQ(p->awards_txt->text(), "1/69");
    EXPECT_FALSE(p->hintArr[0]->visible);
    releaseAway();
    // A second press on the claimed box does nothing.
    pressOn(*p->claimButton(3));
    releaseAway();
    EXPECT_EQ(GM::s.DiamondN, 65);
    // Another page and back: the claimed look.
    p->ClickBtn("gem20Btn");
    p->ClickBtn("gem10Btn");
    // Coming back draws the box again from its row, so the claimed look has to follow from state 2
    // and not from the earlier press.
    EXPECT_EQ(p->claimButton(3)->currentFrameLabel(), "end");
}

TEST_F(Awards, TextsInFrenchAndChinese) {
    Translations::loadDefault();
    ASSERT_FALSE(Translations::AchTransArr.empty());
    const int row = rowsOf(0)[0];
    // A claimed award shows no progress behind its text, so the whole text can be compared with
    // the translation.
    GM::s.AchArr[static_cast<std::size_t>(row)].state = 2;
    auto p = open();
    struct Lang {
        const char* code;
        int index;
    };
    for (const Lang l : {Lang{"fr", 2}, Lang{"zh-TW", 1}}) {
        GM::s.Language = l.code;
        GM::s.LanguageIndex = l.index;
        // Draws the texts again in the language just set. The index picks the column of the
        // translation row, here 2 for French and 1 for Chinese.
        p->initData();
        EXPECT_EQ(des(*p, 0), Translations::AchTransArr[static_cast<std::size_t>(row)][static_cast<std::size_t>(l.index)]);
        EXPECT_EQ(des(*p, 0), Translations::achDescription(row));
    }
    shot("awards-zh");
    // GM::s is shared state, so the language is set back to English before the test ends.
    GM::s.Language = "en";
    GM::s.LanguageIndex = 0;
}

TEST_F(Awards, TheCloseHandsTheVillageBackAndQueuesASave) {
    auto p = open();
    services::GameSound::soundRequests.clear();
    // Emptied first, so that the exact comparison below sees only what the close itself queued.
    GM::s.GamePageArr.clear();
    p->ClickBtn("closeAchBtn");
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    // The close also queues a fresh look at the village's hints, since claims may have changed
    // them.
    EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"needCheckNewHint"});
    EXPECT_EQ(GM::s.GamePageArr, std::vector<std::string>{"saveGameData"});
    EXPECT_EQ(count(services::GameSound::soundRequests, "closeDoor"), 1);
}

} // namespace
