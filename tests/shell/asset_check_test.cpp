// The art the code names: every clip the cache captures exists, every unit clip carries the
// labels its phases need (in the right order), every button symbol has its runs and stop
// frame, and the caching screen has its parts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/render_cache.hpp"

using shell::Render;

namespace {

class AssetCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rt::loadAssets(rt::defaultAssetDir()); }
    static const rt::SymbolDef* symbol(std::string_view name) { return rt::Library::instance().symbol(name); }
    static int labelFrame(const rt::Timeline& t, std::string_view label) {
        for (const auto& l : t.labels)
            if (l.name == label) return l.frame;
        return 0;
    }
};

TEST_F(AssetCheck, EveryClipTheCacheNamesExists) {
    std::vector<std::string> missing;
    for (const auto& set : Render::frameSets())
        if (!symbol(set.clip)) missing.emplace_back(set.clip);
    EXPECT_TRUE(missing.empty()) << "missing clips: " << ::testing::PrintToString(missing);
}

TEST_F(AssetCheck, EveryUnitClipCarriesThePhasesItsUnitsPlay) {
    // Start, hit and end of each phase; a missing label would silently keep the values of
    // another clip, so each is required where the unit plays that phase.
    struct Phase {
        const char* start;
        const char* hit;  // none for phases without a hit
        const char* end;
    };
    const Phase idle{"idle", nullptr, "idleEnd"}, attack{"attack", "attackHit", "attackEnd"},
        breaking{"break", nullptr, "breakEnd"}, levelUp{"levelUp", nullptr, "levelUpEnd"},
        skill{"skillAttack", "skillAttackHit", "skillAttackEnd"},
        skill2{"skill2Attack", "skill2AttackHit", "skill2AttackEnd"};
    for (const auto& set : Render::frameSets()) {
        if (set.labelsN < 0) continue;
        const rt::SymbolDef* def = symbol(set.clip);
        if (!def) continue;  // reported above
        std::vector<Phase> phases;
        if (set.labelsN <= 11) phases = {idle, attack, breaking, levelUp, skill};
        else phases = {idle, attack};  // the frog and stone forms
        if (set.labelsN >= 4 && set.labelsN <= 11) phases.push_back(skill2);
        const rt::Timeline& t = *def->timeline;
        for (const Phase& p : phases) {
            const int start = labelFrame(t, p.start), end = labelFrame(t, p.end);
            EXPECT_GT(start, 0) << set.clip << " lacks " << p.start;
            EXPECT_GT(end, start) << set.clip << ": " << p.end << " must come after " << p.start;
            if (p.hit) {
                const int hit = labelFrame(t, p.hit);
                EXPECT_GT(hit, start) << set.clip << ": " << p.hit << " must come after " << p.start;
                EXPECT_LE(hit, end) << set.clip << ": " << p.hit << " must lie inside its phase";
            }
        }
    }
}

TEST_F(AssetCheck, CachedClipsDrawAndStayWithinReason) {
    // Each captured frame becomes a picture: a clip that draws nothing at all, or one whose
    // frames are far larger than the screen, is a broken asset.
    for (const auto& set : Render::frameSets()) {
        auto clip = rt::Library::create(set.clip);
        if (!clip) continue;
        bool drawsSomething = false;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            rt::Rect b = clip->getBounds(clip.get());
            if (b.isEmpty()) continue;
            drawsSomething = true;
            EXPECT_LT(b.width, 992) << set.clip << " frame " << f;
            EXPECT_LT(b.height, 558) << set.clip << " frame " << f;
        }
        EXPECT_TRUE(drawsSomething) << set.clip;
    }
}

TEST_F(AssetCheck, EveryButtonSymbolHasItsRunsAndStopFrame) {
    std::vector<std::string> missing;
    for (const auto& info : screens::buttonSymbols()) {
        const rt::SymbolDef* def = symbol(info.name);
        if (!def) {
            missing.emplace_back(info.name);
            continue;
        }
        const rt::Timeline& t = *def->timeline;
        const int idle = labelFrame(t, "idle"), over = labelFrame(t, "mouseOver"), down = labelFrame(t, "mouseDown");
        EXPECT_EQ(idle, 1) << info.name;
        // The hover run ends at the stop frame; the press run follows it up to the last frame.
        EXPECT_GT(over, 1) << info.name;
        EXPECT_LE(over, info.stopFrame) << info.name;
        EXPECT_GT(down, info.stopFrame) << info.name;
        EXPECT_LE(down, t.totalFrames) << info.name;
        EXPECT_GE(t.totalFrames, info.stopFrame + 1) << info.name;
    }
    EXPECT_TRUE(missing.empty()) << "missing button symbols: " << ::testing::PrintToString(missing);
}

TEST_F(AssetCheck, TheCachingScreenLayout) {
    screens::bindButtonSymbols();
    const rt::SymbolDef* def = symbol("Render");
    ASSERT_TRUE(def) << "no caching screen layout";
    EXPECT_GE(def->timeline->totalFrames, 3);
    auto screen = rt::Library::create("Render");
    ASSERT_TRUE(screen);
    auto bar = screen->childAs<rt::MovieClip>("LoadingBar_mc");
    ASSERT_TRUE(bar) << "LoadingBar_mc";
    EXPECT_GE(bar->totalFrames(), 96);
    EXPECT_TRUE(screen->childAs<rt::TextField>("caching_txt"));
    EXPECT_TRUE(screen->childAs<shell::ButtonMC>("lumaro_btn"));
    EXPECT_TRUE(screen->childAs<shell::ButtonMC>("jorvex_btn"));
    // Released at the end of the first pass, they must not come back on the later look.
    screen->gotoAndStop(3);
    EXPECT_FALSE(screen->getChildByName("lumaro_btn"));
    EXPECT_FALSE(screen->getChildByName("jorvex_btn"));
    // The screen stays on the interface layer for good, above the village, the grid and the
    // units: its later look must draw nothing, or it would hide them and catch their presses.
    EXPECT_TRUE(screen->getBounds(screen.get()).isEmpty()) << "frame 3 of Render draws something";
}

} // namespace
