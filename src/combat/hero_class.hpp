#pragma once
// Small answers about hero types and the hero economy: the four classes, the gold of a
// training step and of a whole hero, the diamonds of an ascension, and the given name of a
// new hero. Nothing here keeps state.
#include <functional>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"

namespace combat {

class HeroClass {
public:
    // Classes by hero type: the base hero and its two god heroes. False for any other number.
    static bool IsWarrior(int type);  // 0, 4, 5
    static bool IsPriest(int type);   // 1, 6, 7
    static bool IsMage(int type);     // 2, 8, 9
    static bool IsArcher(int type);   // 3, 10, 11

    // Gold for one training step (5 experience) at shown level n; a god hero pays half again.
    // Whole-valued.
    static double getHeroPcost(int n, int type);
    // Gold value of a hero of level index lv: 1 plus the gold that trains a base hero from
    // level index 0 to lv (20 steps a level). The same for god heroes.
    static double getHeroCost(int lv);
    // Diamonds for one ascension: 15, plus 15 per god hero standing on the grid, at most 60.
    static int getTransferPrice();
    // A given name for a new hero of the type, not yet borne by a hero on the village grid
    // while the list has a free one; "Evil" when every name is taken.
    static std::string getNewNickName(int type);
    // Whether a hero standing on the grid bears the name; only in the village.
    static bool checkHasNickNameSame(const std::string& name);

    // The heroes standing on the grid's nodes. The grid sets this when it is built; left
    // empty, no hero stands anywhere.
    static inline std::function<std::vector<const battle::TroopsHero*>()> gridHeroes;
};

} // namespace combat
