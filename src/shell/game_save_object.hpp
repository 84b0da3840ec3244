#pragma once
// The saved game: the sixteen fields that survive from one run of the game to the next. It is
// filled from the game state by SaveDataToObject and written back by LoadSaveObjectToGame;
// LocalSaveData moves it to and from a slot record. No list is ever shared with the game
// state: every row is copied value by value in both directions.
#include <functional>
#include <string>
#include <vector>

#include "shell/hero_save_data.hpp"
#include "shell/tables.hpp"

namespace battle {
class TroopsHero;
}

namespace shell {

struct GMState;

// One skill as saved: [column 2 (available, 0 or 1), column 6 (key code)] of its row.
struct SkillSaveData {
    int available = 0;
    int keyCode = 0;
    bool operator==(const SkillSaveData&) const = default;
};

// One award as saved: [column 0 (state), column 1 (progress)] of its row.
struct AchSaveData {
    int state = 0;
    int progress = 0;
    bool operator==(const AchSaveData&) const = default;
};

class GameSaveObject {
public:
    double GoldCoin = 0;
    int DiamondN = 0;
    int roomN = 0;  // during a survive run, the survive room count
    int maxRN = 0;
    bool normalPass = false;
    int bestSurviveScore = 0;
    std::vector<TimeRank> RoomTimeArr;
    std::vector<TimeRank> SurviveRoomTimeArr;
    std::vector<int> skillUnlcok;
    std::vector<bool> heroRendedArr;  // hero types whose clips are captured or queued (Render)
    std::vector<std::string> tipsArr;
    // The owned heroes in roster order; a slot record keeps them flat, seven values each.
    std::vector<AHeroSaveData> heroDataArr;
    std::vector<int> shopDataArr;   // level of each shop row
    std::vector<int> itemDataArr;   // state of each item row
    std::vector<SkillSaveData> skillDataArr;
    std::vector<AchSaveData> achDataArr;

    // Fills the fields from the game state (GM::s). Outside a survive run it first writes the
    // progress of every hero standing on the grid into its record of the roster.
    void SaveDataToObject();
    // Writes the fields back into the game state.
    void LoadSaveObjectToGame() const;
    // The key label of a saved key code ("Null" for a code no key has).
    static std::string stringFromKeyCode(int keyCode);

    // A game that has just begun: the initial value of every saved field and no hero.
    static GameSaveObject newGame();

    // The heroes standing on the grid, node by node in index order. The grid sets this while
    // it stands; while it is empty the save finds no hero on the grid.
    static inline std::function<std::vector<const battle::TroopsHero*>()> gridHeroes;

    bool operator==(const GameSaveObject&) const = default;

private:
    void copyTables(const GMState& state, const std::vector<bool>& capturedHeroTypes);
};

// The rank words a room time can hold.
bool isRoomRankWord(const std::string& word);

} // namespace shell
