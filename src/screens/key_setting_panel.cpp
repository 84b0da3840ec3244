/*
 * Fills the key list from the shared skill array. Each initData call reads the key codes afresh,
 * so a changed key shows only after another call. Children are found by name, and an absent one is
 * skipped.
 */
#include "screens/key_setting_panel.hpp"

#include <cstdio>

#include "runtime/library.hpp"
#include "screens/key_names.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"

namespace screens {

KeySettingPanel::KeySettingPanel() { stop(); }

rt::MovieClipPtr KeySettingPanel::row(int k) const {
    char name[32];
    // Two digits with a leading zero: skill 3 is "keyString03_mc", skill 16 is "keyString16_mc".
    std::snprintf(name, sizeof name, "keyString%02d_mc", k);
    return childAs<rt::MovieClip>(name);
}

void KeySettingPanel::initData() {
    if (auto title = childAs<rt::MovieClip>("title_mc")) title->gotoAndStop(shell::GM::s.LanguageIndex + 1);
    const auto& skills = shell::GM::s.SkillArr;
    for (int k = 0; k < 17; ++k) {
        auto r = row(k);
        if (!r) continue;
        r->gotoAndStop(1);
        if (auto icon = r->childAs<rt::MovieClip>("skillIcon_mc")) icon->gotoAndStop(k + 1);
        // With fewer than 17 skills, the rows past the end keep the text they already have.
        if (auto txt = r->childAs<rt::TextField>("keyName_txt"); txt && k < static_cast<int>(skills.size()))
            txt->setText(stringFromKeyCode(skills[static_cast<std::size_t>(k)].keyCode));
        r->mouseChildren = false;
    }
}

void KeySettingPanel::ClearUp() {
    for (const char* name : {"closeKeyBoradBtn", "keySettingsDone_btn"})
        if (auto b = childAs<shell::ButtonMC>(name)) b->ClearUp();
}

std::shared_ptr<KeySettingPanel> makeKeySettingsPanel() {
    return rt::Library::createAs<KeySettingPanel>("KeySettingPanel");
}

} // namespace screens
