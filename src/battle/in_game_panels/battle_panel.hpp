#pragma once
// What the battle screen needs of a panel or bar that another part of the game makes for it
// (the top bar, the result, options, key list and ascension panels, the training point): fill
// it once it stands, step it, pass it released names, take it apart. Each hook does nothing
// unless the panel gives it a meaning.
#include <string>

#include "shell/screen.hpp"

namespace battle {

class BattlePanel : public shell::Screen {
public:
    // Fills the panel once it stands where it belongs.
    virtual void initData() {}
    // One frame of play (the top bar and the training point).
    virtual void updateData() {}
    void ClickBtn(const std::string&) override {}
};

} // namespace battle
