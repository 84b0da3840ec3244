#include "shell/ending_animation.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

// Routing of released buttons to the screens.

namespace shell {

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
