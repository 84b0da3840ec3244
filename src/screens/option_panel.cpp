/*
 * Applies quality, sound and music choices as soon as their buttons are released, and moves three
 * markers onto the chosen buttons. ClickBtn() sends a name either to a setting or to one of the
 * ways out: close, title screen or key list. The ways out look at OnState to find the host whose
 * panel slot must be freed, and GM::s.GamePageArr carries the save and leave commands. OnState and
 * OptionPanelOpened are shared by the whole class, so they describe the page made last.
 */
#include "screens/option_panel.hpp"

#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "services/game_sound.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {

using shell::GM;
using services::GameSound;

// The nine buttons of every page frame, and the two of the frames that have them.
constexpr const char* kEveryFrame[] = {"high_btn",      "mid_btn",     "low_btn",        "soundFxOn_btn", "soundFxOff_btn",
                                       "musicOn_btn",   "musicOff_btn", "closeOtpions_btn", "resume_btn"};
constexpr const char* kSomeFrames[] = {"backToMainMenu_btn", "keySettings_btn"};

// The lambda reads GM::s when it is called, not when the host is built, so initialising troopsHost
// at program start does not need GM::s to exist yet.
PanelHost villageHost() {
    PanelHost h;
    h.freePanel = [] { GM::s.ctPanel = "empty"; };
    return h;
}

// Calling an empty std::function throws, so a host without this slot is passed over; battleHost
// starts out that way.
void callFree(const PanelHost& host) {
    if (host.freePanel) host.freePanel();
}

void callQueue(const PanelHost& host, const std::string& panel) {
    if (host.queuePanel) host.queuePanel(panel);
}

} // namespace

PanelHost OptionPanel::troopsHost = villageHost();

void OptionPanel::resetClassState() {
    OnState = "mainMenu";
    OptionPanelOpened = false;
    troopsHost = villageHost();
    battleHost = {};
}

const char* OptionPanel::pageFor(int languageIndex) {
    switch (languageIndex) {
        case 1: return "OptionPanelZh";
        case 2: return "OptionPanelFr";
        case 3: return "OptionPanelEs";
        default: return "OptionPanelEn";
    }
}

int OptionPanel::frameFor(const std::string& gameState) { return gameState == "troops" ? 4 : 1; }

OptionPanel::OptionPanel() {
    optionPage = rt::Library::create(pageFor(GM::s.LanguageIndex));
    // Without the symbol an empty clip stands in. child() then finds nothing, and the marker and
    // button code skips the nulls.
    if (!optionPage) optionPage = rt::make<rt::MovieClip>();
    optionPage->stop();
    addChild(optionPage);
}

OptionPanel::~OptionPanel() = default;

rt::MovieClipPtr OptionPanel::child(const char* name) const { return optionPage->childAs<rt::MovieClip>(name); }

void OptionPanel::initData() {
    // The frame is chosen before the lookups below, so they find the children of that frame. It
    // follows GM::s.GameState, whereas the ways out follow OnState.
    optionPage->gotoAndStop(frameFor(GM::s.GameState));
    for (const char* marker : {"videoSelected", "soundSelected", "musicSelected"}) {
        // updateData() lays a marker at the very position of its button, so it has to let the
        // pointer through or it could take the presses meant for the button.
        if (auto m = child(marker)) {
            m->mouseEnabled = false;
            m->mouseChildren = false;
        }
    }
    updateData();
}

void OptionPanel::updateData() {
    auto mark = [this](const char* marker, const char* button, const char* word) {
        auto m = child(marker);
        auto b = child(button);
        if (!m || !b) return;
        m->x = b->x;
        m->y = b->y;
        if (auto t = m->childAs<rt::TextField>("state_txt")) t->setText(word);
    };
    // A quality word other than these three leaves the marker where it was.
    const std::string& q = GM::s.videoQ;
    if (q == "HIGH") mark("videoSelected", "high_btn", "HIGH");
    else if (q == "MEDIUM") mark("videoSelected", "mid_btn", "MID");
    else if (q == "LOW") mark("videoSelected", "low_btn", "LOW");
    if (GM::s.soundOn) mark("soundSelected", "soundFxOn_btn", "ON");
    else mark("soundSelected", "soundFxOff_btn", "OFF");
    if (GM::s.musicOn) mark("musicSelected", "musicOn_btn", "ON");
    else mark("musicSelected", "musicOff_btn", "OFF");
}

void OptionPanel::ClickBtn(const std::string& name) {
    if (name == "high_btn") {
        rt::setQuality(rt::Quality::High);
        GM::s.videoQ = "HIGH";
    } else if (name == "mid_btn") {
        rt::setQuality(rt::Quality::Medium);
        GM::s.videoQ = "MEDIUM";
    } else if (name == "low_btn") {
        rt::setQuality(rt::Quality::Low);
        GM::s.videoQ = "LOW";
    } else if (name == "soundFxOn_btn") {
        GM::s.soundOn = true;
    } else if (name == "soundFxOff_btn") {
        // The handler hears "soundOff" while soundOn is still true, and "musicOff" likewise comes
        // before its flag changes. Switching music on goes the other way round: first the flag,
        // then tmpMusic to the handler.
        GameSound::gameSoundHandler("soundOff");
        GM::s.soundOn = false;
    } else if (name == "musicOn_btn") {
        GM::s.musicOn = true;
        GameSound::gameMusicHandler(GameSound::tmpMusic);
    } else if (name == "musicOff_btn") {
        GameSound::gameMusicHandler("musicOff");
        GM::s.musicOn = false;
    } else if (name == "closeOtpions_btn" || name == "resume_btn") {
        close();
    } else if (name == "backToMainMenu_btn") {
        backToTitle();
    } else if (name == "keySettings_btn") {
        keyList();
    }
    // This also runs after the page has closed itself. optionPage is still held then, so the
    // lookups work on the detached page.
    updateData();
}

void OptionPanel::close() {
    if (OnState == "battle") {
        callFree(battleHost);
        GM::s.GameState = "play";
    } else if (OnState == "troops") {
        callFree(troopsHost);
    }
    ClearUp();
}

void OptionPanel::backToTitle() {
    // The save is queued ahead of the leave command, so that progress is stored before the screen
    // goes. With OnState "mainMenu" it is the sole entry.
    GM::s.GamePageArr.emplace_back("saveGameData");
    if (OnState == "battle") {
        callFree(battleHost);
        GM::s.GamePageArr.emplace_back("leaveBattleToMainMenu");
    } else if (OnState == "troops") {
        callFree(troopsHost);
        GM::s.GamePageArr.emplace_back("leaveTroopsToMainMenu");
    }
    // The page stays until its screen is cleared by that command.
}

void OptionPanel::keyList() {
    // The fade cover plays once over everything and then takes itself off.
    if (auto cover = rt::Library::create("BlackTransCover"); cover && GM::s.topLayer) {
        const int last = cover->totalFrames();
        // The script is stored in the cover itself, so it captures a raw pointer; a shared one
        // would make the cover keep itself alive.
        rt::MovieClip* raw = cover.get();
        cover->addFrameScript(last, [raw] {
            raw->stop();
            raw->removeFromParent();
        });
        GM::s.topLayer->addChild(cover);
        cover->scaleX = cover->scaleY = GM::s.appScale;
        cover->gotoAndPlay(1);
    }
    // The slot is freed before the key list is queued. In the village ctPanel becomes "empty"
    // first, and changePanelControl() then sets it to "keySettingsPanel" when it takes that name
    // from the queue.
    if (OnState == "battle") {
        callFree(battleHost);
        callQueue(battleHost, "keySettingsPanel");
    } else if (OnState == "troops") {
        callFree(troopsHost);
        callQueue(troopsHost, "keySettingsPanel");
    }
    ClearUp();
    GameSound::gameSoundHandler("openDoor");
}

void OptionPanel::ClearUp() {
    // A page closed before (by its own buttons, then again by its screen's clear-up) is left
    // alone: nothing is removed twice and the settings are saved once.
    if (cleared_) return;
    // The mark belongs to this page, not to the class: a late second call on an old page cannot
    // lower OptionPanelOpened while a newer page is open.
    cleared_ = true;
    if (OptionPanelOpened) {
        removeFromParent();
        OptionPanelOpened = false;
    }
    for (const char* name : kEveryFrame)
        if (auto b = optionPage->childAs<shell::ButtonMC>(name)) b->ClearUp();
    // Buttons that the current frame lacks come back null and are skipped, so one list serves both
    // page frames.
    for (const char* name : kSomeFrames)
        if (auto b = optionPage->childAs<shell::ButtonMC>(name)) b->ClearUp();
    optionPage->removeFromParent();
    GM::s.GamePageArr.emplace_back("saveGameSettings");
}

std::shared_ptr<OptionPanel> makeOptionPanel(const std::string& onState) {
    OptionPanel::OnState = onState;
    OptionPanel::OptionPanelOpened = true;
    return rt::make<OptionPanel>();
}

} // namespace screens
