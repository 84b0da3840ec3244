// The top bar's share of a battle frame in the busiest room: twelve heroes landing hits every
// frame (the damage window holds seven ticks of them), the enemy weakened, its armour cut and
// raised, the health bar and the room text. The battle frame's budget is 0.67 ms in all.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/enemy.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "battle/install.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace {

using shell::GM;

struct Bar {
    rt::SeededRandom random{7};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(992, 558);
    std::shared_ptr<battle::TopPanel> bar;

    Bar() {
        static const bool loaded = [] { return rt::loadAssets(rt::defaultAssetDir()).errors.empty(); }();
        (void)loaded;
        GM::resetState();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        battle::install();
        auto& s = GM::s;
        s.uiLayer = rt::make<rt::Sprite>();
        stage->addChild(s.uiLayer);
        s.GameState = "play";
        s.roomN = 359;
        auto enemy = rt::make<battle::Enemy>();
        enemy->elementState = "idle";
        enemy->maxHp = 2000000000;
        enemy->curHp = 1234567890;
        enemy->armor = 5000;
        enemy->attackPower = 900000;
        enemy->armorDownInc = 400;
        enemy->armorUpInc = 200;
        enemy->powerDownInc = 700;
        s.enemy = enemy;
        bar = std::dynamic_pointer_cast<battle::TopPanel>(battle::TopPanel::make());
        s.uiLayer->addChild(bar);
    }
    ~Bar() {
        bar->ClearUp();
        shell::setPlatform({});
        GM::resetState();
    }
};

// One frame: this frame's hits of the squad, then the bar (every fifth call is a tick).
void BM_TopBarFrame(benchmark::State& state) {
    Bar b;
    auto& s = GM::s;
    for (auto _ : state) {
        for (int h = 0; h < 12; ++h) s.DPSArr.push_back({25'000'000 + h, s.GTInc});
        b.bar->updateData();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TopBarFrame);

} // namespace

BENCHMARK_MAIN();
