/*
 * Runs the game's screen flow from one shared state, GM::s. initGM builds the layers and
 * listeners; after that GamePageHandler runs on each frame, updates shake, hero spawning, awards
 * and music, and takes at most one word from GM::s.GamePageArr. runCommand turns that word into
 * building or clearing screens, saving, or a request to an outside service, and may queue a
 * follow-up word for a later frame. Screens that have left the display are released after each
 * command. Other code changes screens by appending words to the queue.
 */
#include "shell/gm.hpp"

#include <cmath>
#include <exception>

#include "battle/enemy.hpp"
#include "battle/game_ui.hpp"
#include "combat/enemy_list.hpp"
#include "combat/game_function.hpp"
#include "runtime/device.hpp"
#include "runtime/memory.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"
#include "services/bridges.hpp"
#include "services/game_sound.hpp"
#include "shell/fps.hpp"
#include "shell/game_bg.hpp"
#include "shell/mobile_log.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"
#include "shell/auto_pause_page.hpp"
#include "shell/ending_animation.hpp"
#include "shell/trans_cover.hpp"

namespace shell {
namespace {
// Not an owner: the manager constructed last, or null once that one is destroyed.
GM* g_instance = nullptr;

// Without input, neither the layer nor its children take the pointer. With input but without
// layerTargets, children can be pressed while the layer itself is never a target, as for bgLayer.
std::shared_ptr<rt::Sprite> makeLayer(const char* name, bool input, bool layerTargets) {
    auto layer = rt::make<rt::Sprite>();
    layer->name = name;
    layer->mouseEnabled = input && layerTargets;
    layer->mouseChildren = input;
    return layer;
}

void toAnalytics(const char* word) { services::GACell::gaCommand.emplace_back(word); }
void toGameServices(const char* word) { services::GameServiceCell::gsCommand.emplace_back(word); }
} // namespace

// Goes back to a fresh start. Class-level state outside GMState has to be reset by name here, or
// it would carry over; memory is handed back last, once the old state has been dropped.
void GM::resetState() {
    s = GMState{};
    Render::resetCache();
    GameBG::resetClassState();
    services::GameSound::reset();
    services::resetBridgeQueues();
    MobileLog::logString.clear();
    battle::Enemy::changeAbleAttackType = "empty";
    battle::GameUI::resetClassState();
    rt::returnFreedMemory();
}

GM* GM::instance() { return g_instance; }

GM::GM() {
    g_instance = this;
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady", [this](rt::Event&) { stageReady(); });
}

GM::~GM() {
    if (g_instance == this) g_instance = nullptr;
}

// The stage event only removes its own listener; the real set-up is initGM, which is called
// separately.
void GM::stageReady() { removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady"); }

// Call once, with the manager already on the stage: without a stage the focus-loss listener isn't
// registered, and a second call would add another ten layers.
void GM::initGM() {
    AutoPausePage::bindSymbol();
    bindShellClips();
    // 1. Only the odd frames of a clip are captured and shown on a touch device.
    s.lessFrame = s.onTouchDevice;
    // 2. Save objects and records; the settings record may replace the language.
    s.RewardVideoDate = dateMillis();
    openRecords();
    // 3. Names.
    s.heroName = heroTypeNames();
    s.heroManNickName = heroManNickNames();
    s.heroWomanNickName = heroWomanNickNames();
    // 4. The enemy table.
    combat::EnemyList::initEnemyList();
    // 5. The new-game snapshot, taken while GameState is still "loading".
    takeNewGameSnapshot();
    // 6. The language index: after the records, so a stored language wins.
    combat::GameFunction::UpdateLanguageIndex();
    // 7. The ten layers, bottom to top.
    s.bgLayer = makeLayer("bgLayer", true, false);
    s.troopsBtnLayer = makeLayer("troopsBtnLayer", true, true);
    s.gridLayer = makeLayer("gridLayer", true, true);
    s.groundBulletLayer = makeLayer("groundBulletLayer", false, false);
    s.heroLayer = makeLayer("heroLayer", false, false);
    s.bulletLayer = makeLayer("bulletLayer", false, false);
    s.effectLayer = makeLayer("effectLayer", false, false);
    s.dropLayer = makeLayer("dropLayer", true, true);
    s.uiLayer = makeLayer("uiLayer", true, true);
    s.topLayer = makeLayer("topLayer", false, false);
    // Each child is added above the one before, so this list is the drawing order and must match
    // the order wanted on screen.
    for (auto* layer : {&s.bgLayer, &s.troopsBtnLayer, &s.gridLayer, &s.groundBulletLayer, &s.heroLayer, &s.bulletLayer,
                        &s.effectLayer, &s.dropLayer, &s.uiLayer, &s.topLayer})
        addChild(*layer);
    s.uiLayer->x = 0;
    s.uiLayer->y = 0;
    // 8. The frame meter.
    fps = rt::make<FPS>();
    fps->mouseEnabled = false;
    fps->mouseChildren = false;
    // topLayer takes no input, so neither the meter nor the cover can catch a press.
    s.topLayer->addChild(fps);
    // 9. The transition cover.
    blackTransCover = makeBlackTransCover();
    blackTransCover->scaleX = blackTransCover->scaleY = s.appScale;
    // Added after the meter, so the cover is drawn over it.
    s.topLayer->addChild(blackTransCover);
    // 10. Keep the screen awake.
    if (platform().device) platform().device->requestKeepAwake();
    // 11. Listeners: the frame loop; focus loss on the display root; presses and releases
    // whose target lies inside the game manager.
    addEventListener(rt::EventType::ENTER_FRAME, this, "GamePageHandler", [this](rt::Event&) { GamePageHandler(); });
    if (rt::Stage* root = stage())
        root->addEventListener(rt::EventType::DEACTIVATE, this, "onDeactivate", [this](rt::Event&) { onDeactivate(); });
    addEventListener(rt::EventType::MOUSE_DOWN, this, "onMouseDown", [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        onMouseDown(m.target(), m.stageX, m.stageY);
    });
    addEventListener(rt::EventType::MOUSE_UP, this, "onMouseUpHandler", [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        onMouseUpHandler(m.target(), m.stageX, m.stageY);
    });
}

// One frame of the game. The steps before the queue test run on each frame; a command runs only
// when a word is waiting, and only one per frame, so each screen change gets its own frame.
void GM::GamePageHandler() {
    shakeScreen();
    createHeroControl();
    checkNewAchControl();
    // The music fades stand before the early return, or they would halt whenever the queue is
    // empty.
    services::GameSound::BGMDownSlowly();
    services::GameSound::BGMUpSlowly();
    services::GameSound::BGMHalfDownSlowly();
    if (s.GamePageArr.empty()) return;
    // The word leaves the queue after it ran, also when it failed part-way.
    const std::string word = s.GamePageArr.front();
    const bool away = s.GameState == "leaved";
    const std::string before = s.GameState;
    // The word was copied because a command may append to the queue, which can move the strings it
    // holds. A failed command is traced and the frame goes on.
    try {
        runCommand(word);
    } catch (const std::exception& e) {
        rt::trace("GamePage " + word + " failed: " + e.what());
    }
    // One line per change of screen, for scripted runs to follow the game.
    if (s.GameState != before) rt::trace("state " + s.GameState + " after " + word);
    // A film that ends while the game is away queues the next screen, which sets its state.
    // The game stays away, and the resume returns to the screen that now stands.
    if (away && s.GameState != "leaved") {
        loseFocusGameState = s.GameState;
        s.GameState = "leaved";
    }
    // Commands append at the back, so the front is still the word that ran: [leaveBattle] grows to
    // [leaveBattle, addTroopsPage], and [addTroopsPage] is left for the next frame. The test
    // covers a queue emptied by the command itself.
    if (!s.GamePageArr.empty()) s.GamePageArr.erase(s.GamePageArr.begin());
    releaseScreensGone();
}

// A screen without a parent counts as gone and its pointer is dropped. A builder must therefore
// put its screen on the display within its own command, or it is released right after. The ending
// film, for example, removes itself and is dropped here after the next command.
void GM::releaseScreensGone() {
    bool released = false;
    for (auto* screen : {&startStory, &mainMenu, &troopsPage, &gameBG, &bgContainer, &troopsPageBg, &gameUI,
                         &endingAnimation, &selectLevelPage})
        if (*screen && !(*screen)->parent()) {
            screen->reset();
            released = true;
        }
    if (released) rt::returnFreedMemory();
}

// Shifts the whole manager by a random offset that shrinks as the counter runs down. A counter of
// 100 is cut to 30, then lowered to 29, so d is 9 and a random value from 0 to 1 gives offsets
// from -9 to 9. Once the counter is below 3, d is 0 and the manager is back at exactly (0, 0).
void GM::shakeScreen() {
    if (s.shakeScreenInc <= 0) return;
    if (s.shakeScreenInc > 30) s.shakeScreenInc = 30;
    s.shakeScreenInc -= 1;
    const int d = s.shakeScreenInc / 3;
    x = -d + 2.0 * d * random();
    y = -d + 2.0 * d * random();
}

void GM::checkNewAchControl() {
    // Awards are checked at counts 1, 31, 61 and so on, not on each frame.
    if (s.GTInc % 30 == 1) combat::GameFunction::CheckNewAch();
}

void GM::restartTransCover() {
    if (blackTransCover) restartClip(*blackTransCover);
}

// Carries out one word. Words that leave a screen clear it now and queue the next screen, which is
// built on a later frame. An unknown word is only traced.
void GM::runCommand(const std::string& word) {
    using services::GameSound;
    if (word == "empty") {
    } else if (word == "addRender") {
        s.GameState = "render";
        buildCachingScreen();
        s.needPausePage = false;
    } else if (word == "addStartStory") {
        GameSound::gameMusicHandler("musicOff");
        s.GameState = "openStroy";
        buildStory();
    } else if (word == "FirstStartGame") {
        restartTransCover();
        s.GamePageArr.emplace_back("AddBattle");
    } else if (word == "addMainMenu") {
        s.GameState = "mainMenu";
        buildMainMenu();
        GameSound::gameMusicHandler("troops");
        s.needPausePage = false;
    } else if (word == "leaveTroopsToMainMenu") {
        clearUpTroopsPage();
        s.GamePageArr.emplace_back("addMainMenu");
    } else if (word == "addTroopsPage") {
        s.GameState = "troops";
        // The spawn queue is filled before the village is built, and spawning starts only once the
        // grid for the heroes stands.
        fillSpawnQueue(false);
        buildVillage();
        startSpawning();
        GameSound::gameMusicHandler("troops");
        toAnalytics("village");
        s.needPausePage = true;
    } else if (word == "selectLevel") {
        s.GameState = "selectLevel";
        s.selectLevelOpened = true;
        buildLevelSelect();
        clearUpTroopsPage();
        s.needPausePage = false;
    } else if (word == "SurviveBattle") {
        clearUpTroopsPage();
        s.GamePageArr.emplace_back("AddBattle");
        toAnalytics("surviveBattle");
    } else if (word == "AddBattle") {
        s.needPausePage = true;
        // A battle starts at the beginning of its block of ten rooms: room 37 goes back to 30,
        // room 9 to 0.
        s.roomN = 10 * static_cast<int>(std::floor(s.roomN / 10.0));
        fillSpawnQueue(true);
        buildBattle();
        // Set only after the battle is built, so an exception in buildBattle leaves the former
        // state, while startSpawning already sees "play".
        s.GameState = "play";
        startSpawning();
        // The round's totals cover one battle, so each new battle starts them at zero.
        s.roundGoldN = 0;
        s.roundDiamondN = 0;
        s.roundItemN = 0;
        s.roundEnemyN = 0;
        s.DPSArr.clear();  // a battle's first damage reading holds its own damage only
        showBattleBackgroundFrame();
        GameSound::gameMusicHandler("battleStart");
        toAnalytics("battle");
    } else if (word == "leaveBattle") {
        clearUpBattle();
        s.GamePageArr.emplace_back("addTroopsPage");
    } else if (word == "leaveBattleToMainMenu") {
        clearUpBattle();
        s.GamePageArr.emplace_back("addMainMenu");
    } else if (word == "AddEnding") {
        buildEnding();
        clearUpBattle();
        // As with a battle, the state changes only after the film is built and the battle is
        // cleared.
        s.GameState = "ending";
        GameSound::gameMusicHandler("ending");
        toAnalytics("ending");
    } else if (word == "refreshRoom") {
        refreshRoomEnemy();
        showBattleBackgroundFrame();
        // The cast gives null when no battle UI stands, and the skill check is then skipped.
        if (auto* ui = dynamic_cast<battle::GameUI*>(gameUI.get()); ui && ui->skillPanel) ui->skillPanel->checkUnlcokSkill();
        // Reports on rooms 1, 6, 11 and so on.
        if (s.roomN % 5 == 1) toAnalytics("pass5Lvs");
        // Saving comes last, so the record holds the refreshed room.
        SaveGameData();
    } else if (word == "loadCookieToGame") {
        // The record is loaded before the second part of the preparation begins.
        loadCookieToGame();
        PrepareRendPartTwo();
    } else if (word == "loadDefaultData") {
        loadDefaultData();
        MobileLog::append("load default data");
    } else if (word == "removeCookie") {
        removeCookie();
    } else if (word == "saveGameSettings") {
        saveGameSettings();
    } else if (word == "saveGameData") {
        SaveGameData();
    } else if (word == "sumbitScore") {
        toGameServices("submitScore");
    } else if (word == "listScorePanel") {
        toGameServices("showAllLeaderboards");
    } else if (word == "unlockMobileAch") {
        // Each word reports the row that queued it.
        int row = s.unlockMobileAchN;
        if (!s.unlockMobileAchRows.empty()) {
            // Rows are used in the order they were queued: with 4 and 9 waiting, the first word
            // reports 4 and the second 9. An empty list falls back to unlockMobileAchN.
            row = s.unlockMobileAchRows.front();
            s.unlockMobileAchRows.erase(s.unlockMobileAchRows.begin());
        }
        // The row is queued before its command, so it is there when the command is taken up.
        services::GameServiceCell::unlockRows.push_back(row);
        toGameServices("unlockAchievement");
    } else if (word == "showMobileAch") {
        toGameServices("showAchievements");
    } else if (word == "heroSetForward") {
        SetForward();
    } else {
        rt::trace("GamePage undefined" + word);
    }
}

} // namespace shell
