// One battle logic frame: every frame handler of the field (units, shots, trails, drops,
// floating numbers, effects) and the clip timelines, without composing the picture.
//
// The room is the final boss's (room 178, "Evil Loki"): its volleys fire five shots at once
// on top of the shots of a full squad of twelve (every class and god), so it holds the most
// shots in flight of any room; a kill's coins, a chest's diamonds and an item and a batch of
// food lie on the field as well. The battle screen lies over it with its skill bar and top
// bar. Goal: a frame within 0.67 ms (2 % of a 33.3 ms frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/drops/food.hpp"
#include "battle/drops/loot.hpp"
#include "battle/enemy.hpp"
#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "battle/install.hpp"
#include "combat/attacks.hpp"
#include "combat/rewards.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace {

using shell::GM;

struct Field {
    rt::SeededRandom random{178};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(992, 558);
    std::shared_ptr<battle::Enemy> boss = rt::make<battle::Enemy>();
    std::vector<std::shared_ptr<battle::Hero>> squad;
    std::shared_ptr<rt::DisplayObject> screen;
    int frame = 0;

    Field() {
        static const bool loaded = rt::loadAssets(rt::defaultAssetDir()).errors.empty();
        (void)loaded;
        GM::resetState();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        auto& g = GM::s;
        for (auto* l : {&g.bgLayer, &g.gridLayer, &g.groundBulletLayer, &g.heroLayer, &g.bulletLayer, &g.effectLayer,
                        &g.dropLayer, &g.uiLayer, &g.topLayer}) {
            *l = rt::make<rt::Sprite>();
            stage->addChild(*l);
        }
        g.GameState = "play";
        g.roomN = 178;
        g.curLvN = 9;
        battle::install();
        shell::GameBG::NodeArr.clear();
        for (int i = 0; i < 25; ++i) {
            auto n = rt::make<shell::BGNode>();
            n->x = 80 + 34 * (i % 12);
            n->y = 330 + 40 * (i / 12);
            shell::GameBG::NodeArr.push_back(n);
        }
        const char* names[] = {"Warrior", "Priest", "Mage", "Archer", "Tyr", "Thor",
                               "Frigga", "Freyja", "Odin", "Ullr", "Nott", "Vidar"};
        for (int i = 0; i < 12; ++i) {
            auto h = rt::make<battle::Hero>();
            h->myID = i;
            h->myName = names[i];
            h->onLeftSide = true;
            h->x = 80 + 60 * (i % 6);
            h->y = 330 + 70 * (i / 6);
            h->maxHp = h->curHp = 1000000000;
            g.heroLayer->addChild(h);
            g.heroSeq.push_back(h);
            squad.push_back(h);
        }
        boss->myID = 280;
        boss->myName = "Evil Loki";
        boss->x = 800;
        boss->y = 330;
        boss->maxHp = boss->curHp = 2000000000;
        g.heroLayer->addChild(boss);
        g.enemy = boss;
        for (auto& r : g.SkillArr) r.available = 1;
        screen = GM::makeGameUI();
        g.uiLayer->addChild(screen);
    }
    ~Field() {
        if (auto* ui = dynamic_cast<battle::GameUI*>(screen.get())) ui->ClearUp();
        battle::GameUI::resetClassState();
        shell::GameBG::NodeArr.clear();
        combat::Rewards::displays = {};
        GM::resetState();
        shell::setPlatform({});
    }

    // What the room fires and drops on this frame: each hero's attack every 30 frames,
    // staggered; a volley of five every 20; a god skill every 90; loot and food every 120.
    void fire() {
        ++frame;
        for (int i = 0; i < 12; ++i) {
            auto& h = *squad[static_cast<std::size_t>(i)];
            if ((frame + i * 5) % 30 == 0) combat::Attacks::Shoot(h, "normal", 800, 330, *boss);
            if ((frame + i * 7) % 90 == 0) combat::Attacks::Shoot(h, "skill2", 800, 330, *boss);
        }
        if (frame % 20 == 0) {
            battle::Enemy::changeAbleAttackType = frame % 40 == 0 ? "normal" : "Slow";
            for (int k = 0; k < 5; ++k) {
                auto& t = *squad[static_cast<std::size_t>((frame / 20 + k) % 12)];
                combat::Attacks::Shoot(*boss, "normal", static_cast<int>(t.x), static_cast<int>(t.y), t);
            }
        }
        if (frame % 120 == 0) {
            combat::Rewards::PopCoins(987654);
            combat::Rewards::PopDiamond();
            combat::Rewards::displays.item(26, 800, 330);
            for (int k = 0; k < 5; ++k) battle::DropFoodItem::create("DropPizza", 1);
        }
    }
};

void BM_BattleLogicFrame(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 240; ++i) {  // fill the field first
        field.fire();
        field.stage->runFrame();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        field.fire();
        const auto t0 = std::chrono::steady_clock::now();
        field.stage->runFrame();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
    const auto& g = GM::s;
    state.counters["shots"] = g.bulletLayer->numChildren() + g.groundBulletLayer->numChildren();
    state.counters["drops"] = g.dropLayer->numChildren();
}
BENCHMARK(BM_BattleLogicFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
