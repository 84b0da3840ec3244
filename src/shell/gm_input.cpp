#include <cmath>
#include <cstdlib>

#include "shell/button_mc.hpp"
#include "shell/ending_animation.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

// Pointer input heard on the game manager, and the routing of released buttons to the
// screens. The grid's part of a press and a release, and the village's item shelf, join here
// with the grid and the village.

namespace shell {

void GM::onMouseDown(rt::DisplayObject*, double, double) {
    // A press on the level select starts measuring a card drag.
    if (s.selectLevelOpened && s.canDragLvCard) {
        addEventListener(rt::EventType::MOUSE_MOVE, this, "mouseMoveHandler",
                         [this](rt::Event& e) { mouseMoveHandler(static_cast<rt::MouseEvent&>(e).stageX); });
        onMoveCheckInc = 0;
        onMoveCheckDis = 0;
    }
}

void GM::mouseMoveHandler(double stageX) {
    if (!s.onDragMove) {
        s.onMovePreStageX = toInt(stageX);
        s.onMoveStageX = toInt(stageX);
        s.onDragMove = true;
    } else {
        s.onMoveStageX = toInt(stageX);
        s.onMovePanX = s.onMoveStageX - s.onMovePreStageX;
    }
    onMoveCheckInc += 1;
    onMoveCheckDis += std::abs(s.onMovePanX);
}

void GM::onMouseUpHandler(rt::DisplayObject* target, double, double) {
    // 1. The pause page: the release only resumes the game.
    if (autoPausePageOn) {
        tapToRecoverGame();
        return;
    }
    // 2. The level select: a release that ends a card drag is no click.
    if (s.selectLevelOpened) {
        removeEventListener(rt::EventType::MOUSE_MOVE, this, "mouseMoveHandler");
        s.onDragMove = false;
        if (onMoveCheckInc > 15 || std::abs(onMoveCheckDis) > 20) {
            onMoveCheckInc = 0;
            onMoveCheckDis = 0;
            return;
        }
    }
    // 4. A button: its instance name goes to the screen of the current state.
    if (target && dynamic_cast<ButtonMC*>(target)) ClickBtnHandler(target->name);
}

void GM::ClickBtnHandler(const std::string& name) {
    // 1. By screen state; the screens of the village, the battle, the title and the level
    // select take their names once they exist. "loading", "openStroy", "leaved" and "ending"
    // route to no screen.
    if (s.GameState == "render" && render) render->ClickBtn(name);
    // 2. In any state: the film's skip control.
    if (name == "skipEndingBtn") {
        if (auto* film = dynamic_cast<EndingAnimation*>(endingAnimation.get()); film && film->parent()) film->skip();
    }
}

} // namespace shell
