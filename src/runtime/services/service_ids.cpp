/*
 * Turns identifiers set at build time into a ServiceIds value and answers lookups between award
 * rows and achievement ids.
 */
#include "runtime/services/service_ids.hpp"

#include <string_view>

#ifndef VALDRUN_VIDEO_APP_ID
#define VALDRUN_VIDEO_APP_ID ""
#endif
#ifndef VALDRUN_VIDEO_ZONE_ID
#define VALDRUN_VIDEO_ZONE_ID ""
#endif
#ifndef VALDRUN_REWARDED_ZONE_ID
#define VALDRUN_REWARDED_ZONE_ID ""
#endif
#ifndef VALDRUN_LEADERBOARD_ID
#define VALDRUN_LEADERBOARD_ID ""
#endif
#ifndef VALDRUN_ACHIEVEMENT_IDS
#define VALDRUN_ACHIEVEMENT_IDS ""
#endif
#ifndef VALDRUN_TRACKING_ID
#define VALDRUN_TRACKING_ID ""
#endif

namespace rt::services {

ServiceIds ServiceIds::fromBuild() {
    ServiceIds ids;
    ids.videoAppId = VALDRUN_VIDEO_APP_ID;
    ids.videoZoneId = VALDRUN_VIDEO_ZONE_ID;
    ids.rewardedZoneId = VALDRUN_REWARDED_ZONE_ID;
    ids.leaderboardId = VALDRUN_LEADERBOARD_ID;
    ids.trackingId = VALDRUN_TRACKING_ID;
    // Comma-separated, in the order of kAchievementRows; a missing or empty entry leaves that
    // award without a platform achievement.
    std::string_view list = VALDRUN_ACHIEVEMENT_IDS;
    std::size_t i = 0;
    // Position decides the row: "a,,c" maps row 0 to a, skips row 2 and maps row 6 to c. Entries
    // beyond the length of kAchievementRows are ignored.
    while (!list.empty() && i < std::size(kAchievementRows)) {
        std::size_t comma = list.find(',');
        // Without a comma, find gives npos and substr takes the whole rest, which makes this the
        // last entry.
        std::string_view id = list.substr(0, comma);
        if (!id.empty()) ids.achievementIds.emplace_back(kAchievementRows[i], std::string(id));
        ++i;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return ids;
}

std::string ServiceIds::achievementForRow(int row) const {
    for (const auto& [r, id] : achievementIds)
        if (r == row) return id;
    return {};
}

bool ServiceIds::isAchievement(const std::string& id) const {
    // fromBuild stores no empty ids, but achievementIds is public, so the empty id is refused
    // before the search.
    if (id.empty()) return false;
    for (const auto& [r, a] : achievementIds)
        if (a == id) return true;
    return false;
}

} // namespace rt::services
