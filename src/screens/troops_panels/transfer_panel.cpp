/*
 * Turns a base hero of type 0 to 3 into one of the two gods of its class. initData needs myHero
 * set beforehand and fills both cards; a click on a card pays, starts a wait on ENTER_FRAME and,
 * when the god's frames are ready, doTransfer rewrites the hero in place. Render's shared tables
 * supply those frames, and AllRendDone ends the wait. Each way out goes through ClearUp, which
 * returns control to the village or to the battle.
 */
#include "screens/troops_panels/transfer_panel.hpp"

#include "battle/game_ui.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/panel_parts.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

namespace screens {

using namespace panel_parts;
using shell::GM;
using shell::Render;

TransferPanel::TransferPanel() { pauseWorldWhenPlaced(*this); }

TransferPanel::~TransferPanel() = default;

std::shared_ptr<TransferPanel> TransferPanel::create() {
    auto panel = fromLayout<TransferPanel>("TransferPanel", "ascension panel");
    panel->stop();
    panel->transCardA = panel->childAs<shell::ButtonMC>("transCardA");
    panel->transCardB = panel->childAs<shell::ButtonMC>("transCardB");
    panel->closeTransferPanelBtn = panel->childAs<shell::ButtonMC>("closeTransferPanelBtn");
    panel->totalDiamondBar = panel->childAs<rt::MovieClip>("totalDiamondBar");
    panel->diamondTxt = child<rt::TextField>(panel->totalDiamondBar.get(), "diamondTxt");
    panel->bg_mc = panel->childAs<rt::MovieClip>("bg_mc");
    panel->boardBottom_mc = panel->childAs<rt::MovieClip>("boardBottom_mc");
    noPointer(panel->totalDiamondBar);
    noPointer(panel->boardBottom_mc);
    showLanguage(panel->childAs<rt::MovieClip>("title_mc"));
    showLanguage(panel->childAs<rt::MovieClip>("note_mc"));
    return panel;
}

void TransferPanel::initData() {
    auto& g = GM::s;
    // 1. Only a base hero ascends.
    if (!myHero || myHero->myID < 0 || myHero->myID > 3) {
        // A missing or already ascended hero closes the panel at once, which also lifts the pause
        // and posts a save.
        ClearUp();
        return;
    }
    // 2. The two gods of the class.
    idA = godA(myHero->myID);
    idB = godB(myHero->myID);
    // 3. The price: free in a survive run.
    if (g.GameMode == "survive") {
        // With a price of 0 prepareTransfer runs unchanged: its check passes for an empty purse
        // and it subtracts nothing.
        transPrice = 0;
        setText(diamondTxt, "free");
    } else {
        transPrice = combat::GameFunction::getTransferPrice();
        setText(diamondTxt, std::to_string(g.DiamondN));
    }
    // 4. and 5. The cards, open from level index 24.
    const bool open = myHero->myLv >= 24;
    // Level index 24 is the level shown to the player as 25.
    fillCard(transCardA, idA, open);
    fillCard(transCardB, idB, open);
}

void TransferPanel::fillCard(const std::shared_ptr<shell::ButtonMC>& card, int god, bool open) {
    if (!card) return;
    if (auto icon = card->heroIcon_mc()) icon->gotoAndStop(god + 1);
    if (auto icon = card->skillIcon_mc()) icon->gotoAndStop(god + 1);
    // Each language takes a block of eight frames, one per god from 4 to 11. God 4 in language 0
    // gives 4 + 0 - 3 = 1, god 11 gives 8, and god 4 in language 1 starts the next block at 9.
    if (auto des = card->heroDes_mc()) des->gotoAndStop(god + 8 * GM::s.LanguageIndex - 3);
    auto plate = card->transfer_btn();
    if (plate)
        if (auto detail = child<rt::MovieClip>(plate.get(), "btnDetail"))
            setText(detail->childAs<rt::TextField>("priceTxt"), "x " + std::to_string(transPrice));
    if (auto tip = card->LvTip()) tip->visible = !open;
    if (plate) plate->visible = open;
    card->mouseEnabled = open;
    // The clips inside the card take no pointer events themselves, so a click on the icon or price
    // plate counts as a click on the card.
    card->mouseChildren = false;
}

void TransferPanel::ClickBtn(const std::string& name) {
    // One payment per ascension: once a card is paid, nothing more until the panel closes.
    if (paid_ || closed_) return;
    if (name == "transCardA") {
        needTransID = idA;
        prepareTransfer();
    } else if (name == "transCardB") {
        needTransID = idB;
        prepareTransfer();
    } else if (name == "closeTransferPanelBtn") {
        ClearUp();
    }
}

void TransferPanel::prepareTransfer() {
    auto& g = GM::s;
    // Only the god types 4 to 11 pass; this also keeps the cast to an index below from meeting a
    // negative number.
    if (!myHero || needTransID < 4 || needTransID > 11) return;
    // 1. and 2. The diamonds.
    if (g.DiamondN < transPrice) return;
    g.DiamondN -= transPrice;
    // Never set back, so one panel serves one ascension. From here on ClickBtn ignores the close
    // button as well, and the wait cannot be left by a click after the diamonds are gone.
    paid_ = true;
    setText(diamondTxt, std::to_string(g.DiamondN));  // a free ascension too shows what is left
    // 3. A god never captured waits behind the cover.
    const auto t = static_cast<std::size_t>(needTransID);
    // Grows the table when it is too short for this god; the new entries are false, meaning not
    // rendered yet.
    if (Render::heroRendedArr.size() <= t) Render::heroRendedArr.resize(t + 1, false);
    // For a god already rendered needRend stays false, no cover appears, and the wait ends at the
    // first frame that finds AllRendDone set.
    if (!Render::heroRendedArr[t]) {
        needRend = true;
        rendingWaitCover = rt::Library::create("RendingWaitCover");
        if (auto* cover = rendingWaitCover ? rendingWaitCover->asContainer() : nullptr)
            showLanguage(cover->childAs<rt::MovieClip>("wait_mc"));
        // If the cover's layout is missing, an empty clip takes its place and the steps below need
        // no special case.
        if (!rendingWaitCover) rendingWaitCover = rt::make<rt::MovieClip>();
        rendingWaitCover->scaleX = rendingWaitCover->scaleY = g.appScale;
        if (g.topLayer) {
            g.topLayer->addChild(rendingWaitCover);
            noPointer(g.topLayer);
        }
    }
    // 4. The wait, one check per frame.
    waiting_ = true;
    // The rendering is requested from the frame event and not here, so the cover is already on the
    // top layer when the work is queued.
    addEventListener(rt::EventType::ENTER_FRAME, this, "waitRend", [this](rt::Event&) { waitStep(); });
}

void TransferPanel::waitStep() {
    if (needRend) {
        // Runs on the first step only, since needRend is cleared below.
        Render::AddRendPart(Render::BMPDArr, Render::PSArr, needTransID);
        // Without this reset a value of true left from earlier rendering would end the wait before
        // the new frames exist.
        Render::AllRendDone = false;
        // Marked when the work is queued, so a later ascension to the same god does not queue it
        // again.
        Render::heroRendedArr[static_cast<std::size_t>(needTransID)] = true;
        needRend = false;
    }
    if (!Render::AllRendDone) return;
    // The listener goes before doTransfer, so the hero cannot be changed a second time on the next
    // frame. With waiting_ false, ClearUp has no listener left to remove.
    removeEventListener(rt::EventType::ENTER_FRAME, this, "waitRend");
    waiting_ = false;
    doTransfer(needTransID);
}

// Changes the existing hero object instead of making a new one, so whoever holds the hero sees the
// god. The type is set before initUnitFightData, which works on the hero as it then stands, and
// health is filled only after maxHp is new.
void TransferPanel::doTransfer(int type) {
    auto& g = GM::s;
    battle::TroopsHero& h = *myHero;
    const auto t = static_cast<std::size_t>(type);
    // 1. and 2. The new type and its frames.
    h.myID = type;
    // Each table is tested by itself; where one has no entry for the god, the hero keeps its old
    // data of that kind.
    if (t < Render::HeroBMPDArr.size()) h.bmpDataArr = Render::HeroBMPDArr[t];
    if (t < Render::HeroPSArr.size()) h.posiSizeArr = Render::HeroPSArr[t];
    if (t < Render::LabelsArr.size()) h.mcLabels = Render::LabelsArr[t];
    // 3. Its stats at the same level.
    combat::FightData::initUnitFightData(h);
    // 4. Its god skill joins the skill bar.
    if (t < g.SkillArr.size()) g.SkillArr[t].available = 1;
    // 5. to 9. Health, pose, effect, sound and the award count.
    h.curHp = h.maxHp;
    // Played after the frame tables and labels were exchanged, so the animation starts on the
    // god's data.
    h.changeAnimationState("levelUp");
    combat::GameFunction::AddEffect("playerTransferEffect", shell::toInt(h.x), shell::toInt(h.y));
    services::GameSound::gameSoundHandler("transHero");
    combat::GameFunction::AchCount("God", 1);
    // 10. Done.
    ClearUp();
}

void TransferPanel::updateDiamondBar() {
    setText(diamondTxt, std::to_string(GM::s.DiamondN));
    if (totalDiamondBar) totalDiamondBar->gotoAndPlay(2);
}

// Closes from any state, including in the middle of the wait: the frame listener and the cover are
// removed only if they are in use.
void TransferPanel::ClearUp() {
    if (closed_) return;
    closed_ = true;
    auto& g = GM::s;
    g.duringLevelProgressBar = false;
    if (waiting_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "waitRend");
        waiting_ = false;
    }
    if (rendingWaitCover) {
        rendingWaitCover->removeFromParent();
        rendingWaitCover.reset();
    }
    for (const auto& b : {transCardA, transCardB, closeTransferPanelBtn})
        if (b) b->ClearUp();
    g.GamePageArr.emplace_back("saveGameData");
    removeFromParent();
    // The panel can be opened from the village or from a battle. The village gets its panel name
    // freed and a hint check; in a battle GameState goes back to "play".
    if (g.GameState == "troops") {
        TroopsPage::ctPanel() = "empty";
        TroopsPage::ntPanelArr.emplace_back("needCheckNewHint");
    } else {
        battle::GameUI::curPanel = "empty";
        g.GameState = "play";
    }
}

} // namespace screens
