#pragma once
// Device facts the game reads at start-up and keeps using: touch support, the screen size in
// landscape, the language code, the operating system, the screen wake lock and the frame rate.
#include <string>
#include <string_view>

namespace rt {

struct ScreenSize {
    int width = 0;  // the larger side
    int height = 0; // the smaller side
    bool operator==(const ScreenSize&) const = default;
};

// Landscape whatever the orientation: the larger side is the width.
ScreenSize landscape(int w, int h);

// Where the game is drawn inside a window: the largest area centred in it whose shape lies
// between 4:3 and 16:9 (992:558, the shape the screens are drawn for). A wider window shows
// bars at its sides, a taller one (a portrait window too) bars above and below; the game
// then sees the area as its screen. Sizes below 1 give an empty area.
struct GameArea {
    int x = 0, y = 0;         // the area's top-left corner in the window
    int width = 0, height = 0;
    bool operator==(const GameArea&) const = default;
};
GameArea gameArea(int windowWidth, int windowHeight);

// Turns a locale ("en_US.UTF-8", "zh-Hant-TW", "zh_CN", "fr-CA", "C") into the game's
// language code: "zh-CN" or "zh-TW" for Chinese (simplified and traditional), else the
// lower-case two- or three-letter language ("en", "fr", "es", "de", ...). Unknown or empty
// locales give "en".
std::string languageFromLocale(std::string_view locale);

// A language code given on the command line (--lang): letters, digits, '-' and '_', at most
// 16 characters. Returns the empty text for anything else.
std::string checkedLanguageOverride(std::string_view code);

class Device {
public:
    virtual ~Device() = default;

    virtual bool touchSupported() const = 0;
    virtual ScreenSize screenSize() const = 0;
    // The device language code; the --lang override when one was given.
    virtual std::string language() const = 0;
    virtual std::string osDescription() const = 0;

    // Keeping the screen awake: request and release. Repeated calls are harmless.
    virtual void requestKeepAwake() = 0;
    virtual void releaseKeepAwake() = 0;
    virtual bool keepingAwake() const = 0;

    // The frame rate of the frame event (30).
    virtual int frameRate() const = 0;
    virtual void setFrameRate(int fps) = 0;
};

// The facts every implementation shares: switches and the frame rate.
class BasicDevice : public Device {
public:
    static constexpr int kDefaultFrameRate = 30;

    bool touchSupported() const override { return touch_; }
    void setTouchSupported(bool on) { touch_ = on; }
    // An override wins over the device's own language; the empty text removes it.
    void setLanguageOverride(std::string_view code) { override_ = checkedLanguageOverride(code); }
    std::string language() const override { return override_.empty() ? deviceLanguage() : override_; }
    bool keepingAwake() const override { return awake_; }
    int frameRate() const override { return fps_; }
    void setFrameRate(int fps) override { fps_ = fps > 0 ? fps : kDefaultFrameRate; }

protected:
    virtual std::string deviceLanguage() const = 0;
    bool awake_ = false;

private:
    bool touch_ = true;
    std::string override_;
    int fps_ = kDefaultFrameRate;
};

// The test double: every fact is settable, the wake lock only counts requests.
class FakeDevice : public BasicDevice {
public:
    ScreenSize size{1280, 720};
    std::string locale = "en";
    std::string os = "Test OS 1.0";
    int awakeRequests = 0;
    int awakeReleases = 0;

    ScreenSize screenSize() const override { return landscape(size.width, size.height); }
    std::string osDescription() const override { return os; }
    void requestKeepAwake() override {
        ++awakeRequests;
        awake_ = true;
    }
    void releaseKeepAwake() override {
        ++awakeReleases;
        awake_ = false;
    }

protected:
    std::string deviceLanguage() const override { return languageFromLocale(locale); }
};

} // namespace rt
