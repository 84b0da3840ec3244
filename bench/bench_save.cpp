// One complete game save (the save object, the slot record, the settings record) of a late
// game: 12 heroes on the grid, 360 room times, every table in use. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "shell/game_save_object.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/preloader.hpp"
#include "shell/render_cache.hpp"

namespace {

namespace fs = std::filesystem;

// Fills the shared GM::s and installs its own fakes as the platform, then undoes both in the
// destructor. Because that state is global, only one LateGame may exist at a time, and the storage
// passed in must outlive it.
class LateGame {
public:
    explicit LateGame(rt::Storage& storage) {
        shell::GM::resetState();
        shell::Platform p;
        p.random = &random_;
        p.clock = &clock_;
        p.device = &device_;
        p.storage = &storage;
        shell::setPlatform(p);
        stage_ = rt::make<rt::Stage>(992, 558);
        preloader_ = rt::make<shell::PreLoaderMobile>();
        stage_->addChild(preloader_);

        auto& s = shell::GM::s;
        s.curSlotN = 3;
        s.useLocalSave = true;
        s.GameState = "play";
        s.GoldCoin = 987654321.25;
        s.DiamondN = 4321;
        s.roomN = 340;
        s.maxRN = 359;
        s.normalPass = true;
        s.bestSurviveScore = 900;
        s.RoomTimeArr.clear();
        // Times run from 90 to 449; r % 5 is zero for rooms 0, 5, 10 and so on, which get
        // "Thunder", and the rest get "Eagle".
        for (int r = 0; r < 360; ++r) s.RoomTimeArr.push_back({90 + r, r % 5 ? "Eagle" : "Thunder"});
        for (int r = 0; r < 120; ++r) s.SurviveRoomTimeArr.push_back({300 + r, "Turtle"});
        for (std::size_t i = 0; i < s.ShopArr.size(); ++i) s.ShopArr[i].level = static_cast<int>(i % 6);
        for (std::size_t i = 0; i < s.ItemArr.size(); ++i) s.ItemArr[i].state = 2;
        for (auto& row : s.SkillArr) row.available = 1;
        for (std::size_t i = 0; i < s.AchArr.size(); ++i) s.AchArr[i].progress = static_cast<int>(i * 100);
        // Hero h gets a save record and a live unit tied by 200 + h: for h = 3 both are given 203,
        // while the record is built with 63 and the unit's myLv is 64.
        for (int h = 0; h < 12; ++h) {
            s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(h, 200 + h, 60 + h, 45, h, h + 5, "Sigrun"));
            auto u = std::make_shared<battle::TroopsHero>();
            u->myID = h;
            u->mySaveID = 200 + h;
            u->myNID = h + 1;
            u->myLv = 61 + h;
            u->myNickName = "Sigrun";
            units_.push_back(u);
        }
        shell::Render::heroRendedArr.assign(12, true);
        // The hook captures this and hands out raw pointers, so its result is valid only while
        // units_ keeps the heroes alive.
        shell::GameSaveObject::gridHeroes = [this] {
            std::vector<const battle::TroopsHero*> out;
            for (const auto& u : units_) out.push_back(u.get());
            return out;
        };
    }
    // The hook goes first because it points into this object; the preloader and stage are released
    // while the platform and GM::s still stand, and those are reset last.
    ~LateGame() {
        shell::GameSaveObject::gridHeroes = nullptr;
        preloader_.reset();
        stage_.reset();
        shell::setPlatform({});
        shell::GM::resetState();
    }
    shell::GM& gm() { return *preloader_->gameManager; }
    std::vector<std::shared_ptr<battle::TroopsHero>> units_;

private:
    rt::FakeDevice device_;
    rt::FakeClock clock_;
    rt::SeededRandom random_{7};
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<shell::PreLoaderMobile> preloader_;
};

void runSaves(benchmark::State& state, rt::Storage& storage) {
    LateGame game(storage);
    int round = 0;
    for (auto _ : state) {
        // Round 1 gives 5, round 19 gives 95 and round 20 wraps to 0, so the first hero's curXP
        // differs between any two saves in a row.
        game.units_[0]->curXP = 5 * (++round % 20);
        game.gm().SaveGameData();
    }
    // Index 3 is the curSlotN set by LateGame; reading the flag after the loop keeps the check out
    // of the timing.
    if (shell::GM::s.NoSavedDataArr[3]) state.SkipWithError("the slot was not written");
}

void BM_SaveGameData_Memory(benchmark::State& state) {
    rt::MemoryStorage storage;
    runSaves(state, storage);
}
BENCHMARK(BM_SaveGameData_Memory)->Unit(benchmark::kMillisecond);

// With the real storage: two durable transactions (the slot, then the settings).
void BM_SaveGameData_Sqlite(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "valdrun-bench-save-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    {
        // The inner block destroys the storage before its folder is deleted.
        rt::SqliteStorage storage(dir);
        runSaves(state, storage);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SaveGameData_Sqlite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
