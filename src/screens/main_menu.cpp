/*
 * Runs the title screen. Frame scripts keep the labels and the language marker right while the
 * clip plays in, and the rest frame stops it. Clicks arrive by name in ClickBtn, which opens and
 * closes the slot, caution, credits and options panels held as members. Slot work is only
 * requested here: the slot number goes into GM::s.curSlotN and page names are pushed onto
 * GM::s.GamePageArr. setUp adds a per-frame step when the menu joins the stage, and ClearUp takes
 * it off again.
 */
#include "screens/main_menu.hpp"

#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/weblink.hpp"
#include "screens/login_panels.hpp"
#include "screens/option_panel.hpp"
#include "services/game_sound.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace screens {
namespace {

using services::GameSound;
using shell::GM;

// Names the per-frame listener; setUp and ClearUp must use the same key, or the removal would not
// find it.
constexpr const char* kStep = "mainMenuStep";

// A larger divisor gives a smaller y: with tallerY 120 and appScale 2, divisor 3 gives 20 and
// divisor 2 gives 30.
double panelY(double divisor) { return GM::s.tallerY / (divisor * GM::s.appScale); }

// Takes the member by reference so that it ends up empty; the null tests elsewhere then see the
// panel as closed, and a second call does nothing.
template <class T>
void dropPanel(std::shared_ptr<T>& panel) {
    if (!panel) return;
    panel->removeFromParent();
    panel.reset();
}

// The labels inside the two big buttons hold the language's frame (they would run through
// every language while the title comes in).
void holdLabels(MainMenu& menu, int frame) {
    // A label already on the right frame may still be playing and would leave it, so isPlaying is
    // tested too. When both are right, the label is left alone.
    if (auto b = menu.childAs<shell::ButtonMC>("newGame_btn"))
        if (auto label = b->btn(); label && (label->currentFrame() != frame || label->isPlaying())) label->gotoAndStop(frame);
    if (auto b = menu.childAs<shell::ButtonMC>("creditsBtn"))
        if (auto label = b->crediteMc(); label && (label->currentFrame() != frame || label->isPlaying())) label->gotoAndStop(frame);
}

} // namespace

CreditsPage::CreditsPage() {
    addFrameScript(1, [this] {
        stop();
        const int frame = GM::s.LanguageIndex + 1;
        if (currentFrame() != frame) gotoAndStop(frame);
    });
}

MainMenu::MainMenu() {
    // The scripts sit on each frame before the rest frame, so labels and marker are corrected
    // again as the clip advances.
    for (int f = 1; f < kRestFrame; ++f)
        addFrameScript(f, [this] {
            holdLabels(*this, GM::s.LanguageIndex + 1);
            // The marker comes in on the button of the language in force; the buttons still
            // rise into place, so it takes only their x until the rest frame.
            if (const char* button = languageButtonFor(GM::s.Language))
                if (auto marker = part("LangSelected"))
                    if (auto target = part(button)) marker->x = target->x;
        });
    addFrameScript(kRestFrame, [this] { atRest(); });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "mainMenuSetUp", [this](rt::Event& e) {
        if (e.target() == this) setUp();
    });
}

MainMenu::~MainMenu() = default;

void MainMenu::setUp() {
    // Refreshes an open slot panel each frame, so a change in the shared slot arrays shows without
    // reopening it.
    addEventListener(rt::EventType::ENTER_FRAME, this, kStep, [this](rt::Event&) {
        if (loginPanel) loginPanel->updateData();
    });
    // An optional hook, which install() points at the reset of the shop's hired heroes.
    if (clearHeroHired) clearHeroHired();
    // Nothing done here writes a slot: a slot start sets the flag again.
    GM::s.useLocalSave = false;
}

// Both Chinese codes share one button. An unlisted code gives nullptr, and the callers then leave
// the marker where it is.
const char* MainMenu::languageButtonFor(const std::string& language) {
    if (language == "en") return kLanguageButtons[0];
    if (language == "zh-CN" || language == "zh-TW") return kLanguageButtons[1];
    if (language == "fr") return kLanguageButtons[2];
    if (language == "es") return kLanguageButtons[3];
    if (language == "filipino") return kLanguageButtons[4];
    return nullptr;
}

void MainMenu::atRest() {
    if (auto logo = part("jorvex_btn")) logo->mouseEnabled = !GM::s.onSponsorSite;
    stop();
    // The labels inside the two big buttons start on the language in force.
    holdLabels(*this, GM::s.LanguageIndex + 1);
    // The buttons have reached their places by this frame, so the marker can take y as well as x.
    if (const char* button = languageButtonFor(GM::s.Language)) placeLanguageMarker(button);
}

void MainMenu::placeLanguageMarker(const char* button) {
    auto marker = part("LangSelected");
    auto target = part(button);
    if (!marker || !target) return;
    marker->x = target->x;
    marker->y = target->y;
}

// The index has to be updated first, since the labels and the marker are both placed from it. This
// relies on kLanguageButtons being in language index order.
void MainMenu::refreshLanguage() {
    combat::GameFunction::UpdateLanguageIndex();
    holdLabels(*this, GM::s.LanguageIndex + 1);
    const int i = GM::s.LanguageIndex;
    if (i >= 0 && i < static_cast<int>(kLanguageButtons.size())) placeLanguageMarker(kLanguageButtons[static_cast<std::size_t>(i)]);
}

void MainMenu::setLanguage(const char* code) {
    GM::s.Language = code;
    refreshLanguage();
}

void MainMenu::ClickBtn(const std::string& name) {
    // While an options page is open it takes each click; none reaches the branches below, even if
    // this menu holds no options page itself.
    if (OptionPanel::OptionPanelOpened) {
        if (optionPanel) optionPanel->ClickBtn(name);
        return;
    }
    if (name == "newGame_btn") {
        openSlotPanel();
    } else if (name == "languageEn_btn") {
        setLanguage("en");
    } else if (name == "languageZh_btn") {
        setLanguage("zh-CN");
    } else if (name == "languageFr_btn") {
        setLanguage("fr");
    } else if (name == "languageEs_btn") {
        setLanguage("es");
    } else if (name == "languageFilipino_btn") {
        setLanguage("filipino");
    } else if (name == "gameServiceBtn") {
        GM::s.GamePageArr.emplace_back("listScorePanel");
    } else if (name == "gameSlot3_btn" || name == "gameSlot4_btn" || name == "gameSlot5_btn") {
        // The digit follows the eight letters of "gameSlot", so "gameSlot4_btn" gives '4' - '0' =
        // 4.
        startSlot(name[8] - '0');
    } else if (name == "closeSlot_btn") {
        closeSlotPanel();
    } else if (name == "resetData3_btn" || name == "resetData4_btn" || name == "resetData5_btn") {
        // "resetData" has nine letters, so here the digit is at index 9.
        askDeleteSlot(name[9] - '0');
    } else if (name == "deleteSlotData_btn") {
        GameSound::gameSoundHandler("notEnoughMoney");
        // The request carries no slot number; the slot meant is the curSlotN that askDeleteSlot
        // stored when the caution opened.
        GM::s.GamePageArr.emplace_back("removeCookie");
        closeCaution();
    } else if (name == "closeOverrideTipBtn") {
        closeCaution();
    } else if (name == "creditsBtn") {
        openCredits();
    } else if (name == "closeCreditBtn") {
        closeCredits();
    } else if (name == "myLogoBtn") {
        // The platform may offer no web service; the click then does nothing.
        if (auto* web = shell::platform().web) web->open(rt::LinkAddresses::fromBuild().maker);
    } else if (name == "option_btn") {
        openOptions();
    }
}

void MainMenu::openSlotPanel() {
    loginPanel = rt::Library::createAs<LoginPanelMobile>("LoginPanelMobile");
    if (!loginPanel) return;
    // Once it joins the stage the panel fills itself through its own listener, so no initData call
    // is needed here.
    addChild(loginPanel);
    loginPanel->y = panelY(3);
    GameSound::gameSoundHandler("openDoor");
}

void MainMenu::closeSlotPanel() {
    if (!loginPanel) return;
    loginPanel->removeFromParent();
    loginPanel->ClearUp();
    loginPanel.reset();
}

void MainMenu::startSlot(int n) {
    GM::s.curSlotN = n;
    // setUp cleared this flag when the title came in; it must be set again for the chosen slot.
    GM::s.useLocalSave = true;
    if (GM::s.NoSavedDataArr[static_cast<std::size_t>(n)]) {
        // An empty slot queues the default data ahead of the story; a used slot queues only the
        // load of its saved game.
        GM::s.GamePageArr.emplace_back("loadDefaultData");
        GM::s.GamePageArr.emplace_back("addStartStory");
    } else {
        GM::s.GamePageArr.emplace_back("loadCookieToGame");
    }
    ClearUp();
}

void MainMenu::askDeleteSlot(int n) {
    // Stored before the caution shows, because the later confirming click has no slot number in
    // its name.
    GM::s.curSlotN = n;
    caution = rt::Library::createAs<LoginPanelOverrideCaution>("LoginPanelOverrideCaution");
    if (caution) {
        addChild(caution);
        caution->y = panelY(3);
    }
    GameSound::gameSoundHandler("turnPaper");
}

void MainMenu::closeCaution() { dropPanel(caution); }

void MainMenu::openCredits() {
    creditsPage = rt::Library::createAs<CreditsPage>("CreditsPage");
    if (!creditsPage) return;
    addChild(creditsPage);
    creditsPage->y = panelY(2);
    if (auto logo = creditsPage->getChildByName("jorvex_btn")) logo->mouseEnabled = !GM::s.onSponsorSite;
    GameSound::gameSoundHandler("openDoor");
}

void MainMenu::closeCredits() {
    if (!creditsPage) return;
    // The buttons are looked up through the page, so they are released before dropPanel empties
    // the pointer.
    for (const char* name : {"jorvex_btn", "myLogoBtn", "faceBook_btn", "twitter_btn"})
        if (auto b = creditsPage->childAs<shell::ButtonMC>(name)) b->ClearUp();
    dropPanel(creditsPage);
}

void MainMenu::openOptions() {
    optionPanel = makeOptionPanel("mainMenu");
    addChild(optionPanel);
    // Unlike the slot panel, the options page is filled by an explicit call, made after it has
    // been added.
    optionPanel->initData();
    optionPanel->y = panelY(2);
    GameSound::gameSoundHandler("openDoor");
}

// Ends the title screen; startSlot calls it last, after its requests are queued. The slot panel's
// buttons are released before the panel is dropped, then the menu's own, and the menu leaves its
// parent at the end.
void MainMenu::ClearUp() {
    if (loginPanel) {
        loginPanel->ClearUp();
        dropPanel(loginPanel);
    }
    removeEventListener(rt::EventType::ENTER_FRAME, this, kStep);
    for (const char* name : {"newGame_btn", "jorvex_btn", "gameServiceBtn", "option_btn", "creditsBtn"})
        if (auto b = childAs<shell::ButtonMC>(name)) b->ClearUp();
    removeFromParent();
}

} // namespace screens
