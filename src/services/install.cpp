#include "services/install.hpp"

#include "services/translations.hpp"
#include "shell/gm.hpp"

namespace services {

void install() {
    // The translated texts, read once from the assets.
    Translations::loadDefault();
}

} // namespace services
