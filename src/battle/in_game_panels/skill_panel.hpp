#pragma once
// The skill bar of the battle screen: one button per skill row, the enemy's break gauge and
// the hint that announces a newly unlocked class skill. It counts the skill cooldowns in
// ticks of 5 frames, shows per skill how many heroes are ready, casts a skill when its button
// is released, drains the break gauge (the only place it drains) and unlocks the four class
// skills one by one as rooms are cleared.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "shell/button_mc.hpp"

namespace battle {

class Hero;

class SkillPanel : public rt::MovieClip {
public:
    static constexpr int kRows = 17;
    // The design height of the bar's origin on the battle screen: the button effects are
    // placed on uiLayer by it.
    static constexpr double kBarY = 363;

    SkillPanel();
    ~SkillPanel() override;

    // The buttons in row order; none where the layout lacks one.
    std::array<shell::ButtonMCPtr, kRows> skillBtnArr{};
    // The break gauge (frame 1 normal, 2 while broken) and its needle (rotation in degrees).
    rt::MovieClipPtr breakBar;
    rt::MovieClipPtr breakColor_mc;
    // The unlock hint, frames 1 to 4 for the class rows 0 to 3.
    rt::MovieClipPtr unlockSkillHint;

    // The plates of the buttons that have one (the child named after the button with "Plate"),
    // shown exactly while their button shows.
    std::array<rt::DisplayObjectPtr, kRows> plateArr{};

    int updateInterval = 0;      // frame counter of the ticks
    int unlockSkillHintInc = 0;  // frames the hint still shows
    int unlockSkillN = 0;        // the class row last unlocked

    // The set-up when the bar comes on the stage: hint hidden, every button hidden, still and
    // blank, and the class rows of the filled unlock slots unlocked again.
    void start();
    // Once per frame of play (the battle screen calls it).
    void updateData();
    // The battle screen has lowered the bar by the design pixels given, against the bottom edge
    // of a taller screen: the pieces that stand beside the field (the gauge, the unlock hint and
    // the squad skills' column with its plates) go back up by as much, so they keep their design
    // places under the top bar and left of the grid on every screen shape.
    void keepFieldPieces(double lowered);
    // A released skill button, by instance name.
    void ClickSkillN(const std::string& name);
    // Casts the row: one ready hero of the row in node order, or a stored charge.
    void SkillHandler(int row);
    // The next class skill when the rooms and the squad allow it (after every cleared room).
    void checkUnlcokSkill();
    // Each button's clear-up; a failing one is traced and the rest follow.
    void ClearUp();

    // How a hero casts: its class skill and its god skill. The battle hero provides them;
    // left unset, the hero only enters the phase of that attack.
    static inline std::function<void(Hero&)> doSkillAttack, doSkill2Attack;
    // The click sound of a skill row; left unset, no sound.
    static inline std::function<void(int row)> clickSkillSound;

    // The tick step alone (the counters, charges and buttons of every row).
    void tick();
    // The gauge step alone.
    void updateBreakBar();

private:
    void heroCounters(int row);
    void heroRowButton(int row);
    void chargeStep(int row);
    void chargeRowButton(int row);
    void enemyCheck();
    void noHeroCast(int row);
    void clickEffect(int row);
    void readyEffect(int row);
    void buttonEffect(int row, bool ready);
    bool started_ = false;
};

using SkillPanelPtr = std::shared_ptr<SkillPanel>;

} // namespace battle
