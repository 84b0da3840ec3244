// The three save slots and the settings record: start-up, the record commands, refused
// writes, and a game killed while it saves.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "runtime/render.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/mobile_log.hpp"
#include "support/save_fixture.hpp"

using shell::GameSaveObject;
using shell::GM;

namespace {

constexpr const char* kSettings = "vdnSettings1041";
// In milliseconds. A first start writes it as the video date, and a stored date later than this is
// not accepted.
constexpr std::int64_t kStartDate = 1700000000000;

// Storage that refuses the writes of chosen records and counts every attempt.
class PickyStorage : public rt::MemoryStorage {
public:
    // Matched by exact record name, so one record can fail while the others are still written.
    std::set<std::string> refuse;
    std::map<std::string, int> attempts;
    bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
        // Counted before the refusal is decided, so a test can tell a write that was refused from
        // one that was not tried.
        ++attempts[name];
        if (refuse.count(name)) {
            rt::trace("storage: record \"" + name + "\" not written: refused");
            return false;
        }
        return MemoryStorage::write(name, bytes);
    }
};

class SaveSlots : public testing_support::SaveFixture {
protected:
    void TearDown() override {
        // The display quality belongs to the runtime and not to the fixture, so a value set by one
        // test would otherwise carry over to the next.
        rt::setQuality(rt::Quality::High);
        SaveFixture::TearDown();
    }
};

TEST_F(SaveSlots, TheFirstStartWritesTheSettingsDefaults) {
    device.locale = "de";
    // Low differs from the "HIGH" that goes into the record, so the check below can see that
    // writing the default leaves the display alone.
    rt::setQuality(rt::Quality::Low);
    start();
    const rt::ValueMap rec = stored(kSettings);
    EXPECT_EQ(rec.size(), 6u);
    EXPECT_EQ(*rec.find("firstLog"), rt::Value(false));
    EXPECT_EQ(*rec.find("musicOn"), rt::Value(true));
    EXPECT_EQ(*rec.find("soundOn"), rt::Value(true));
    EXPECT_EQ(*rec.find("videoQ"), rt::Value("HIGH"));
    EXPECT_EQ(*rec.find("RewardVideoDate"), rt::Value(rt::DateMs{kStartDate}));
    EXPECT_EQ(*rec.find("Language"), rt::Value("de")) << "the device's code, even one the game cannot show";
    // The record and the game may differ: "de" is stored as the device gave it, while the game
    // itself falls back to "en".
    EXPECT_EQ(GM::s.Language, "en");
    EXPECT_EQ(rt::quality(), rt::Quality::Low) << "the first start does not set the display quality";
    for (int slot = 3; slot <= 5; ++slot) EXPECT_TRUE(GM::s.NoSavedDataArr[slot]);
}

TEST_F(SaveSlots, LaterStartsReadTheSettingsAndKeepTheGameValuesForBadOnes) {
    struct Case {
        const char* name;
        rt::ValueMap record;
        bool music, sound;
        const char* videoQ;
        rt::Quality quality;
        std::int64_t date;
        const char* language;
    };
    const std::int64_t past = kStartDate - 5000;
    // The second record has every key but firstLog in a wrong type. The third leaves out music,
    // sound and language, has an unknown quality word, and holds a date one day (86400000 ms)
    // after the start.
    const Case cases[] = {
        {"valid values",
         {{"firstLog", false}, {"musicOn", false}, {"soundOn", false}, {"videoQ", "LOW"},
          {"RewardVideoDate", rt::DateMs{past}}, {"Language", "fr"}},
         false, false, "LOW", rt::Quality::Low, past, "fr"},
        {"wrong types",
         {{"firstLog", false}, {"musicOn", "no"}, {"soundOn", 0}, {"videoQ", 2},
          {"RewardVideoDate", "yesterday"}, {"Language", 7}},
         true, true, "HIGH", rt::Quality::Medium, kStartDate, "es"},
        {"an unknown quality word and a future video date",
         {{"firstLog", false}, {"videoQ", "ULTRA"}, {"RewardVideoDate", rt::DateMs{kStartDate + 86400000}}},
         true, true, "HIGH", rt::Quality::Medium, kStartDate, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartProgram();
        memory = rt::MemoryStorage{};
        useStorage(&memory);
        plantRecord(kSettings, c.record);
        // Medium matches neither word the records can apply, so finding it after the start means
        // that the display was not touched. In the bad cases videoQ reads "HIGH" while the display
        // stays at Medium.
        rt::setQuality(rt::Quality::Medium);
        // A missing or unusable language falls back to this device code, while the valid record's
        // "fr" must win over it.
        device.locale = "es";
        start();
        EXPECT_EQ(GM::s.musicOn, c.music);
        EXPECT_EQ(GM::s.soundOn, c.sound);
        EXPECT_EQ(GM::s.videoQ, c.videoQ);
        EXPECT_EQ(rt::quality(), c.quality);
        EXPECT_EQ(GM::s.RewardVideoDate, c.date);
        EXPECT_EQ(GM::s.Language, c.language);
        // What the game holds reaches the record with the next settings write.
        gm().runCommand("saveGameSettings");
        const rt::ValueMap rec = stored(kSettings);
        // The value in use replaces the bad one in storage: the date one day ahead is gone from
        // the record after this write.
        EXPECT_EQ(*rec.find("RewardVideoDate"), rt::Value(rt::DateMs{c.date}));
        EXPECT_EQ(*rec.find("Language"), rt::Value(c.language));
        EXPECT_EQ(*rec.find("musicOn"), rt::Value(c.music));
    }
    restartProgram();
}

TEST_F(SaveSlots, AnUnreadableSettingsRecordIsKeptAsideAndWrittenAnew) {
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
    memory.plant(kSettings, junk);
    // Differs from the English fallback, so "fr" in the new record shows that the first-start
    // defaults were written again from the device.
    device.locale = "fr";
    rt::TraceCapture t;
    start();
    EXPECT_EQ(memory.records().at("vdnSettings1041.damaged.1"), junk);
    EXPECT_TRUE(t.contains("kept as \"vdnSettings1041.damaged.1\""));
    EXPECT_EQ(*stored(kSettings).find("Language"), rt::Value("fr"));
    EXPECT_EQ(*stored(kSettings).find("firstLog"), rt::Value(false));
}

TEST_F(SaveSlots, OnlyASlotWithFirstLogHoldsAGame) {
    rt::ValueMap noFirstLog = {{"maxRN", 50}, {"GoldCoin", 9999}};
    plantRecord("vdn1004_slot0", noFirstLog);
    // The value of firstLog is false, yet the slot counts as used: the key has to be present and
    // not null, and its value does not matter. In slot 2 a null counts the same as a missing key.
    plantRecord("vdn1004_slot1", {{"firstLog", false}, {"maxRN", 77}});
    plantRecord("vdn1004_slot2", {{"firstLog", nullptr}, {"maxRN", 12}});
    start();
    EXPECT_TRUE(GM::s.NoSavedDataArr[3]);
    EXPECT_EQ(GM::s.maxRNArr[3], 0);
    EXPECT_FALSE(GM::s.NoSavedDataArr[4]);
    EXPECT_EQ(GM::s.maxRNArr[4], 77);
    EXPECT_TRUE(GM::s.NoSavedDataArr[5]);
    // Loading an empty slot gives a new game, not what its other keys say.
    GM::s.curSlotN = 3;
    gm().loadCookieToGame();
    // The record does hold 9999 under GoldCoin, but without firstLog it is not read.
    EXPECT_EQ(GM::s.GoldCoin, 1000);
}

TEST_F(SaveSlots, ASaveWritesTheSlotThenTheSettings) {
    startInSlot(5);
    GM::s.GameState = "troops";
    GM::s.GoldCoin = 777;
    GM::s.maxRN = 12;
    GM::s.musicOn = false;
    rt::TraceCapture t;
    gm().runCommand("saveGameData");
    const rt::ValueMap slot = stored("vdn1004_slot2");
    EXPECT_EQ(*slot.find("firstLog"), rt::Value(false));
    EXPECT_EQ(*slot.find("GoldCoin"), rt::Value(777));
    // The slot summary in memory is brought up to date by the save itself, so the slot shows as
    // used without another start.
    EXPECT_EQ(GM::s.maxRNArr[5], 12);
    EXPECT_FALSE(GM::s.NoSavedDataArr[5]);
    EXPECT_EQ(*stored(kSettings).find("musicOn"), rt::Value(false));
    EXPECT_TRUE(t.contains("save to cooike whentroops"));
    EXPECT_TRUE(t.contains("Save cookie0,empty,0,empty"));
    // A record that was not written reads as an empty map, so this shows that the save did not
    // spill into another slot.
    EXPECT_TRUE(stored("vdn1004_slot0").empty());
}

TEST_F(SaveSlots, WithoutUseLocalSaveASaveWritesNothing) {
    start();
    GM::s.curSlotN = 3;
    GM::s.GameState = "troops";
    GM::s.GoldCoin = 4242;
    GM::s.musicOn = false;
    // Taken after start(), since a first start writes the settings record itself and would spoil
    // the comparison.
    const int writes = memory.writes();
    gm().runCommand("saveGameData");
    EXPECT_EQ(memory.writes(), writes);
    EXPECT_EQ(gm().gameSaveObject->GoldCoin, 4242) << "the save object is still filled";
    EXPECT_TRUE(GM::s.NoSavedDataArr[3]);
}

TEST_F(SaveSlots, RemoveCookieEmptiesTheRecordAndLeavesTheGameInMemory) {
    startInSlot(4);
    playLateGame(10);
    gm().runCommand("saveGameData");
    ASSERT_FALSE(stored("vdn1004_slot1").empty());
    // Gives the list an entry, so that finding it empty afterwards means something.
    GM::s.createHeroIDArr.push_back(GM::s.heroDataArr[0]);
    gm().runCommand("removeCookie");
    EXPECT_EQ(memory.records().count("vdn1004_slot1"), 0u);
    EXPECT_TRUE(GM::s.NoSavedDataArr[4]);
    EXPECT_EQ(GM::s.maxRNArr[4], 0);
    EXPECT_TRUE(GM::s.createHeroIDArr.empty());
    EXPECT_EQ(GM::s.GoldCoin, 123456789.5);
    EXPECT_EQ(GM::s.heroDataArr.size(), 12u);
    // Entry 1 is the record object of slot 4 (slot number minus 3). It has to be emptied along
    // with the storage, or the game would go on holding the removed keys.
    EXPECT_TRUE(gm().localCookieArr[1]->absentOrNull("firstLog"));
    // The next start sees the slot empty too.
    restartProgram();
    useStorage(&memory);
    start();
    EXPECT_TRUE(GM::s.NoSavedDataArr[4]);
}

TEST_F(SaveSlots, LoadDefaultDataStartsANewGameAndWritesNothing) {
    startInSlot(3);
    playLateGame(20);
    GM::s.GameState = "mainMenu";
    // The save object and the game both go back to a new game below, but the stored slot must stay
    // as it is, so this count may not move.
    const int writes = memory.writes();
    gm().runCommand("loadDefaultData");
    EXPECT_EQ(GM::s.GoldCoin, 1000);
    EXPECT_EQ(GM::s.DiamondN, 5);
    EXPECT_EQ(GM::s.RoomTimeArr.size(), 2u);
    EXPECT_EQ(GM::s.ShopArr[5].level, 0);
    EXPECT_EQ(GM::s.tipsArr[0], "hireMage");
    EXPECT_TRUE(GM::s.heroDataArr.empty());
    EXPECT_FALSE(shell::Render::heroRendedArr[4]);
    EXPECT_TRUE(gm().gameSaveObject->heroDataArr.empty());
    EXPECT_EQ(memory.writes(), writes);
    EXPECT_EQ(shell::MobileLog::logString.back(), "load default data");
}

TEST_F(SaveSlots, ARefusedWriteKeepsThePreviousGameAndSkipsTheSettings) {
    PickyStorage picky;
    useStorage(&picky);
    startInSlot(3);
    GM::s.GameState = "troops";
    GM::s.GoldCoin = 100;
    // This save is allowed and gives the slot a game with gold 100, the one that the refused write
    // further down must not disturb.
    gm().SaveGameData();
    const auto before = picky.records().at("vdn1004_slot0");
    const int settingsWrites = picky.attempts[kSettings];

    // Only the slot is refused. A settings write would still succeed, so an unchanged attempt
    // count shows that it was skipped.
    picky.refuse = {"vdn1004_slot0"};
    GM::s.GoldCoin = 200;
    GM::s.maxRN = 30;
    rt::TraceCapture t;
    gm().SaveGameData();
    EXPECT_TRUE(t.contains("record \"vdn1004_slot0\" not written; it keeps its previous game"));
    EXPECT_EQ(picky.records().at("vdn1004_slot0"), before);
    EXPECT_EQ(picky.attempts[kSettings], settingsWrites) << "no settings write after a failed slot write";
    // The refused save had 30 as its highest room. The summary must keep describing the stored
    // game, so it stays at 0.
    EXPECT_EQ(GM::s.maxRNArr[3], 0);
    // The slot still loads the game it holds.
    gm().loadCookieToGame();
    // Not 200: the values of the refused save must not linger in the record object that the load
    // reads.
    EXPECT_EQ(GM::s.GoldCoin, 100);

    // A damaged database refuses too, and the game goes on.
    picky.refuse.clear();
    picky.refuseWrites = true;
    gm().SaveGameData();
    EXPECT_EQ(picky.records().at("vdn1004_slot0"), before);
    // Runs before the local picky goes out of scope, since the program was given its address.
    restartProgram();
}

TEST_F(SaveSlots, ADamagedRecordThatCannotBeCopiedStaysUntouched) {
    memory.plant("vdn1004_slot0", {1, 2, 3});
    memory.damage("vdn1004_slot0");  // reads fail: the bytes cannot be copied aside
    rt::TraceCapture t;
    startInSlot(3);
    EXPECT_TRUE(t.contains("cannot be copied aside"));
    EXPECT_TRUE(GM::s.NoSavedDataArr[3]);
    GM::s.GameState = "troops";
    gm().SaveGameData();
    // With no copy set aside, these bytes are the only ones there are. The save has to be refused,
    // or they would be lost.
    EXPECT_EQ(memory.records().at("vdn1004_slot0"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(t.contains("not written"));
}

// A game killed at any moment of its saving leaves every slot loadable.
TEST_F(SaveSlots, AKilledSaveNeverLeavesABrokenSlot) {
    // Shared by all rounds, so each child after the first starts on whatever the previous kill
    // left in the database.
    testing_support::TempFolder folder;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            rt::SqliteStorage storage(folder.path);
            useStorage(&storage);
            startInSlot(3);
            playLateGame(120);
            for (int i = 1; i <= 20000; ++i) {
                // Saves 1, 2 and 3 go to slots 4, 5 and 3, so all three slots hold a game once i
                // reaches 3.
                GM::s.curSlotN = 3 + i % 3;
                // Gold and diamonds carry the same number within one save. If they differ in a
                // stored slot, it mixes two saves.
                GM::s.GoldCoin = i;
                GM::s.DiamondN = i;
                gm().SaveGameData();
                // The byte tells the parent that each slot was written once. Killing earlier could
                // leave a slot empty, and the count of used slots at the end would fail.
                if (i == 3) (void)!write(ready[1], "r", 1);
            }
            // Leaves without running the exit handlers and the test runner's own ending, which
            // belong to the parent.
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early ends the pipe. The read
        // below then returns 0 and fails instead of waiting.
        close(ready[1]);
        // A failed assertion returns from the test at once, so the destructor ends and reaps the
        // child on those paths too.
        struct KillGuard {
            pid_t pid;
            ~KillGuard() {
                if (pid <= 0) return;
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        } guard{pid};
        pollfd p{ready[0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 20000), 1) << "the child never saved";
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // The pause grows from 2 ms in round 0 to 20.5 ms in round 5, so the kill falls at
        // different points of the saving.
        usleep(static_cast<useconds_t>(2000 + round * 3700));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The child has been reaped and its number may be given to another process, so the guard
        // must not signal it any more.
        guard.pid = 0;
        // Shows that the child was cut off by the signal and had not already finished its 20000
        // saves.
        ASSERT_TRUE(WIFSIGNALED(status));

        rt::SqliteStorage storage(folder.path);
        ASSERT_TRUE(storage.healthy()) << storage.problem();
        int used = 0;
        for (const char* name : {"vdn1004_slot0", "vdn1004_slot1", "vdn1004_slot2"}) {
            rt::Record rec(storage, name);
            ASSERT_TRUE(rec.usable()) << name << ": " << rec.problem();
            if (rec.absentOrNull("firstLog")) continue;
            ++used;
            const auto reading = shell::readSaveRecord(rec.data(), GameSaveObject::newGame());
            // A note means that some value had to be repaired. front() is evaluated only when the
            // expectation fails, and then the list has an entry.
            EXPECT_TRUE(reading.notes.empty()) << name << ": " << reading.notes.front();
            EXPECT_EQ(reading.object.GoldCoin, reading.object.DiamondN) << name << ": one save, whole";
            EXPECT_EQ(reading.object.heroDataArr.size(), 12u);
        }
        EXPECT_GE(used, 3);
        rt::Record settings(storage, kSettings);
        EXPECT_TRUE(settings.usable());
    }
}

} // namespace
