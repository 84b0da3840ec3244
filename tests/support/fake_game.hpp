#pragma once
// The whole game started headless over test doubles (a seeded random source, a frame clock,
// a fake device, records in memory, silent sound, recorded web links), for the benchmarks and
// fuzz targets that drive the game as it runs. No test framework needed.
#include <memory>
#include <string>

#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "runtime/weblink.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/preloader.hpp"

namespace testing_support {

class FakeGame {
public:
    // The game on a stage of the size, over the storage (records in memory of its own when none).
    FakeGame(int width, int height, rt::Storage* storage = nullptr, std::uint64_t seed = 12345)
        : random(seed), storage_(storage ? storage : &ownStorage) {
        shell::GM::resetState();
        device.size = {width, height};
        shell::Platform p;
        p.random = &random;
        p.clock = &clock;
        p.device = &device;
        p.storage = storage_;
        p.web = &links;
        p.sound = &sound;
        shell::setPlatform(p);
        stage = rt::make<rt::Stage>(width, height);
        preloader = rt::make<shell::PreLoaderMobile>();
        stage->addChild(preloader);
    }
    ~FakeGame() {
        preloader.reset();
        stage.reset();
        shell::setPlatform({});
        shell::GM::resetState();
    }
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;

    shell::GM& gm() { return *preloader->gameManager; }
    // One frame of the game; time moves on by a 30th of a second.
    void step() {
        stage->runFrame();
        clock.advance(1000.0 / 30);
        sound.pumpEvents();
    }

    rt::SeededRandom random;
    rt::FakeClock clock{0, 1700000000000};
    rt::FakeDevice device;
    rt::MemoryStorage ownStorage;
    rt::RecordingWebLinks links;
    rt::SilentSound sound{clock, std::string(VALDRUN_ASSET_DIR) + "/sounds"};
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<shell::PreLoaderMobile> preloader;

private:
    rt::Storage* storage_;
};

} // namespace testing_support
