// Fuzz target of the whole saved-record path: stored bytes -> decoded record -> the
// whole-record check -> the game state -> the record saved again.
//
// For every input: the input is stored as slot 1 beside two healthy slots, the game starts,
// loads slot 1 and saves it. Then
//   - the other slots hold exactly their old bytes (nothing but the slot it came from changes);
//   - slot 1 holds either its old bytes (a damaged record is never written over) or a record
//     that reads back whole, with nothing left to repair.
//
// With VALDRUN_FUZZ_SEEDS=DIR set, the target first writes its seed records there: a new game,
// a late game, a survive run and damaged copies, all written by the game itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/install.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "runtime/trace.hpp"
#include "screens/install.hpp"
#include "services/install.hpp"
#include "shell/game_save_object.hpp"
#include "shell/gm.hpp"
#include "shell/local_save_data.hpp"
#include "shell/platform.hpp"
#include "shell/preloader.hpp"
#include "support/fake_game.hpp"

namespace {

constexpr const char* kSlots[3] = {"vdn1004_slot0", "vdn1004_slot1", "vdn1004_slot2"};

using Bytes = std::vector<std::uint8_t>;

// A started game over the storage, using a slot as the title screen does.
struct Game : testing_support::FakeGame {
    explicit Game(rt::MemoryStorage& storage) : FakeGame(992, 558, &storage) {
        shell::GameSaveObject::gridHeroes = nullptr;
    }
    void useSlot(int slot) {
        shell::GM::s.curSlotN = slot;
        shell::GM::s.useLocalSave = true;
    }
};

// A game well under way, or in a survive run.
void playLateGame(shell::GMState& s, bool survive) {
    s.GameState = survive ? "survive" : "troops";
    s.GoldCoin = 123456789.5;
    s.DiamondN = 4321;
    s.roomN = 345;
    s.maxRN = 359;
    s.normalPass = true;
    s.bestSurviveScore = survive ? 77 : 0;
    s.RoomTimeArr.clear();
    const char* ranks[] = {"Thunder", "Eagle", "Rabbit", "Turtle", "Snail", "empty"};
    for (int r = 0; r < 360; ++r) s.RoomTimeArr.push_back({r % 6 == 5 ? 0 : 60 + r, ranks[r % 6]});
    if (survive) s.SurviveRoomTimeArr = {{80, "Eagle"}, {0, "empty"}, {300, "Rabbit"}};
    for (std::size_t i = 0; i < s.ShopArr.size(); ++i) s.ShopArr[i].level = static_cast<int>(i % 6);
    for (std::size_t i = 0; i < s.ItemArr.size(); ++i) s.ItemArr[i].state = static_cast<int>(i % 3);
    for (std::size_t i = 0; i < s.AchArr.size(); ++i) s.AchArr[i].state = static_cast<int>(i % 3);
    s.heroDataArr.clear();
    for (int h = 0; h < 12; ++h)
        s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(h, 100 + h, 30 + h, 5 * (h % 20), h, 23 - h,
                                                                       "Hero" + std::to_string(h)));
}

// The bytes of slot 1 after the game saved the state that `play` set up.
Bytes savedRecord(void (*play)(shell::GMState&)) {
    rt::MemoryStorage storage;
    Game game(storage);
    game.useSlot(4);
    play(shell::GM::s);
    game.gm().SaveGameData();
    auto it = storage.records().find(kSlots[1]);
    return it == storage.records().end() ? Bytes{} : it->second;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeSeeds(const std::string& dir) {
    std::filesystem::create_directories(dir);
    const Bytes fresh = savedRecord([](shell::GMState&) {});
    const Bytes late = savedRecord([](shell::GMState& s) { playLateGame(s, false); });
    const Bytes survive = savedRecord([](shell::GMState& s) { playLateGame(s, true); });
    writeFile(std::filesystem::path(dir) / "new-game", fresh);
    writeFile(std::filesystem::path(dir) / "late-game", late);
    writeFile(std::filesystem::path(dir) / "survive", survive);
    // Damaged: cut off half-way, and one byte overwritten in the middle.
    writeFile(std::filesystem::path(dir) / "damaged-cut", Bytes(late.begin(), late.begin() + late.size() / 2));
    Bytes flipped = late;
    if (!flipped.empty()) flipped[flipped.size() / 2] ^= 0x5A;
    writeFile(std::filesystem::path(dir) / "damaged-byte", flipped);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static rt::TraceCapture quiet; // the game's trace lines are not the fuzzer's output
    rt::loadAssets(rt::defaultAssetDir());
    battle::install();
    screens::install();
    services::install();
    if (const char* dir = std::getenv("VALDRUN_FUZZ_SEEDS"); dir && *dir) writeSeeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Bytes healthy0 = savedRecord([](shell::GMState& s) { playLateGame(s, false); });
    static const Bytes healthy2 = savedRecord([](shell::GMState& s) { playLateGame(s, true); });
    const Bytes input(data, data + size);
    rt::MemoryStorage storage;
    storage.plant(kSlots[0], healthy0);
    storage.plant(kSlots[1], input);
    storage.plant(kSlots[2], healthy2);
    {
        Game game(storage);
        game.useSlot(4);
        game.gm().loadCookieToGame();
        game.gm().SaveGameData();
    }
    if (storage.records().at(kSlots[0]) != healthy0 || storage.records().at(kSlots[2]) != healthy2) {
        std::fprintf(stderr, "a neighbouring slot was changed\n");
        std::abort();
    }
    const Bytes& after = storage.records().at(kSlots[1]);
    if (after == input) return 0;
    rt::Record reread(storage, kSlots[1]);
    if (!reread.usable()) {
        std::fprintf(stderr, "the saved record does not read back: %s\n", reread.problem().c_str());
        std::abort();
    }
    const shell::SaveRecordReading reading = shell::readSaveRecord(reread.data(), shell::GameSaveObject::newGame());
    if (!reading.notes.empty()) {
        std::fprintf(stderr, "the saved record needs repair: %s\n", reading.notes.front().c_str());
        std::abort();
    }
    return 0;
}
