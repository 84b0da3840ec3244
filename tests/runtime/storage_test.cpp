// Local records: the SQLite backend, the memory double, damage and durability.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sqlite3.h>

#include "runtime/storage.hpp"
#include "runtime/trace.hpp"
#include "support/ordinary_user.hpp"

namespace {

namespace fs = std::filesystem;
using rt::DateMs;
using rt::Record;
using rt::SqliteStorage;
using rt::Value;
using rt::ValueMap;

// Each instance owns one fresh directory and deletes it with everything inside. Tests declare it
// before the stores that work in it, so in reverse order of destruction the databases close before
// their files go.
struct TempDir {
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "valdrun-storage-XXXXXX").string();
        // mkdtemp rewrites the X characters in place, so it needs the writable buffer of a local
        // string rather than a constant.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, as an exception leaving a
        // destructor would end the test program.
        fs::remove_all(path, ec);
    }
    std::string path;
};

// What a settings record and a slot record hold, one key per kind.
void fillEveryKind(Record& r) {
    r.set("firstLog", false);
    r.set("musicOn", true);
    r.set("videoQ", "HIGH");
    r.set("GoldCoin", 12345.678);
    r.set("RewardVideoDate", DateMs{1700000000123});
    r.set("Language", "zh-TW");
    // A null that is written as an entry, unlike a key that was never set; absentOrNull answers
    // true for both.
    r.set("nothing", Value());
    r.set("RoomTimeArr", Value::List{Value::List{90, "Thunder"}, Value::List{0, "empty"}});
    r.set("extra", ValueMap{{"k", Value::List{1, true, "x"}}});
}

// Runs fn in a child process and waits for it; true when it exited with 0.
template <class Fn>
bool inChild(Fn fn) {
    // The parent learns nothing from the child but its exit code, so fn must return its verdict as
    // a bool. A gtest failure recorded in the child stays in the child's copy of the memory.
    pid_t pid = fork();
    if (pid == 0) {
        // Starts as failure, so an exception swallowed below still exits with 1.
        int code = 1;
        try {
            code = fn() ? 0 : 1;
        } catch (...) {
        }
        // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
        // otherwise run or be printed a second time.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code; WIFEXITED is false for it, so a crash counts as
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Storage, EveryKindRoundTripsAcrossTwoProcesses) {
    TempDir dir;
    // The store is opened inside the child because an SQLite connection must not be carried across
    // a fork. Once the child has exited, the parent can get the values only from the file.
    ASSERT_TRUE(inChild([&] {
        SqliteStorage store(dir.path);
        Record r(store, "vdnSettings1041");
        fillEveryKind(r);
        return store.healthy() && r.flush();
    }));
    // The expected map is built by the same fillEveryKind on a memory store, so the two records
    // can be compared whole and a new key there needs no change here.
    rt::MemoryStorage expectedStore;
    Record expected(expectedStore, "x");
    fillEveryKind(expected);

    SqliteStorage store(dir.path);
    ASSERT_TRUE(store.healthy()) << store.problem();
    Record r(store, "vdnSettings1041");
    ASSERT_TRUE(r.usable()) << r.problem();
    EXPECT_FALSE(r.isNew());
    EXPECT_EQ(r.data(), expected.data());
    EXPECT_TRUE(r.absentOrNull("nothing"));
    EXPECT_TRUE(r.absentOrNull("neverWritten"));
    // firstLog is stored as false, and a false value must not be taken for a missing one.
    EXPECT_FALSE(r.absentOrNull("firstLog"));
    EXPECT_EQ(r.get("RewardVideoDate").dateMs(), 1700000000123);
}

TEST(Storage, ClearDeletesTheStoredRecord) {
    TempDir dir;
    SqliteStorage store(dir.path);
    {
        Record r(store, "vdn1004_slot1");
        EXPECT_TRUE(r.isNew());
        r.set("firstLog", false);
        ASSERT_TRUE(r.flush());
        // clear has two effects, checked apart: the values in memory go at once, and the stored
        // row goes too. The empty names() at the end shows that no row with an empty map is left
        // behind.
        ASSERT_TRUE(r.clear());
        EXPECT_TRUE(r.data().empty());
    }
    Record again(store, "vdn1004_slot1");
    EXPECT_TRUE(again.isNew());
    EXPECT_TRUE(again.absentOrNull("firstLog"));
    EXPECT_TRUE(store.names().empty());
}

TEST(Storage, RecordNamesAndKeysAreDataNotSql) {
    TempDir dir;
    SqliteStorage store(dir.path);
    // Pasted into a quoted SQL string, this text would close the quote and the bracket and start a
    // statement of its own. It is used as record name, key and value, so each of the three has to
    // reach the database as plain data.
    const std::string evil = "x'); DROP TABLE records; --";
    Record r(store, evil);
    r.set(evil, evil);
    ASSERT_TRUE(r.flush());
    Record other(store, "vdn1004_slot0");
    other.set("a", 1);
    ASSERT_TRUE(other.flush());
    Record back(store, evil);
    EXPECT_EQ(back.get(evil).text(), evil);
    // Two names means the table is still there and holds both the odd record and the ordinary one.
    EXPECT_EQ(store.names().size(), 2u);
}

// A child flushes version after version of a slot-sized record; it is killed at a random
// moment. What the parent reads is always one whole version, never older than the last seen.
TEST(Storage, ARecordKilledMidFlushIsTheOldOrTheNewVersion) {
    TempDir dir;
    constexpr int kValues = 2000;
    // A fixed seed repeats the same row of delays in each run; where in a flush the kill lands
    // still depends on the scheduler.
    std::srand(12345);
    // Below any real version: with nothing stored, number(0) + 1 makes the first version 1.
    double lastSeen = -1;
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            // The child opens its own connection and never leaves the loop below, so it cannot run
            // on into the parent's part of the test. Only the SIGKILL ends it.
            SqliteStorage store(dir.path);
            Record r(store, "vdn1004_slot2");
            // Counting goes on from the stored version, so versions grow across rounds: if 57 was
            // stored, this child begins with 58.
            double start = r.get("version").number(0) + 1;
            for (double v = start;; ++v) {
                // All 2000 elements carry the version number itself, so a record put together from
                // two flushes shows up as an element that differs from "version".
                Value::List values(kValues, Value(v));
                r.set("version", v);
                r.set("values", values);
                r.flush();
            }
        }
        // Waits between 5 and 44 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + std::rand() % 40));
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before the database is opened again, so that it neither holds a
        // lock nor writes while the parent reads.
        waitpid(pid, &status, 0);

        SqliteStorage store(dir.path);
        ASSERT_TRUE(store.healthy()) << store.problem();
        Record r(store, "vdn1004_slot2");
        ASSERT_TRUE(r.usable()) << r.problem();
        if (r.isNew()) continue; // killed before the first flush
        double version = r.get("version").number(-1);
        const auto& values = r.get("values").list();
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kValues));
        for (const Value& v : values) ASSERT_EQ(v.number(), version) << "a mix of two versions";
        // Equal is allowed: a child killed before its first flush ends leaves the version of the
        // round before.
        EXPECT_GE(version, lastSeen);
        lastSeen = version;
    }
    // Guards against a run in which each round took the early continue and nothing was compared.
    EXPECT_GT(lastSeen, 0) << "no flush ever finished";
}

// Writes a row, then changes it behind the storage's back.
void plantRow(const std::string& dir, const std::string& name, const char* update) {
    // The helper's own store closes on return, so callers open the changed file afresh. It returns
    // void because the ASSERT macros leave with a plain return, which ends only this helper and
    // not the calling test.
    SqliteStorage store(dir);
    // write takes raw bytes, so these three go in without passing through the value encoding.
    ASSERT_TRUE(store.write(name, {1, 2, 3}));
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store.connection(), update, -1, &s, nullptr), SQLITE_OK);
    // update must hold one ?1 for the record name; SQLITE_TRANSIENT makes SQLite take its own copy
    // of the text.
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

TEST(Storage, AGarbageValueReadsAsUnusableAndIsNotOverwritten) {
    TempDir dir;
    rt::MemoryStorage mem;
    mem.plant("vdn1004_slot0", {'V', 'D', 'V', 1, 6, 5, 0xFF});
    // The capture has to exist before the record, as the record reads its storage while it is
    // constructed and the trace line comes from there.
    rt::TraceCapture trace;
    Record r(mem, "vdn1004_slot0");
    EXPECT_EQ(r.status(), rt::RecordStatus::Unusable);
    EXPECT_TRUE(trace.contains("vdn1004_slot0"));
    EXPECT_FALSE(r.problem().empty());

    r.set("firstLog", false);
    EXPECT_FALSE(r.flush());
    // The refused flush must not reach the storage: no write is counted, and the record still has
    // its seven planted bytes.
    EXPECT_EQ(mem.writes(), 0);
    EXPECT_EQ(mem.records().at("vdn1004_slot0").size(), 7u);

    // The caller may give it up; then it is written over.
    r.discardDamaged();
    r.set("firstLog", false);
    EXPECT_TRUE(r.flush());
    EXPECT_TRUE(Record(mem, "vdn1004_slot0").usable());
}

TEST(Storage, ARecordThatIsNotAMapIsUnusable) {
    rt::MemoryStorage mem;
    // These bytes are a sound encoding of a list, so decoding succeeds and only the kind is wrong:
    // the top value of a record has to be a map.
    mem.plant("s", *rt::encodeValue(Value::List{1, 2}).bytes);
    rt::TraceCapture trace;
    EXPECT_FALSE(Record(mem, "s").usable());
    EXPECT_TRUE(trace.contains("\"s\""));
}

TEST(Storage, ARecordOverTheLimitsIsUnusable) {
    rt::MemoryStorage mem;
    {
        Record r(mem, "big");
        // Written under the default limits. The limit is lowered to 100 afterwards, so the same
        // 1000 bytes that were fine to write are refused on reading.
        r.set("t", std::string(1000, 'x'));
        ASSERT_TRUE(r.flush());
    }
    mem.limits.maxTextBytes = 100;
    EXPECT_FALSE(Record(mem, "big").usable());
}

std::vector<char> fileBytes(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    // The braces pick the vector's iterator-pair constructor and copy the file byte by byte. A
    // file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeGarbage(const std::string& file, int seed) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    // The bytes follow a fixed pattern, so a run can be repeated: with seed 0 they begin 0, 239.
    // Another seed shifts each byte, which tells the two damaged files apart, and neither begins
    // with the letter S that opens an SQLite file.
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919 + seed) & 0xFF));
}

TEST(Storage, AFileThatIsNotADatabaseIsMovedAsideWholeAndAFreshOneKeepsTheSaves) {
    TempDir dir;
    const std::string file = (fs::path(dir.path) / SqliteStorage::kFileName).string();
    writeGarbage(file, 0);
    const auto before = fileBytes(file);
    {
        rt::TraceCapture trace;
        SqliteStorage store(dir.path);
        EXPECT_TRUE(store.healthy()) << store.problem();
        EXPECT_EQ(store.movedAside(), file + ".damaged");
        EXPECT_EQ(fileBytes(file + ".damaged"), before) << "the old file is kept whole";
        // Moving the file aside is told in exactly one line, though the store then goes on to
        // create a new database.
        ASSERT_EQ(trace.lines().size(), 1u);
        EXPECT_TRUE(trace.contains("moved aside to " + file + ".damaged"));
        Record r(store, "vdn1004_slot0");
        EXPECT_TRUE(r.usable());
        EXPECT_TRUE(r.isNew());
        r.set("firstLog", false);
        EXPECT_TRUE(r.flush());
    }
    {
        SqliteStorage again(dir.path);
        // The fresh database opens as a normal one, so nothing is moved on the second start.
        EXPECT_TRUE(again.movedAside().empty());
        // The fallback is true, so false can only come from the stored value; a lost save would
        // read as true.
        EXPECT_FALSE(Record(again, "vdn1004_slot0").get("firstLog").flag(true)) << "the new save was kept";
    }
    // A second damage never overwrites the first backup.
    writeGarbage(file, 1);
    SqliteStorage third(dir.path);
    // The name ending in .damaged is taken by the first backup, so the next one gets -2.
    EXPECT_EQ(third.movedAside(), file + ".damaged-2");
    EXPECT_EQ(fileBytes(file + ".damaged"), before);
}

TEST(Storage, AFolderThatCannotBeCreatedIsTracedOnceAndTheGameRunsWithoutSaving) {
    TempDir dir;
    const std::string blocker = (fs::path(dir.path) / "plain-file").string();
    // An ordinary file in the middle of the path makes creating the folder fail for root too,
    // which folder permissions would not.
    std::ofstream(blocker) << "x";
    rt::TraceCapture trace;
    SqliteStorage store((fs::path(blocker) / "data").string());
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.writable());
    for (const char* name : {"vdn1004_slot0", "vdn1004_slot1", "vdn1004_slot2", "vdnSettings1041"}) {
        Record r(store, name);
        // Without a folder the records count as new and usable, not as damaged: values can be set,
        // flush reports failure and clear still succeeds.
        EXPECT_TRUE(r.usable()) << "nothing is damaged: " << name;
        EXPECT_TRUE(r.isNew());
        r.set("firstLog", false);
        EXPECT_FALSE(r.flush());
        EXPECT_TRUE(r.clear());
    }
    // Four records each had a flush refused, yet only the one line about the folder may appear.
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(trace.contains("runs without saving"));
    EXPECT_FALSE(trace.contains("unusable"));
}

// A database the player cannot write, in a folder that cannot be written either: its saves still
// load, a write is refused and counted, and the file is left as it was.
TEST(Storage, AReadOnlyDatabaseInAReadOnlyFolderLoadsItsSavesAndRefusesWrites) {
    TempDir dir;
    {
        SqliteStorage store(dir.path);
        Record r(store, "vdn1004_slot0");
        r.set("maxRN", 40);
        ASSERT_TRUE(r.flush());
    }
    const fs::path file = fs::path(dir.path) / SqliteStorage::kFileName;
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readOnly);
    // The execute bits stay so that the file can still be reached through the folder; without
    // write permission nothing can be created beside it.
    fs::permissions(dir.path, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const auto before = fs::last_write_time(file);
    // Starts at a value that cannot pass for success, should the call below leave it unset.
    int status = -1;
    // Root is not held back by file modes, so the body runs as a user who is. A false result means
    // that no such user could be had, and the test skips instead of passing without a check.
    const bool ran = testing_support::asOrdinaryUser(
        [&] {
            SqliteStorage store(dir.path);
            EXPECT_TRUE(store.canSave());
            EXPECT_FALSE(store.writable()) << "the player is to be told";
            Record r(store, "vdn1004_slot0");
            EXPECT_EQ(r.get("maxRN").number(), 40);
            r.set("maxRN", 41);
            EXPECT_FALSE(r.flush());
            EXPECT_EQ(store.refusals().other, 1);
            // A second record reads the storage again, so 40 shows that the 41 set above lives
            // only in r.
            EXPECT_EQ(Record(store, "vdn1004_slot0").get("maxRN").number(), 40);
        },
        status);
    // Given back before the skip, which returns from the test: the TempDir destructor needs write
    // permission on the folder to delete what is in it.
    fs::permissions(dir.path, fs::perms::owner_all);
    if (!ran) GTEST_SKIP() << "no user whom file modes bind can be had here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fs::last_write_time(file), before);
    int files = 0;
    // The comparison adds 1 for each entry that is not the database itself.
    for (const auto& e : fs::directory_iterator(dir.path)) files += e.path() != file;
    EXPECT_EQ(files, 0) << "no journal is left beside it";
}

// A refused write (the database turned read-only, the disk full) keeps the stored record.
TEST(Storage, ARefusedWriteKeepsTheStoredRecord) {
    struct Case {
        const char* what;
        const char* pragma;
    };
    // The page count of 1 in the second case is only a marker; the limit used is worked out below
    // from the real size of the file.
    for (const Case& c : {Case{"read-only", "PRAGMA query_only=1"}, Case{"full disk", "PRAGMA max_page_count=1"}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SqliteStorage store(dir.path);
        {
            Record r(store, "vdn1004_slot0");
            r.set("maxRN", 40);
            ASSERT_TRUE(r.flush());
        }
        // The full disk: the database may not grow past the pages it holds now.
        std::string pragma = c.pragma;
        if (pragma.find("max_page_count") != std::string::npos) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(store.connection(), "PRAGMA page_count", -1, &s, nullptr);
            sqlite3_step(s);
            // With the limit at the present size, say 3 pages, the file cannot grow. The 200000
            // bytes set below would need about 49 more pages of 4096 bytes, so the write has to
            // fail.
            pragma = "PRAGMA max_page_count=" + std::to_string(sqlite3_column_int(s, 0));
            sqlite3_finalize(s);
        }
        // Both settings belong to one connection, so they must be made on the store's own and not
        // on a second one to the same file.
        ASSERT_EQ(sqlite3_exec(store.connection(), pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        Record r(store, "vdn1004_slot0");
        r.set("maxRN", 41);
        r.set("big", std::string(200000, 'x'));
        rt::TraceCapture trace;
        // The store still calls itself writable here; the refusal shows only when a write is
        // tried.
        EXPECT_TRUE(store.writable());
        EXPECT_FALSE(r.flush());
        EXPECT_TRUE(trace.contains("not written"));
        // Each refusal is counted by its kind, for the player's notice.
        const bool full = std::string(c.what) == "full disk";
        EXPECT_EQ(store.refusals().diskFull, full ? 1 : 0);
        EXPECT_EQ(store.refusals().other, full ? 0 : 1);
        EXPECT_EQ(r.get("maxRN").number(), 41) << "the values stay in memory";
        // Read through a new record, because r holds the refused 41. Neither the number nor the
        // big text may have reached the file, as a flush is kept whole or not at all.
        Record stored(store, "vdn1004_slot0");
        EXPECT_TRUE(stored.usable());
        EXPECT_EQ(stored.get("maxRN").number(), 40);
        EXPECT_FALSE(stored.has("big"));
    }
}

TEST(Storage, AStoredRowOfAnotherShapeIsUnusable) {
    TempDir dir;
    // SQLite lets the row take text where bytes were stored, so the reader has to check the type
    // of what it gets.
    plantRow(dir.path, "textRow", "UPDATE records SET data = 'not bytes' WHERE name = ?1");
    plantRow(dir.path, "futureRow", "UPDATE records SET version = 99 WHERE name = ?1");
    SqliteStorage store(dir.path);
    EXPECT_FALSE(Record(store, "textRow").usable());
    Record future(store, "futureRow");
    EXPECT_FALSE(future.usable());
    // The problem text must name the version found, so that a save of another version can be told
    // from a damaged one.
    EXPECT_NE(future.problem().find("99"), std::string::npos);
}

TEST(Storage, AFailedWriteKeepsTheValuesInMemory) {
    rt::MemoryStorage mem;
    mem.refuseWrites = true;
    Record r(mem, "vdnSettings1041");
    r.set("musicOn", false);
    EXPECT_FALSE(r.flush());
    EXPECT_FALSE(r.get("musicOn").flag(true));
    mem.refuseWrites = false;
    // No value is set again before this call: a failed flush leaves the change pending, and a
    // plain retry writes it.
    EXPECT_TRUE(r.flush());
    EXPECT_FALSE(Record(mem, "vdnSettings1041").get("musicOn").flag(true));
}

TEST(Storage, DataFolderComesFromTheOptionThenTheEnvironmentThenTheUserFolder) {
    const char* old = std::getenv("VALDRUN_DATA_DIR");
    // Copied at once, as the pointer from getenv may no longer be valid after the setenv and
    // unsetenv below.
    std::string saved = old ? old : "";
    auto user = [] { return std::string("/home/u/.local/share/Valdrun/Valdrun/"); };
    // Set before the first check, so that the option has to win over a variable that is really
    // there.
    setenv("VALDRUN_DATA_DIR", "/env/dir", 1);
    EXPECT_EQ(rt::resolveDataDir("/opt/dir", user), "/opt/dir");
    EXPECT_EQ(rt::resolveDataDir("", user), "/env/dir");
    unsetenv("VALDRUN_DATA_DIR");
    EXPECT_EQ(rt::resolveDataDir("", user), user());
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("VALDRUN_DATA_DIR", saved.c_str(), 1);
}

TEST(Storage, TheDataFolderIsCreated) {
    TempDir dir;
    // Two missing levels, so the store has to create the parent folder as well.
    std::string nested = (fs::path(dir.path) / "a" / "b").string();
    SqliteStorage store(nested);
    EXPECT_TRUE(store.healthy()) << store.problem();
    EXPECT_TRUE(fs::exists(fs::path(nested) / SqliteStorage::kFileName));
}

} // namespace
