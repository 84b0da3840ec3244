// The battle screen's share of a battle frame: the panel queue, the skill bar (its tick over
// a squad of twelve with every skill unlocked, the gauge, the enemy check), the top bar, the
// food clock and tests, and the tip, on the authored layout. The battle frame's budget is 0.67 ms in all.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/enemy.hpp"
#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "battle/in_game_panels/top_panel.hpp"
#include "battle/install.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace {

using shell::GM;

struct Screen {
    rt::SeededRandom random{7};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(992, 558);
    std::shared_ptr<battle::GameUI> ui;

    Screen() {
        static const bool loaded = [] { return rt::loadAssets(rt::defaultAssetDir()).errors.empty(); }();
        (void)loaded;
        GM::resetState();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        battle::install();
        auto& s = GM::s;
        for (auto* l : {&s.bgLayer, &s.heroLayer, &s.effectLayer, &s.uiLayer}) {
            *l = rt::make<rt::Sprite>();
            stage->addChild(*l);
        }
        s.GameState = "play";
        s.maxRN = 4;
        auto enemy = rt::make<battle::Enemy>();
        enemy->elementState = "idle";
        enemy->maxHp = 1000000;
        enemy->curHp = 900000;
        enemy->breakInc = 150;
        enemy->breakMaxT = 2;
        s.enemy = enemy;
        for (int n = 0; n < shell::GameBG::kNodeCount; ++n) shell::GameBG::NodeArr.push_back(rt::make<shell::BGNode>());
        for (int i = 0; i < 12; ++i) {
            auto h = rt::make<battle::Hero>();
            h->myID = i;
            h->myNID = i;
            s.heroSeq.push_back(h);
            shell::GameBG::NodeArr[static_cast<std::size_t>(i)]->hasHeroOn = true;
        }
        for (auto& r : s.SkillArr) r.available = 1;
        for (std::size_t row : {36u, 37u, 38u}) s.ItemArr[row].state = 2;
        ui = std::dynamic_pointer_cast<battle::GameUI>(GM::makeGameUI());
        s.uiLayer->addChild(ui);
    }
    ~Screen() {
        ui->ClearUp();
        shell::GameBG::resetClassState();
        shell::setPlatform({});
        GM::resetState();
    }
};

// One frame of the screen's own work; every fifth call is a tick.
void BM_GameUIFrame(benchmark::State& state) {
    Screen sc;
    for (auto _ : state) {
        sc.ui->GameUIHandler();
        GM::s.enemy->breakInc = 150;  // the gauge keeps draining
        GM::s.enemy->breakMaxT = 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameUIFrame);

// The tick alone: counters, charges and the 17 buttons.
void BM_SkillBarTick(benchmark::State& state) {
    Screen sc;
    for (auto _ : state) sc.ui->skillPanel->tick();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkillBarTick);

// The top bar's frame in the busiest room: twelve heroes land a hit every frame (the damage
// window holds seven ticks of them), the enemy's armour is cut and raised and it is weakened.
void BM_TopBarFrame(benchmark::State& state) {
    Screen sc;
    auto* bar = dynamic_cast<battle::TopPanel*>(sc.ui->topPanel.get());
    auto& s = GM::s;
    s.roomN = 359;
    s.enemy->armor = 5000;
    s.enemy->attackPower = 900000;
    s.enemy->armorDownInc = 400;
    s.enemy->armorUpInc = 200;
    s.enemy->powerDownInc = 700;
    for (auto _ : state) {
        for (int h = 0; h < 12; ++h) s.DPSArr.push_back({25'000'000 + h, s.GTInc});
        bar->updateData();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TopBarFrame);

} // namespace

BENCHMARK_MAIN();
