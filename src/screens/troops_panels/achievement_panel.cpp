/*
 * Shows the awards of one page from GM::s.AchArr and pays diamonds when a reached one is claimed.
 * create() builds the clip and collects its children, placed() sets it up once on the stage, and
 * initData() writes the rows of curPageN into the boxes. A claim changes the row's state and
 * GM::s.DiamondN; updateData() notices the new diamond sum and has the hints and the claimed count
 * redrawn. ClearUp() takes the panel down, hands control back to the village and queues a save.
 */
#include "screens/troops_panels/achievement_panel.hpp"

#include "combat/game_function.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_panels/panel_looks.hpp"
#include "services/game_sound.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {
using shell::GM;
} // namespace

AchBoxButton::AchBoxButton() {
    addFrameScript(1, [this] {
        stop();
        // The same button serves a different award after a page change, so coming back to the idle
        // frame drops the press left from the last run.
        onMouseDown = false;
    });
    addFrameScript(5, [this] { stop(); });
    addFrameScript(15, [this] { stop(); });
}

void AchBoxButton::ClickBtn(const std::string&) { unlockAchBtn(); }

// Row states are 1 for reached and 2 for claimed; other values mean still open. The range check
// comes first because arrN is filled in by initData() and indexes the shared list directly.
void AchBoxButton::unlockAchBtn() {
    auto& rows = GM::s.AchArr;
    if (arrN < 0 || static_cast<std::size_t>(arrN) >= rows.size()) return;
    rows[static_cast<std::size_t>(arrN)].state = 2;
    // Input goes off before the claim run starts, so a second press during the animation cannot
    // pay the same award again.
    mouseEnabled = false;
    GM::s.DiamondN += myDN;
    gotoAndPlay("mouseDown");
    services::GameSound::gameSoundHandler("achClaim");
}

AchievementPanel::AchievementPanel() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "placed", [this](rt::Event& e) {
        // The target test ignores events that come from children of the panel.
        if (e.target() == this) placed();
    });
}

AchievementPanel::~AchievementPanel() = default;

std::shared_ptr<AchievementPanel> AchievementPanel::create() {
    // The classes are bound before the layout is created, so that the authored children come out
    // as these types and the typed childAs lookups find them.
    rt::Library::bind<AchievementPanel>("AchievementPanel");
    rt::Library::bind<AchBoxButton>("AchBoxButton");
    rt::Library::bind<RestingClip>("AchDiamondBoxMC");
    auto p = rt::Library::createAs<AchievementPanel>("AchievementPanel");
    if (!p) {
        rt::trace("the awards panel layout is missing");
        p = rt::make<AchievementPanel>();
    }
    p->stop();
    for (int i = 0; i < kPages; ++i) {
        // Names count in tens: i = 0 looks for gem10Btn, i = 11 for gem120Btn. Missing children
        // are skipped rather than stored as null, so the loops over these lists need no null test,
        // but an index equals its page number only while the list is complete.
        if (auto b = p->childAs<shell::ButtonMC>("gem" + std::to_string((i + 1) * 10) + "Btn")) p->pageBtnArr.push_back(b);
        if (auto h = p->childAs<rt::MovieClip>("pageHint" + std::to_string(i))) p->hintArr.push_back(h);
    }
    for (int i = 0; i < kBoxes; ++i)
        if (auto b = p->childAs<rt::MovieClip>("achBox" + std::to_string(i))) p->boxArr.push_back(b);
    p->selectAchDec = p->childAs<rt::MovieClip>("selectAchDec");
    if (p->selectAchDec) p->pageN_txt = p->selectAchDec->childAs<rt::TextField>("pageN_txt");
    p->title_mc = p->childAs<rt::MovieClip>("title_mc");
    if (p->title_mc)
        if (auto t = p->title_mc->childAs<rt::MovieClip>("titleTxt_mc")) {
            p->awards_txt = t->childAs<rt::TextField>("awards_txt");
            p->awards2_txt = t->childAs<rt::TextField>("awards2_txt");
        }
    p->achAllDiamond = p->childAs<rt::MovieClip>("achAllDiamond");
    if (p->achAllDiamond) p->diamend_txt = p->achAllDiamond->childAs<rt::TextField>("diamend_txt");
    p->achBottomBoard_mc = p->childAs<rt::MovieClip>("achBottomBoard_mc");
    p->closeAchBtn = p->childAs<shell::ButtonMC>("closeAchBtn");
    noPointer(p->selectAchDec);
    noPointer(p->title_mc);
    noPointer(p->achAllDiamond);
    return p;
}

void AchievementPanel::placed() {
    if (placed_) return;
    placed_ = true;
    // 1-2. The world stands still; the bottom board takes no input.
    GM::s.duringLevelProgressBar = true;
    noPointer(achBottomBoard_mc);
    // 3. Page numbers and quiet hints.
    for (std::size_t i = 0; i < pageBtnArr.size(); ++i)
        if (auto n = pageBtnArr[i]->n_txt()) n->setText(std::to_string(i + 1));
    for (const auto& h : hintArr) {
        showHint(h, false);
        noPointer(h);
    }
    toLanguageFrame(title_mc);
    // 4.
    initData();
}

std::shared_ptr<AchBoxButton> AchievementPanel::claimButton(int box) const {
    if (box < 0 || static_cast<std::size_t>(box) >= boxArr.size()) return nullptr;
    return boxArr[static_cast<std::size_t>(box)]->childAs<AchBoxButton>("achClaimBtn");
}

// Safe to run repeatedly, since it rewrites marker, boxes and hints from the current state. It
// runs on placing and on each page press.
void AchievementPanel::initData() {
    const auto& g = GM::s;
    // 1. The page marker.
    if (selectAchDec && curPageN >= 0 && static_cast<std::size_t>(curPageN) < pageBtnArr.size()) {
        selectAchDec->x = pageBtnArr[static_cast<std::size_t>(curPageN)]->x;
        selectAchDec->y = pageBtnArr[static_cast<std::size_t>(curPageN)]->y;
    }
    if (pageN_txt) pageN_txt->setText(std::to_string(curPageN + 1));
    // 2. The page's rows into the boxes, in row order.
    std::size_t box = 0;
    // Rows of other pages are passed over without using up a box. The loop ends when either rows
    // or boxes run out, so rows beyond the last box of a page are not shown.
    for (std::size_t row = 0; row < g.AchArr.size() && box < boxArr.size(); ++row) {
        const shell::AchRow& a = g.AchArr[row];
        if (a.page != curPageN) continue;
        const rt::MovieClipPtr& b = boxArr[box];
        const auto btn = claimButton(static_cast<int>(box));
        ++box;
        // The row index picks both the description here and the icon frame below, so the order of
        // AchArr has to stay in step with the texts and the icon clip.
        std::string des = services::Translations::achDescription(static_cast<int>(row));
        if (btn) {
            if (a.state == 1) {
                btn->gotoAndStop("idle");
                setPressable(btn, true);
            } else if (a.state == 2) {
                btn->mouseEnabled = false;
                // Filters left by the award shown here before are removed, because the claimed
                // look does not go through setPressable.
                btn->filters.clear();
                btn->gotoAndStop("end");
            } else {
                btn->gotoAndStop("idle");
                setPressable(btn, false);
            }
            // The button carries the reward and row of the award now displayed; unlockAchBtn()
            // pays from these two values, so they must be rewritten whenever the box changes its
            // award.
            btn->myDN = a.reward;
            btn->arrN = static_cast<int>(row);
            // The reward clip (absent in the claimed look) shows its language and the diamonds.
            if (auto detail = btn->childAs<rt::MovieClip>("claimBtnDetail_mc")) {
                toLanguageFrame(detail);
                if (auto r = detail->childAs<rt::TextField>("reward_txt")) r->setText(std::to_string(a.reward));
            }
        }
        if (a.state != 1 && a.state != 2)
            des += " (" + combat::GameFunction::NumberToShortString(a.progress) + "/" +
                   combat::GameFunction::NumberToShortString(a.target) + ")";
        if (auto t = b->childAs<rt::TextField>("achDesTxt")) t->setText(des);
        // Frames count from 1 and rows from 0, so row 0 shows icon frame 1.
        if (auto icon = b->childAs<rt::MovieClip>("achIconMC")) icon->gotoAndStop(static_cast<int>(row) + 1);
        b->visible = true;
    }
    // 3. The boxes left over.
    for (; box < boxArr.size(); ++box) boxArr[box]->visible = false;
    // 4.
    initHint();
}

// Goes through all rows, not just the open page: a hint lights on each page that holds a reached,
// unclaimed award. With 3 claimed among 69 rows the text is "3/69".
void AchievementPanel::initHint() {
    for (const auto& h : hintArr) showHint(h, false);
    int claimed = 0;
    const auto& rows = GM::s.AchArr;
    for (const shell::AchRow& a : rows) {
        if (a.state == 1 && a.page >= 0 && static_cast<std::size_t>(a.page) < hintArr.size())
            showHint(hintArr[static_cast<std::size_t>(a.page)], true);
        else if (a.state == 2)
            ++claimed;
    }
    const std::string count = std::to_string(claimed) + "/" + std::to_string(rows.size());
    if (awards_txt) awards_txt->setText(count);
    if (awards2_txt) awards2_txt->setText(count);
}

void AchievementPanel::updateData() {
    // tmpDiamend remembers the last sum shown, so the walk over all awards is repeated after a
    // change, such as a claim, and not on every call.
    if (GM::s.DiamondN != tmpDiamend) {
        tmpDiamend = GM::s.DiamondN;
        initHint();
    }
    if (diamend_txt) diamend_txt->setText(std::to_string(tmpDiamend));
}

int AchievementPanel::findPageN(const std::string& name) const {
    for (std::size_t i = 0; i < pageBtnArr.size(); ++i)
        if (pageBtnArr[i]->name == name) return static_cast<int>(i);
    // An unknown name keeps the current page, so the caller just redraws it.
    return curPageN;
}

void AchievementPanel::ClickBtn(const std::string& name) {
    // Page buttons are recognised by the prefix gem and the suffix Btn; gem30Btn passes and
    // findPageN() gives page 2 when all page buttons are present.
    if (name.rfind("gem", 0) == 0 && name.size() > 3 && name.compare(name.size() - 3, 3, "Btn") == 0) {
        curPageN = findPageN(name);
        initData();
    } else if (name == "closeAchBtn") {
        ClearUp();
    }
}

void AchievementPanel::ClearUp() {
    // Closing twice would play the sound and queue the save a second time.
    if (closed_) return;
    closed_ = true;
    // 1-2.
    removeFromParent();
    for (const auto& b : pageBtnArr) b->ClearUp();
    for (int i = 0; i < kBoxes; ++i)
        if (auto btn = claimButton(i)) btn->ClearUp();
    if (closeAchBtn) closeAchBtn->ClearUp();
    // 3-6.
    handBackToVillage();
    services::GameSound::gameSoundHandler("closeDoor");
    // Lowers the flag that placed() raised, so the world moves again.
    GM::s.duringLevelProgressBar = false;
    GM::s.GamePageArr.emplace_back("saveGameData");
}

} // namespace screens
