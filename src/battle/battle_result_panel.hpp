#pragma once
// The result panel of a battle. For now only the flag the shell reads: the panel is shown.
namespace battle {

class BattleResultPanel {
public:
    static inline bool battleResultOn = false;
};

} // namespace battle
