// The game over a damaged database and over a data folder it cannot write: the first keeps
// the new saves in a fresh database, the second runs without saving and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/storage.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "support/save_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using shell::GM;

class StorageFaults : public testing_support::SaveFixture {};

TEST_F(StorageFaults, ADatabaseOverwrittenWithBytesIsMovedAsideAndTheNextSaveIsKept) {
    testing_support::TempFolder folder;
    // The file takes the name SqliteStorage opens inside the folder, so the storage meets the junk
    // as its own database.
    const fs::path file = fs::path(folder.path) / rt::SqliteStorage::kFileName;
    {
        // The inner scope closes the stream, so all 8192 bytes are on disk before the storage
        // opens them. They run 0, 131, 6, 137 and so on, which is no SQLite header.
        std::ofstream f(file, std::ios::binary);
        for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 131) & 0xFF));
    }
    {
        rt::TraceCapture trace;
        rt::SqliteStorage storage(folder.path);
        useStorage(&storage);
        startInSlot(4);
        EXPECT_TRUE(trace.contains("moved aside to " + file.string() + ".damaged"));
        EXPECT_FALSE(trace.contains("unusable"));
        playLateGame(120);
        gm().SaveGameData();
        // Detached while the local storage still exists, so the fixture keeps no pointer to it
        // past this block. SetUp then pairs with the TearDown that gtest runs after the test.
        useStorage(nullptr);
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    rt::SqliteStorage again(folder.path);
    rt::Record slot(again, "vdn1004_slot1");
    ASSERT_TRUE(slot.usable()) << slot.problem();
    EXPECT_FALSE(slot.absentOrNull("firstLog")) << "the game played after the damage was kept";
    EXPECT_EQ(slot.get("maxRN").number(), 359);
}

TEST_F(StorageFaults, AnUnwritableFolderIsTracedOnceAndTheGamePlaysOnWithoutSaving) {
    testing_support::TempFolder folder;
    const fs::path blocker = fs::path(folder.path) / "not-a-folder";
    // The temporary stream closes at the semicolon, leaving a plain file where the storage path
    // needs a folder. Creating the folder therefore fails whatever the user's permissions.
    std::ofstream(blocker) << "x";
    rt::TraceCapture trace;
    rt::SqliteStorage storage((blocker / "Valdrun").string());
    useStorage(&storage);
    startInSlot(3);
    step(3);
    int storageLines = 0;
    for (const std::string& line : trace.lines()) {
        EXPECT_EQ(line.find("unusable"), std::string::npos) << line;
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        // A line naming both words counts once.
        if (line.find("storage") != std::string::npos || line.find("settings") != std::string::npos) ++storageLines;
    }
    EXPECT_EQ(storageLines, 1);
    for (int slot = 3; slot <= 5; ++slot) EXPECT_TRUE(GM::s.NoSavedDataArr[static_cast<std::size_t>(slot)]);
    playLateGame(20);
    gm().SaveGameData();
    EXPECT_EQ(GM::s.maxRN, 359) << "the game goes on with what it holds";
    // The storage is destroyed when the body ends, before the fixture's TearDown runs.
    useStorage(nullptr);
}

} // namespace
