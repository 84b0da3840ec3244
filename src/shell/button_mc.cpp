/*
 * Gives a button its pointer feedback by swapping listeners. Arrival on the stage arms it to wait
 * for the pointer; entering trades that wait for listeners on leaving and pressing, and leaving
 * trades them back. A press goes through ClickBtn, which plays the press run, sets onMouseDown and
 * opens a page if linkFor has one for the name. While onMouseDown is set, hovering neither
 * restarts the animation nor sounds.
 */
#include "shell/button_mc.hpp"

#include "runtime/events.hpp"
#include "runtime/weblink.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace shell {
namespace {
// Each listener is removed by the same event, owner and key it was added with, so both calls must
// use the same constant.
constexpr const char* kArm = "armButton";
constexpr const char* kEnter = "rollOverBtn";
constexpr const char* kLeave = "rollOutBtn";
constexpr const char* kPress = "pressBtn";
} // namespace

ButtonMC::ButtonMC() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, kArm, [this](rt::Event& e) {
        // Only the button's own arrival arms it, not that of a parent further up.
        if (e.target() == this) arm();
    });
}

ButtonMC::~ButtonMC() = default;

void ButtonMC::initButton() {}

void ButtonMC::arm() {
    // A button may be taken off and added again; it is then armed anew, but initButton does not
    // run a second time.
    if (!initialised_) {
        initialised_ = true;
        initButton();
    }
    // Every part of the button is the button for the pointer.
    mouseChildren = false;
    stop();
    listenEnter();
}

void ButtonMC::listenEnter() {
    addEventListener(rt::EventType::ROLL_OVER, this, kEnter, [this](rt::Event&) { onEnter(); });
}

void ButtonMC::onEnter() {
    if (!onMouseDown) {
        gotoAndPlay("mouseOver");
        services::GameSound::gameSoundHandler("mouseOverBtn");
    }
    removeEventListener(rt::EventType::ROLL_OVER, this, kEnter);
    addEventListener(rt::EventType::ROLL_OUT, this, kLeave, [this](rt::Event&) { onLeave(); });
    addEventListener(rt::EventType::MOUSE_DOWN, this, kPress, [this](rt::Event& e) { onPress(e); });
}

void ButtonMC::onLeave() {
    listenEnter();
    removeEventListener(rt::EventType::ROLL_OUT, this, kLeave);
    removeEventListener(rt::EventType::MOUSE_DOWN, this, kPress);
    // A press run still playing is left to finish instead of being cut off by the idle frame.
    if (!onMouseDown) gotoAndStop("idle");
}

void ButtonMC::onPress(rt::Event& e) {
    // After a press, leaving no longer calls onLeave, and the next entry is awaited at once. The
    // press listener stays, so pressing again without leaving still works.
    removeEventListener(rt::EventType::ROLL_OUT, this, kLeave);
    listenEnter();
    ClickBtn(e.target() ? e.target()->name : name);
}

// Names are matched exactly. An empty result means no page, and ClickBtn then opens nothing.
std::string ButtonMC::linkFor(std::string_view instanceName) {
    const rt::LinkAddresses links = rt::LinkAddresses::fromBuild();
    if (instanceName == "jorvex_btn")
        return rt::withQuery(links.portal, {{"utm_source", GM::s.HostName},
                                            {"utm_medium", "g_menulogo"},
                                            {"utm_campaign", "Valdrun"}});
    if (instanceName == "quillory_btn") return links.maker;
    if (instanceName == "faceBook_btn") return links.social;
    if (instanceName == "twitter_btn") return links.shortMessage;
    return {};
}

void ButtonMC::ClickBtn(const std::string& instanceName) {
    // Cards of the level select are dragged; a press there makes no click.
    if (!GM::s.selectLevelOpened) services::GameSound::gameSoundHandler("mouseClickBtn");
    gotoAndPlay("mouseDown");
    onMouseDown = true;
    const std::string page = linkFor(instanceName);
    // The platform may come without a web service, so the pointer is tested before use.
    if (!page.empty() && platform().web) platform().web->open(page);
}

// The arming listener from the constructor is kept, so a button added to the stage again after
// this works again.
void ButtonMC::ClearUp() {
    removeEventListener(rt::EventType::ROLL_OUT, this, kLeave);
    removeEventListener(rt::EventType::MOUSE_DOWN, this, kPress);
    removeEventListener(rt::EventType::ROLL_OVER, this, kEnter);
    removeFromParent();
}

std::shared_ptr<rt::TextField> ButtonMC::text(std::string_view part) const { return childAs<rt::TextField>(part); }

rt::MovieClipPtr ButtonMC::clip(std::string_view part) const { return childAs<rt::MovieClip>(part); }

} // namespace shell
