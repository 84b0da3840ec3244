#pragma once
// One owned hero as the saved roster keeps it. The save routine writes a grid hero's progress
// into its record; the next screen spawns the hero from it.
#include <string>
#include <utility>

namespace shell {

struct AHeroSaveData {
    int myID = 0;           // hero type 0..11
    int mySaveID = 0;       // identity of the owned hero: a grid unit finds its record by it
    int myBattleNID = -1;   // grid node in battle, -1 for any free node
    int myVillageNID = -1;  // grid node in the village, -1 for any free node
    int myLv = 0;           // level index, shown plus one
    int curXP = 0;          // 0..95 in steps of 5
    std::string myNickName;

    AHeroSaveData() = default;
    // Mind the order: it is not the order of the fields above but the order of the seven
    // values of a hero in the saved hero list.
    AHeroSaveData(int id, int saveID, int lv, int xp, int battleNID, int villageNID, std::string nickName)
        : myID(id),
          mySaveID(saveID),
          myBattleNID(battleNID),
          myVillageNID(villageNID),
          myLv(lv),
          curXP(xp),
          myNickName(std::move(nickName)) {}

    bool operator==(const AHeroSaveData&) const = default;
};

} // namespace shell
