#pragma once
// The result panel lives with the other battle panels; this name stays for the code that
// reads its flag.
#include "battle/in_game_panels/battle_result_panel.hpp"
