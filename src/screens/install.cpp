#include "screens/install.hpp"

#include "runtime/library.hpp"
#include "screens/menu_clips.hpp"
#include "screens/start_story.hpp"
#include "shell/gm.hpp"

namespace screens {

void install() {
    // The title screen, the new-game story and the level select.
    bindMenuClips();
    shell::GM::makeMainMenu = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::Library::create("MainMenu")); };
    shell::GM::makeStartStory = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<StartStory>()); };
    shell::GM::makeSelectLevelPage = [] {
        return std::static_pointer_cast<rt::DisplayObject>(rt::Library::create("SelectLevelPage"));
    };
}

} // namespace screens
