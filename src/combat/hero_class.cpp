/*
 * Sorts hero types into classes, prices training and ascension, and picks names for new heroes.
 * The ascension price and the duplicate-name test read the grid through the gridHeroes hook, and
 * the name picker relies on that test to avoid repeats.
 */
#include "combat/hero_class.hpp"

#include <algorithm>
#include <cmath>

#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace combat {

namespace {
std::vector<const battle::TroopsHero*> heroesOnGrid() {
    // Calling an empty std::function throws, so an unset hook reads as an empty grid.
    if (!HeroClass::gridHeroes) return {};
    return HeroClass::gridHeroes();
}
} // namespace

bool HeroClass::IsWarrior(int type) { return type == 0 || type == 4 || type == 5; }
bool HeroClass::IsPriest(int type) { return type == 1 || type == 6 || type == 7; }
bool HeroClass::IsMage(int type) { return type == 2 || type == 8 || type == 9; }
bool HeroClass::IsArcher(int type) { return type == 3 || type == 10 || type == 11; }

double HeroClass::getHeroPcost(int n, int type) {
    // Double keeps the quarter of the cube fractional until it is rounded. For a base hero, level
    // 114 costs 396379 and level 115 only 282250.
    const double level = n;
    // Two pieces that do not meet: past 114 the step gets cheaper, then rises again.
    double cost = n < 115 ? shell::rounded(1 + level * level * level / 4 + 2 * level * level)
                          : shell::rounded(10 * level * level + 150000);
    if (type > 3) cost = shell::rounded(cost * 1.5);
    return cost;
}

double HeroClass::getHeroCost(int lv) {
    double gold = 1;
    for (int k = 1; k <= lv; ++k) gold += 20 * getHeroPcost(k, 0);
    return gold;
}

int HeroClass::getTransferPrice() {
    int gods = 0;
    for (const battle::TroopsHero* h : heroesOnGrid())
        if (h && h->myID > 3) ++gods;
    // No god hero gives 15, two give 45, and three already reach the limit of 60.
    return std::min(60, 15 + 15 * gods);
}

std::string HeroClass::getNewNickName(int type) {
    const auto& s = shell::GM::s;
    const bool man = type == 0 || type == 2 || type == 4 || type == 5 || type == 8 || type == 9;
    const std::vector<std::string>& names = man ? s.heroManNickName : s.heroWomanNickName;
    if (names.empty()) return "Evil";
    // The clamp needs the non-empty list ensured above, and holds the index in range even if the
    // product equals the size.
    const auto pick = static_cast<std::size_t>(
        std::clamp(shell::floorInt(static_cast<double>(names.size()) * shell::random()), 0,
                   static_cast<int>(names.size()) - 1));
    if (!checkHasNickNameSame(names[pick])) return names[pick];
    // The random pick is taken, so the first free name in list order is used instead.
    for (const std::string& name : names)
        if (!checkHasNickNameSame(name)) return name;
    return "Evil";
}

bool HeroClass::checkHasNickNameSame(const std::string& name) {
    // Outside the village no name counts as taken, so the random pick stands.
    if (shell::GM::s.GameState != "troops") return false;
    for (const battle::TroopsHero* h : heroesOnGrid())
        if (h && h->myNickName == name) return true;
    return false;
}

} // namespace combat
