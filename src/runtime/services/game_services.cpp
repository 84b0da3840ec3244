/*
 * Provides two sets of game services behind one interface: one records its calls and answers from
 * public settings, the other keeps scores and unlocks in SQLite tables. Answers go to the shared
 * pump, either as an event posted at once or as a delayed action that posts when it runs, and the
 * listener hears them only while the pump runs. The SQLite-backed one needs sign-in first: until
 * that action has run, it refuses scores, unlocks and views with a failure event. Opening a view
 * only fills in state for a screen to read, while closing it posts the dismissal event.
 */
#include "runtime/services/game_services.hpp"

#include <sqlite3.h>

#include "runtime/clock.hpp"
#include "runtime/storage.hpp"
#include "runtime/trace.hpp"

namespace rt::services {

const char* GameServiceEvent::type() const {
    // The texts are literals, so the returned pointer stays valid for the whole run. A value
    // outside the enum leaves the switch and gets "?".
    switch (kind) {
    case Kind::SignedIn: return "signedIn";
    case Kind::SignInFailed: return "signInFailed";
    case Kind::SignedOut: return "signedOut";
    case Kind::AchievementsViewDismissed: return "achievementsViewDismissed";
    case Kind::LeaderboardViewDismissed: return "leaderboardViewDismissed";
    case Kind::AchievementUnlocked: return "achievementUnlocked";
    case Kind::AchievementUnlockFailed: return "achievementUnlockFailed";
    case Kind::ScoreSubmitFailed: return "scoreSubmitFailed";
    case Kind::ViewFailed: return "viewFailed";
    }
    return "?";
}

bool GameServiceEvent::failure() const {
    // The kinds are listed by hand, so a new failure kind counts as a success until it is added
    // here.
    return kind == Kind::SignInFailed || kind == Kind::AchievementUnlockFailed || kind == Kind::ScoreSubmitFailed ||
           kind == Kind::ViewFailed;
}

using Kind = GameServiceEvent::Kind;

// ---- ScriptedGameServices ---------------------------------------------------------------

void ScriptedGameServices::signIn() {
    // Recorded before the support check, so a test sees the attempt even with isSupported off.
    calls.push_back({"signIn", {}, 0});
    if (!isSupported) return;
    switch (signInAnswer) {
    case SignInAnswer::Succeed:
        // The pump runs its actions before it delivers events, so signedIn_ is already true when
        // the listener receives SignedIn in that same pump.
        pump_.after(1, [this] {
            signedIn_ = true;
            pump_.post({Kind::SignedIn, {}, {}});
        });
        break;
    // failReason is read when the action runs, so a change made before the next pump still shows
    // in the event; unlockAchievement copies it at the call instead.
    case SignInAnswer::Fail: pump_.after(1, [this] { pump_.post({Kind::SignInFailed, {}, failReason}); }); break;
    case SignInAnswer::NoAnswer: break;
    }
}

void ScriptedGameServices::showLeaderboard(const std::string& leaderboardId) {
    calls.push_back({"showLeaderboard", leaderboardId, 0});
    if (!isSupported) return;
    // A failed view leaves view_ alone, so a view that was already open stays open.
    if (failViews) {
        pump_.post({Kind::ViewFailed, leaderboardId, failReason});
        return;
    }
    view_ = View::Leaderboard;
}

void ScriptedGameServices::showAchievements() {
    calls.push_back({"showAchievements", {}, 0});
    if (!isSupported) return;
    if (failViews) {
        pump_.post({Kind::ViewFailed, {}, failReason});
        return;
    }
    view_ = View::Achievements;
}

void ScriptedGameServices::dismissView() {
    if (view_ == View::None) return;
    // The event kind is worked out from view_, so the post has to come before the reset.
    pump_.post({view_ == View::Leaderboard ? Kind::LeaderboardViewDismissed : Kind::AchievementsViewDismissed, {}, {}});
    view_ = View::None;
}

void ScriptedGameServices::signOut() {
    signedIn_ = false;
    pump_.post({Kind::SignedOut, {}, {}});
}

void ScriptedGameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    calls.push_back({"submitScore", leaderboardId, score});
    // A score that goes through raises no event; silence is the success answer.
    if (isSupported && failSubmits) pump_.post({Kind::ScoreSubmitFailed, leaderboardId, failReason});
}

void ScriptedGameServices::unlockAchievement(const std::string& id) {
    calls.push_back({"unlockAchievement", id, 0});
    if (!isSupported) return;
    UnlockAnswer answer = unlockAnswer;
    // Each supported call uses up one entry. With {Fail, Confirm} queued, the first unlock fails,
    // the second is confirmed and the third falls back to unlockAnswer.
    if (!unlockScript.empty()) {
        answer = unlockScript.front();
        unlockScript.pop_front();
    }
    auto confirm = [this](std::string confirmed) { pump_.post({Kind::AchievementUnlocked, std::move(confirmed), {}}); };
    switch (answer) {
    // The lambdas capture by value because id refers to the caller's string, and the action runs
    // after this call has returned.
    case UnlockAnswer::Confirm: pump_.after(1, [=] { confirm(id); }); break;
    // The pump raises a wait below one frame to one, so a lateFrames of 0 behaves like Confirm.
    case UnlockAnswer::ConfirmLate: pump_.after(lateFrames, [=] { confirm(id); }); break;
    case UnlockAnswer::ConfirmTwice:
        pump_.after(1, [=] { confirm(id); });
        pump_.after(2, [=] { confirm(id); });
        break;
    case UnlockAnswer::ConfirmOtherId: pump_.after(1, [=, other = otherId] { confirm(other); }); break;
    case UnlockAnswer::Fail:
        pump_.after(1, [this, id, reason = failReason] { pump_.post({Kind::AchievementUnlockFailed, id, reason}); });
        break;
    case UnlockAnswer::NoAnswer: break;
    }
}

// ---- LocalGameServices ------------------------------------------------------------------

LocalGameServices::LocalGameServices(SqliteStorage& storage, const Clock& clock, ServiceIds ids)
    : storage_(storage), clock_(clock), ids_(std::move(ids)) {
    // tables_ stays false on either early return, and the later reads and writes of the tables
    // check it first.
    if (!supported()) return;
    sqlite3* db = storage_.connection();
    if (!db) return;
    const char* sql =
        "CREATE TABLE IF NOT EXISTS local_scores("
        " leaderboard TEXT NOT NULL, score INTEGER NOT NULL, at_ms INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS local_achievements("
        " id TEXT PRIMARY KEY NOT NULL, at_ms INTEGER NOT NULL);";
    // IF NOT EXISTS keeps the rows of earlier runs. sqlite3_exec runs both statements in turn and
    // stops at the first that fails.
    tables_ = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!tables_) trace(std::string("game services: cannot keep scores: ") + sqlite3_errmsg(db));
}

bool LocalGameServices::ready(const char* what) {
    if (!supported()) return false;
    // The connection is asked for again on each use, since tables_ only records how things stood
    // at construction.
    if (!tables_ || !storage_.connection()) {
        trace(std::string("game services: ") + what + " not kept: the database is unusable");
        return false;
    }
    return true;
}

void LocalGameServices::signIn() {
    if (!supported() || signedIn_) return;
    pump_.after(1, [this] {
        signedIn_ = true;
        pump_.post({Kind::SignedIn, {}, {}});
    });
}

void LocalGameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    if (!supported()) return;
    // Being signed out outranks a wrong id: when both apply, the reason is "not signed in".
    if (!signedIn_ || leaderboardId != ids_.leaderboardId) {
        pump_.post({Kind::ScoreSubmitFailed, leaderboardId, signedIn_ ? "unknown leaderboard" : "not signed in"});
        return;
    }
    if (!ready("score")) {
        pump_.post({Kind::ScoreSubmitFailed, leaderboardId, "database unusable"});
        return;
    }
    sqlite3* db = storage_.connection();
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT INTO local_scores(leaderboard, score, at_ms) VALUES(?1, ?2, ?3)", -1, &s,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text; -1 means it is measured up
        // to the terminating zero.
        sqlite3_bind_text(s, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, score);
        sqlite3_bind_int64(s, 3, clock_.nowMs());
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    // The message belongs to the connection and a later SQLite call may replace it, so it is
    // copied into the event before the finalize.
    if (!ok) pump_.post({Kind::ScoreSubmitFailed, leaderboardId, sqlite3_errmsg(db)});
    // Finalizing a null statement does nothing, so a failed prepare can pass through here too.
    sqlite3_finalize(s);
}

void LocalGameServices::unlockAchievement(const std::string& id) {
    if (!supported()) return;
    if (!signedIn_ || !ids_.isAchievement(id)) {
        pump_.post({Kind::AchievementUnlockFailed, id, signedIn_ ? "unknown achievement" : "not signed in"});
        return;
    }
    if (!ready("achievement")) {
        pump_.post({Kind::AchievementUnlockFailed, id, "database unusable"});
        return;
    }
    sqlite3* db = storage_.connection();
    sqlite3_stmt* s = nullptr;
    // The first unlock keeps its time; a repeated unlock is confirmed again.
    bool ok = sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO local_achievements(id, at_ms) VALUES(?1, ?2)", -1, &s,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, clock_.nowMs());
        // An insert that was ignored also ends in SQLITE_DONE, which is how a repeated unlock
        // reaches the confirmation below.
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    std::string why = ok ? std::string() : sqlite3_errmsg(db);
    sqlite3_finalize(s);
    // Called from outside the pump, both answers arrive on the next one: the action posts just
    // before that pump delivers, and the failure is already queued.
    if (ok)
        pump_.after(1, [this, id] { pump_.post({Kind::AchievementUnlocked, id, {}}); });
    else
        pump_.post({Kind::AchievementUnlockFailed, id, why});
}

std::vector<ServiceView::Row> LocalGameServices::bestScores(int limit) {
    std::vector<ServiceView::Row> rows;
    if (!tables_ || !storage_.connection()) return rows;
    sqlite3_stmt* s = nullptr;
    // Equal scores rank by age. 500 at time 1000, 500 at 2000 and 700 at 3000 come back as 700,
    // then 500 from 1000, then 500 from 2000.
    if (sqlite3_prepare_v2(storage_.connection(),
                           "SELECT score, at_ms FROM local_scores WHERE leaderboard = ?1 "
                           "ORDER BY score DESC, at_ms ASC LIMIT ?2",
                           -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(s, 1, ids_.leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, limit);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ServiceView::Row r;
            r.score = sqlite3_column_int64(s, 0);
            r.atMs = sqlite3_column_int64(s, 1);
            rows.push_back(r);
        }
    }
    sqlite3_finalize(s);
    return rows;
}

std::vector<std::string> LocalGameServices::unlockedAchievements() {
    std::vector<std::string> ids;
    // The result is empty both when nothing is unlocked and when the table cannot be read.
    if (!tables_ || !storage_.connection()) return ids;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(storage_.connection(), "SELECT id FROM local_achievements ORDER BY id", -1, &s, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
    return ids;
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!supported()) return;
    if (!signedIn_ || leaderboardId != ids_.leaderboardId) {
        pump_.post({Kind::ViewFailed, leaderboardId, signedIn_ ? "unknown leaderboard" : "not signed in"});
        return;
    }
    view_.kind = ServiceView::Kind::Leaderboard;
    // The rows are a snapshot: a score submitted while the view is open appears only after the
    // next showLeaderboard. With an unusable database the view still opens, with no rows.
    view_.rows = bestScores(kLeaderboardRows);
}

void LocalGameServices::showAchievements() {
    if (!supported()) return;
    if (!signedIn_) {
        pump_.post({Kind::ViewFailed, {}, "not signed in"});
        return;
    }
    // Stays empty when the table cannot be read, and then every achievement is listed as locked.
    std::vector<std::pair<std::string, std::int64_t>> times;
    if (tables_ && storage_.connection()) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(storage_.connection(), "SELECT id, at_ms FROM local_achievements", -1, &s, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                times.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1));
        sqlite3_finalize(s);
    }
    view_.kind = ServiceView::Kind::Achievements;
    view_.rows.clear();
    // The build's ids drive the list, so a stored unlock whose id is not among them is left out.
    // With ids a and b and only b stored, a stays locked with atMs 0 and b gets its stored time.
    for (const auto& [row, id] : ids_.achievementIds) {
        ServiceView::Row r;
        r.id = id;
        r.awardRow = row;
        for (const auto& [tid, at] : times)
            if (tid == id) {
                r.unlocked = true;
                r.atMs = at;
            }
        view_.rows.push_back(r);
    }
}

void LocalGameServices::dismissView() {
    if (view_.kind == ServiceView::Kind::None) return;
    pump_.post({view_.kind == ServiceView::Kind::Leaderboard ? Kind::LeaderboardViewDismissed
                                                             : Kind::AchievementsViewDismissed,
                {}, {}});
    // Resets the rows along with the kind, after the kind has chosen the event above.
    view_ = {};
}

} // namespace rt::services
