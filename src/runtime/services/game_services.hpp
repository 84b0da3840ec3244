#pragma once
// The platform game services: sign-in, one leaderboard (show, submit a score) and
// achievements (show, unlock), with success and failure events.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/services/service_ids.hpp"
#include "runtime/services/service_pump.hpp"

namespace rt {
class Clock;
class SqliteStorage;
} // namespace rt

namespace rt::services {

struct GameServiceEvent {
    enum class Kind {
        SignedIn,
        SignInFailed,
        SignedOut,
        AchievementsViewDismissed,
        LeaderboardViewDismissed,
        AchievementUnlocked,     // id: the achievement
        AchievementUnlockFailed, // id, reason
        ScoreSubmitFailed,       // reason
        ViewFailed,              // a view could not open; reason
    } kind = Kind::SignedIn;
    std::string id;
    std::string reason;

    // The event's type as the log writes it ("signInFailed", ...).
    const char* type() const;
    bool failure() const;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual bool supported() const = 0;
    virtual std::string version() const = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn() = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;

    void setListener(ServicePump<GameServiceEvent>::Listener l) { pump_.setListener(std::move(l)); }
    // Once per frame, between frames: delivers the answers.
    virtual void pump() { pump_.pump(); }

protected:
    ServicePump<GameServiceEvent> pump_;
};

// The test double. Every answer comes on a later pump, as scripted below.
class ScriptedGameServices : public GameServices {
public:
    enum class SignInAnswer { Succeed, Fail, NoAnswer };
    enum class UnlockAnswer {
        Confirm,        // confirmed with the same id on the next pump
        ConfirmLate,    // confirmed after lateFrames
        ConfirmTwice,   // confirmed on the next pump and again on the one after
        ConfirmOtherId, // confirmed, but naming otherId
        Fail,           // unlock failed with failReason
        NoAnswer,
    };
    enum class View { None, Leaderboard, Achievements };

    struct Call {
        std::string op; // "signIn", "showLeaderboard", "showAchievements", "submitScore", "unlockAchievement"
        std::string id;
        std::int64_t score = 0;
    };

    bool isSupported = true;
    std::string versionText = "scripted 1.0";
    SignInAnswer signInAnswer = SignInAnswer::Succeed;
    UnlockAnswer unlockAnswer = UnlockAnswer::Confirm;
    // Answers for the next unlocks, used before unlockAnswer.
    std::deque<UnlockAnswer> unlockScript;
    int lateFrames = 10;
    std::string otherId = "other-achievement";
    std::string failReason = "scripted failure";
    bool failSubmits = false;
    bool failViews = false;

    std::vector<Call> calls;

    bool supported() const override { return isSupported; }
    std::string version() const override { return versionText; }
    bool signedIn() const override { return signedIn_; }
    void signIn() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    void unlockAchievement(const std::string& achievementId) override;

    // Scripting from the test: the player is (or is not) signed in already; a view is
    // dismissed; the player signs out.
    void setSignedIn(bool on) { signedIn_ = on; }
    View openView() const { return view_; }
    void dismissView();
    void signOut();

private:
    bool signedIn_ = false;
    View view_ = View::None;
};

// What the local stand-in's overlay lists: the leaderboard's best scores or the achievements.
struct ServiceView {
    enum class Kind { None, Leaderboard, Achievements } kind = Kind::None;
    struct Row {
        std::string id;      // achievement id (achievements view)
        int awardRow = -1;   // the award row it mirrors (achievements view)
        std::int64_t score = 0;
        bool unlocked = false;
        std::int64_t atMs = 0; // when scored or unlocked
    };
    std::vector<Row> rows;
};

// The local stand-in for players: one local player, always signed in on request; scores and
// unlocks are kept in tables of the game's own database and shown as an overlay list.
class LocalGameServices : public GameServices {
public:
    static constexpr int kLeaderboardRows = 10;

    LocalGameServices(SqliteStorage& storage, const Clock& clock, ServiceIds ids = ServiceIds::fromBuild());

    bool supported() const override { return ids_.hasGameServiceIds(); }
    std::string version() const override { return "local 1.0"; }
    bool signedIn() const override { return signedIn_; }
    void signIn() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    void unlockAchievement(const std::string& achievementId) override;

    // The overlay that shows (kind None when closed), and closing it from its screen.
    const ServiceView& view() const { return view_; }
    void dismissView();

    // Reads of the tables, for the overlay and for tests.
    std::vector<ServiceView::Row> bestScores(int limit);
    std::vector<std::string> unlockedAchievements();

private:
    bool ready(const char* what);

    SqliteStorage& storage_;
    const Clock& clock_;
    ServiceIds ids_;
    bool tables_ = false;
    bool signedIn_ = false;
    ServiceView view_;
};

} // namespace rt::services
