#include "shell/gm.hpp"

// The saved game and the settings: the slot records, the new-game snapshot and the record
// commands of the frame loop.

namespace shell {

void GM::openRecords() {}
void GM::takeNewGameSnapshot() {}
void GM::SaveGameData() {}
void GM::saveGameSettings() {}
void GM::loadCookieToGame() {}
void GM::loadDefaultData() {}

void GM::removeCookie() {
    if (s.curSlotN >= 0 && s.curSlotN < static_cast<int>(s.maxRNArr.size())) {
        s.maxRNArr[static_cast<std::size_t>(s.curSlotN)] = 0;
        s.NoSavedDataArr[static_cast<std::size_t>(s.curSlotN)] = true;
    }
    s.createHeroIDArr.clear();
}

} // namespace shell
