#pragma once
// A fresh game on a headless stage: every class-level field at its initial value, fake
// device, clock and random source, and the root object on the stage.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/asset_loader.hpp"
#include "runtime/clock.hpp"
#include "runtime/device.hpp"
#include "runtime/random.hpp"
#include "runtime/stage.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/preloader.hpp"
#include "services/bridges.hpp"

namespace testing_support {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The authored clips, once per test program.
        static const bool loaded = [] {
            auto report = rt::loadAssets(rt::defaultAssetDir());
            return report.errors.empty();
        }();
        (void)loaded;
        shell::GM::resetState();
        shell::Platform p;
        p.random = &random;
        p.clock = &clock;
        p.device = &device;
        shell::setPlatform(p);
    }
    void TearDown() override {
        preloader.reset();
        stage.reset();
        shell::setPlatform({});
        shell::GM::resetState();
    }
    // Starts the game on a device of the size.
    void start(int w = 992, int h = 558) {
        device.size = {w, h};
        stage = rt::make<rt::Stage>(w, h);
        preloader = rt::make<shell::PreLoaderMobile>();
        stage->addChild(preloader);
    }
    shell::GM& gm() { return *preloader->gameManager; }
    // Keeps the service bridges from taking their words, so a test reads what the frame loop
    // relayed to them in their queues.
    void holdBridges() {
        const std::pair<rt::DisplayObjectPtr, const char*> bridges[] = {
            {preloader->gaCell, "gaHandler"}, {preloader->rewardVideoCell, "rewardVideoHandler"},
            {preloader->gsCell, "gsHandler"}};
        for (const auto& [cell, handler] : bridges) {
            const void* owner = dynamic_cast<services::ServiceBridge*>(cell.get());
            cell->removeEventListener(rt::EventType::ENTER_FRAME, owner, handler);
        }
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }

    rt::FakeDevice device;
    rt::FakeClock clock;
    rt::SeededRandom random{12345};
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<shell::PreLoaderMobile> preloader;
};

} // namespace testing_support
