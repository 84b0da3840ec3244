#pragma once
// One owned hero as the saved roster keeps it.
#include <string>

namespace shell {

struct AHeroSaveData {
    int myID = 0;            // hero type 0..11
    int mySaveID = 0;
    int myLv = 0;            // level index, shown plus one
    int curXP = 0;           // 0..95 in steps of 5
    int myBattleNID = -1;    // grid node in battle, -1 for any free node
    int myVillageNID = -1;   // grid node in the village, -1 for any free node
    std::string myNickName;
};

} // namespace shell
