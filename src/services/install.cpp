#include "services/install.hpp"

#include "shell/gm.hpp"

namespace services {

void install() {}

} // namespace services
