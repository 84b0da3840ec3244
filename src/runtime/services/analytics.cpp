/*
 * Keeps screen views as rows in a table of the SQLite database that the storage object has open.
 * The constructor makes the table, createTracker accepts the one tracking id the service was built
 * with, and screenView then adds a row stamped with the clock's time. A failure is traced and the
 * view dropped; nothing is reported to the caller.
 */
#include "runtime/services/analytics.hpp"

#include <sqlite3.h>

#include "runtime/clock.hpp"
#include "runtime/storage.hpp"
#include "runtime/trace.hpp"

namespace rt::services {

LocalAnalytics::LocalAnalytics(SqliteStorage& storage, const Clock& clock, ServiceIds ids)
    : storage_(storage), clock_(clock), ids_(std::move(ids)) {
    // supported() reads ids_, already set by the initialiser list. On this early return table_
    // stays false, which makes views() return an empty list.
    if (!supported() || !storage_.connection()) return;
    table_ = sqlite3_exec(storage_.connection(),
                          "CREATE TABLE IF NOT EXISTS local_screen_views("
                          " seq INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, tracker TEXT NOT NULL, name TEXT NOT NULL);",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!table_) trace(std::string("analytics: cannot keep screen views: ") + sqlite3_errmsg(storage_.connection()));
}

void LocalAnalytics::createTracker(const std::string& trackingId) {
    if (!supported()) return;
    // A refused id leaves tracker_ as it was, so a tracker accepted earlier goes on recording.
    if (trackingId != ids_.trackingId) {
        trace("analytics: tracker with an unknown tracking id not made");
        return;
    }
    tracker_ = trackingId;
}

void LocalAnalytics::screenView(const std::string& name) {
    if (!supported() || tracker_.empty()) return;
    if (!table_ || !storage_.connection()) {
        trace("analytics: screen view \"" + name + "\" not kept: the database is unusable");
        return;
    }
    // Stays null if the prepare fails, and sqlite3_finalize does nothing with null, so one
    // finalize at the end serves both outcomes.
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(storage_.connection(),
                                 "INSERT INTO local_screen_views(at_ms, tracker, name) VALUES(?1, ?2, ?3)", -1, &s,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(s, 1, clock_.nowMs());
        sqlite3_bind_text(s, 2, tracker_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    // The message is read before the finalize, since a later call on the connection may replace
    // it.
    if (!ok) trace(std::string("analytics: screen view not kept: ") + sqlite3_errmsg(storage_.connection()));
    sqlite3_finalize(s);
}

std::vector<LocalAnalytics::View> LocalAnalytics::views() {
    std::vector<View> out;
    if (!table_ || !storage_.connection()) return out;
    sqlite3_stmt* s = nullptr;
    // The insert leaves seq to SQLite, which numbers rows upwards, so this order is that of
    // recording even if the clock was set back in between.
    if (sqlite3_prepare_v2(storage_.connection(), "SELECT at_ms, name FROM local_screen_views ORDER BY seq", -1, &s,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            // The byte count is asked for after the text, so it is the length of the UTF-8 form
            // just fetched.
            out.push_back({sqlite3_column_int64(s, 0), t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string()});
        }
    }
    sqlite3_finalize(s);
    return out;
}

} // namespace rt::services
