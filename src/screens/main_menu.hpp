#pragma once
// The title screen: the save slots, the five languages, the credits, the options, the
// leaderboard and the sponsor's logo. It holds no game: saves made while it shows write no
// slot.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "shell/screen.hpp"

namespace screens {

class LoginPanelMobile;
class LoginPanelOverrideCaution;
class OptionPanel;

// The credits page: it stays on the frame of the language it opened in.
class CreditsPage : public rt::MovieClip {
public:
    CreditsPage();
};

class MainMenu : public rt::MovieClip, public shell::Screen {
public:
    // The resting frame of the intro.
    static constexpr int kRestFrame = 59;
    // The language buttons in language-index order.
    static constexpr std::array<const char*, 5> kLanguageButtons = {
        "languageEn_btn", "languageZh_btn", "languageFr_btn", "languageEs_btn", "languageFilipino_btn"};
    // Clears the hired flags of the skill shop's hero list (twelve false values); the shop
    // sets it. Called at every set-up of the title screen.
    static inline std::function<void()> clearHeroHired;

    MainMenu();
    ~MainMenu() override;

    void ClickBtn(const std::string& name) override;
    void ClearUp() override;

    // The panels made last, or none.
    std::shared_ptr<LoginPanelMobile> loginPanel;
    std::shared_ptr<LoginPanelOverrideCaution> caution;
    std::shared_ptr<CreditsPage> creditsPage;
    std::shared_ptr<OptionPanel> optionPanel;

    // The language button of a language code: "zh-CN" and "zh-TW" both the Chinese one;
    // an unknown code none.
    static const char* languageButtonFor(const std::string& language);

private:
    void setUp();
    void atRest();
    void refreshLanguage();
    void setLanguage(const char* code);
    void placeLanguageMarker(const char* button);
    void startSlot(int n);
    void askDeleteSlot(int n);
    void closeCaution();
    void closeCredits();
    void openCredits();
    void openOptions();
    void openSlotPanel();
    void closeSlotPanel();
    std::shared_ptr<rt::DisplayObject> part(const char* name) const { return getChildByName(name); }
};

} // namespace screens
