/*
 * Settles what a win pays: it ranks the clear time, stores the room's best, and credits gold,
 * diamonds and items to the shared GM state. Both rank lookups take the first RankTimeCheck row
 * whose bound exceeds the time, so the rows must be sorted by rising bound. Pictures go through
 * hooks that are tested before use, so the amounts credited do not depend on them. The gold of a
 * kill is computed once and then used for the coins, the text, the purse and the award count.
 */
#include "combat/rewards.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
#include "battle/troops_hero.hpp"
#include "combat/achievements.hpp"
#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace combat {
namespace {

using shell::GM;

// Without an enemy the position reads 0, so a reward can still be paid and drawn.
double enemyX() {
    const auto* e = BattleUnits::enemy();
    return e ? e->x : 0;
}
double enemyY() {
    const auto* e = BattleUnits::enemy();
    return e ? e->y : 0;
}

int rankFrame(const std::string& rank) {
    if (rank == "Turtle") return 2;
    if (rank == "Rabbit") return 3;
    if (rank == "Eagle") return 4;
    if (rank == "Thunder") return 5;
    return 1;
}

// A real amount stored into an int64, saturating (NaN gives 0).
std::int64_t toInt64(double v) {
    // NaN is the only value unequal to itself. It has to be caught first, because it would fail
    // both range tests and reach a cast that is undefined for it.
    if (v != v) return 0;
    // 9.2e18 lies just under the int64 maximum of about 9.223e18, so whatever passes both tests
    // fits the cast.
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

} // namespace

std::string Rewards::GetMyRank(int t) {
    const auto& table = GM::s.RankTimeCheck;
    // The bound is exclusive: a time equal to a row's frames falls to the next row.
    for (const auto& row : table)
        if (row.frames > t) return row.rank;
    return table.empty() ? std::string("Snail") : table.back().rank;
}

void Rewards::newEnemyTime(int t) {
    auto& g = GM::s;
    const std::string rank = GetMyRank(t);
    rt::trace("myRank=" + rank);
    auto& table = g.GameMode == "survive" ? g.SurviveRoomTimeArr : g.RoomTimeArr;
    // A negative room has no record to keep, but its rank is still popped up.
    if (g.roomN >= 0) {
        // The signed cast matters for an empty table, where an unsigned size minus 1 would wrap to
        // a huge number. With 3 records and roomN 5, the loop appends indices 3, 4 and 5.
        while (static_cast<std::int64_t>(table.size()) - 1 < g.roomN) {
            if (g.maxRN < g.roomN) g.maxRN = g.roomN;
            table.push_back(shell::TimeRank{0, "empty"});
        }
        auto& record = table[static_cast<std::size_t>(g.roomN)];
        // Fewer frames are better, and 0 marks a room without a record. Without the test for 0, an
        // empty record would beat every real time.
        if (record.frames > t || record.frames == 0) record = shell::TimeRank{t, rank};
    }
    // Counts only after the record is stored, so a new fastest clear is included.
    RankNumberCheck();
    popCurrentRank(rank);
}

void Rewards::RankNumberCheck() {
    const auto& g = GM::s;
    const auto count = [](const std::vector<shell::TimeRank>& table, std::size_t from) {
        std::int64_t n = 0;
        for (std::size_t i = from; i < table.size(); ++i)
            if (table[i].rank == "Thunder") ++n;
        return n;
    };
    if (g.GameMode == "survive") {
        Achievements::AchCount("ThunderSurvive", count(g.SurviveRoomTimeArr, 0));
    } else if (g.roomN < 180) {
        Achievements::AchCount("Thunder", count(g.RoomTimeArr, 0));
    } else {
        // The count starts at index 180; a table that ends earlier gives 0.
        Achievements::AchCount("ThunderHard", count(g.RoomTimeArr, 180));
    }
}

void Rewards::popCurrentRank(const std::string& rank) {
    if (displays.popRank) displays.popRank(rankFrame(rank));
}

void Rewards::PopLevelProgressBar() {
    const auto& g = GM::s;
    const std::string panel = displays.curPanel ? displays.curPanel() : std::string("empty");
    if (panel != "empty") return;
    if (g.curLvN == 7) {
        // The boss names repeat every 180 rooms: room 207 leaves 27 and announces Mr Mossroom
        // again.
        const int r = g.roomN % 180;
        const char* text = r == 177   ? "Evil Loki!"
                           : r == 147 ? "Titan!"
                           : r == 117 ? "Golem!"
                           : r == 87  ? "Evil Girl!"
                           : r == 57  ? "Pirate Dorran!"
                           : r == 27  ? "Mr Mossroom!"
                                      : "Boss!";
        if (displays.bossBanner) displays.bossBanner(text);
    } else if (g.curLvN >= 0 && g.curLvN <= 6) {
        // roomN 4 announces "Level 6". Widening before the addition keeps the sum from overflowing
        // an int.
        const std::string text = "Level " + std::to_string(static_cast<std::int64_t>(g.roomN) + 2);
        if (displays.levelBanner) displays.levelBanner(text, g.curLvN * 35 + 1);
    }
}

std::int64_t Rewards::killGold(int t, std::int64_t base) {
    const auto& g = GM::s;
    // The item bonus and the rank multiply each other. With base 100, a bonus of 0.5 and Eagle,
    // the factor is 1.5 * 1.5 = 2.25, so 225 gold, doubled to 450, or 900 in survive mode.
    double factor = 1 + g.itemDropCoinAdd;
    // Here a clear of 900 frames or more has no rank at all, so Snail never scales.
    std::string rank = "empty";
    for (const auto& row : g.RankTimeCheck) {
        if (row.frames > t) {
            rank = row.rank;
            break;
        }
    }
    if (rank == "Rabbit") {
        factor *= 1.2;
    } else if (rank == "Eagle") {
        factor *= 1.5;
    } else if (rank == "Thunder") {
        factor *= 2;
    }
    std::int64_t gold = toInt64(shell::rounded(static_cast<double>(base) * factor));
    // Doubled in survive mode and once more in every mode; the int64 keeps far beyond any
    // enemy's worth, and the bound keeps the doubling defined.
    constexpr std::int64_t cap = std::numeric_limits<std::int64_t>::max() / 4;
    gold = std::clamp(gold, -cap, cap);
    if (g.GameMode == "survive") gold *= 2;
    gold *= 2;
    return gold;
}

void Rewards::EnemyDieDropCoin(int t, std::int64_t base) {
    auto& g = GM::s;
    const std::int64_t gold = killGold(t, base);
    PopCoins(gold);
    if (displays.goldText)
        displays.goldText("+ " + GameFunction::NumberToShortString(static_cast<double>(gold)) + " G", enemyX(), enemyY());
    // Survive gold goes to its own purse, while the round total below takes the gold of either
    // mode.
    if (g.GameMode == "survive") {
        g.SurviveCoin += static_cast<double>(gold);
    } else {
        g.GoldCoin += static_cast<double>(gold);
    }
    g.roundGoldN += static_cast<double>(gold);
    Achievements::AchCount("Gold", gold);
}

int Rewards::coinCount(std::int64_t gold) {
    if (gold <= 0) return 0;
    int digits = 1;
    // Strips digits until the leading one is left: 2500 ends with gold 2 and digits 4, giving 2 +
    // 4 - 1 = 5 coins.
    while (gold >= 10) {
        gold /= 10;
        ++digits;
    }
    return static_cast<int>(gold) + digits - 1;
}

void Rewards::PopCoins(std::int64_t gold) {
    const int n = coinCount(gold);
    if (!displays.coin) return;
    // Coins are never drawn smaller than scale 1, but their height above the enemy follows the
    // real appScale.
    const double s = GM::s.appScale > 1 ? GM::s.appScale : 1;
    const double x = enemyX();
    const double y = enemyY() - 40 * GM::s.appScale;
    for (int i = 0; i < n; ++i) displays.coin(x, y, s);
}

void Rewards::PopDiamond() {
    auto& g = GM::s;
    if (g.curLvN != 9) return;
    int n = 1;
    if (g.roomN > 180) n += 2;
    // The factor grows from 0.93 at room 0 to 1.18 at room 180, so later rooms exceed the
    // threshold more often. Raising dropDiamondChance makes the extra diamond rarer, since d must
    // be above it.
    const double d = shell::random() * (0.93 + 0.25 * g.roomN / 180.0);
    if (d > g.dropDiamondChance) n += 1;
    g.DiamondN = shell::toInt(static_cast<double>(g.DiamondN) + n);
    g.roundDiamondN += n;
    services::GameSound::gameSoundHandler("diamondDrop");
    if (displays.diamond)
        for (int i = 0; i < n; ++i) displays.diamond(enemyX(), enemyY(), g.appScale);
}

void Rewards::RandomDropItem() {
    auto& g = GM::s;
    if (g.curLvN != 9) return;
    // Each eligible row gets its own roll in table order, and the first hit ends the search, so
    // earlier rows go first.
    for (std::size_t i = 0; i < g.ItemArr.size(); ++i) {
        auto& row = g.ItemArr[i];
        if (row.state != 0 || row.firstRoom > g.roomN) continue;
        double u = shell::random();
        // The smaller roll makes a hit far likelier: a dropChance of 0.01 now succeeds for any
        // roll below 0.5.
        if (g.roomN % 30 == 29) u = u / 50;
        if (u < row.dropChance) {
            // Marked as owned before the picture hook runs, which also keeps the row out of later
            // drops.
            row.state = 1;
            rt::trace("drop item number=" + std::to_string(i));
            if (displays.item) displays.item(static_cast<int>(i), enemyX(), enemyY());
            g.roundItemN += 1;
            services::GameSound::gameSoundHandler("itemDrop");
            return;
        }
    }
}

} // namespace combat
