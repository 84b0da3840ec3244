/*
 * Shows groups of ten rooms on six reused cards and turns the chosen card into the room to fight.
 * ctPageN is the place on the strip: firstRoom() derives the groups from it, and showCards()
 * redraws the cards and puts them back at rest. The arrows and the mode toggle change it directly,
 * while step() shifts the cards by the drag kept in GM::s and turns the page once they have moved
 * about one card width. ClearUp() ends that frame handler and gives back the shared flags.
 */
#include "screens/select_level_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {

using services::GameSound;
using shell::GM;

constexpr const char* kStep = "selectLevelStep";

// Rounds down below zero too, where integer division rounds toward zero. Card 0 of page 2 has r =
// -9: -9 / 30 would be 0 and show the card as "1-3", while this gives -1 and hides it.
int floorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

} // namespace

SelectLevelPage::SelectLevelPage() {
    stop();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "ch_" + std::to_string(i);
        ch[static_cast<std::size_t>(i)] = std::dynamic_pointer_cast<shell::ButtonMC>(findDescendant(name));
    }
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "selectLevelSetUp", [this](rt::Event& e) {
        if (e.target() == this) setUp();
    });
}

SelectLevelPage::~SelectLevelPage() = default;

shell::ButtonMCPtr SelectLevelPage::button(const char* name) const { return childAs<shell::ButtonMC>(name); }

void SelectLevelPage::setUp() {
    GM::s.duringLevelProgressBar = true;
    curMode = GM::s.maxRN >= 180 ? 1 : 0;
    if (auto title = childAs<rt::MovieClip>("title_mc")) title->gotoAndStop(GM::s.LanguageIndex + 1);
    if (auto hint = childAs<rt::MovieClip>("hardModeHint_mc")) hint->gotoAndStop(GM::s.LanguageIndex + 1);
    initData();
    if (auto hint = getChildByName("hardModeHint_mc")) hint->visible = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, kStep, [this](rt::Event&) { step(); });
    stepping_ = true;
}

// Puts the group of roomN on card 3 where the limits allow: room 95 gives page 9, whose card 3
// starts at 10 * (9 + 3 - 3) = 90. The cap of 15 keeps the sixth card at room 170, the last normal
// group, and the cap of 33 keeps it at room 350, the last group of the strip.
int SelectLevelPage::firstPage(int roomN, int mode) {
    int page;
    if (mode == 0 && roomN < 30) page = 2;
    else if (mode == 1 && roomN < 210) page = 20;
    else page = floorDiv(roomN, 10);
    return mode == 0 ? std::min(page, 15) : std::min(page, 33);
}

void SelectLevelPage::initData() {
    if (ctPageN == -1) ctPageN = firstPage(GM::s.roomN, curMode);
    showCards();
}

void SelectLevelPage::showCards() {
    const auto& times = GM::s.RoomTimeArr;
    for (int i = 0; i < 6; ++i) {
        auto& card = ch[static_cast<std::size_t>(i)];
        if (!card) continue;
        const int s = firstRoom(ctPageN, i);
        // r is a room inside the group that s starts. s = 170 gives r = 171, normal, background
        // frame 18; s = 180 gives r = 181, hard, where the frames begin again at 1.
        const int r = s + 1;
        const bool hard = r > 179;
        if (auto mark = card->getChildByName("hard_mc")) mark->visible = hard;
        if (auto bg = card->cardBg_mc()) {
            bg->gotoAndStop(hard ? floorDiv(r - 180, 10) + 1 : floorDiv(r, 10) + 1);
            if (auto out = bg->childAs<rt::MovieClip>("out_mc")) out->gotoAndStop(hard ? 2 : 1);
        }
        // The label counts blocks of thirty rooms and tens within them: r = 41 gives c = 1 and q =
        // 1, shown as "2-2". Adding 30 before the second remainder keeps q from going negative.
        const int c = floorDiv(r, 30);
        const int q = floorDiv(((r % 30) + 30) % 30, 10);
        card->visible = c >= 0 && c <= 11;
        if (auto t = card->level_txt()) t->setText(std::to_string(c + 1) + "-" + std::to_string(q + 1));
        int best = 0;
        for (int room = s; room <= s + 9; ++room)
            if (room >= 0 && room < static_cast<int>(times.size()) && times[static_cast<std::size_t>(room)].rank == "Thunder") ++best;
        if (auto t = card->rank_txt()) t->setText(std::to_string(best) + (c == 11 && q == 2 ? "/9" : "/10"));
        const bool locked = s > GM::s.maxRN;
        if (auto lock = card->selectLevelLock()) lock->visible = locked;
        // A locked card is kept from starting a battle by ignoring the pointer; startBattle()
        // relies on this and takes the card it is given.
        card->mouseEnabled = !locked;
        card->x = 176 * i;
    }
    if (auto b = button("preRoomBtn")) b->visible = ctPageN >= 3;
    if (auto b = button("nextRoomBtn")) b->visible = ctPageN <= 33;
    // Page 16 is the first with a hard card, its sixth starting at room 180, so the label changes
    // there. Language index 1 uses frames 3 and 4.
    if (auto b = button("mode_btn"))
        if (auto label = b->btnDetail_mc()) label->gotoAndStop(2 * GM::s.LanguageIndex + (ctPageN > 15 ? 2 : 1));
}

void SelectLevelPage::ClickBtn(const std::string& name) {
    if (name == "preRoomBtn") {
        if (ctPageN > 2) {
            // Steps of four shrink to one near the ends, which keeps the page within 2 to 34: page
            // 7 goes to 3, but 6 goes to 5.
            ctPageN = ctPageN > 6 ? ctPageN - 4 : ctPageN - 1;
            showCards();
            GameSound::gameSoundHandler("mouseClickBtn");
        }
    } else if (name == "nextRoomBtn") {
        if (ctPageN < 34) {
            ctPageN = ctPageN < 29 ? ctPageN + 4 : ctPageN + 1;
            showCards();
            GameSound::gameSoundHandler("mouseClickBtn");
        }
    } else if (name == "mode_btn") {
        toggleMode();
        GameSound::gameSoundHandler("mouseClickBtn");
    } else if (name.size() == 4 && name.rfind("ch_", 0) == 0 && name[3] >= '0' && name[3] <= '5') {
        startBattle(name[3] - '0');
    } else if (name == "selectLevelBack_btn") {
        GameSound::gameSoundHandler("mouseClickBtn");
        GM::s.GamePageArr.emplace_back("addTroopsPage");
        ClearUp();
    }
}

void SelectLevelPage::toggleMode() {
    if (curMode == 0) {
        curMode = 1;
        // Page 20 puts room 180, the first hard one, on card 1, just as page 2 puts room 0 there.
        ctPageN = 20;
    } else {
        curMode = 0;
        ctPageN = 2;
    }
    const bool hint = curMode == 1 && !GM::s.normalPass;
    if (auto h = getChildByName("hardModeHint_mc")) h->visible = hint;
    GM::s.canDragLvCard = !hint;
    showCards();
}

void SelectLevelPage::startBattle(int card) {
    GM::s.roomN = firstRoom(ctPageN, card);
    GM::s.GameMode = GM::s.roomN > 179 ? "hard" : "normal";
    GM::s.GamePageArr.emplace_back("AddBattle");
    GameSound::gameSoundHandler("battleStart");
    ClearUp();
}

// A move past the limit is refused whole, not shortened: on page 2 with the first card at 20, d =
// 15 would reach 35, above 30, so nothing moves.
void SelectLevelPage::moveCards(int d) {
    const auto& first = ch[0];
    const auto& last = ch[5];
    if (ctPageN < 3 && d > 0 && first && first->x + d > 30) return;
    if (ctPageN > 33 && d < 0 && last && last->x + d < 887) return;
    for (auto& card : ch)
        if (card) card->x += d;
}

void SelectLevelPage::step() {
    auto& s = GM::s;
    if (s.onDragMove) {
        const int d = s.onMovePanX;
        if (std::abs(d) > 2) {
            moveCards(d);
            if (d > 30 && tooFastInc < d) tooFastInc = d;
            else if (d < -30 && tooFastInc > d) tooFastInc = d;
        }
        // The movement is used up even when it was too small to move the cards; left in place, it
        // would count again in the next frame.
        s.onMovePanX = 0;
        s.onMovePreStageX = s.onMoveStageX;
    } else if (tooFastInc > 100 || tooFastInc < -100 || std::abs(tooFastInc) > 10) {
        // After release the cards coast on, at most 100 a frame, and the speed falls to 0.6 of
        // itself: 150 moves them 100, then 90, 54, 32, 19 and 11, and the remaining 6 is dropped.
        moveCards(tooFastInc > 100 ? 100 : tooFastInc < -100 ? -100 : tooFastInc);
        tooFastInc = static_cast<int>(0.6 * tooFastInc);
    } else {
        tooFastInc = 0;
    }
    // The sixth card rests at 880 and cards lie 176 apart. After a shift of just over one card the
    // page changes by one and showCards() resets the places, so the groups appear to carry on from
    // where they were.
    if (ch[5] && ch[5]->x > 1060 && ctPageN > 2) {
        ctPageN -= 1;
        showCards();
    } else if (ch[0] && ch[0]->x < -175 && ctPageN < 34) {
        ctPageN += 1;
        showCards();
    }
}

void SelectLevelPage::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, kStep);
        stepping_ = false;
    }
    for (auto& card : ch)
        if (card) card->ClearUp();
    for (const char* name : {"selectLevelBack_btn", "mode_btn", "nextRoomBtn", "preRoomBtn"})
        if (auto b = button(name)) b->ClearUp();
    // The shared flags are given back once per opening, so a repeated call does not empty ctPanel
    // under a panel opened since.
    if (GM::s.selectLevelOpened) {
        GM::s.selectLevelOpened = false;
        GM::s.duringLevelProgressBar = false;
        GM::s.canDragLvCard = true;
        GM::s.ctPanel = "empty";
        removeFromParent();
    }
}

} // namespace screens
