#include "app/runner.hpp"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/test_scene.hpp"
#include "runtime/script.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"
#include "runtime_sdl/sdl_video.hpp"

namespace app {
namespace {

constexpr double kFrameRate = 30;

std::string framePath(const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return (std::filesystem::path(dir) / name).string();
}

int runHeadless(const rt::Options& o, std::ostream& err) {
    std::vector<rt::ScriptEvent> events;
    if (!o.script.empty()) {
        auto loaded = rt::loadScript(o.script);
        if (auto* e = std::get_if<rt::ScriptError>(&loaded)) {
            err << "valdrun: " << e->describe() << "\n";
            return 2;
        }
        events = std::get<std::vector<rt::ScriptEvent>>(std::move(loaded));
    }
    if (!o.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.screenshotDir, ec);
        if (ec) {
            err << "valdrun: cannot create the folder " << o.screenshotDir << ": " << ec.message() << "\n";
            return 1;
        }
    }
    std::string why;
    auto video = rt::sdl::Video::createHeadless(o.width, o.height, &why);
    if (!video) {
        err << "valdrun: " << why << "\n";
        return 1;
    }
    auto stage = rt::make<rt::Stage>(o.width, o.height);
    stage->addChild(makeTestScene(o.width, o.height));
    rt::ScriptPlayer player(std::move(events));
    for (int f = 1; f <= o.frames; ++f) {
        player.feed(*stage, f);
        stage->runFrame();
        video->renderStage(*stage);
        if (o.screenshotEvery > 0 && f % o.screenshotEvery == 0) {
            std::string path = framePath(o.screenshotDir, f);
            if (!video->readPixels()->writePng(path)) {
                err << "valdrun: cannot write " << path << "\n";
                return 1;
            }
        }
    }
    if (!o.screenshot.empty()) {
        if (o.frames == 0) video->renderStage(*stage);
        if (!video->readPixels()->writePng(o.screenshot)) {
            err << "valdrun: cannot write " << o.screenshot << "\n";
            return 1;
        }
    }
    return 0;
}

int runWindow(const rt::Options& o, std::ostream& err) {
    std::string why;
    auto video = rt::sdl::Video::createWindow(o.width, o.height, "Valdrun", &why);
    if (!video) {
        err << "valdrun: " << why << "\n";
        return 1;
    }
    // The device size the game sees is the window size at start.
    auto stage = rt::make<rt::Stage>(video->width(), video->height());
    stage->addChild(makeTestScene(video->width(), video->height()));
    rt::sdl::FramePacer pacer(kFrameRate);
    while (video->pumpEvents(*stage)) {
        stage->runFrame();
        video->renderStage(*stage);
        pacer.wait();
    }
    return 0;
}

} // namespace

int run(const rt::Options& o, std::ostream& err) {
    rt::setTraceConsole(o.trace);
    return o.headless ? runHeadless(o, err) : runWindow(o, err);
}

} // namespace app
