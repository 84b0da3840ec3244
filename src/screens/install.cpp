#include "screens/install.hpp"

#include "shell/gm.hpp"

namespace screens {

void install() {}

} // namespace screens
