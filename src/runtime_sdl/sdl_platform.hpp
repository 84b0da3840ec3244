#pragma once
// The platform facts and services that come from SDL: the user data folder, opening web
// pages, the screen saver (keep-awake), the preferred locale and the platform name.
#include <string>

#include "runtime/device.hpp"
#include "runtime/weblink.hpp"

namespace rt::sdl {

// SDL's per-user folder for the game's data, or the empty text when SDL has none.
std::string userDataFolder();

// The data folder of a run: --data-dir, else VALDRUN_DATA_DIR, else the user folder.
std::string dataFolder(const std::string& dataDirOption);

// The first preferred locale as the game's language code ("en", "zh-CN", ...); the
// environment's LANG when SDL knows none.
std::string preferredLanguage();

// The operating system, for example "Linux 6.1.0-18-amd64".
std::string osDescription();

// Device facts of the machine. The screen size is the window's (the game's whole screen),
// landscape; touch support is on unless switched off (--no-touch).
class PlatformDevice : public BasicDevice {
public:
    PlatformDevice(int windowWidth, int windowHeight);
    ~PlatformDevice() override;

    ScreenSize screenSize() const override { return landscape(width_, height_); }
    void setScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    std::string osDescription() const override { return os_; }
    void requestKeepAwake() override;
    void releaseKeepAwake() override;

protected:
    std::string deviceLanguage() const override { return language_; }

private:
    int width_, height_;
    std::string language_;
    std::string os_;
};

// Opens pages in the user's browser through SDL_OpenURL (never through a shell).
class BrowserLinks : public WebLinks {
protected:
    bool openChecked(const std::string& address) override;
};

} // namespace rt::sdl
