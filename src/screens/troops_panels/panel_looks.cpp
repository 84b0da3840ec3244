/*
 * Switches pointer input, filters, frames and hint playback on display objects for the village
 * panels, and resets the shared panel state on closing; null objects are skipped.
 */
#include "screens/troops_panels/panel_looks.hpp"

#include "screens/troops_page.hpp"
#include "shell/gm.hpp"

namespace screens {

void noPointer(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    obj->mouseEnabled = false;
    // Only containers have children to switch off, so a plain display object just loses its own
    // input.
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(obj)) c->mouseChildren = false;
}

void setPressable(const std::shared_ptr<rt::DisplayObject>& obj, bool pressable) {
    if (!obj) return;
    obj->mouseEnabled = pressable;
    if (pressable) obj->filters.clear();
    else obj->filters = {rt::disabledLookFilter()};
}

void showHint(const rt::MovieClipPtr& hint, bool on) {
    if (!hint) return;
    hint->visible = on;
    if (on) hint->gotoAndPlay(1);
    else hint->stop();
}

void toLanguageFrame(const rt::MovieClipPtr& clip) {
    if (clip) clip->gotoAndStop(shell::GM::s.LanguageIndex + 1);
}

bool chineseLanguage() {
    const std::string& l = shell::GM::s.Language;
    return l == "zh-CN" || l == "zh-TW";
}

void handBackToVillage() {
    // The training point takes no paid step until this name is "empty" again.
    TroopsPage::ctPanel() = "empty";
    TroopsPage::ntPanelArr.emplace_back("needCheckNewHint");
}

} // namespace screens
