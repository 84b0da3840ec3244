/*
 * Runs the village screen between battles. On reaching the stage, setUp() collects the authored
 * buttons and fields, puts the figures and the training point on the shared layers and starts a
 * frame handler. ClickBtn() gives a button name to the open panel or, with none open, acts on it,
 * often by queueing a panel name in ntPanelArr. The handler takes one name per run from that
 * queue, opens the panel through its factory and refreshes the hero data. ctPanel() names the
 * panel in charge, so a closing panel must set it back to "empty" or the village buttons stay
 * blocked.
 */
#include "screens/troops_page.hpp"

#include <exception>

#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "screens/troops_panels/village_tips.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

namespace screens {
namespace {

using shell::GM;

// The ready-hint clip rests on its first frame: a hint is a still picture. A run started
// from frame 1 (switching the hint on) comes straight back to it.
class ReadyHint : public rt::MovieClip {
public:
    // Scripts run on entering a frame, so a clip played from frame 1 gets as far as frame 2 and is
    // sent back, where it stops again.
    ReadyHint() {
        addFrameScript(1, [this] { stop(); });
        addFrameScript(2, [this] { gotoAndStop(1); });
    }
};

// Where a panel goes: scaled by appScale, lowered by tallerY / (2 x appScale).
struct Placing {
    const char* name;
    bool scaled;
    bool lowered;
};
// A name listed here must also be known to panelSlot(), because openPanel() writes through the
// returned pointer without testing it. sellHeroPanel is the one panel that is not lowered.
constexpr Placing kPanels[] = {
    {"buildPanel", true, true},     {"transferPanel", true, true},    {"sellHeroPanel", true, false},
    {"itemRoomPanel", true, true},  {"achPanel", true, true},         {"shopPanel", true, true},
    {"godSkillPanel", true, true},  {"optionPanel", true, true},      {"keySettingsPanel", true, true},
    {"surviveStartPanel", true, true}, {"billingPanel", true, true},
};

// A null parent gives null, so the fields of heroDataPanel_mc can be looked up even when the
// layout has no such panel.
template <class T>
std::shared_ptr<T> child(const rt::DisplayObjectContainer* parent, std::string_view name) {
    return parent ? parent->childAs<T>(name) : nullptr;
}

// The hero data is refreshed in each frame; comparing first spares the field a new layout when its
// text is unchanged.
void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field && field->text() != text) field->setText(text);
}

// The two village figures loop on, panels open or not; only the world's pause holds them.
std::shared_ptr<shell::BasicObject> makeFigure(const shell::PictureListPtr& pictures,
                                               const shell::PlacementListPtr& places, double x, double y) {
    // The figure joins heroLayer, not the page, so its place is scaled by hand: x = 830 at an
    // appScale of 1.5 becomes 1245. Its pictures, places and flags are filled in before initBO()
    // runs.
    auto f = rt::make<shell::BasicObject>();
    f->rended = true;
    f->bmpDataArr = pictures;
    f->posiSizeArr = places;
    f->autoReplay = true;
    f->x = x * GM::s.appScale;
    f->y = y * GM::s.appScale;
    GM::s.heroLayer->addChild(f);
    f->initBO();
    return f;
}

} // namespace

// Work waits until the page is on the stage. The target test ignores the arrival of other objects,
// so just the page's own arrival starts it.
TroopsPage::TroopsPage() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "setUp", [this](rt::Event& e) {
        if (e.target() == this) setUp();
    });
}

TroopsPage::~TroopsPage() = default;

void TroopsPage::bindSymbols() {
    rt::Library::bind<TroopsPage>("TroopsPage");
    rt::Library::bind<ReadyHint>("ReadyHintMC");
    bindTipSymbols();
}

std::shared_ptr<TroopsPage> TroopsPage::create() {
    // The classes are bound before the symbol is made; otherwise the library could not build it as
    // a TroopsPage.
    bindSymbols();
    auto page = rt::Library::createAs<TroopsPage>("TroopsPage");
    if (!page) {
        rt::trace("the village layout is missing");
        // A page without its layout has none of the authored children, which is why the code tests
        // them for null before use.
        page = rt::make<TroopsPage>();
    }
    page->stop();
    return page;
}

// The queue and the panel names are static and outlive a page, so they are reset here, apart from
// ClearUp().
void TroopsPage::resetClassState() {
    ntPanelArr.clear();
    tmpPanelBeforeBillingPanel = "empty";
    needUpdateCtPanel = false;
    GM::s.ctPanel = "empty";
}

void TroopsPage::setUp() {
    // A second arrival on the stage would otherwise add the figures and the training point again.
    if (setUpDone_) return;
    setUpDone_ = true;
    auto& g = GM::s;
    // The authored children.
    toBattleBtn = child<shell::ButtonMC>(this, "toBattleBtn");
    surviveBtn = child<shell::ButtonMC>(this, "surviveBtn");
    recruitBtn = child<shell::ButtonMC>(this, "recruitBtn");
    shopPanelBtn = child<shell::ButtonMC>(this, "shopPanelBtn");
    godSkillPanelBtn = child<shell::ButtonMC>(this, "godSkillPanelBtn");
    achBtn = child<shell::ButtonMC>(this, "achBtn");
    itemBtn = child<shell::ButtonMC>(this, "itemBtn");
    billingPanelBtn = child<shell::ButtonMC>(this, "billingPanelBtn");
    option_btn = child<shell::ButtonMC>(this, "option_btn");
    showGoogleAch_btn = child<shell::ButtonMC>(this, "showGoogleAch_btn");
    heroDataPanel_mc = child<rt::MovieClip>(this, "heroDataPanel_mc");
    const rt::DisplayObjectContainer* data = heroDataPanel_mc.get();
    playerNameTxt = child<rt::TextField>(data, "playerNameTxt");
    hpTxt = child<rt::TextField>(data, "hpTxt");
    damageTxt = child<rt::TextField>(data, "damageTxt");
    armorTxt = child<rt::TextField>(data, "armorTxt");
    dps_txt = child<rt::TextField>(data, "dps_txt");
    playerIcon_mc = child<rt::MovieClip>(data, "playerIcon_mc");
    openTransfer_btn = child<shell::ButtonMC>(data, "openTransfer_btn");
    openSellPanelBtn = child<shell::ButtonMC>(data, "openSellPanelBtn");
    if (playerIcon_mc) playerIcon_mc->stop();

    // 1. The hero data panel hides until a hero is selected.
    if (heroDataPanel_mc) heroDataPanel_mc->visible = false;
    // 2. The training point on the rainbow node.
    if (makeTrainingPoint) rainbowPointPanel = makeTrainingPoint();
    if (rainbowPointPanel) {
        g.bgLayer->addChild(rainbowPointPanel);
        rainbowPointPanel->scaleX = rainbowPointPanel->scaleY = g.appScale;
        // NodeArr can be shorter than the rainbow index, for instance while it is still empty, so
        // its size is tested before the node is read. The point then keeps its default place.
        if (shell::GameBG::NodeArr.size() > shell::GameBG::kRainbowPoint) {
            const shell::BGNode& node = *shell::GameBG::NodeArr[shell::GameBG::kRainbowPoint];
            rainbowPointPanel->x = node.x * g.appScale;
            rainbowPointPanel->y = node.y * g.appScale;
        }
        if (auto* point = dynamic_cast<TrainingPoint*>(rainbowPointPanel.get())) point->initData();
    }
    // 3. and 4. The two village figures; the first faces the other way.
    heroSkillWitch = makeFigure(shell::Render::HeroSkillWitchAnimation_BDArr, shell::Render::HeroSkillWitchAnimation_PSArr, 830, 261);
    // Negating the scale mirrors the figure about its own origin and keeps its size.
    heroSkillWitch->scaleX = -heroSkillWitch->scaleX;
    hireHeroGuy = makeFigure(shell::Render::HireHeroGuyAnmation_BDArr, shell::Render::HireHeroGuyAnmation_PSArr, 190, 504);
    // 5. The tips of this entry, then the hints.
    checkHireMageTip();
    checkNewArcherTip();
    checkNewPriestTip();
    checkNewHint();
    // 6. The tuning values and item bonuses the grid heroes take their stats from.
    combat::FightData::initShopData();
    combat::FightData::initCardItemFightData();
    // 7. The per-frame handler.
    addEventListener(rt::EventType::ENTER_FRAME, this, "TroopsHandler", [this](rt::Event&) { TroopsHandler(); });
    handling_ = true;
}

void TroopsPage::TroopsHandler() {
    const std::string& state = GM::s.GameState;
    // While the game is paused or left, queued panels wait as well, since the queue is emptied
    // from this handler.
    if (state == "paused" || state == "leaved") return;
    changePanelControl();
    updateHeroDataPanel();
    // A request for one refresh of the currency bar. It is used up even if the open panel has no
    // such bar, so it does not carry over to a panel opened later.
    if (needUpdateCtPanel) {
        needUpdateCtPanel = false;
        const std::string& open = ctPanel();
        if (open == "buildPanel") {
            if (auto* p = dynamic_cast<TroopsPanel*>(buildPanel.get())) p->updateCoinsBar();
        } else if (open == "transferPanel") {
            if (auto* p = dynamic_cast<TroopsPanel*>(transferPanel.get())) p->updateDiamondBar();
        } else if (open == "shopPanel" || open == "godSkillPanel") {
            // The skill shop and the god skill panel share the shopPanel slot, so one branch
            // serves both names.
            if (auto* p = dynamic_cast<TroopsPanel*>(shopPanel.get())) p->updateDiamondBar();
        }
    }
    if (auto* point = dynamic_cast<TrainingPoint*>(rainbowPointPanel.get())) point->updateData();
    // These two are refreshed in each run for as long as their slots are filled, whatever
    // ctPanel() says.
    if (auto* p = dynamic_cast<TroopsPanel*>(achPanel.get())) p->updateData();
    if (auto* p = dynamic_cast<TroopsPanel*>(itemRoomPanel.get())) p->updateData();
    // The height is set again in each run, so a vertical shift made elsewhere does not last.
    if (toBattleBtn) toBattleBtn->y = 421;
}

// Returns the address of the member so that openPanel() can fill it and ClickBtn() can read it; an
// unknown name gives null. Note that the name "keySettingsPanel" leads to the member
// keySettingPanel.
std::shared_ptr<rt::DisplayObject>* TroopsPage::panelSlot(const std::string& n) {
    if (n == "buildPanel") return &buildPanel;
    if (n == "transferPanel") return &transferPanel;
    if (n == "sellHeroPanel") return &sellHeroPanel;
    if (n == "itemRoomPanel") return &itemRoomPanel;
    if (n == "achPanel") return &achPanel;
    if (n == "shopPanel" || n == "godSkillPanel") return &shopPanel;
    if (n == "optionPanel") return &optionPanel;
    if (n == "keySettingsPanel") return &keySettingPanel;
    if (n == "surviveStartPanel") return &surviveStartPanel;
    if (n == "billingPanel") return &billingPanel;
    return nullptr;
}

void TroopsPage::changePanelControl() {
    if (ntPanelArr.empty()) return;
    // This is a copy, because opening a panel may append to the queue and move its strings in
    // memory.
    const std::string head = ntPanelArr.front();
    // The name of the panel open until now is kept before the next line overwrites it, so it is
    // still known once billing has taken over.
    if (head == "billingPanel") tmpPanelBeforeBillingPanel = ctPanel();
    ctPanel() = head;
    // The two check names are jobs, not panels. They pass through the same queue to keep their
    // turn and leave ctPanel() "empty", so the village buttons work again at once.
    if (head == "checkToBattleTip") {
        checkToBattleTip();
        ctPanel() = "empty";
    } else if (head == "needCheckNewHint") {
        rt::trace("new hint check");
        checkNewHint();
        ctPanel() = "empty";
    } else {
        const Placing* placing = nullptr;
        for (const Placing& p : kPanels)
            if (head == p.name) placing = &p;
        if (placing) openPanel(head, placing->scaled, placing->lowered);
        else rt::trace("!!!! no that panel " + head);
    }
    // One entry is taken per run, and names appended meanwhile stay for later runs. The emptiness
    // is tested again because the work above may have cleared the queue.
    if (!ntPanelArr.empty()) ntPanelArr.erase(ntPanelArr.begin());
}

void TroopsPage::openPanel(const std::string& name, bool scaled, bool lowered) {
    auto& g = GM::s;
    const auto factory = panelFactories.find(name);
    // A missing factory, an empty one and one that returns null all end in the same branch below.
    std::shared_ptr<rt::DisplayObject> panel =
        factory != panelFactories.end() && factory->second ? factory->second(*this) : nullptr;
    if (!panel) {
        // A panel of a part not built yet: nothing opens and the village stays usable.
        rt::trace("!!!! no panel made for " + name);
        // changePanelControl() has already put the name in ctPanel(). Unless it is taken back,
        // ClickBtn() would forward names to a panel that does not exist.
        ctPanel() = "empty";
        return;
    }
    g.uiLayer->addChild(panel);
    if (scaled) panel->scaleX = panel->scaleY = g.appScale;
    // With tallerY = 120 and appScale = 1.5 the panel is lowered by 120 / 3 = 40.
    if (lowered) panel->y = g.tallerY / (2 * g.appScale);
    *panelSlot(name) = panel;
    // initData() comes last, when the panel is on its layer, has its size and place and can be
    // found through its slot.
    if (auto* p = dynamic_cast<TroopsPanel*>(panel.get())) p->initData();
    // Opening the recruit panel answers both hints about new heroes, so they go.
    if (name == "buildPanel") {
        removeTip(hireHeroTip);
        removeTip(newHeroTip);
    }
}

// The cast gives null for an empty slot as well as for an object that is no TroopsPanel, and the
// name is then dropped.
void TroopsPage::forward(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& name) {
    if (auto* p = dynamic_cast<TroopsPanel*>(panel.get())) p->ClickBtn(name);
}

void TroopsPage::ClickBtn(const std::string& name) {
    auto& g = GM::s;
    // 1. An open panel takes the name.
    static constexpr const char* kForwarded[] = {"transferPanel", "buildPanel",   "sellHeroPanel",     "shopPanel",
                                                 "godSkillPanel", "achPanel",     "optionPanel",       "itemRoomPanel",
                                                 "surviveStartPanel", "billingPanel"};
    // While one of these panels is open it takes every name, even those of the page's own buttons.
    // keySettingsPanel is left out because its closing buttons are handled further down by the
    // page itself.
    for (const char* open : kForwarded) {
        if (ctPanel() == open) {
            forward(*panelSlot(open), name);
            return;
        }
    }
    // 2. The screen's own names.
    auto push = [](const char* panel) { ntPanelArr.emplace_back(panel); };
    auto sound = [](const char* word) { services::GameSound::gameSoundHandler(word); };
    if (name == "toBattleBtn") {
        // The hint is ticked off at the first press; later presses find "toBattleDone" and skip
        // this.
        if (g.tipsArr[1] == "toBattleAdd") {
            g.tipsArr[1] = "toBattleDone";
            removeTip(startBattleTip);
        }
        g.GamePageArr.emplace_back("selectLevel");
        sound("openDoor");
    } else if (name == "surviveBtn") {
        // The save is queued before the panel opens, so the state before the mode is stored.
        g.GamePageArr.emplace_back("saveGameData");
        push("surviveStartPanel");
    } else if (name == "closeModeTipBtn") {
        // The tip is removed just when it still hangs on uiLayer, since the pointer may outlive
        // its display.
        if (hardSurviveUnlockTip && hardSurviveUnlockTip->parent() == g.uiLayer.get()) hardSurviveUnlockTip->removeFromParent();
    } else if (name == "recruitBtn") {
        // With no room for another hero a tip is shown in place of the recruit panel.
        if (isGameBgFullHero()) {
            fullHeroTip = showTip("FullHeroTip", *g.effectLayer);
        } else {
            push("buildPanel");
            sound("openRecruitPage");
        }
    } else if (name == "shopPanelBtn") {
        push("shopPanel");
        sound("openHeroSkillShop");
    } else if (name == "godSkillPanelBtn") {
        push("godSkillPanel");
        sound("openDoor");
    } else if (name == "achBtn") {
        push("achPanel");
        sound("openDoor");
    } else if (name == "itemBtn") {
        push("itemRoomPanel");
        sound("openDoor");
    } else if (name == "billingPanelBtn") {
        // The type is set before the panel is queued, so it is in place when the panel is made.
        if (setBillingType) setBillingType("free");
        push("billingPanel");
        sound("openDoor");
    } else if (name == "option_btn") {
        push("optionPanel");
        sound("openDoor");
    } else if (name == "xpSpeed_btn") {
        if (auto* point = dynamic_cast<TrainingPoint*>(rainbowPointPanel.get())) point->updateXpSpeed();
    } else if (name == "openTransferPanelBtn") {
        // This button moves the hero standing on the rainbow node, and openTransfer_btn below the
        // selected one. Clearing first keeps a hero from an earlier press from being used when the
        // node is empty.
        needTransferHero = nullptr;
        if (shell::GameBG::NodeArr.size() > shell::GameBG::kRainbowPoint) {
            const shell::BGNode& node = *shell::GameBG::NodeArr[shell::GameBG::kRainbowPoint];
            if (node.hasHeroOn) needTransferHero = node.myHero;
        }
        push("transferPanel");
        sound("openDoor");
    } else if (name == "openTransfer_btn") {
        needTransferHero = shell::GameBG::curHero;
        sound("openDoor");
        push("transferPanel");
    } else if (name == "openSellPanelBtn") {
        push("sellHeroPanel");
    } else if (name == "closeKeyBoradBtn" || name == "keySettingsDone_btn") {
        // The slot and the panel are let go before keyListClosed() is called, so the hook finds
        // the village free again.
        ctPanel() = "empty";
        if (keySettingPanel) {
            keySettingPanel->removeFromParent();
            keySettingPanel.reset();
        }
        if (keyListClosed) keyListClosed();
    } else if (name == "showGoogleAch_btn") {
        g.GamePageArr.emplace_back("showMobileAch");
    }
}

// Twelve or more occupied nodes count as full. The rainbow node counts too, since the whole of
// NodeArr is searched.
bool TroopsPage::isGameBgFullHero() const {
    int n = 0;
    for (const shell::BGNodePtr& node : shell::GameBG::NodeArr)
        if (node && node->hasHeroOn) ++n;
    return n > 11;
}

void TroopsPage::updateHeroDataPanel() {
    if (!heroDataPanel_mc) return;
    // The selection is read anew in each frame, so choosing another hero or none shows without a
    // message.
    const battle::TroopsHeroPtr& h = shell::GameBG::curHero;
    if (!h) {
        heroDataPanel_mc->visible = false;
        return;
    }
    using combat::GameFunction;
    heroDataPanel_mc->visible = true;
    // Levels are stored from zero: myLv = 0 reads "Lv.1".
    setText(playerNameTxt, h->myNickName + " Lv." + std::to_string(h->myLv + 1));
    if (playerIcon_mc) playerIcon_mc->gotoAndStop(h->myID + 1);
    setText(hpTxt, GameFunction::NumberToShortString(h->maxHp));
    if (openTransfer_btn) {
        // Heroes with an ID above 3 get no transfer button. For the others it stays visible and is
        // dimmed on frame 1 when diamonds are short or myLv is below 24, that is below a displayed
        // level of 25.
        if (h->myID > 3) {
            openTransfer_btn->visible = false;
        } else {
            openTransfer_btn->visible = true;
            const bool dim = GM::s.DiamondN < GameFunction::getTransferPrice() || h->myLv < 24;
            if (auto detail = openTransfer_btn->btnDetail()) detail->gotoAndStop(dim ? 1 : 2);
        }
    }
    // The item bonus is added here, so the damage shown and the DPS below rest on the same figure.
    const std::int32_t damage = combat::FightData::getItemAttackAdd(h->myID, h->attackPower);
    setText(damageTxt, GameFunction::NumberToShortString(damage));
    setText(armorTxt, GameFunction::NumberToShortString(h->armor));
    // Converting first keeps the product in double, where a large damage cannot overflow 32 bits.
    // Damage 50 with attackCD 25 gives 50 * 30 / 25 = 60.
    const double dps = static_cast<double>(damage) * 30 / h->attackCD;
    setText(dps_txt, "DPS " + GameFunction::NumberToShortString(shell::rounded(dps)));
}

// Buttons missing from the layout appear as null entries, so a caller has to test them.
std::vector<std::shared_ptr<shell::ButtonMC>> TroopsPage::ownButtons() const {
    return {billingPanelBtn, surviveBtn, godSkillPanelBtn, itemBtn, achBtn, shopPanelBtn, showGoogleAch_btn,
            option_btn, recruitBtn, toBattleBtn, openSellPanelBtn, openTransfer_btn};
}

void TroopsPage::ClearUp() {
    try {
        // The handler stops first, so no further run opens panels or refreshes objects that are
        // being cleared.
        if (handling_) {
            removeEventListener(rt::EventType::ENTER_FRAME, this, "TroopsHandler");
            handling_ = false;
        }
        // An options page that is still open saves its settings here; one that has closed itself
        // ignores the call.
        if (auto* p = dynamic_cast<TroopsPanel*>(optionPanel.get())) p->ClearUp();
        // The training point and the figures stand on shared layers, so taking the page off its
        // parent would not remove them. They are cleared one by one.
        if (auto* point = dynamic_cast<TrainingPoint*>(rainbowPointPanel.get())) point->ClearUp();
        if (heroSkillWitch) heroSkillWitch->ClearUp();
        if (hireHeroGuy) hireHeroGuy->ClearUp();
        // The announcement stands on the interface layer, which the shell does not empty.
        removeTip(hardSurviveUnlockTip);
        for (const auto& b : ownButtons())
            if (b) b->ClearUp();
        removeFromParent();
    } catch (const std::exception&) {
        // A failing step ends the clear-up; the shell goes on with its own.
    }
}

} // namespace screens
