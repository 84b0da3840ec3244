#pragma once
// What the game manager needs of a screen: the name of a released control and the
// clear-up when the screen is left. The title screen, the level select, the village and the
// battle screen implement it; a screen passes a name on to its open panel.
#include <string>

namespace shell {

class Screen {
public:
    virtual ~Screen() = default;
    // A control was released on the screen: its instance name. Unknown names are ignored.
    virtual void ClickBtn(const std::string& name) = 0;
    // Takes the screen apart: listeners, panels, buttons, then itself off its layer.
    virtual void ClearUp() = 0;
};

// An object that piles up on a layer (a drop, a floating text) and leaves it through its
// own clear-up, which also ends its per-frame step.
class LayerItem {
public:
    virtual ~LayerItem() = default;
    virtual void ClearUp() = 0;
};

} // namespace shell
