#pragma once
// What a cleared room pays and records: the clear-time rank and the room's best time, the
// rank pop-up and the banner toward the next room, the kill gold and its coins, and the
// diamonds and the one possible item of a treasure chest. The amounts are credited here;
// the pictures are made through the display hooks the battle fills.
#include <cstdint>
#include <functional>
#include <string>

namespace combat {

class Rewards {
public:
    // The rank of a clear time in frames: the first row of RankTimeCheck whose bound is above
    // it, else the last row's ("Snail").
    static std::string GetMyRank(int t);
    // Ranks the clear time, keeps the room's best record (appending an empty record for every
    // room the table has not reached yet), counts the fastest clears and pops the rank up.
    static void newEnemyTime(int t);
    // Sets the "Thunder", "ThunderHard" or "ThunderSurvive" awards to the count of fastest
    // clears of the table that the mode and room read.
    static void RankNumberCheck();
    // The rank pop-up at the rank's frame (Snail 1 ... Thunder 5; any other name 1).
    static void popCurrentRank(const std::string& rank);
    // The banner toward the next room: the boss banner before a group's last fight, the level
    // banner otherwise; none while a battle panel is open or after the group's rooms 8 and 9.
    static void PopLevelProgressBar();
    // Pays the kill gold of a clear in t frames of an enemy worth `base`.
    static void EnemyDieDropCoin(int t, std::int64_t base);
    // The coin pictures of a gold amount: its leading digit plus one per further digit.
    static void PopCoins(std::int64_t gold);
    // The diamonds of a treasure chest (only at place 9 of a group).
    static void PopDiamond();
    // At most one unowned item from a treasure chest (only at place 9 of a group).
    static void RandomDropItem();

    // The coin count that PopCoins shows for a gold amount (0 for 0 or less).
    static int coinCount(std::int64_t gold);
    // The kill gold of a clear in t frames of an enemy worth `base`, in the current mode.
    static std::int64_t killGold(int t, std::int64_t base);

    // The pictures of the rewards. The battle fills these with its clips; each one left
    // unset shows nothing. Positions are device pixels; scale is the object's own.
    struct Displays {
        // The battle screen's open panel ("empty" while none); unset reads "empty".
        std::function<std::string()> curPanel;
        // The rank pop-up on the interface layer, both child clips at the frame given.
        std::function<void(int frame)> popRank;
        // The boss banner with its text.
        std::function<void(const std::string& text)> bossBanner;
        // The level banner with its text; its bar plays from the frame given.
        std::function<void(const std::string& text, int barFrame)> levelBanner;
        // The kill-gold text at the enemy.
        std::function<void(const std::string& text, double x, double y)> goldText;
        // One coin or diamond drop at (x, y), scaled as given.
        std::function<void(double x, double y, double scale)> coin;
        std::function<void(double x, double y, double scale)> diamond;
        // The drop of the item row at (x, y); the row is already owned.
        std::function<void(int row, double x, double y)> item;
    };
    static inline Displays displays;
};

} // namespace combat
