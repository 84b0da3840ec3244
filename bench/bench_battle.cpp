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
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_start.hpp"
#include "battle/drops/food.hpp"
#include "battle/install.hpp"
#include "battle/drops/loot.hpp"
#include "battle/enemy.hpp"
#include "battle/game_ui.hpp"
#include "battle/hero.hpp"
#include "combat/attacks.hpp"
#include "combat/rewards.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "runtime/weblink.hpp"
#include "runtime_sdl/sdl_video.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/install.hpp"
#include "services/install.hpp"
#include "shell/preloader.hpp"
#include "support/fake_game.hpp"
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

// ---- the whole game in a battle ---------------------------------------------------------
//
// The game as it runs: title screen, then a battle started as `--battle` starts one, with a
// squad of twelve (every class and god) at a high level. Every hero attacks on its own; the
// skill keys are pressed in turn so skills fire all along. Two rooms: the final boss's (178)
// and a late survive room (350). Measured: the logic of a frame (every frame handler, no
// drawing), and the full frame (logic and composition into the software renderer at
// 1280x720). Goals: logic within 0.67 ms, full frame within 8.3 ms (of a 33.3 ms frame).
// The full-frame scenes compose every frame from the title screen on, as the game does, and
// also report the slowest frame of the battle's start (`start_worst_ms`: its building, the
// captures of the enemy and the god heroes, the first drawing of the battle screen).
// `peak_MiB` is the process's peak with start-up; `battle_peak_MiB` the peak from the title
// screen on, which is the battle's own.

// Peak resident memory of the process in MiB since it started or since the last
// resetPeak(); the start-up peak is kept apart, so a battle's own peak shows.
double vmHwmMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10) / 1024.0;
    return 0;
}
double g_earlierPeak = 0;
// From here on the peak counts anew (the kernel's high-water mark is set to the memory now).
void resetPeak() {
    g_earlierPeak = std::max(g_earlierPeak, vmHwmMiB());
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakMiB() { return std::max(g_earlierPeak, vmHwmMiB()); }

struct GameBattle {
    static constexpr int kWidth = 1280, kHeight = 720;
    std::unique_ptr<testing_support::FakeGame> game;
    std::shared_ptr<rt::Stage> stage;
    // When given, every frame is composed, from the title screen on, as the game does.
    rt::sdl::Video* video = nullptr;
    int frame = 0;
    // The slowest frame from the battle's start until the field has filled.
    double startWorstMs = 0;

    // `roomsChange`: the enemies fall as they would, so the battle moves on from room to room.
    GameBattle(int room, const char* mode, rt::sdl::Video* composer = nullptr, bool roomsChange = false) : video(composer) {
        static const bool ready = [] {
            rt::loadAssets(rt::defaultAssetDir());
            screens::bindButtonSymbols();
            battle::install();
            screens::install();
            services::install();
            return true;
        }();
        (void)ready;
        game = std::make_unique<testing_support::FakeGame>(kWidth, kHeight, nullptr, 2024);
        stage = game->stage;
        for (int i = 0; i < 40; ++i) step();
        resetPeak();  // the battle's own peak from here on
        battle::BattleStart start;
        for (int t = 0; t < 12; ++t) start.squad.push_back({t, 120});
        start.room = room;
        start.mode = mode;
        battle::startBattle(start);
        for (int i = 0; i < 60; ++i) startWorstMs = std::max(startWorstMs, timedStep());
        keepAlive(roomsChange);
        for (int i = 0; i < 240; ++i) startWorstMs = std::max(startWorstMs, timedStep());  // the field fills
    }
    ~GameBattle() {
        stage.reset();
        game.reset();
    }
    // Nobody falls while measured: the busiest room stays the busiest.
    static void keepAlive(bool heroesOnly = false) {
        for (auto& h : GM::s.heroSeq)
            if (h) h->maxHp = h->curHp = 1000000000;
        if (GM::s.enemy && !heroesOnly) GM::s.enemy->maxHp = GM::s.enemy->curHp = 2000000000;
    }
    // One frame of the game: a skill key now and then, the frame handlers, time moves on.
    void step() {
        static const int keys[] = {81, 82, 87, 69, 65, 83, 86, 67, 90, 88, 68, 70, 49, 50, 51, 52, 53};
        ++frame;
        if (frame % 15 == 0) stage->queueKey(true, keys[(frame / 15) % 17]);
        if (frame % 15 == 1) stage->queueKey(false, keys[(frame / 15) % 17]);
        game->step();
        if (video) video->renderStage(*stage);
    }
    double timedStep() {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

void report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["worst_ms"] = ms.back();
    }
    const auto& g = GM::s;
    int objects = 0;
    for (const auto* l : {&g.groundBulletLayer, &g.heroLayer, &g.bulletLayer, &g.effectLayer, &g.dropLayer, &g.topLayer})
        if (*l) objects += (*l)->numChildren();
    state.counters["field_objects"] = objects;
    state.counters["heroes_alive"] = static_cast<double>(std::count_if(
        g.heroSeq.begin(), g.heroSeq.end(), [](const auto& h) { return h && h->curHp > 0; }));
    state.counters["peak_MiB"] = peakMiB();
    state.counters["battle_peak_MiB"] = vmHwmMiB();
}

void BM_GameBattleLogic(benchmark::State& state, int room, const char* mode) {
    GameBattle game(room, mode);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game.step();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    report(state, ms);
    state.SetLabel(GM::s.GameState);
}

void BM_GameBattleFullFrame(benchmark::State& state, int room, const char* mode) {
    std::string why;
    auto video = rt::sdl::Video::createHeadless(GameBattle::kWidth, GameBattle::kHeight, &why);
    if (!video) {
        state.SkipWithError(why.c_str());
        return;
    }
    GameBattle game(room, mode, video.get());
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(game.timedStep());
    report(state, ms);
    state.counters["start_worst_ms"] = game.startWorstMs;
    state.SetLabel(GM::s.GameState);
}

// Room after room from room 10 (or 20), the squad clearing each in about three seconds: every clear
// captures the next room's enemy and pops the "Room cleared!" rank box with its scale tween.
// `room_change_worst_ms` is the slowest frame of the 60 that follow a change of room; of those,
// `change_frame_worst_ms` is the frame the room changes on (the new enemy is captured), and
// `after_change_worst_ms` the slowest of the others (the rank box's tween among them).
void BM_GameBattleRoomChanges(benchmark::State& state, int fromRoom) {
    std::string why;
    auto video = rt::sdl::Video::createHeadless(GameBattle::kWidth, GameBattle::kHeight, &why);
    if (!video) {
        state.SkipWithError(why.c_str());
        return;
    }
    GameBattle game(fromRoom, "normal", video.get(), true);
    std::vector<double> ms;
    double changeWorst = 0, changeFrameWorst = 0, afterWorst = 0;
    int sinceChange = 1000, rooms = 0;
    auto room = GM::s.roomN;
    for (auto _ : state) {
        const double t = game.timedStep();
        ms.push_back(t);
        if (GM::s.roomN != room) {
            room = GM::s.roomN;
            sinceChange = 0;
            ++rooms;
        }
        if (sinceChange == 0) changeFrameWorst = std::max(changeFrameWorst, t);
        else if (sinceChange < 60) afterWorst = std::max(afterWorst, t);
        if (sinceChange++ < 60) changeWorst = std::max(changeWorst, t);
    }
    report(state, ms);
    state.counters["room_change_worst_ms"] = changeWorst;
    state.counters["change_frame_worst_ms"] = changeFrameWorst;
    state.counters["after_change_worst_ms"] = afterWorst;
    state.counters["rooms"] = rooms;
    state.SetLabel(GM::s.GameState);
}

BENCHMARK_CAPTURE(BM_GameBattleLogic, boss_room_178, 178, "normal")->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameBattleLogic, survive_room_350, 350, "survive")->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameBattleFullFrame, boss_room_178, 178, "normal")->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameBattleFullFrame, survive_room_350, 350, "survive")->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameBattleRoomChanges, from_room_10, 10)->Iterations(1000)->Unit(benchmark::kMicrosecond);
// Rooms 20 to 30: the chapter's boss in room 28 and a new chapter in room 30.
BENCHMARK_CAPTURE(BM_GameBattleRoomChanges, from_room_20, 20)->Iterations(1100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
