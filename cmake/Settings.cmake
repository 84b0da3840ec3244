# Build settings: identifiers of outside services and outbound link addresses.
# They are placeholders here; a release build sets the real values on the command line.
set(VALDRUN_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the authored assets")

# Outside services. A service whose identifiers are empty reports itself unsupported.
set(VALDRUN_VIDEO_APP_ID "video-app-id-unset" CACHE STRING "Rewarded video: application id")
set(VALDRUN_VIDEO_ZONE_ID "video-zone-id-unset" CACHE STRING "Rewarded video: id of the zone of plain videos")
set(VALDRUN_REWARDED_ZONE_ID "rewarded-zone-id-unset" CACHE STRING "Rewarded video: id of the zone of rewarded videos")
set(VALDRUN_LEADERBOARD_ID "leaderboard-id-unset" CACHE STRING "Game services: id of the survive leaderboard")
set(VALDRUN_ACHIEVEMENT_IDS
    "ach-row0-unset;ach-row2-unset;ach-row6-unset;ach-row8-unset;ach-row12-unset;ach-row14-unset;ach-row18-unset;ach-row20-unset;ach-row24-unset;ach-row26-unset;ach-row30-unset"
    CACHE STRING "Game services: achievement ids of award rows 0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30 (a list; an empty entry mirrors nothing)")
set(VALDRUN_TRACKING_ID "tracking-id-unset" CACHE STRING "Analytics: tracking id")

# Outbound links of the link buttons.
set(VALDRUN_LINK_PORTAL "https://portal.example.invalid/" CACHE STRING "Sponsor portal home page")
set(VALDRUN_LINK_MAKER "https://maker.example.invalid/" CACHE STRING "The maker's web site")
set(VALDRUN_LINK_SOCIAL "https://social.example.invalid/valdrun" CACHE STRING "The maker's page on a social network")
set(VALDRUN_LINK_SHORT_MESSAGE "https://short.example.invalid/valdrun" CACHE STRING "The maker's page on a short-message network")
