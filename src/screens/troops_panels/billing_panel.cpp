/*
 * Runs the free rewards page, where the player asks for a video that pays gold or diamonds.
 * onStage() collects the children and starts the frame handler, initData() fills in captions and
 * amounts, and FreePageControl() decides whether the video buttons can be pressed. Clicks put
 * words into the command queues of the services, while bpCommand brings words back that refresh
 * the totals. ClearUp() restores the panel that was open before this one.
 */
#include "screens/troops_panels/billing_panel.hpp"

#include <array>

#include "combat/game_function.hpp"
#include "runtime/events.hpp"
#include "runtime/filters.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "services/bridges.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace screens {
namespace {

using shell::GM;

const std::array<const char*, 5> kCaption = {"Free", "免费", "Gratuit", "Gratis", "Free"};

// Anything outside 0 to 4 falls back to 0, which keeps both the kCaption lookup and the caption
// frames in setVideoButtons() in range.
int languageIndex() {
    const int l = GM::s.LanguageIndex;
    return l >= 0 && l <= 4 ? l : 0;
}

// The control of that name among the children of a clip, or none.
template <class T>
std::shared_ptr<T> find(const rt::DisplayObjectPtr& holder, const char* name) {
    // A null holder, or one that cannot have children, gives none, so callers may pass children
    // that were not found.
    auto* c = dynamic_cast<rt::DisplayObjectContainer*>(holder.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}

} // namespace

BillingPanel::BillingPanel() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "billingOnStage", [this](rt::Event&) {
        // The listener removes itself first, so putting the panel on the stage again does not
        // repeat the setup.
        removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "billingOnStage");
        onStage();
    });
}

void BillingPanel::bindSymbols() { rt::Library::bind<BillingPanel>("BillingPanel"); }

std::shared_ptr<BillingPanel> BillingPanel::create() {
    bindSymbols();
    auto panel = rt::Library::createAs<BillingPanel>("BillingPanel");
    if (!panel) rt::trace("no BillingPanel in the library");
    return panel;
}

std::shared_ptr<rt::TextField> BillingPanel::text(const rt::DisplayObjectPtr& holder, const char* name) const {
    auto t = find<rt::TextField>(holder, name);
    // A missing holder stays silent; a trace is written when the holder exists but lacks the text.
    if (!t && holder) rt::trace(std::string("BillingPanel: no text ") + name);
    return t;
}

// The jump to frame 4 comes before the lookups because the children are taken from that frame.
void BillingPanel::onStage() {
    // Opening: the children of the free page, the caption, the free gold amount, the handler.
    gotoAndStop(4);
    TypeFree_btn = childAs<shell::ButtonMC>("TypeFree_btn");
    bfc_btn = childAs<shell::ButtonMC>("bfc_btn");
    bfd_btn = childAs<shell::ButtonMC>("bfd_btn");
    closeBillingBtn = childAs<shell::ButtonMC>("closeBillingBtn");
    Type_btn = childAs<rt::MovieClip>("Type_btn");
    totalCoin_mc = childAs<rt::MovieClip>("totalCoin_mc");
    totalDiamond_mc = childAs<rt::MovieClip>("totalDiamond_mc");
    for (const auto& total : {totalCoin_mc, totalDiamond_mc}) {
        if (!total) continue;
        // The change run plays once and rests on its first frame.
        total->gotoAndStop(1);
        // The script is held by the clip itself, so it captures a plain pointer; a shared one
        // would make the clip keep itself alive.
        auto* clip = total.get();
        total->addFrameScript(total->totalFrames(), [clip] { clip->gotoAndStop(1); });
    }
    if (auto t = text(TypeFree_btn, "btn_txt")) t->setText(kCaption[static_cast<std::size_t>(languageIndex())]);
    // The free gold grows with maxRN: a value of 5 gives 800 * 5 = 4000. It is set here so that
    // initData() can show it afterwards.
    services::RewardVideoCell::freeCoinN = shell::toInt(800.0 * GM::s.maxRN);
    addEventListener(rt::EventType::ENTER_FRAME, this, "billPanelHandler", [this](rt::Event&) { billPanelHandler(); });
}

// The captions and the button state belong to the free type, while the two totals are refreshed
// for any type.
void BillingPanel::initData() {
    if (billingType == "free") {
        gotoAndStop(4);
        if (auto t = text(Type_btn, "btn_txt")) t->setText(kCaption[static_cast<std::size_t>(languageIndex())]);
        if (auto t = text(bfc_btn, "reward_txt"))
            t->setText(combat::GameFunction::NumberToShortString(services::RewardVideoCell::freeCoinN));
        FreePageControl();
    }
    if (auto t = text(totalCoin_mc, "totalGoldCoinTxt")) t->setText(combat::GameFunction::NumberToShortString(GM::s.GoldCoin));
    if (auto t = text(totalDiamond_mc, "diamondTxt")) t->setText(std::to_string(GM::s.DiamondN));
}

void BillingPanel::setVideoButtons(bool on) {
    static const auto disabled = rt::makeAdjustColorFilter(rt::AdjustColor::disabledLook());
    // Each language owns two neighbouring caption frames, enabled then disabled: language 0 uses 1
    // and 2, language 2 uses 5 and 6.
    const int frame = 2 * languageIndex() + (on ? 1 : 2);
    for (const auto& b : {bfc_btn, bfd_btn}) {
        if (!b) continue;
        // The button itself takes the press (its face and captions never do), so a release
        // on it names the button.
        b->mouseEnabled = on;
        if (auto face = find<rt::DisplayObject>(b, "btnDec")) {
            // Clearing first keeps the grey filter from piling up, since this runs again and again
            // while the page is open.
            face->filters.clear();
            if (!on) face->filters.push_back(disabled);
        }
        if (auto caption = find<rt::MovieClip>(b, "VideoTxt_mc")) caption->gotoAndStop(frame);
    }
}

// The buttons open when more than 60000 ms have passed since RewardVideoDate and a video is ready.
// After 45 seconds they stay off even with a video ready.
void BillingPanel::FreePageControl() {
    const double elapsed = static_cast<double>(shell::dateMillis() - GM::s.RewardVideoDate);
    if (elapsed > 60000 && services::RewardVideoCell::videoReady) {
        setVideoButtons(true);
        return;
    }
    setVideoButtons(false);
    if (elapsed <= 60000 && !services::RewardVideoCell::videoReady)
        services::RewardVideoCell::rewardVideoCommand.emplace_back("checkVideoReady");
}

void BillingPanel::billPanelHandler() {
    if (currentFrame() == 4) {
        // The counter is raised in the same frame that resets it, so the check repeats every 31
        // frames while frame 4 shows.
        if (timeInter > 30) {
            timeInter = 0;
            FreePageControl();
        }
        ++timeInter;
    }
    if (bpCommand.empty()) return;
    // One word is handled per frame. It is copied because the entry is erased below, and an
    // unknown word is dropped too, so it cannot block the queue.
    const std::string word = bpCommand.front();
    if (word == "updateCoins") {
        if (auto t = text(totalCoin_mc, "totalGoldCoinTxt")) t->setText(combat::GameFunction::NumberToShortString(GM::s.GoldCoin));
        // Frame 1 is the resting picture, so the run starts at 2; the script set in onStage()
        // brings it back to 1.
        if (totalCoin_mc) totalCoin_mc->gotoAndPlay(2);
    } else if (word == "updateDiamonds") {
        if (auto t = text(totalDiamond_mc, "diamondTxt")) t->setText(std::to_string(GM::s.DiamondN));
        if (totalDiamond_mc) totalDiamond_mc->gotoAndPlay(2);
    }
    bpCommand.erase(bpCommand.begin());
}

void BillingPanel::ClickBtn(const std::string& name) {
    if (name == "TypeFree_btn") {
        billingType = "free";
        initData();
    } else if (name == "bfc_btn") {
        // Nothing is paid here: the press queues the video request and a separate word for the
        // statistics.
        services::RewardVideoCell::rewardVideoCommand.emplace_back("coinVideo");
        services::GACell::gaCommand.emplace_back("tryFreeCoinVideo");
    } else if (name == "bfd_btn") {
        services::RewardVideoCell::rewardVideoCommand.emplace_back("diamondVideo");
        services::GACell::gaCommand.emplace_back("tryFreeDiamondVideo");
    } else if (name == "closeBillingBtn") {
        ClearUp();
    }
}

void BillingPanel::ClearUp() {
    // A second run would find the remembered name already reset and set ctPanel to "empty" while
    // the restored panel is still open.
    if (closed_) return;
    closed_ = true;
    for (const auto& b : {TypeFree_btn, closeBillingBtn, bfc_btn, bfd_btn})
        if (b) b->ClearUp();
    removeEventListener(rt::EventType::ENTER_FRAME, this, "billPanelHandler");
    removeFromParent();
    // The name is read before it is reset below. If the page was opened over "shopPanel", ctPanel
    // becomes "shopPanel" again, and needUpdateCtPanel asks for its money to be redrawn.
    GM::s.ctPanel = TroopsPage::tmpPanelBeforeBillingPanel;
    TroopsPage::needUpdateCtPanel = true;
    TroopsPage::tmpPanelBeforeBillingPanel = "empty";
    services::GameSound::gameSoundHandler("closeDoor");
    GM::s.duringLevelProgressBar = false;
    GM::s.GamePageArr.emplace_back("saveGameData");
}

} // namespace screens
