#pragma once
// The application's root object: once on the stage it puts up the diagnostic log and, on a
// device with touch input, computes the device scale, creates the game manager and the three
// service bridges.
#include <memory>
#include <string>

#include "runtime/display.hpp"
#include "runtime/geom.hpp"

namespace shell {

class GM;
class MobileLog;

struct DeviceScale {
    double appScale = 1;
    double tallerY = 0;
    double bgScale = 1;
};
// The three scale values of a landscape screen W x H (W the larger side).
DeviceScale computeDeviceScale(int w, int h);

class PreLoaderMobile : public rt::Sprite {
public:
    PreLoaderMobile();

    rt::Rect guiSize{0, 0, 992, 558};
    rt::Rect bgSize{0, 0, 992, 558};
    rt::Rect deviceSize;
    double appScale = 1;
    double tallerY = 0;
    double bgScale = 1;
    bool onTouchDevice = false;
    std::string Language = "en";
    std::shared_ptr<MobileLog> mobileLog;
    std::shared_ptr<GM> gameManager;
    std::shared_ptr<rt::DisplayObject> gaCell, rewardVideoCell, gsCell;

private:
    void stageReady();
};

} // namespace shell
