# The game-service achievement ids of the award table come from the build setting
# VALDRUN_ACHIEVEMENT_IDS (cmake/Settings.cmake), the same one the outside-service stand-ins
# read, so the table and the service always agree on the ids.
list(LENGTH VALDRUN_ACHIEVEMENT_IDS _valdrun_ach_count)
if(_valdrun_ach_count GREATER 11)
  message(FATAL_ERROR "VALDRUN_ACHIEVEMENT_IDS holds ${_valdrun_ach_count} ids; the award table mirrors 11")
endif()
string(REPLACE ";" "," _valdrun_ach_text "${VALDRUN_ACHIEVEMENT_IDS}")
if(_valdrun_ach_text MATCHES "[\"\\\\]")
  message(FATAL_ERROR "VALDRUN_ACHIEVEMENT_IDS must not hold quotes or backslashes")
endif()
target_compile_definitions(game PRIVATE VALDRUN_ACH_SERVICE_IDS="${_valdrun_ach_text}")
