#pragma once
// The skill shop: diamonds buy levels 1 to 5 of the skill upgrades. The hero page holds the
// twelve hero skills, one per hero type, each locked until a hero that unlocks it has stood on
// the village grid at an opening of the shop; the god page holds the five squad skills and the
// two passive upgrades. While the shop shows, the world stands still.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class ShopPanel : public rt::MovieClip, public TroopsPanel {
public:
    ShopPanel();
    ~ShopPanel() override;
    // The panel from its authored layout.
    static std::shared_ptr<ShopPanel> create();

    // Which hero rows are unlocked, by hero type. Marked from the grid at every opening and
    // cleared only by the title screen (resetHeroHired), so a type stays unlocked after its
    // last hero was sold.
    static inline std::array<bool, 12> HeroHiredArr{};
    static void resetHeroHired() { HeroHiredArr.fill(false); }
    // Marks the type of every hero on the grid and the base type of its class.
    static void markHeroHiredFromGrid();

    std::string shopType = "hero";  // "hero" or "god"
    int curIconN = 0;               // the selected icon 0-11
    int sn = 0;                     // the selected row: curIconN, plus 12 on the god page
    int upgradeCost = 0;            // the price of the selected row's next level

    // Authored children.
    std::vector<std::shared_ptr<shell::ButtonMC>> iconArr;  // smallIcon0 ... smallIcon11
    std::shared_ptr<shell::ButtonMC> shopUpgradeBtn, closeShopBtn;
    rt::MovieClipPtr selectIcon, shopIconMC, levelBar_mc, maxLevel_mc, barLevelUpeffect, allDiamond, titleHero_mc,
        titleGod_mc, boardBottom_mc, diamond_mc;
    std::shared_ptr<rt::TextField> itemDesTxt, lockedTxt, diamondTxt, upgradeCostTxt;

    // The page from the open panel's name ("godSkillPanel": the god page).
    void initData() override;
    void initData(const std::string& page);
    void ClickBtn(const std::string& name) override;
    void updateDiamondBar() override;
    void ClearUp() override;

    void initCurSkill();
    void initIcons();
    void upgradeSkill();
    // The position of the icon of that instance name, or curIconN when none has it.
    int findcurIconN(const std::string& name) const;
    // The cooldown text of a row: its skill's cooldown in whole seconds (0 for the passive rows).
    static std::string cooldownSuffix(int row);

private:
    void placed();
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace screens
