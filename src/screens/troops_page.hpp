#pragma once
// The village screen: the hub between battles. It stands over the village grid with a row of
// buttons that open the village panels, the data panel of the selected hero, the training
// point on the rainbow node, two animated village figures and the tutorial tips and button
// hints. Every village panel opens through its queue, at most one name per frame; the name of
// the open panel is the one field that the shell, the grid and the panels read
// (GM::s.ctPanel, "empty" while none is open).
//
// Panels of other parts plug in by name: panelFactories maps a queued name to the factory of
// its panel. A known name whose factory is missing is traced and dropped (the open panel goes
// back to "empty"), so the village never locks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "shell/basic_object.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"
#include "shell/screen.hpp"

namespace screens {

class TroopsPage : public rt::MovieClip, public shell::Screen {
public:
    TroopsPage();
    ~TroopsPage() override;

    // The screen from its authored layout (binds the village's classes first).
    static std::shared_ptr<TroopsPage> create();
    static void bindSymbols();

    // --- Class-level fields: they outlive the screen, nothing resets them at its clear-up ---
    // The name of the open village panel, or "empty" (kept on GM: the grid and the routing read it).
    static std::string& ctPanel() { return shell::GM::s.ctPanel; }
    // The village panel queue: panel names and the two pseudo-panels, first in first out.
    static inline std::vector<std::string> ntPanelArr;
    // The open panel when the free rewards page was taken from the queue.
    static inline std::string tmpPanelBeforeBillingPanel = "empty";
    // Raised by the free rewards page when it closes: the restored panel shows its money again.
    static inline bool needUpdateCtPanel = false;
    // Back to the state at program start (tests).
    static void resetClassState();

    // --- Plug-in points for the panels and the training point of other parts ---
    // Queued name -> a new panel (a display object implementing TroopsPanel), not yet placed.
    // The village adds it to the interface layer, scales and lowers it as its table says, keeps
    // the reference and calls initData. Names: "buildPanel", "transferPanel" (read
    // needTransferHero), "sellHeroPanel", "itemRoomPanel", "achPanel", "shopPanel" and
    // "godSkillPanel" (one shop, read ctPanel() for its page), "optionPanel" (set the options
    // panel's opener state before making it), "keySettingsPanel", "surviveStartPanel",
    // "billingPanel".
    using PanelFactory = std::function<std::shared_ptr<rt::DisplayObject>(TroopsPage& page)>;
    static inline std::map<std::string, PanelFactory, std::less<>> panelFactories;
    // The training point (a display object implementing TrainingPoint); none: no training point.
    static inline std::function<std::shared_ptr<rt::DisplayObject>()> makeTrainingPoint;
    // The free rewards page's kind, set by the billing button before the page is queued.
    static inline std::function<void(const std::string&)> setBillingType;
    // Told when the village closes the key list panel (it stops waiting for a key).
    static inline std::function<void()> keyListClosed;

    // --- Authored children ---
    std::shared_ptr<shell::ButtonMC> toBattleBtn, surviveBtn, recruitBtn, shopPanelBtn, godSkillPanelBtn, achBtn, itemBtn,
        billingPanelBtn, option_btn, showGoogleAch_btn;
    rt::MovieClipPtr heroDataPanel_mc;
    std::shared_ptr<rt::TextField> playerNameTxt, hpTxt, damageTxt, armorTxt, dps_txt;
    rt::MovieClipPtr playerIcon_mc;
    std::shared_ptr<shell::ButtonMC> openTransfer_btn, openSellPanelBtn;

    // --- Panels, one reference per kind, kept after the panel closes ---
    std::shared_ptr<rt::DisplayObject> buildPanel, transferPanel, sellHeroPanel, itemRoomPanel, achPanel, shopPanel,
        optionPanel, keySettingPanel, surviveStartPanel, billingPanel;
    std::shared_ptr<rt::DisplayObject> rainbowPointPanel;
    // The hero the next ascension panel opens for; may be none.
    battle::TroopsHeroPtr needTransferHero;
    // The two village figures.
    std::shared_ptr<shell::BasicObject> heroSkillWitch, hireHeroGuy;
    // The tip clips shown (none until shown).
    rt::MovieClipPtr hireHeroTip, newHeroTip, startBattleTip, fullHeroTip, hardSurviveUnlockTip;

    // --- Operations ---
    // The construction, run when the screen is placed on the stage (once).
    void setUp();
    // The per-frame handler.
    void TroopsHandler();
    // The queue step: one name per frame, whatever panel is open.
    void changePanelControl();
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    // The data panel of the selected hero, every frame.
    void updateHeroDataPanel();
    // Twelve heroes stand on the grid (the rainbow node counted).
    bool isGameBgFullHero() const;

    // Tips and hints (village_tips.cpp).
    void checkHireMageTip();
    void checkNewArcherTip();
    void checkNewPriestTip();
    void checkToBattleTip();
    void checkNewHint();
    void checkAchHint();
    void checkHeroShopHint();
    void checkGodSkillShopHint();
    void checkItemHint();
    void checkPassNormalHint();
    // Shows a tip clip of the name on the layer at scale appScale, its text in the language.
    static rt::MovieClipPtr showTip(const std::string& symbolName, rt::Sprite& layer);
    // Stops a tip and takes it off its layer, if it is shown.
    static void removeTip(const rt::MovieClipPtr& tip);

    // The panel reference that a value of ctPanel names, or none.
    std::shared_ptr<rt::DisplayObject>* panelSlot(const std::string& panelName);

private:
    void openPanel(const std::string& name, bool scaled, bool lowered);
    void forward(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& name);
    std::vector<std::shared_ptr<shell::ButtonMC>> ownButtons() const;
    bool setUpDone_ = false;
    bool handling_ = false;
};

// The hint clip of a village button: switched on it shows and plays from frame 1 (where it
// rests, a still picture), switched off it hides and stops.
void setHint(const std::shared_ptr<shell::ButtonMC>& button, bool on);

} // namespace screens
