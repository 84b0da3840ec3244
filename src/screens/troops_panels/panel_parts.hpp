#pragma once
// Small helpers shared by the village panels: authored children found by name, parts that
// take no pointer input, and the purse of the current mode.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"

namespace screens::panel_parts {

// A panel of the class from its authored layout; a missing layout is traced and gives an empty
// panel of the class, so the village never stops over it.
template <class T>
std::shared_ptr<T> fromLayout(const char* symbol, const char* what) {
    rt::Library::bind<T>(symbol);
    auto panel = rt::Library::createAs<T>(symbol);
    if (!panel) {
        rt::trace(std::string("the ") + what + " layout is missing");
        panel = rt::make<T>();
    }
    return panel;
}

// The world stands still from the moment the panel is placed on the stage (once).
inline void pauseWorldWhenPlaced(rt::DisplayObject& panel) {
    auto once = std::make_shared<bool>(false);
    panel.addEventListener(rt::EventType::ADDED_TO_STAGE, &panel, "pauseWorld", [&panel, once](rt::Event& e) {
        if (e.target() != &panel || *once) return;
        *once = true;
        shell::GM::s.duringLevelProgressBar = true;
    });
}

template <class T>
std::shared_ptr<T> child(const rt::DisplayObjectContainer* parent, std::string_view name) {
    return parent ? parent->childAs<T>(name) : nullptr;
}

inline void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field && field->text() != text) field->setText(text);
}

// The object and everything in it let pointer input pass.
inline void noPointer(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    obj->mouseEnabled = false;
    if (auto* c = obj->asContainer()) c->mouseChildren = false;
}

// A clip with one frame per language shows the current language's frame.
inline void showLanguage(const rt::MovieClipPtr& clip) {
    if (clip) clip->gotoAndStop(shell::GM::s.LanguageIndex + 1);
}

// The gold the current mode spends: the survive gold in a survive run, else the gold.
inline double& purse() {
    auto& g = shell::GM::s;
    return g.GameMode == "survive" ? g.SurviveCoin : g.GoldCoin;
}

} // namespace screens::panel_parts
