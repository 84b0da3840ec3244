#pragma once
// The battle screen: the interface over a running battle. It holds the skill bar, makes the
// top bar and, in a survive run, the training point; it owns the battle panel queue, through
// which the result, options, key list and ascension panels open one at a time while the battle
// stands still; it receives every released button of the battle, rains food on the grid while
// the squad owns the food items, and shows the auto-attack and leave-battle tips.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/in_game_panels/skill_panel.hpp"
#include "runtime/movie_clip.hpp"
#include "shell/screen.hpp"

namespace battle {

class TroopsHero;

class GameUI : public rt::MovieClip, public shell::Screen {
public:
    GameUI();
    ~GameUI() override;

    // The open battle panel ("empty" while none) and the queue of panels to open, first in
    // first out. They outlive the screen.
    static inline std::string curPanel = "empty";
    static inline std::vector<std::string> nextPanelArr;
    // Both back to their start values (a fresh program).
    static void resetClassState();

    // The panels and pieces other parts of the game make for the screen. Each returns a new
    // object, not yet placed, or none; a panel without a maker is not opened.
    struct Makers {
        std::function<std::shared_ptr<rt::DisplayObject>()> topPanel;
        // The options panel, already told that it opens over a battle.
        std::function<std::shared_ptr<rt::DisplayObject>()> optionPanel;
        std::function<std::shared_ptr<rt::DisplayObject>()> keySettingPanel;
        // The result panel; its initData shows the battle's results.
        std::function<std::shared_ptr<rt::DisplayObject>()> battleResultPanel;
        // The ascension panel for the hero (none: it closes itself at once).
        std::function<std::shared_ptr<rt::DisplayObject>(const std::shared_ptr<TroopsHero>&)> transferPanel;
        std::function<std::shared_ptr<rt::DisplayObject>()> rainbowPointPanel;
        // The key list no longer waits for a key (its class-level flag).
        std::function<void()> stopWaitingKeyBoard;
        // One falling food piece of the clip, healing the share of health given.
        std::function<void(const std::string& clip, double healShare)> dropFood;
    };
    static inline Makers makers;

    // The skill bar placed in the screen's layout (none when the layout lacks it).
    SkillPanelPtr skillPanel;
    std::shared_ptr<rt::DisplayObject> topPanel;
    std::shared_ptr<rt::DisplayObject> optionPanel, keySettingPanel, battleResultPanel, transferPanel;
    std::shared_ptr<rt::DisplayObject> rainbowPointPanel;
    // The hero for which the next ascension panel opens.
    std::shared_ptr<TroopsHero> needTransferHero;
    // The leave-battle tip and its counter: 0 never shown, 1 and up showing, -1 done.
    std::shared_ptr<rt::DisplayObject> leaveBattleTip;
    int leaveTipInc = 0;
    // The food clock: play frames 0 to 6000.
    int interval = 0;

    // The set-up once the screen stands on the stage.
    void setUp();
    // The frame step: the queue, then (in play) the bars, the food clock, the food and the tip.
    void GameUIHandler();
    // Opens at most one queued panel.
    void changePanelControl();
    // The food tests of this frame.
    void CheckDropFood();
    // The leave-battle tip's step.
    void leaveTipControl();

    void ClickBtn(const std::string& name) override;
    // Each step on its own: a failing one is traced and the next follows; the screen always
    // leaves its layer.
    void ClearUp() override;

private:
    bool setUp_ = false;
    bool optionPanelOpened_ = false;
    // A screen opens one result panel, and no panel at all once its way out is taken.
    bool resultPanelOpened_ = false;
    bool leaving_ = false;
};

using GameUIPtr = std::shared_ptr<GameUI>;

} // namespace battle
