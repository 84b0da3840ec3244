/*
 * Plays the opening story and creates the two starting heroes. StoryClip halts itself on fixed
 * frames, and StartStory listens for releases that reach it from the clip's buttons: the next
 * button plays on, a choice button adds the heroes and jumps to the closing part. At its last
 * frame the clip queues the first battle and detaches itself, which StartStory notices in its
 * frame handler.
 */
#include "screens/start_story.hpp"

#include "combat/hero_class.hpp"
#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {

using services::GameSound;
using shell::GM;

constexpr const char* kRelease = "storyRelease";
constexpr const char* kLetGo = "storyLetGo";

void addHero(int type, int saveID, int battleNode, int villageNode) {
    // The nickname is drawn just before its hero joins.
    std::string nick = combat::HeroClass::getNewNickName(type);
    GM::s.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(type, saveID, 0, 0, battleNode, villageNode, nick));
}

} // namespace

StoryClip::StoryClip() {
    addFrameScript(1, [] { GameSound::gameSoundHandler("wakeup"); });
    for (int f : kStops) addFrameScript(f, [this] { stop(); });
    addFrameScript(kLastFrame, [this] {
        GM::s.GamePageArr.emplace_back("FirstStartGame");
        stop();
        // The clip is still running its own script here. StartStory keeps holding it, so detaching
        // does not destroy it, and the reference is dropped later in the frame handler.
        removeFromParent();
    });
}

// The codes are compared whole, so a regional form such as "fr-CA" gets the English clip.
const char* StartStory::clipFor(const std::string& language) {
    if (language == "zh-CN" || language == "zh-TW") return "StartStoryZh";
    if (language == "fr") return "StartStoryFr";
    if (language == "es") return "StartStoryEs";
    if (language == "filipino") return "StartStoryFilipino";
    return "StartStoryEn";
}

StartStory::StartStory() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "storySetUp", [this](rt::Event& e) {
        if (e.target() == this) setUp();
    });
}

StartStory::~StartStory() = default;

void StartStory::setUp() {
    // Being added to the stage again must not create a second clip or start the story over.
    if (setUp_) return;
    setUp_ = true;
    story = rt::Library::create(clipFor(GM::s.Language));
    if (!story) story = rt::make<rt::MovieClip>();
    addChild(story);
    if (auto tv = story->getChildByName("OldTVEffect_mc")) tv->removeFromParent();
    addEventListener(rt::EventType::MOUSE_UP, this, kRelease, [this](rt::Event& e) { onRelease(e); });
    listening_ = true;
    // Once the clip has taken itself off, the empty screen lets go of it and of its pictures.
    addEventListener(rt::EventType::ENTER_FRAME, this, kLetGo, [this](rt::Event&) {
        if (story && story->parent()) return;
        story.reset();
        removeEventListener(rt::EventType::ENTER_FRAME, this, kLetGo);
    });
    GameSound::gameSoundHandler("boneFire");
}

void StartStory::onRelease(rt::Event& e) {
    if (!listening_ || !story || !e.target()) return;
    const std::string name = e.target()->name;
    if (name == "storyNextBtn") {
        // The counter goes up before the test below, so the sound belongs to the second press.
        clickTimeInc += 1;
        if (auto* btn = dynamic_cast<shell::ButtonMC*>(e.target())) btn->ClearUp();
        story->play();
        if (clickTimeInc == 2) GameSound::gameSoundHandler("storyFightBackSound");
    } else if (name == "chooseBtn1" || name == "chooseBtn2") {
        const bool mage = name == "chooseBtn1";
        // Both choices start with a hero of type 0 at the same nodes. The second hero is type 2
        // for chooseBtn1 and type 3 for chooseBtn2, and the save IDs differ between the choices:
        // 100 and 101, or 102 and 103.
        addHero(0, mage ? 100 : 102, 1, 0);
        addHero(mage ? 2 : 3, mage ? 101 : 103, 13, 5);
        // The jump comes before the lookups, so they search the frame it lands on.
        story->gotoAndPlay("close");
        if (auto m = story->getChildByName("addMage_mc")) m->visible = mage;
        if (auto w = story->getChildByName("addWarrior_mc")) w->visible = !mage;
        // Releases end with the choice; a second one would add two more heroes.
        endInput();
    }
}

void StartStory::endInput() {
    removeEventListener(rt::EventType::MOUSE_UP, this, kRelease);
    listening_ = false;
    GameSound::gameSoundHandler("storyChoose");
}

} // namespace screens
