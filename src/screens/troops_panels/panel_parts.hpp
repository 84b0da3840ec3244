#pragma once
// Small helpers shared by the village panels: authored children found by name, parts that
// take no pointer input, and the purse of the current mode.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "shell/gm.hpp"

namespace screens::panel_parts {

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
