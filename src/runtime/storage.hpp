#pragma once
// Local storage: named records of keyed values ("vdn1004_slot0", "vdnSettings1041", ...).
//
// A Record is the in-memory copy of one stored record. It is read once when opened; get and
// set work on memory, flush() writes the whole record at once (all of it or nothing), clear()
// removes every key and deletes the stored record.
//
// Reading is defensive: a stored record that does not decode, that is over the limits or that
// lives in a damaged database opens as Unusable, with a trace line naming it. An unusable record
// is never overwritten behind the caller's back: flush() refuses until the caller either
// clears it or calls discardDamaged().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.hpp"

struct sqlite3;

namespace rt {

enum class RecordStatus {
    Ok,       // read from storage, or new (nothing stored under that name yet)
    Unusable, // stored but unreadable: see Record::problem()
};

// Raw result of reading the stored bytes of a record.
struct StoredBytes {
    enum class State { Absent, Present, Failed } state = State::Absent;
    std::vector<std::uint8_t> bytes;
    std::string problem; // for Failed: what went wrong
};

// Why the storage refused a write or a deletion.
enum class Refusal {
    DiskFull, // no room left on the disk (or under the database's size limit)
    Other,    // read-only, no storage at all, or any other failure
};

// The writes and deletions the storage refused in this run, by kind.
struct Refusals {
    int diskFull = 0;
    int other = 0;
};

// The storage backend: bytes by record name. Implementations never interpret the bytes.
class Storage {
public:
    virtual ~Storage() = default;

    // Reads the stored bytes of a record.
    virtual StoredBytes read(const std::string& name) = 0;
    // Replaces the stored bytes of a record in one durable step. False on failure (traced).
    virtual bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    // Deletes a record; true also when there was none. False on failure (traced).
    virtual bool erase(const std::string& name) = 0;
    // False when nothing can be kept in this run at all (the data folder cannot be written);
    // that was traced once, so callers need not trace each refused write.
    virtual bool canSave() const { return true; }
    // False when the storage could not be written as it was opened: the data folder or the
    // database cannot be written (a read-only database still loads its saves), or the database
    // is damaged past use. Nothing the game stores is then kept.
    virtual bool writable() const { return canSave(); }
    // Every write and deletion that failed so far, counted by the backend.
    const Refusals& refusals() const { return refusals_; }

    ValueLimits limits;

protected:
    void noteRefusal(Refusal why) { ++(why == Refusal::DiskFull ? refusals_.diskFull : refusals_.other); }

private:
    Refusals refusals_;
};

class Record {
public:
    // Opens a record by name and reads it. The storage must outlive the record.
    Record(Storage& storage, std::string name);

    const std::string& name() const { return name_; }
    RecordStatus status() const { return status_; }
    bool usable() const { return status_ == RecordStatus::Ok; }
    // Why the record is unusable (empty when it is usable).
    const std::string& problem() const { return problem_; }
    // True when nothing was stored under this name when it was opened or last cleared.
    bool isNew() const { return new_; }

    // The value of a key, or null when absent.
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const { return data_.contains(key); }
    // True when the key is absent or holds null: the test the game uses for "never written".
    bool absentOrNull(std::string_view key) const;
    void set(std::string_view key, Value value);
    void remove(std::string_view key);
    const ValueMap& data() const { return data_; }

    // Writes the whole record. False when the write failed or the record is unusable; the
    // values stay in memory either way.
    bool flush();
    // Removes every key and deletes the stored record (also an unusable one).
    bool clear();
    // Accepts the loss of a damaged record: the record becomes usable and empty, and the next
    // flush replaces what is stored.
    void discardDamaged();
    // Reads the stored record again, dropping unflushed changes.
    void reload();

private:
    Storage* storage_;
    std::string name_;
    ValueMap data_;
    RecordStatus status_ = RecordStatus::Ok;
    std::string problem_;
    bool new_ = true;
};

// The real backend: one SQLite database, valdrun.db, in the data folder. Every write is one
// transaction with full synchronous durability, so after a crash or a power loss a record is
// its old or its new version, never a mix.
class SqliteStorage : public Storage {
public:
    static constexpr const char* kFileName = "valdrun.db";

    // Opens (or creates) the database file in the given folder, creating the folder if needed.
    // Never fails outright:
    // - a file that is not a database is moved aside whole (valdrun.db.damaged, -2, ...) and a
    //   fresh database is started in its place (movedAside() names the backup);
    // - when the folder or the database cannot be written, available() is false: every record
    //   reads as never stored, writes are refused, one trace line says so (a read-only
    //   database that holds records stays readable, its writes refused);
    // - otherwise, when the database cannot be used, healthy() is false, every read reports the
    //   damage and no write touches the file.
    explicit SqliteStorage(const std::string& folder);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    bool healthy() const { return db_ != nullptr; }
    bool available() const { return !unavailable_; }
    bool canSave() const override { return !unavailable_; }
    bool writable() const override { return db_ != nullptr && !readOnly_; }
    // Where a damaged database was moved at opening (empty when none was).
    const std::string& movedAside() const { return movedAside_; }
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }

    StoredBytes read(const std::string& name) override;
    bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool erase(const std::string& name) override;
    // The names of every stored record.
    std::vector<std::string> names();

    // The open connection, for the local service stand-ins that keep their tables in the same
    // database; null when the database is unusable.
    sqlite3* connection() { return db_; }

private:
    int openDatabase();
    void fail(const std::string& what);
    void unavailable(const std::string& what);
    void closeAll();

    std::string path_;
    std::string problem_;
    std::string movedAside_;
    bool unavailable_ = false;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    struct Statements;
    std::unique_ptr<Statements> st_;
};

// The test double: records kept in memory, with ways to plant damage and refuse writes.
class MemoryStorage : public Storage {
public:
    StoredBytes read(const std::string& name) override;
    bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool erase(const std::string& name) override;

    // Stores raw bytes under a name (garbage, a cut-off record, ...).
    void plant(const std::string& name, std::vector<std::uint8_t> bytes) { records_[name] = std::move(bytes); }
    // Makes every read of a name fail as a damaged database would.
    void damage(const std::string& name) { damaged_[name] = true; }
    // While set, every write and erase fails; a storage that refuses from the start is not
    // writable. With diskFull the refusals are those of a full disk.
    bool refuseWrites = false;
    bool diskFull = false;
    bool writable() const override { return !refuseWrites; }

    const std::map<std::string, std::vector<std::uint8_t>>& records() const { return records_; }
    int writes() const { return writes_; }

private:
    std::map<std::string, std::vector<std::uint8_t>> records_;
    std::map<std::string, bool> damaged_;
    int writes_ = 0;
};

// The data folder: an explicit folder (--data-dir) wins, then the environment variable
// VALDRUN_DATA_DIR, then the user folder that the platform gives (may be empty).
std::string resolveDataDir(const std::string& explicitDir, const std::function<std::string()>& userFolder);

} // namespace rt
