#pragma once
// The recruit panel: three cards, each a hero of one of the four base classes with a level, a
// given name and a price in gold. Buying a card closes the panel and sends the new hero to the
// grid; the refresh button draws three new cards for free. The tutorial puts a Mage, an
// Archer and a Priest on the cards when their tips are due, and the very first hire is free.
// While the panel shows, the world stands still.
#include <array>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class BuildPanel : public rt::MovieClip, public TroopsPanel {
public:
    BuildPanel();
    ~BuildPanel() override;
    // The panel from its authored layout.
    static std::shared_ptr<BuildPanel> create();

    // Per card 0-2 (A, B, C): hero type 0-3, level index, price in gold, given name.
    std::array<int, 3> cardNidArr{};
    std::array<int, 3> cardNLvArr{};
    std::array<double, 3> cardNPriceArr{};
    std::array<std::string, 3> cardNNickNameArr;
    // Heroes on the grid and their average level index (worked out with each card's type).
    int heroNumber = 0;
    int avgL = 0;
    // The hire under way.
    int needRendID = 0;
    int needRendHeroLv = 0;
    std::string needRendNickName;

    // Authored children.
    std::shared_ptr<shell::ButtonMC> cardA_mc, cardB_mc, cardC_mc, buildPanelRefreshBtn, closedBuildPanelBtn;
    rt::MovieClipPtr bg_mc, bottomBoard_mc, totalCoin_mc;
    std::shared_ptr<rt::TextField> totalGoldCoinTxt;

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void updateCoinsBar() override;
    void ClearUp() override;

    // The card rules, in the order they draw their random numbers.
    int getCardN();
    int getPreSetCardN();
    int getCardHeroLv(int type, int card);
    double getCardHeroPrice(int level, int type, int card);
    // Buys card 0, 1 or 2 when the gold covers it.
    void ClickCardBtn(int card);

private:
    void placed();
    void fillCard(int card);
    std::shared_ptr<shell::ButtonMC> cardBtn(int card) const;
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace screens
