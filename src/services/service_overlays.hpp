#pragma once
// What the local stand-ins of the outside services show: the reward video's offer and
// countdown with Watch and Skip, and the lists of the leaderboard (best survive scores with
// their dates) and of the mirrored achievements. The overlay lies above every layer, blocks
// the pointer while it shows, and is drawn in the current language. Nothing leaves the machine.
#include <string>

#include "runtime/display.hpp"

namespace services {

class ServiceOverlays : public rt::Sprite {
public:
    ServiceOverlays();
    // What shows now: "" (nothing), "offer", "counting N", "leaderboard", "achievements".
    const std::string& showing() const { return key_; }
    // Rebuilds the picture when what shows has changed (run each frame).
    void update();

private:
    void build();
    void addPanel(double w, double h);
    void addText(const std::string& text, double x, double y, double w, double size, std::uint32_t color, bool bold);
    void addButton(const std::string& name, const std::string& label, double x, double y, void (*action)());
    std::string key_;
};

// Texts of the overlay by LanguageIndex (0 English, 1 Chinese, 2 French, 3 Spanish, 4 Filipino).
const std::string& overlayText(const char* key);

} // namespace services
