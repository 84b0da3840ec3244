#pragma once
// A started game over a storage of the test's choice, and a played game to save: gold,
// rooms, room times, tables and a roster standing on the grid.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/storage.hpp"
#include "shell/game_save_object.hpp"
#include "shell/local_save_data.hpp"
#include "shell/render_cache.hpp"
#include "shell_fixture.hpp"

namespace testing_support {

// Units standing on the grid, in node order, as the save reads them.
struct FakeGrid {
    std::vector<std::shared_ptr<battle::TroopsHero>> units;

    battle::TroopsHero& place(int saveID, int type, int node, int lv = 0, int xp = 0, std::string nick = "Nick") {
        auto u = std::make_shared<battle::TroopsHero>();
        u->mySaveID = saveID;
        u->myID = type;
        u->myNID = node;
        u->myLv = lv;
        u->curXP = xp;
        u->myNickName = std::move(nick);
        units.push_back(u);
        return *u;
    }
    void attach() {
        shell::GameSaveObject::gridHeroes = [this] {
            std::vector<const battle::TroopsHero*> out;
            for (const auto& u : units) out.push_back(u.get());
            return out;
        };
    }
};

class SaveFixture : public ShellFixture {
public:
    // A game well under way: 12 heroes, `rooms` room times, tables part-way through.
    static void playLateGame(shell::GMState& s, int rooms = 360);

protected:
    void SetUp() override {
        ShellFixture::SetUp();
        resetNeighbours();
        useStorage(&memory);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        resetNeighbours();
    }
    static void resetNeighbours() {
        shell::Render::heroRendedArr = shell::Render::initialHeroRendedArr();
        shell::GameSaveObject::gridHeroes = nullptr;
    }
    void useStorage(rt::Storage* storage) { shell::platform().storage = storage; }

    // Starts the game and makes slot `slot` the slot in use, as the title screen does.
    void startInSlot(int slot = 3) {
        start();
        shell::GM::s.curSlotN = slot;
        shell::GM::s.useLocalSave = true;
    }

    // The same in the game, with every god hero captured.
    static void playLateGame(int rooms = 360) {
        playLateGame(shell::GM::s, rooms);
        for (int t = 4; t < 12; ++t) shell::Render::heroRendedArr[static_cast<std::size_t>(t)] = true;
    }

    // The slot record's values as stored (decoded from the storage, not from memory).
    rt::ValueMap stored(const std::string& name) {
        rt::StoredBytes b = shell::platform().storage->read(name);
        if (b.state != rt::StoredBytes::State::Present) return {};
        auto d = rt::decodeValue(b.bytes);
        return d.value ? d.value->map() : rt::ValueMap{};
    }
    // Replaces a stored record's values.
    void plantRecord(const std::string& name, const rt::ValueMap& values) {
        auto e = rt::encodeValue(rt::Value(values));
        ASSERT_TRUE(e.bytes);
        ASSERT_TRUE(shell::platform().storage->write(name, *e.bytes));
    }

    // Puts the game back to a fresh program start (no game manager, initial state).
    void restartProgram() {
        preloader.reset();
        stage.reset();
        shell::GM::resetState();
        resetNeighbours();
    }

    rt::MemoryStorage memory;
};

inline void SaveFixture::playLateGame(shell::GMState& s, int rooms) {
    s.GameState = "troops";
    s.GoldCoin = 123456789.5;
    s.DiamondN = 4321;
    s.roomN = 345;
    s.maxRN = 359;
    s.normalPass = true;
    s.bestSurviveScore = 77;
    s.RoomTimeArr.clear();
    const char* ranks[] = {"Thunder", "Eagle", "Rabbit", "Turtle", "Snail", "empty"};
    for (int r = 0; r < rooms; ++r) s.RoomTimeArr.push_back({r % 6 == 5 ? 0 : 60 + r, ranks[r % 6]});
    s.SurviveRoomTimeArr = {{80, "Eagle"}, {0, "empty"}, {300, "Rabbit"}};
    s.skillUnlcok = {0, 2, 3, 1, 4};
    s.tipsArr = {"hireMageDone", "toBattleDone", "dragHeroDone", "newArcherDone",
                 "newPriestAdd", "FreeHeroAdded", "LeaveBattleTip", "hardSurviveTipShowed"};
    for (std::size_t i = 0; i < s.ShopArr.size(); ++i) s.ShopArr[i].level = static_cast<int>(i % 6);
    for (std::size_t i = 0; i < s.ItemArr.size(); ++i) s.ItemArr[i].state = static_cast<int>(i % 3);
    for (std::size_t i = 0; i < s.SkillArr.size(); ++i) s.SkillArr[i].available = static_cast<int>(i % 2);
    s.SkillArr[2].keyCode = 220;
    s.SkillArr[2].keyLabel = "\\";
    for (std::size_t i = 0; i < s.AchArr.size(); ++i) {
        s.AchArr[i].state = static_cast<int>(i % 3);
        s.AchArr[i].progress = static_cast<int>(i * 11);
    }
    s.heroDataArr.clear();
    for (int h = 0; h < 12; ++h)
        s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(h, 100 + h, 30 + h, 5 * (h % 20), h, 23 - h,
                                                                       "Hero" + std::to_string(h)));
}

// Runs fn in a child process and returns its exit status (0 when fn returned).
inline int runInChild(const std::function<void()>& fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            fn();
        } catch (const std::exception&) {
            code = 2;
        }
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder under the temporary folder, removed with the object.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "valdrun-save-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace testing_support
