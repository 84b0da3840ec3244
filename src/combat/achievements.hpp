#pragma once
// Award counting and skill readiness: the counters that the battle moves at fixed moments
// (kills, breaks, gold, fastest clears, damage per second), the cooldowns brought close to
// ready at the start of a battle, the casters of a skill, and the end of a battle lost.
#include <cstdint>
#include <functional>
#include <string>

#include "battle/troops_hero.hpp"

namespace combat {

class Achievements {
public:
    // Moves the awards of one counter kind. "Boss" and "BossHard" add 1 to the one row of the
    // battle enemy's name (n unused); "DPS" and the "Thunder" kinds set the progress to n;
    // any other kind adds n to each of its rows. Progress is summed in 64 bits and saturates
    // at the int range, so a long run of large kills never wraps into a negative count.
    static void AchCount(const std::string& kind, std::int64_t n);

    // Brings a skill close to ready: a class skill (rows 0-3) or a god hero's own skill
    // (rows 4-11) on every hero that casts it is set 5 to 9 ticks short of its cooldown, one
    // draw per such hero; a squad skill (rows 12-16) is ready at once. Other rows: nothing.
    static void SetSkillCDAlmostReady(int row);
    // SetSkillCDAlmostReady for every unlocked skill row, in row order.
    static void SetAllSkillCDAlmostReady();
    // Whether the hero type casts the skill of the row: its class for rows 0-3, the type
    // itself for rows 4-11, never for any other row.
    static bool FindRightHero(int row, int heroId);
    // When every battle hero has fallen: the result panel is queued (with show set) and the
    // music fades out. Nothing without battle heroes.
    static void AllHeroFailed(bool show);

    // How these rules reach the battle screen. The battle screen sets it; left unset, no
    // panel is queued.
    struct SquadHooks {
        // Appends a panel name to the battle screen's panel queue.
        std::function<void(const std::string&)> queueBattlePanel;
    };
    static inline SquadHooks squad;
};

} // namespace combat
