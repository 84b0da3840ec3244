#include "shell/preloader.hpp"

#include <cmath>

#include "runtime/device.hpp"
#include "runtime/stage.hpp"
#include "services/bridges.hpp"
#include "services/save_notice.hpp"
#include "services/service_overlays.hpp"
#include "shell/gm.hpp"
#include "shell/mobile_log.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace shell {

DeviceScale computeDeviceScale(int w, int h) {
    DeviceScale d;
    d.appScale = rounded(static_cast<double>(w) / 992 * 1000) / 1000;
    d.tallerY = rounded(h - 558 * d.appScale);
    d.bgScale = static_cast<double>(w) / 992;
    return d;
}

PreLoaderMobile::PreLoaderMobile() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady", [this](rt::Event&) { stageReady(); });
}

void PreLoaderMobile::stageReady() {
    rt::Stage* root = stage();
    // 1. The log first, without pointer input.
    removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady");
    mobileLog = rt::make<MobileLog>();
    root->addChild(mobileLog);
    mobileLog->mouseEnabled = false;
    mobileLog->mouseChildren = false;
    // 2. Only a device with touch input runs the game.
    rt::Device* device = platform().device;
    if (!device || !device->touchSupported()) return;
    // 3. Single touch points; the device language; all scaling is the game's own.
    onTouchDevice = true;
    Language = device->language();
    // 4. Landscape size and the system description.
    rt::ScreenSize size = device->screenSize();
    const int W = size.width, H = size.height;
    deviceSize = {0, 0, static_cast<double>(W), static_cast<double>(H)};
    MobileLog::append(device->osDescription());
    // 5. The scale values.
    DeviceScale d = computeDeviceScale(W, H);
    appScale = d.appScale;
    tallerY = d.tallerY;
    bgScale = d.bgScale;
    // 6. The game manager, kept below the log.
    gameManager = rt::make<GM>();
    root->addChild(gameManager);
    root->swapChildren(mobileLog.get(), gameManager.get());
    gameManager->x = 0;
    gameManager->y = 0;
    // 7. Device facts into the global state.
    auto& s = GM::s;
    s.Language = Language;
    s.appScale = appScale;
    s.tallerY = tallerY;
    s.deviceWidth = W;
    s.deviceHeight = H;
    s.bgScale = bgScale;
    // 8. The first screen command.
    s.GamePageArr.emplace_back("addRender");
    // 9., 10.
    s.onTouchDevice = true;
    gameManager->initGM();
    // 11. The service bridges, above the log.
    gaCell = root->addChild(rt::make<services::GACell>());
    rewardVideoCell = root->addChild(rt::make<services::RewardVideoCell>());
    gsCell = root->addChild(rt::make<services::GameServiceCell>());
    // What the local stand-ins of the services show, above everything; over them, the notice
    // that progress cannot be kept.
    root->addChild(rt::make<services::ServiceOverlays>());
    root->addChild(rt::make<services::SaveNotice>());
}

} // namespace shell
