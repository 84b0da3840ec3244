/*
 * Keeps named records of keyed values and stores each as one encoded block of bytes. Record works
 * on a map in memory: reload reads and decodes it through a Storage, and flush encodes and writes
 * it back whole. SqliteStorage holds those bytes in one table through statements prepared once by
 * its constructor, while MemoryStorage holds them in a map. After a failed opening db_ is null,
 * and unavailable_ then decides whether reads report an absent record or a failure. Failed writes
 * and deletions are counted through noteRefusal.
 */
#include "runtime/storage.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/trace.hpp"

namespace rt {

// ---- Record -----------------------------------------------------------------------------

namespace {
// Record::get returns a reference, so a missing key needs a null value that outlives the call.
const Value kNull;

void traceUnusable(const std::string& name, const std::string& why) {
    trace("storage: record \"" + name + "\" is unusable: " + why);
}
} // namespace

Record::Record(Storage& storage, std::string name) : storage_(&storage), name_(std::move(name)) { reload(); }

// Ends in one of three states: new and empty, unusable and empty with problem_ set, or filled from
// storage. Unflushed changes are lost in each of them.
void Record::reload() {
    data_.clear();
    status_ = RecordStatus::Ok;
    problem_.clear();
    new_ = false;
    StoredBytes stored = storage_->read(name_);
    switch (stored.state) {
    case StoredBytes::State::Absent: new_ = true; return;
    case StoredBytes::State::Failed:
        status_ = RecordStatus::Unusable;
        problem_ = stored.problem;
        traceUnusable(name_, problem_);
        return;
    case StoredBytes::State::Present: break;
    }
    DecodeResult d = decodeValue(stored.bytes, storage_->limits);
    // A value that decodes but is not a map is turned into a decode failure, so the branch below
    // deals with both.
    if (d.value && !d.value->isMap()) d = {std::nullopt, std::string("holds a ") + kindName(d.value->kind()) + ", not a keyed map"};
    if (!d.value) {
        status_ = RecordStatus::Unusable;
        problem_ = d.error;
        traceUnusable(name_, problem_);
        return;
    }
    data_ = std::move(d.value->mutableMap());
}

const Value& Record::get(std::string_view key) const {
    const Value* v = data_.find(key);
    return v ? *v : kNull;
}

bool Record::absentOrNull(std::string_view key) const {
    const Value* v = data_.find(key);
    return !v || v->isNull();
}

void Record::set(std::string_view key, Value value) { data_.set(key, std::move(value)); }

void Record::remove(std::string_view key) { data_.erase(key); }

bool Record::flush() {
    // The memory copy of an unusable record did not come from what is stored, so writing it would
    // destroy data that might still be recovered.
    if (status_ != RecordStatus::Ok) {
        trace("storage: record \"" + name_ + "\" not written: the stored copy is damaged (" + problem_ + ")");
        return false;
    }
    // Encoding comes first, so a record that breaks the limits is refused before the storage is
    // touched.
    EncodeResult e = encodeValue(Value(data_), storage_->limits);
    if (!e.bytes) {
        trace("storage: record \"" + name_ + "\" not written: " + e.error);
        return false;
    }
    if (!storage_->write(name_, *e.bytes)) return false;
    new_ = false;
    return true;
}

bool Record::clear() {
    // Memory is emptied before the deletion is tried. If that fails, the keys are gone here while
    // the stored copy, status_ and new_ stay as they were.
    data_.clear();
    if (!storage_->erase(name_)) return false;
    status_ = RecordStatus::Ok;
    problem_.clear();
    new_ = true;
    return true;
}

void Record::discardDamaged() {
    if (status_ == RecordStatus::Ok) return;
    trace("storage: record \"" + name_ + "\": damaged copy given up, starts empty");
    // Storage is not touched here; the damaged bytes stay until a flush replaces them, and a
    // reload before that finds them again.
    data_.clear();
    status_ = RecordStatus::Ok;
    problem_.clear();
    new_ = true;
}

// ---- SqliteStorage ----------------------------------------------------------------------

namespace {
// The version column tells which value encoding a row holds.
constexpr int kRowVersion = 1;

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};
} // namespace

// These belong to db_ and have to be finalized before it is closed; closeAll keeps that order.
struct SqliteStorage::Statements {
    Stmt select, upsert, erase, names;
};

namespace {
// A free backup name beside the database: valdrun.db.damaged, then .damaged-2, -3, ...
std::filesystem::path backupName(const std::filesystem::path& db) {
    std::error_code ec;
    std::filesystem::path candidate = db.string() + ".damaged";
    // exists follows links, so is_symlink is needed to see a link whose target is gone. If
    // .damaged and .damaged-2 are taken, the result is .damaged-3.
    for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::is_symlink(candidate, ec); ++n)
        candidate = db.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

bool isNotADatabase(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file URI that opens the path read-only as a file that never changes; every byte of the path
// that a URI gives a meaning to is escaped.
std::string immutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Read as unsigned, so bytes above 127 are valid for isalnum and shift to a valid index. A
    // '?', byte 0x3F, would start the query part; it becomes %3F from hex[3] and hex[15].
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro&immutable=1";
}

Refusal refusalOf(int rc) { return (rc & 0xFF) == SQLITE_FULL ? Refusal::DiskFull : Refusal::Other; }
} // namespace

SqliteStorage::SqliteStorage(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Set before the error check, so path() has an answer even when the folder could not be
    // created.
    path_ = (std::filesystem::path(folder.empty() ? "." : folder) / kFileName).string();
    if (ec) {
        unavailable("the data folder " + folder + " cannot be created: " + ec.message());
        return;
    }
    int rc = openDatabase();
    // SQLite may open a file of any content and notice only on first use; the setup statements in
    // openDatabase bring that error out here.
    if (rc != SQLITE_OK && isNotADatabase(rc)) {
        // Not a database any more: the file is kept whole under a backup name and a fresh one
        // takes its place, so what the player does from now on is kept.
        closeAll();
        const std::filesystem::path old = path_;
        const std::filesystem::path backup = backupName(old);
        // The connection is closed by now, which matters on systems that refuse to rename an open
        // file.
        std::filesystem::rename(old, backup, ec);
        if (ec) {
            fail("database " + path_ + " is damaged or not a database, and cannot be moved aside: " + ec.message());
            return;
        }
        // What the old journal held belongs to the old file.
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            std::error_code sideEc;
            const std::filesystem::path from = old.string() + side;
            // SQLite finds these files by the database's name. Left in place they would be taken
            // for those of the fresh database; renamed, as in valdrun.db.damaged-wal, they still
            // go with the backup.
            if (std::filesystem::exists(from, sideEc)) std::filesystem::rename(from, backup.string() + side, sideEc);
        }
        movedAside_ = backup.string();
        trace("storage: database " + path_ + " is damaged or not a database; moved aside to " + movedAside_ +
              ", a fresh one is started");
        rc = openDatabase();
    }
    // These codes mean missing access, not damage, so records open as new and empty instead of
    // unusable.
    if ((rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_PERM || (rc & 0xFF) == SQLITE_READONLY) {
        unavailable("the database " + path_ + " cannot be opened for writing");
        return;
    }
    if (rc != SQLITE_OK) {
        fail("database " + path_ + " is damaged or not a database");
        return;
    }
    st_ = std::make_unique<Statements>();
    // Marked persistent because the statements are kept and reused until closeAll.
    auto prep = [&](Stmt& s, const char* sql) { return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.s, nullptr) == SQLITE_OK; };
    if (!prep(st_->select, "SELECT data, version FROM records WHERE name = ?1") ||
        !prep(st_->upsert,
              "INSERT INTO records(name, data, version) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(name) DO UPDATE SET data = excluded.data, version = excluded.version") ||
        !prep(st_->erase, "DELETE FROM records WHERE name = ?1") ||
        !prep(st_->names, "SELECT name FROM records ORDER BY name")) {
        // openDatabase creates no table when read-only, so a missing table shows up here as a
        // failed prepare.
        if (readOnly_) {
            unavailable("the database " + path_ + " is read-only and holds no records");
            return;
        }
        fail("database " + path_ + " has an unexpected layout");
        return;
    }
    if (readOnly_) trace("storage: the database " + path_ + " is read-only; the saves load, nothing new is kept");
}

int SqliteStorage::openDatabase() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open can still leave a handle in db_; the constructor releases it through closeAll
    // on each of its error paths.
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the database for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite falls back to read-only when it may not write the file, and still reports success, so
    // this has to be asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // A database the game may read but not write: the saves show, nothing new is kept.
        readOnly_ = true;
        // In a folder that cannot be written either, the journal's index cannot be made, so the
        // file cannot even be read that way. Nothing can change it there, so it is opened as a
        // file that does not change.
        if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            closeAll();
            rc = sqlite3_open_v2(immutableUri(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc != SQLITE_OK) return rc;
            sqlite3_extended_result_codes(db_, 1);
        }
        // Returns before the setup, whose journal change and table creation need write access.
        return SQLITE_OK;
    }
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS records("
        " name TEXT PRIMARY KEY NOT NULL,"
        " data BLOB NOT NULL,"
        " version INTEGER NOT NULL);";
    // An existing table is left as it is, whatever its columns; a layout that does not fit is
    // found when the statements are prepared.
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    return rc;
}

void SqliteStorage::unavailable(const std::string& what) {
    // Nothing is damaged: the game runs without saving, and says so once.
    unavailable_ = true;
    problem_ = what;
    trace("storage: " + what + "; the game runs without saving");
    closeAll();
}

SqliteStorage::~SqliteStorage() { closeAll(); }

void SqliteStorage::closeAll() {
    // Statements go first, because sqlite3_close_v2 keeps a connection open while any remain. A
    // second call does nothing, so the destructor can follow an earlier close.
    st_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStorage::fail(const std::string& what) {
    problem_ = what;
    // The message belongs to the connection, so it is copied before closeAll.
    if (db_) problem_ += std::string(" (") + sqlite3_errmsg(db_) + ")";
    trace("storage: " + problem_);
    closeAll();
}

StoredBytes SqliteStorage::read(const std::string& name) {
    StoredBytes out;
    // The default state is Absent, so each record opens as new and the game can run on values in
    // memory.
    if (!db_ && unavailable_) return out; // nothing can be stored, so nothing is
    if (!db_) {
        out.state = StoredBytes::State::Failed;
        out.problem = problem_;
        return out;
    }
    sqlite3_stmt* s = st_->select.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        out.state = StoredBytes::State::Absent;
    } else if (rc == SQLITE_ROW) {
        int version = sqlite3_column_int(s, 1);
        // SQLite lets a BLOB column hold text or numbers too, so the declared type proves nothing
        // about a row.
        if (sqlite3_column_type(s, 0) != SQLITE_BLOB) {
            out.state = StoredBytes::State::Failed;
            out.problem = "stored data is not a byte string";
        } else if (version != kRowVersion) {
            out.state = StoredBytes::State::Failed;
            out.problem = "stored with unknown layout version " + std::to_string(version);
        } else {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 0));
            int n = sqlite3_column_bytes(s, 0);
            out.state = StoredBytes::State::Present;
            // SQLite gives a null pointer for an empty blob; the record then counts as present
            // with no bytes, and the decoder judges it.
            if (p && n > 0) out.bytes.assign(p, p + n);
        }
    } else {
        out.state = StoredBytes::State::Failed;
        out.problem = std::string("database read failed: ") + sqlite3_errmsg(db_);
    }
    // Ends the read, which would otherwise stay open and hold its lock. The blob pointer is
    // invalid from here on, so the bytes were copied before.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

bool SqliteStorage::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (!db_) {
        // The missing storage was traced once at opening, so only a damaged database is traced
        // again; both count as a refusal.
        if (!unavailable_) trace("storage: record \"" + name + "\" not written: " + problem_);
        noteRefusal(Refusal::Other);
        return false;
    }
    // One statement is one transaction; with synchronous=FULL the commit is on disk when
    // sqlite3_step returns.
    sqlite3_stmt* s = st_->upsert.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    // SQLITE_STATIC makes no copy of the bytes; they outlive the step, and the binding is cleared
    // before returning.
    sqlite3_bind_blob64(s, 2, bytes.data(), bytes.size(), SQLITE_STATIC);
    sqlite3_bind_int(s, 3, kRowVersion);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
        trace("storage: record \"" + name + "\" not written: " + sqlite3_errmsg(db_));
        noteRefusal(refusalOf(rc));
        return false;
    }
    return true;
}

bool SqliteStorage::erase(const std::string& name) {
    if (!db_) {
        // With no storage there is nothing to delete.
        if (unavailable_) return true;
        trace("storage: record \"" + name + "\" not deleted: " + problem_);
        noteRefusal(Refusal::Other);
        return false;
    }
    sqlite3_stmt* s = st_->erase.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // Deleting a name that has no row also ends in SQLITE_DONE, so it counts as success.
    if (rc != SQLITE_DONE) {
        trace("storage: record \"" + name + "\" not deleted: " + sqlite3_errmsg(db_));
        noteRefusal(refusalOf(rc));
        return false;
    }
    return true;
}

std::vector<std::string> SqliteStorage::names() {
    std::vector<std::string> out;
    if (!db_) return out;
    sqlite3_stmt* s = st_->names.s;
    sqlite3_reset(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length is asked for after sqlite3_column_text, so it counts the bytes of the UTF-8
        // text that t points to.
        if (t) out.emplace_back(t, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    return out;
}

// ---- MemoryStorage ----------------------------------------------------------------------

StoredBytes MemoryStorage::read(const std::string& name) {
    StoredBytes out;
    // Planned damage hides stored bytes: a name in both maps fails to read.
    if (damaged_.count(name)) {
        out.state = StoredBytes::State::Failed;
        out.problem = "database damaged";
        return out;
    }
    auto it = records_.find(name);
    if (it == records_.end()) return out;
    out.state = StoredBytes::State::Present;
    out.bytes = it->second;
    return out;
}

bool MemoryStorage::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (refuseWrites) {
        trace("storage: record \"" + name + "\" not written: " + (diskFull ? "the disk is full" : "writes refused"));
        noteRefusal(diskFull ? Refusal::DiskFull : Refusal::Other);
        return false;
    }
    ++writes_;
    records_[name] = bytes;
    // A write replaces the damaged copy, so the name reads normally again, as when a record is
    // flushed after discardDamaged.
    damaged_.erase(name);
    return true;
}

bool MemoryStorage::erase(const std::string& name) {
    if (refuseWrites) {
        trace("storage: record \"" + name + "\" not deleted: " + (diskFull ? "the disk is full" : "writes refused"));
        noteRefusal(diskFull ? Refusal::DiskFull : Refusal::Other);
        return false;
    }
    records_.erase(name);
    damaged_.erase(name);
    return true;
}

// ---- data folder ------------------------------------------------------------------------

std::string resolveDataDir(const std::string& explicitDir, const std::function<std::string()>& userFolder) {
    if (!explicitDir.empty()) return explicitDir;
    // A variable that is set but empty counts as unset, so the user folder is tried next. If the
    // result is empty too, SqliteStorage uses the current directory.
    if (const char* env = std::getenv("VALDRUN_DATA_DIR"); env && *env) return env;
    return userFolder ? userFolder() : std::string();
}

} // namespace rt
