#include "battle/install.hpp"

#include "battle/drops/loot.hpp"
#include "shell/gm.hpp"

namespace battle {

void install() { Loot::install(); }

} // namespace battle
