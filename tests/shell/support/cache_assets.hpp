#pragma once
// The real asset library for the caching tests gets plain stand-ins for any clip the cache
// names that the library does not hold yet, so the cache's behaviour is tested either way.
// The asset check test reports what is missing.
#include <memory>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "shell/render_cache.hpp"

namespace testing_support {

inline rt::TimelinePtr standInTimeline(int frames, std::vector<rt::FrameLabel> labels = {}) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = frames;
    t->labels = std::move(labels);
    return t;
}

inline void addStandIn(const std::string& name, rt::TimelinePtr t) {
    rt::Library::instance().addSymbol({name, "stand-in", std::move(t)});
}

// Fills the gaps in the loaded library. Returns the number of stand-ins added.
inline int addCacheStandIns() {
    auto& lib = rt::Library::instance();
    int added = 0;
    int n = 0;
    for (const auto& set : shell::Render::frameSets()) {
        ++n;
        const std::string clip(set.clip);
        if (lib.hasSymbol(clip)) continue;
        std::vector<rt::FrameLabel> labels;
        if (set.labelsN >= 0) labels = {{"idle", 1}, {"attack", 3}, {"attackHit", 4}};
        addStandIn(clip, standInTimeline(n + 4, labels));
        ++added;
    }
    if (!lib.hasSymbol("Render")) {
        if (!lib.hasSymbol("LumaroMCBtn"))
            addStandIn("LumaroMCBtn", standInTimeline(6, {{"idle", 1}, {"mouseOver", 2}, {"mouseDown", 3}}));
        if (!lib.hasSymbol("JorvexMCBtn"))
            addStandIn("JorvexMCBtn", standInTimeline(6, {{"idle", 1}, {"mouseOver", 2}, {"mouseDown", 3}}));
        addStandIn("StandInLoadingBar", standInTimeline(100));
        auto t = std::make_shared<rt::Timeline>();
        t->totalFrames = 3;
        auto place = [](rt::Placement::Kind kind, const char* ref, const char* inst) {
            rt::Placement p;
            p.kind = kind;
            p.ref = ref;
            p.instanceName = inst;
            return p;
        };
        rt::Placement text = place(rt::Placement::Kind::Text, "", "caching_txt");
        text.text.text = "Caching";
        t->layers.push_back({"bar", {{1, 0, place(rt::Placement::Kind::Symbol, "StandInLoadingBar", "LoadingBar_mc")}}});
        t->layers.push_back({"text", {{1, 0, text}}});
        t->layers.push_back({"logos",
                             {{1, 0, place(rt::Placement::Kind::Symbol, "LumaroMCBtn", "lumaro_btn")},
                              {3, 0, rt::Placement{}}}});
        t->layers.push_back({"portal",
                             {{1, 0, place(rt::Placement::Kind::Symbol, "JorvexMCBtn", "jorvex_btn")},
                              {3, 0, rt::Placement{}}}});
        t->assignRuns();
        addStandIn("Render", t);
        ++added;
    }
    return added;
}

} // namespace testing_support
