#pragma once
// A battle stage for the shot and effect tests: the authored clips loaded, every layer of the
// game on a headless stage, a scripted or seeded random source, and an optional enemy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/float_texts.hpp"
#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/effects.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace testing_support {

class FxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool loaded = [] { return rt::loadAssets(rt::defaultAssetDir()).errors.empty(); }();
        ASSERT_TRUE(loaded);
        shell::GM::resetState();
        services::GameSound::reset();
        useSeeded(7);
        stage = rt::make<rt::Stage>(992, 558);
        auto& g = shell::GM::s;
        for (auto* l : {&g.bgLayer, &g.groundBulletLayer, &g.heroLayer, &g.bulletLayer, &g.effectLayer, &g.dropLayer,
                        &g.uiLayer, &g.topLayer}) {
            *l = rt::make<rt::Sprite>();
            stage->addChild(*l);
        }
        g.GameState = "play";
    }
    void TearDown() override {
        shell::Render::resetCache();
        stage.reset();
        shell::setPlatform({});
        shell::GM::resetState();
        services::GameSound::reset();
    }
    void useSeeded(std::uint64_t seed) {
        random = std::make_unique<rt::SeededRandom>(seed);
        setRandom();
    }
    void useScripted(std::vector<double> values) {
        random = std::make_unique<rt::ScriptedRandom>(std::move(values));
        setRandom();
    }
    void setRandom() {
        shell::Platform p;
        p.random = random.get();
        shell::setPlatform(p);
    }
    // A unit standing at (x, y).
    template <class Unit = battle::Hero>
    static std::shared_ptr<Unit> unitAt(double x, double y, const std::string& name = "empty", int id = -1,
                                        bool left = true) {
        auto u = rt::make<Unit>();
        u->x = x;
        u->y = y;
        u->myName = name;
        u->myID = id;
        u->onLeftSide = left;
        return u;
    }
    // The battle's enemy, standing at (x, y) and drawing a body of the height given.
    void setEnemy(double x, double y, double h = 100, int breakTimes = 1) {
        enemy = unitAt<battle::Enemy>(x, y, "Slime", 100, false);
        auto body = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(60, static_cast<int>(h), 0xFF808080));
        body->y = -h;
        enemy->addChild(body);
        enemy->breakTimes = breakTimes;
        shell::GM::s.enemy = enemy;
    }
    // Captures every frame of a clip into a cached set, as the caching screen does.
    static void fillCachedSet(const char* clip, const shell::PictureListPtr& pictures, const shell::PlacementListPtr& places) {
        pictures->clear();
        places->clear();
        auto c = rt::Library::create(clip);
        ASSERT_TRUE(c) << clip;
        for (int f = 1; f <= c->totalFrames(); ++f) {
            c->gotoAndStop(f);
            const auto shot = rt::captureFrame(*c, shell::GM::s.appScale);
            pictures->push_back(shot.picture);
            places->push_back({shot.x, shot.y, shot.width, shot.height});
        }
    }
    // Draws the stage for a look by eye into the file of the name, in the folder of
    // VALDRUN_PICTURE_DIR (else a temporary one); fails the test when it cannot be written.
    // Returns how many colours a sparse sample of the picture holds (a plain background: few).
    std::size_t writePicture(const std::string& file) const {
        rt::BitmapData pic(992, 558, 0xFF2a3a4a);
        pic.draw(*stage);
        const char* dir = std::getenv("VALDRUN_PICTURE_DIR");
        const auto out = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / file;
        EXPECT_TRUE(pic.writePng(out.string())) << out;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < 558; y += 3)
            for (int x = 0; x < 992; x += 3) colours.insert(pic.getPixel32(x, y));
        return colours.size();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // Draws the stage as a picture of the game's design size into VALDRUN_PICTURE_DIR (else the
    // temporary folder) under the file name given, and returns how many colours it shows.

    std::unique_ptr<rt::Random> random;
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<battle::Enemy> enemy;
};

} // namespace testing_support
