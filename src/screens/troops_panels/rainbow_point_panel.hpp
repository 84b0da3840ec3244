#pragma once
// The training point on the rainbow node (node 24). A hero standing there gains experience
// for gold: every few counted frames one paid step adds 5 points, and 100 points give a
// level. The point shows the hero's experience bar, the purse of the current mode, a speed
// button with three speeds and, for a base hero above level 10, the button that opens the
// ascension panel. The village makes one; a survive battle makes one that trains with the
// survive gold.
#include <memory>

#include "battle/in_game_panels/battle_panel.hpp"
#include "battle/troops_hero.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/basic_object.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class RainbowPointPanel : public rt::MovieClip, public TrainingPoint, public battle::BattlePanel {
public:
    RainbowPointPanel();
    ~RainbowPointPanel() override;
    // The point from its authored layout.
    static std::shared_ptr<RainbowPointPanel> create();

    // The training speed: one paid step every xpInterval + 1 counted frames (4, 2 or 0).
    // Lasts for the whole run of the program and is never saved; the level-up reads it.
    static inline int xpInterval = 4;

    // Authored children.
    rt::MovieClipPtr HeroXp_mc, xpBar, barrack_mc, bgCoin_mc, coin_mc;
    std::shared_ptr<rt::TextField> coinTxt;
    std::shared_ptr<shell::ButtonMC> openTransferPanelBtn, xpSpeed_btn;

    // The hero on node 24 when last seen, and the counters.
    battle::TroopsHeroPtr rainbowHero;
    int xpInc = 0;
    double xpBarWidth = 0;
    double pCost = 0;
    int tmpInc = 0;
    // The glow of a hero in training, and the drag tip while shown.
    std::shared_ptr<shell::BasicObject> rainbowStandEffect;
    rt::MovieClipPtr dragHeroTip;

    void initData() override;
    void updateData() override;
    void updateXpSpeed() override;
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;

    // The training step of a frame.
    void checkUpgradeHero();
    // One paid step: gold for 5 experience, a level at 100.
    void addHeroXP();
    // The ascension button's visibility and look.
    void checkTransferBtn();
    // The bar's drawn width (in the box's units).
    void setBarWidth(double w);
    double barWidth() const;

private:
    void showSpeed();
    double barScale_ = 1;   // the bar's own scale at full width
    double barNatural_ = 0; // the bar's width at scale 1
    bool cleared_ = false;
};

} // namespace screens
