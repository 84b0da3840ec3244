// The fight numbers that run on every hit and at every room: the stats of a full squad of
// twelve heroes and of the enemy, and the damage of one hit of each kind.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/enemy_list.hpp"
#include "combat/fight_data.hpp"
#include "runtime/random.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/tables.hpp"

namespace {

using battle::TroopsHero;
using combat::FightData;

// A game in the middle of a hard chapter: shop bought, items owned, an enemy typed.
struct World {
    rt::SeededRandom random{20240611};
    std::shared_ptr<battle::Enemy> enemyPtr = std::make_shared<battle::Enemy>();
    battle::Enemy& enemy = *enemyPtr;
    std::array<std::shared_ptr<battle::Hero>, 12> squad;

    World() {
        shell::GM::resetState();
        auto& s = shell::GM::s;
        s.heroName = shell::heroTypeNames();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        for (auto& h : squad) h = std::make_shared<battle::Hero>();
        s.enemy = enemyPtr;
        s.heroSeq.assign(squad.begin(), squad.end());
        for (shell::ShopRow& r : s.ShopArr) r.level = 3;
        for (std::size_t i = 0; i < s.ItemArr.size(); i += 2) s.ItemArr[i].state = 1;
        FightData::initShopData();
        FightData::initCardItemFightData();
        combat::EnemyList::initEnemyList();
        s.roomN = 318;
        s.curLvN = 8;
        s.curEnemyType = combat::EnemyList::Titan;
        enemy.myID = combat::EnemyList::Titan.myID;
        for (int i = 0; i < 12; ++i) {
            squad[static_cast<std::size_t>(i)]->myID = i;
            squad[static_cast<std::size_t>(i)]->myLv = 20 + 3 * i;
        }
        FightData::initUnitFightData(enemy);
        for (auto& h : squad) FightData::initUnitFightData(*h);
    }
    ~World() {
        shell::setPlatform({});
        shell::GM::resetState();
    }
};

void BM_SquadAndEnemyStats(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        for (auto& h : w.squad) FightData::initUnitFightData(*h);
        FightData::initUnitFightData(w.enemy);
        benchmark::DoNotOptimize(w.squad);
        benchmark::DoNotOptimize(w.enemy);
    }
    state.SetItemsProcessed(state.iterations() * 13);
    state.SetLabel("items = units; per item = one initUnitFightData");
}
BENCHMARK(BM_SquadAndEnemyStats);

void BM_EnemyStats(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        FightData::initUnitFightData(w.enemy);
        benchmark::DoNotOptimize(w.enemy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnemyStats);

// The item bonuses summed again with the squad in battle (a found item lands).
void BM_ItemBonusesWithSquad(benchmark::State& state) {
    World w;
    for (auto _ : state) FightData::initCardItemFightData();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemBonusesWithSquad);

// One hit per call: 0 normal, 1 skill, 2 skill2, each from a hero on the enemy, with a mark,
// power-up and armor-up in play; 3 the enemy on an armor-downed, weakened-attacker hero.
void BM_GetAttackPower(benchmark::State& state) {
    World w;
    static const std::string kinds[] = {"normal", "skill", "skill2"};
    const int which = static_cast<int>(state.range(0));
    TroopsHero& thor = *w.squad[5];
    TroopsHero& hero = *w.squad[0];
    thor.powerUpInc = 100;
    w.enemy.armorUpInc = 40;
    for (auto _ : state) {
        int d;
        if (which < 3) {
            w.enemy.markedInc = 1;
            d = FightData::getAttackPower(thor, w.enemy, kinds[which]);
        } else {
            hero.armorDownInc = 300;
            w.enemy.armorDownPercent = 1;
            w.enemy.powerDownInc = 10;
            d = FightData::getAttackPower(w.enemy, hero, "normal");
        }
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(which < 3 ? kinds[which] : "enemy on armor-downed hero");
}
BENCHMARK(BM_GetAttackPower)->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
