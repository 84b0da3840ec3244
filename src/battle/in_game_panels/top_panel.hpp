#pragma once
// The bar across the top of the battle screen: the enemy's health bar with its numbers, the
// room number, the damage meter, the enemy's armour and attack readouts with the bars of their
// weakening, and the run and options buttons (their releases go to the battle screen). Its
// 5-frame tick also advances the battle tick GTInc that stamps every damage entry.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/in_game_panels/battle_panel.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm_state.hpp"

namespace battle {

class TopPanel : public rt::Sprite, public BattlePanel {
public:
    // The three colours of the readout values.
    static constexpr std::uint32_t kDefaultColor = 0xFEFE00;
    static constexpr std::uint32_t kRaisedColor = 0x00FE00;
    static constexpr std::uint32_t kLoweredColor = 0xF90C0C;

    TopPanel();
    ~TopPanel() override;
    // A new bar, not yet placed (the battle screen's maker).
    static std::shared_ptr<rt::DisplayObject> make();
    // Binds the two button symbols of the layout (once).
    static void bindClips();

    // One readout: its value, its weakening bar and the two markers.
    struct Readout {
        rt::MovieClipPtr clip;
        std::shared_ptr<rt::TextField> Ntxt;
        rt::DisplayObjectPtr dataBar_mc, dataUpTip, dataDownTip;
    };

    // The authored layout and the children the bar uses (none where the layout lacks one).
    rt::MovieClipPtr layout;
    rt::MovieClipPtr enemyHpBar;
    rt::DisplayObjectPtr enemyHpBar_mc;
    std::shared_ptr<rt::TextField> enemyHp_txt, DPS_txt, Level_txt;
    Readout armor_mc, attackDamage_mc;
    shell::ButtonMCPtr runBtn, openOptions_btn;

    int updateInterval = 0;  // the frame counter of the 5-frame ticks
    // The full widths of the health fill and the two bars, whole numbers.
    int hpBarW = 0, attackBarW = 0, armorBarW = 0;

    // The set-up once the bar stands on the stage: the layout made, added and hidden, the
    // widths recorded, the meter hidden.
    void start();
    void updateData() override;
    void UpdateHpBar();
    void updateDPS();
    void updateEnemyData();
    // The clear-up of the two buttons.
    void ClearUp() override;

    // The total of the damage entries, summed in 64 bits and held to the 32-bit range.
    static std::int32_t damageSum(const std::vector<shell::DamageTick>& entries);

private:
    void showValue(const Readout& r, std::int64_t value, std::int64_t base, double barShare, int fullW);
    bool started_ = false;
    // The natural widths of the fill and bars, which their scale multiplies.
    double hpNatural_ = 0, attackNatural_ = 0, armorNatural_ = 0;
};

using TopPanelPtr = std::shared_ptr<TopPanel>;

} // namespace battle
