#pragma once
// The ascension panel: a hero of one of the four base classes ascends into one of the two gods
// of its class. Two cards show the gods with their skill and description and the diamond
// price; from level index 24 on, pressing a card pays and turns the hero into that god in
// place (level, experience, node, nickname and save id kept; new type, looks and stats, full
// health, the god's skill unlocked). A god whose frames were never captured waits behind a
// cover while the frame cache draws them. Opened from the village queue, and in a survive
// battle from the battle's queue, where it is free. While it shows, the world stands still;
// every close saves.
#include <memory>
#include <string>

#include "battle/in_game_panels/battle_panel.hpp"
#include "battle/troops_hero.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class TransferPanel : public rt::MovieClip, public TroopsPanel, public battle::BattlePanel {
public:
    TransferPanel();
    ~TransferPanel() override;
    // The panel from its authored layout.
    static std::shared_ptr<TransferPanel> create();

    // The hero to ascend, set by the opener before initData; none closes the panel.
    battle::TroopsHeroPtr myHero;
    // The two gods of the hero's class, the price in diamonds and the chosen god.
    int idA = -1, idB = -1;
    int transPrice = 0;
    int needTransID = -1;

    // Authored children.
    std::shared_ptr<shell::ButtonMC> transCardA, transCardB, closeTransferPanelBtn;
    rt::MovieClipPtr totalDiamondBar, bg_mc, boardBottom_mc;
    std::shared_ptr<rt::TextField> diamondTxt;
    // The wait cover while a god's frames are captured (none otherwise).
    std::shared_ptr<rt::DisplayObject> rendingWaitCover;
    // The god's frames still have to be appended to the cache's work list.
    bool needRend = false;

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void updateDiamondBar() override;
    void ClearUp() override;

    // Pays for the chosen god and waits until its frames are ready, then ascends.
    void prepareTransfer();
    // Turns the hero into the god type.
    void doTransfer(int type);

    // A card has been paid: the panel takes no press until the ascension closed it.
    bool paid() const { return paid_; }
    bool waiting() const { return waiting_; }
    bool closed() const { return closed_; }

    // The two gods of a base type (-1 for any other type).
    static int godA(int baseType) { return baseType >= 0 && baseType < 4 ? 2 * baseType + 4 : -1; }
    static int godB(int baseType) { return baseType >= 0 && baseType < 4 ? 2 * baseType + 5 : -1; }

private:
    void fillCard(const std::shared_ptr<shell::ButtonMC>& card, int god, bool open);
    void waitStep();
    bool paid_ = false;
    bool waiting_ = false;
    bool closed_ = false;
};

} // namespace screens
