#include "shell/auto_pause_page.hpp"

#include "runtime/library.hpp"
#include "shell/gm.hpp"

namespace shell {

AutoPausePage::AutoPausePage() {
    // Frame 1 shows the frame of the language in force and stays there.
    addFrameScript(1, [this] { gotoAndStop(GM::s.LanguageIndex + 1); });
}

void AutoPausePage::bindSymbol() { rt::Library::bind<AutoPausePage>("AutoPausePage"); }

} // namespace shell
