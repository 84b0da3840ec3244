/*
 * Applies battle events to the shared award rows in GM::s.AchArr, brings skill cooldowns near
 * their end, and detects a lost battle. The heroes and the enemy come from BattleUnits, and the
 * rules keep no state of their own beyond the squad hook, through which a lost battle reaches the
 * panel queue.
 */
#include "combat/achievements.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "combat/hero_class.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace combat {
namespace {

// The two numbers are positions in AchArr, so reordering the award rows means changing this table
// too.
struct BossRows {
    const char* name;
    int normal;
    int hard;
};

constexpr BossRows kBossRows[] = {
    {"Mr Boss", 2, 40},   {"Pirate Dorran", 8, 46}, {"Evil Girl", 14, 52},
    {"Golem", 20, 58},    {"Titan", 26, 62},        {"Evil Loki", 30, 67},
};

int saturated(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, lo, hi));
}

// A progress of 2147483000 plus 1000 stops at 2147483647.
void addProgress(shell::AchRow& row, std::int64_t n) {
    // Both terms fit in 33 bits after the clamp, so the sum cannot overflow.
    constexpr std::int64_t big = std::int64_t{1} << 40;
    row.progress = saturated(static_cast<std::int64_t>(row.progress) + std::clamp(n, -big, big));
}

} // namespace

void Achievements::AchCount(const std::string& kind, std::int64_t n) {
    auto& ach = shell::GM::s.AchArr;
    if (kind == "Boss" || kind == "BossHard") {
        const battle::TroopsHero* e = BattleUnits::enemy();
        if (!e) return;
        for (const BossRows& b : kBossRows) {
            if (e->myName != b.name) continue;
            const int row = kind == "Boss" ? b.normal : b.hard;
            // A row beyond the end of a shorter award list is skipped.
            if (row < static_cast<int>(ach.size())) addProgress(ach[static_cast<std::size_t>(row)], 1);
            return;
        }
        return;
    }
    // For these kinds a later n replaces the earlier one, even when it is lower; for the others n
    // accumulates.
    const bool sets = kind == "DPS" || kind == "Thunder" || kind == "ThunderHard" || kind == "ThunderSurvive";
    for (auto& row : ach) {
        if (row.kind != kind) continue;
        if (sets) {
            row.progress = saturated(n);
        } else {
            addProgress(row, n);
        }
    }
}

void Achievements::SetSkillCDAlmostReady(int row) {
    auto& skills = shell::GM::s.SkillArr;
    if (row < 0 || row >= static_cast<int>(skills.size())) return;
    auto& skill = skills[static_cast<std::size_t>(row)];
    const int c = skill.cooldown;
    if (row <= 11) {
        for (const battle::HeroPtr& h : BattleUnits::heroes()) {
            if (!h) continue;
            const int id = h->myID;
            // A class skill belongs to three hero types: row 1 gives ids 1, 6 and 7, and row 3
            // gives 3, 10 and 11. FindRightHero() asks HeroClass for the same rows, so a change of
            // class membership concerns both places.
            const bool casts = row <= 3 ? (id == row || id == 2 * row + 4 || id == 2 * row + 5) : id == row;
            if (!casts) continue;
            const double u = shell::random();
            // The draw u lies in [0, 1), so floor(5 * u) is 0 to 4: a cooldown of 100 gives 95
            // down to 91.
            const int value = shell::toInt(static_cast<double>(c) - 5 - std::floor(5 * u));
            (row <= 3 ? h->skillCDInc : h->skill2CDInc) = value;
        }
        return;
    }
    // Squad skills keep their progress on the skill row itself, not on a hero, so filling it to
    // the cooldown is enough.
    if (row <= 16) skill.progress = c;
}

void Achievements::SetAllSkillCDAlmostReady() {
    const auto& skills = shell::GM::s.SkillArr;
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (skills[i].available == 1) SetSkillCDAlmostReady(static_cast<int>(i));
}

bool Achievements::FindRightHero(int row, int heroId) {
    switch (row) {
    case 0: return HeroClass::IsWarrior(heroId);
    case 1: return HeroClass::IsPriest(heroId);
    case 2: return HeroClass::IsMage(heroId);
    case 3: return HeroClass::IsArcher(heroId);
    default: return row >= 4 && row <= 11 && heroId == row;
    }
}

void Achievements::AllHeroFailed(bool show) {
    const auto& heroes = BattleUnits::heroes();
    // Without this test an empty list would pass as lost, since 0 fallen equals 0 heroes.
    if (heroes.empty()) return;
    // An empty slot counts as fallen, so it cannot keep a lost battle going.
    const auto fallen = std::count_if(heroes.begin(), heroes.end(), [](const battle::HeroPtr& h) { return !h || h->died; });
    if (fallen != static_cast<std::ptrdiff_t>(heroes.size())) return;
    if (show && squad.queueBattlePanel) squad.queueBattlePanel("battleResutlPanel");
    // Set whether or not show is on; show governs only the panel.
    services::GameSound::bmgDownSlowly = true;
}

} // namespace combat
