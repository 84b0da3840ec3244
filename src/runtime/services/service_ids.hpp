#pragma once
// Identifiers of the outside services, fixed per build (CMake cache variables). A service
// whose identifiers are missing reports itself unsupported.
#include <string>
#include <utility>
#include <vector>

namespace rt::services {

struct ServiceIds {
    std::string videoAppId;     // rewarded video: the application
    std::string videoZoneId;    // the zone of plain videos (the one shown)
    std::string rewardedZoneId; // the zone of rewarded videos (configuration only)
    std::string leaderboardId;  // the one leaderboard (survive score)
    // The mirrored awards: award row and its achievement id, in row order
    // 0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30.
    std::vector<std::pair<int, std::string>> achievementIds;
    std::string trackingId; // analytics

    static ServiceIds fromBuild();

    bool hasVideoIds() const { return !videoAppId.empty() && !videoZoneId.empty() && !rewardedZoneId.empty(); }
    bool hasGameServiceIds() const { return !leaderboardId.empty(); }
    bool hasAnalyticsIds() const { return !trackingId.empty(); }
    // The id mirrored for an award row, or the empty text.
    std::string achievementForRow(int row) const;
    bool isAchievement(const std::string& id) const;
};

// The award rows that have a platform achievement, in the order of the build setting.
inline constexpr int kAchievementRows[] = {0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30};

} // namespace rt::services
