#include <cmath>
#include <cstdlib>

#include "shell/button_mc.hpp"
#include "shell/ending_animation.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"
#include "shell/screen.hpp"

// Pointer input heard on the game manager, and the routing of released buttons to the
// screens.

namespace shell {
namespace {

// The grid node the target is, or lies in.
BGNode* nodeOf(rt::DisplayObject* target) {
    for (rt::DisplayObject* o = target; o; o = o->parent())
        if (auto* node = dynamic_cast<BGNode*>(o)) return node;
    return nullptr;
}

// A screen that stands receives the name; one that has been cleared (or was never built)
// receives nothing, even while GameState still names it.
void routeTo(const std::shared_ptr<rt::DisplayObject>& screen, const std::string& name) {
    if (!screen || !screen->parent()) return;
    if (auto* receiver = dynamic_cast<Screen*>(screen.get())) receiver->ClickBtn(name);
}

} // namespace

void GM::onMouseDown(rt::DisplayObject* target, double stageX, double stageY) {
    // A press on a grid node goes to the grid.
    if (nodeOf(target))
        if (GameBG* g = grid()) g->mouseDownHandler(stageX, stageY);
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

void GM::onMouseUpHandler(rt::DisplayObject* target, double stageX, double stageY) {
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
    // 3. A held hero is dropped, whatever lies under the pointer.
    if (GameBG::pOnDrag) {
        if (GameBG* g = grid()) {
            g->mouseUpHandler(stageX, stageY);
            return;
        }
        GameBG::pOnDrag = false;
    }
    // 4. A button: its instance name goes to the screen of the current state.
    if (target && dynamic_cast<ButtonMC*>(target)) {
        ClickBtnHandler(target->name);
    } else if (target && s.ctPanel == "itemRoomPanel") {
        // 5. The pictures on the village's item shelf are not buttons.
        ClickBtnHandler(target->name);
    }
}

void GM::ClickBtnHandler(const std::string& name) {
    // 1. By screen state. "loading", "openStroy", "leaved" and "ending" route to no screen.
    const std::string& state = s.GameState;
    if (state == "troops") {
        routeTo(troopsPage, name);
    } else if (state == "play" || state == "paused") {
        routeTo(gameUI, name);
    } else if (state == "render") {
        if (render && render->parent()) render->ClickBtn(name);
    } else if (state == "mainMenu") {
        routeTo(mainMenu, name);
    } else if (state == "selectLevel") {
        routeTo(selectLevelPage, name);
    }
    // 2. In any state: the film's skip control.
    if (name == "skipEndingBtn") {
        if (auto* film = dynamic_cast<EndingAnimation*>(endingAnimation.get()); film && film->parent()) film->skip();
    }
}

} // namespace shell
