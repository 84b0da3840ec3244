/*
 * Ties symbol names of the authored library to the C++ classes that drive them, so that making a
 * symbol by name gives an object with its behaviour. The button symbols are bound first, then the
 * pages and story clips, and last the option buttons, whose names are partly put together from a
 * kind and a language.
 */
#include "screens/menu_clips.hpp"

#include "runtime/library.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/key_setting_panel.hpp"
#include "screens/login_panels.hpp"
#include "screens/main_menu.hpp"
#include "screens/select_level_page.hpp"
#include "screens/start_story.hpp"

namespace screens {
namespace {

// The buttons drawn for the options pages (their labels are part of each symbol).
class OptionPageButton : public ButtonSymbol {
public:
    OptionPageButton() : ButtonSymbol(5) {}
};

} // namespace

void bindMenuClips() {
    // The pages hold button symbols and find them as buttons.
    bindButtonSymbols();
    rt::Library::bind<MainMenu>("MainMenu");
    rt::Library::bind<CreditsPage>("CreditsPage");
    rt::Library::bind<LoginPanelMobile>("LoginPanelMobile");
    rt::Library::bind<LoginPanelOverrideCaution>("LoginPanelOverrideCaution");
    // One class drives the five language clips, so their timelines must share its stop frames and
    // its last frame.
    for (const char* clip : {"StartStoryEn", "StartStoryZh", "StartStoryFr", "StartStoryEs", "StartStoryFilipino"})
        rt::Library::bind<StoryClip>(clip);
    rt::Library::bind<SelectLevelPage>("SelectLevelPage");
    rt::Library::bind<KeySettingPanel>("KeySettingPanel");
    for (const char* b : {"OptionHighBtn", "OptionMidBtn", "OptionLowBtn", "OptionOnBtn", "OptionOffBtn"})
        rt::Library::bind<OptionPageButton>(b);
    // Four languages are enough here, because pageFor() gives the fifth language index the English
    // page. "OptionKeysBtn_" and "fr" make "OptionKeysBtn_fr".
    for (const char* lang : {"en", "zh", "fr", "es"})
        for (const char* kind : {"OptionResumeBtn_", "OptionTitleBtn_", "OptionKeysBtn_"})
            rt::Library::bind<OptionPageButton>(std::string(kind) + lang);
}

} // namespace screens
