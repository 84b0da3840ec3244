// The item shelf through the real village: the looks of missing, new and seen items, the
// owned count, taps on pictures, on the box and on the background by pointer releases, the
// languages of the box, and the close that marks every new item seen and queues no save.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/filters.hpp"
#include "screens/troops_panels/item_room_panel.hpp"
#include "services/translations.hpp"
#include "support/village_fixture.hpp"

using screens::ItemRoomPanel;
using screens::TroopsPage;
using services::Translations;
using shell::GM;

namespace {

// Drives the item shelf inside a running village and checks its pictures, description box,
// counters and close. Each test sets item states in the static GM::s first, then calls open(),
// which enters the village once and asks for the panel through TroopsPage::ntPanelArr. State 0 is
// a missing item, 1 a new one and 2 a seen one, and one row number indexes both picArr and
// ItemArr. Sounds are checked by clearing the static request list and counting names after the
// action.
class Shelf : public testing_support::VillageScreenFixture {
protected:
    std::shared_ptr<ItemRoomPanel> open() {
        // A second call in the same test finds the page already there and only queues the panel
        // again, which is how reopening after a close is tested.
        if (!page) {
            own({0, 2});
            enterVillage(12);
        }
        TroopsPage::ntPanelArr.emplace_back("itemRoomPanel");
        // The queued name is acted on during a frame, so page->itemRoomPanel is read only after
        // this step.
        step();
        auto p = std::dynamic_pointer_cast<ItemRoomPanel>(page->itemRoomPanel);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing panel is
        // recorded as a failure here and p is still returned.
        EXPECT_TRUE(p && p->parent());
        return p;
    }
    static bool dark(const ItemRoomPanel& p, int row) {
        // The whole transform is compared, so a picture with some other tint does not count as
        // dark.
        return p.picArr[static_cast<std::size_t>(row)]->colorTransform == rt::tintTransform(ItemRoomPanel::kMissingTint, 1);
    }
    static bool glows(const ItemRoomPanel& p, int row) { return !p.picArr[static_cast<std::size_t>(row)]->filters.empty(); }
    static int count(const std::string& w) {
        const auto& r = services::GameSound::soundRequests;
        return static_cast<int>(std::count(r.begin(), r.end(), w));
    }
    void tapRow(const ItemRoomPanel& p, int row) { tapOn(*p.picArr[static_cast<std::size_t>(row)]); }
};

TEST_F(Shelf, AnEmptyShelfIsAllSilhouettesAndAMissingItemStillDescribesItself) {
    auto p = open();
    ASSERT_EQ(p->picArr.size(), 67u);
    for (const auto& pic : p->picArr) ASSERT_TRUE(pic);
    EXPECT_TRUE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(p->collectN_txt->text(), "0/67");
    EXPECT_EQ(p->collectN2_txt->text(), "0/67");
    for (int i = 0; i < 67; ++i) EXPECT_TRUE(dark(*p, i)) << i;
    EXPECT_FALSE(p->itemDes_mc->visible);
    services::GameSound::soundRequests.clear();
    tapRow(*p, 66);
    EXPECT_EQ(p->curItemN, 66);
    EXPECT_TRUE(p->itemDes_mc->visible);
    EXPECT_EQ(p->itemName_txt->text(), GM::s.ItemArr[66].name);
    EXPECT_EQ(p->itemDes_txt->text(), GM::s.ItemArr[66].text);
    // Icon frames count from 1 and rows from 0, so row 66 rests on frame 67.
    EXPECT_EQ(p->itemIcon_mc->currentFrame(), 67);
    EXPECT_EQ(count("mouseClickBtn"), 1);
    EXPECT_EQ(count("mouseOverBtn"), 1);  // the pointer came over the picture
    // Describing a missing item leaves it missing; only a new item moves on to state 2 when
    // tapped.
    EXPECT_EQ(GM::s.ItemArr[66].state, 0);
    shot("shelf-empty-described");
}

TEST_F(Shelf, ANewItemGlowsUntilTappedOrTheShelfClosesAndTheHintGoesOff) {
    GM::s.ItemArr[3].state = 1;
    GM::s.ItemArr[10].state = 1;
    GM::s.ItemArr[20].state = 2;
    auto p = open();
    // New and seen items both count as owned: rows 3, 10 and 20 give 3.
    EXPECT_EQ(p->collectN_txt->text(), "3/67");
    EXPECT_FALSE(dark(*p, 3));
    EXPECT_TRUE(glows(*p, 3));
    EXPECT_TRUE(glows(*p, 10));
    EXPECT_FALSE(glows(*p, 20));
    EXPECT_FALSE(dark(*p, 20));
    EXPECT_TRUE(dark(*p, 4));
    shot("shelf-new");
    tapRow(*p, 3);
    EXPECT_EQ(GM::s.ItemArr[3].state, 2);
    EXPECT_FALSE(glows(*p, 3));
    // The tap marks its own row alone, which leaves row 10 new for the close to deal with.
    EXPECT_EQ(GM::s.ItemArr[10].state, 1);

    // The close: every new item is seen, the village hint goes off, no save is queued.
    services::GameSound::soundRequests.clear();
    GM::s.GamePageArr.clear();
    p->ClickBtn("closeItemRoomBtn");
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(GM::s.duringLevelProgressBar);
    EXPECT_EQ(GM::s.ItemArr[10].state, 2);
    EXPECT_EQ(count("closeDoor"), 1);
    EXPECT_EQ(TroopsPage::ctPanel(), "empty");
    // The close leaves the hint check queued, and the step below runs it before the hint's
    // visibility is read.
    EXPECT_EQ(TroopsPage::ntPanelArr, std::vector<std::string>{"needCheckNewHint"});
    EXPECT_TRUE(GM::s.GamePageArr.empty());
    step();
    EXPECT_FALSE(page->itemBtn->readyHint()->visible);
    // The next opening: nothing glows.
    auto again = open();
    EXPECT_NE(again, p);
    EXPECT_FALSE(glows(*again, 10));
}

TEST_F(Shelf, TheBoxIsReplacedByATapHiddenByItsOwnTapAndSilentlyByTheBackground) {
    GM::s.ItemArr[0].state = 2;
    auto p = open();
    tapRow(*p, 0);
    EXPECT_EQ(p->itemName_txt->text(), GM::s.ItemArr[0].name);
    tapRow(*p, 1);  // another picture while the box is open
    EXPECT_EQ(p->curItemN, 1);
    EXPECT_EQ(p->itemName_txt->text(), GM::s.ItemArr[1].name);
    EXPECT_EQ(p->itemIcon_mc->currentFrame(), 2);
    services::GameSound::soundRequests.clear();
    tapOn(*p->itemDes_mc);
    EXPECT_FALSE(p->itemDes_mc->visible);
    EXPECT_EQ(count("mouseClickBtn"), 1);
    // The same row is tapped again because the box must be open before the background can hide it.
    tapRow(*p, 1);
    ASSERT_TRUE(p->itemDes_mc->visible);
    services::GameSound::soundRequests.clear();
    // The board's corner, away from every picture and button.
    tapAt(60, 530);
    EXPECT_FALSE(p->itemDes_mc->visible);
    EXPECT_EQ(p->curItemN, -1);
    EXPECT_EQ(count("mouseClickBtn"), 0);
    EXPECT_EQ(count("mouseOverBtn"), 0);
}

TEST_F(Shelf, TheBoxInFilipinoSpanishAndChinese) {
    Translations::loadDefault();
    ASSERT_FALSE(Translations::ItemTransArr.empty());
    auto p = open();
    struct Lang {
        const char* code;
        int index;
        bool english;
    };
    // Row 5 is the item behind the button name pressed in the loop.
    const int row = 5;
    for (const Lang l : {Lang{"filipino", 4, true}, Lang{"es", 3, false}, Lang{"zh-TW", 1, false}}) {
        GM::s.Language = l.code;
        GM::s.LanguageIndex = l.index;
        // The box takes its language at the press, so the item is pressed again after each change.
        p->ClickBtn("diSwordOfHonor");
        const auto& tr = Translations::ItemTransArr[row];
        // A row holds name and text pairs from language 1 on: zh-TW (1) reads cells 0 and 1, es
        // (3) cells 4 and 5. Filipino never reads a cell, since the box shows the English wording.
        const auto c = static_cast<std::size_t>((l.index - 1) * 2);
        EXPECT_EQ(p->itemName_txt->text(), l.english ? GM::s.ItemArr[row].name : tr[c]) << l.code;
        EXPECT_EQ(p->itemDes_txt->text(), l.english ? GM::s.ItemArr[row].text : tr[c + 1]) << l.code;
    }
    shot("shelf-zh");
    GM::s.Language = "en";
    GM::s.LanguageIndex = 0;
}

} // namespace
