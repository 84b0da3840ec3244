#include "battle/install.hpp"

#include "shell/gm.hpp"

namespace battle {

void install() {}

} // namespace battle
