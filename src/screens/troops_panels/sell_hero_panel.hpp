#pragma once
// The sell panel: names the selected village hero and its price in gold, and on confirmation
// removes the hero from the grid and from the saved roster. It does not stop the world; the
// training point pays nothing while it is open. Every close saves.
#include <memory>
#include <string>

#include "battle/troops_hero.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class SellHeroPanel : public rt::MovieClip, public TroopsPanel {
public:
    SellHeroPanel();
    ~SellHeroPanel() override;
    static std::shared_ptr<SellHeroPanel> create();

    // The hero to sell (none when the panel opened with no hero selected).
    battle::TroopsHeroPtr tHero;
    // The sale price, a whole number of gold carried as gold is (past 32 bits at high levels).
    double priceN = 0;

    // Authored children.
    rt::MovieClipPtr icon_mc, bg_mc;
    std::shared_ptr<rt::TextField> name_txt, cost_txt;
    std::shared_ptr<shell::ButtonMC> sellHeroBtn, cancelSellBtn;

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    // The sale.
    void sell();
    bool closed() const { return closed_; }

private:
    bool closed_ = false;
};

} // namespace screens
