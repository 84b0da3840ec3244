#pragma once
// The awards panel: the 69 awards on twelve pages of at most six boxes, each with its text, its
// icon, its diamond reward and, while still open, its progress. Pressing the claim button of a
// reached award pays its diamonds at once. While the panel shows, the world stands still.
#include <memory>
#include <string>
#include <vector>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

// The claim button of an award box. It acts on the press: the press pays the award and plays
// the claim run, with no click sound. Stops at frames 1 (idle), 5 (end of the hover run) and 15
// (claimed).
class AchBoxButton : public shell::ButtonMC {
public:
    AchBoxButton();
    int myDN = 0;  // the diamonds it pays
    int arrN = 0;  // its award row
    void ClickBtn(const std::string& name) override;
    void unlockAchBtn();
};

class AchievementPanel : public rt::MovieClip, public TroopsPanel {
public:
    static constexpr int kPages = 12;
    static constexpr int kBoxes = 6;

    AchievementPanel();
    ~AchievementPanel() override;
    static std::shared_ptr<AchievementPanel> create();

    int curPageN = 0;
    int tmpDiamend = 0;

    // Authored children, the three lists in order.
    std::vector<std::shared_ptr<shell::ButtonMC>> pageBtnArr;  // gem10Btn ... gem120Btn
    std::vector<rt::MovieClipPtr> boxArr;                      // achBox0 ... achBox5
    std::vector<rt::MovieClipPtr> hintArr;                     // pageHint0 ... pageHint11
    rt::MovieClipPtr selectAchDec, title_mc, achAllDiamond, achBottomBoard_mc;
    std::shared_ptr<rt::TextField> pageN_txt, awards_txt, awards2_txt, diamend_txt;
    std::shared_ptr<shell::ButtonMC> closeAchBtn;

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void updateData() override;
    void ClearUp() override;
    void initHint();
    // The position of the page button of that name in the page list, or curPageN.
    int findPageN(const std::string& name) const;
    // The claim button of box b.
    std::shared_ptr<AchBoxButton> claimButton(int box) const;

private:
    void placed();
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace screens
