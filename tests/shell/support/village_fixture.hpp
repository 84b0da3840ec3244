#pragma once
// The village of a started game with heroes standing on its grid, and pictures of the whole
// stage as the player sees it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/capture.hpp"
#include "shell/game_bg.hpp"
#include "shell/hero_save_data.hpp"
#include "shell_fixture.hpp"

namespace testing_support {

class VillageFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::GameBG::resetClassState();
    }
    void TearDown() override {
        shell::GameBG::resetClassState();
        ShellFixture::TearDown();
    }
    // The village on a 992 x 558 device with the heroes on their village nodes, every hero
    // placed and its spawn light played out.
    void village(const std::vector<shell::AHeroSaveData>& heroes) {
        start(992, 558);
        step(40);  // through the caching screen: the heroes have their pictures
        shell::GM::s.GamePageArr.clear();
        for (const auto& h : heroes) shell::GM::s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(h));
        shell::GM::s.GamePageArr.emplace_back("addTroopsPage");
        step(80);
        ASSERT_EQ(shell::GameBG::standingHeroes().size(), heroes.size());
        ASSERT_EQ(shell::GM::s.effectLayer->numChildren(), 0);
    }
    // The stage drawn now. With VALDRUN_SHOTS set to a folder, a named picture is also written
    // there as NAME.png, to look at.
    rt::BitmapDataPtr shot(const std::string& name = {}) {
        auto bmp = std::make_shared<rt::BitmapData>(stage->stageWidth(), stage->stageHeight(), 0xff000000);
        rt::drawInto(*bmp, *stage);
        const char* dir = std::getenv("VALDRUN_SHOTS");
        if (dir && !name.empty()) {
            std::filesystem::create_directories(dir);
            bmp->writePng(std::string(dir) + "/" + name + ".png");
        }
        return bmp;
    }
};

} // namespace testing_support
