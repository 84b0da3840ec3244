#pragma once
// The game manager: the display root of the game, the owner of the global state, the frame
// loop with its screen command queue, and the screens and records of the running game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/gm_state.hpp"

namespace rt {
class Record;
}
namespace battle {
class TroopsHero;
}

namespace shell {

class FPS;
class GameSaveObject;
class LocalSaveData;
class Render;
class GameBG;
struct AHeroSaveData;

class GM : public rt::Sprite {
public:
    // The class-level fields of the game manager.
    static inline GMState s{};
    // Puts every class-level field back to its initial value (a fresh program start), and the
    // class-level state of the neighbours the shell drives (sound fades, bridge queues, log).
    static void resetState();
    // The one game manager, once start-up created it.
    static GM* instance();

    GM();
    ~GM() override;

    // Prepares everything that lives for the whole run (called once by start-up).
    void initGM();

    // The frame handler: shake, spawning, the achievement trigger, the music fades, then
    // exactly one command word of GamePageArr.
    void GamePageHandler();
    // Runs one command word (the frame loop's table).
    void runCommand(const std::string& word);
    void shakeScreen();
    void checkNewAchControl();

    // --- Instance fields ---
    // Screens and backgrounds built by the screen commands.
    std::shared_ptr<Render> render;
    std::shared_ptr<rt::DisplayObject> startStory, mainMenu, troopsPage, gameBG, bgContainer, troopsPageBg, gameUI,
        endingAnimation, selectLevelPage;
    std::shared_ptr<rt::DisplayObject> blackTransCover;
    std::shared_ptr<FPS> fps;
    // The tap-to-resume page, whether it shows, and the screen state to return to.
    std::shared_ptr<rt::DisplayObject> autoPausePage;
    bool autoPausePageOn = false;
    std::string loseFocusGameState = "empty";
    // Spawn pacing: 1000 in perHeroInc means stopped.
    int perHeroInc = 1000;
    int perHeroInterval = 10;
    // Moves and distance of a level-select drag.
    int onMoveCheckInc = 0;
    int onMoveCheckDis = 0;
    // The saved game: the working object of every save and load, and the new-game snapshot.
    std::shared_ptr<GameSaveObject> gameSaveObject;
    std::shared_ptr<GameSaveObject> consGameDataObject;
    // The three slot records (slots 3, 4, 5), the list of them and the settings record; none
    // while the game runs without storage.
    std::shared_ptr<rt::Record> localCookie0, localCookie1, localCookie2;
    std::vector<std::shared_ptr<rt::Record>> localCookieArr;
    std::shared_ptr<rt::Record> settingCookie;
    // The reader and writer of a slot record.
    std::shared_ptr<LocalSaveData> localSaveData;

    // --- Screens, spawning and records (gm_screens.cpp, gm_records.cpp) ---
    // Hero spawning, one step per frame.
    void createHeroControl();
    // Screen builds and clear-ups.
    void buildCachingScreen();
    void buildStory();
    void buildMainMenu();
    void buildVillage();
    void buildLevelSelect();
    void buildBattle();
    void buildGrid(bool inBattle);
    void buildEnding();
    void clearUpTroopsPage();
    void clearUpBattle();
    void PrepareRendPartTwo();
    // Spawn queue filled from the roster (or the fixed survive squad in a battle).
    void fillSpawnQueue(bool battle);
    void startSpawning();
    // The depth sort of the hero layer.
    void SetForward();
    // The spawn queue: the roster's own records (true for the village), or the survive squad.
    void loadHeroSeqToGame(bool village);
    void provideSurviveHeroes();
    // Places one hero of the record on its node (or the first free one); nothing when no
    // node is free.
    void createTroopsHero(const std::shared_ptr<AHeroSaveData>& record);
    void createHero(const std::shared_ptr<AHeroSaveData>& record);
    // The grid that stands, or none.
    GameBG* grid() const;
    // The five layer clear-ups.
    void ClreaUpGroundBulletLayer();
    void ClearUpBullets();
    void ClearUpEffectLayer();
    void ClearUpDropLayer();
    void ClearUpHeroLayer();

    // --- Factories of the screens and units that later parts provide; none: nothing is
    // built in that place. Each returns a new object, not yet on a layer. ---
    static inline std::function<std::shared_ptr<rt::DisplayObject>()> makeStartStory, makeMainMenu, makeTroopsPage,
        makeSelectLevelPage, makeGameUI;
    static inline std::function<std::shared_ptr<battle::TroopsHero>()> makeEnemy;
    // The battle hero; none: a plain grid hero stands in for it.
    static inline std::function<std::shared_ptr<battle::TroopsHero>()> makeBattleHero;
    // Appends a battle hero to heroSeq (the battle provides it with its hero class).
    static inline std::function<void(const std::shared_ptr<battle::TroopsHero>&)> appendHeroSeq;
    // Makes every unlocked skill almost ready (the rule book provides it).
    static inline std::function<void()> setAllSkillCDAlmostReady;
    // The enemy object of the running battle, as built by the battle build.
    std::shared_ptr<battle::TroopsHero> enemyObject;
    // Records: saving and loading.
    void openRecords();
    void takeNewGameSnapshot();
    void SaveGameData();
    void saveGameSettings();
    void loadCookieToGame();
    void loadDefaultData();
    void removeCookie();
    // Which slot records hold a game (read once, at start-up).
    void updateCookiePreUseData();
    void loadGameSettings();
    // The next room: re-typing the enemy and the skill unlocks of the battle screen.
    void refreshRoomEnemy();
    void showBattleBackgroundFrame();
    // Pointer input heard on the game manager (gm_input.cpp).
    void onMouseDown(rt::DisplayObject* target, double stageX, double stageY);
    void mouseMoveHandler(double stageX);
    void onMouseUpHandler(rt::DisplayObject* target, double stageX, double stageY);
    // Routes a released button's instance name to the screen of the current state, then the
    // film's skip (gm_input.cpp).
    void ClickBtnHandler(const std::string& name);

    // Focus loss and the tap-to-resume page (gm_focus.cpp).
    void onDeactivate();
    void onActivate();
    void tapToRecoverGame();

    // Restarts the transition cover from its first frame.
    void restartTransCover();

private:
    void stageReady();
    // Lets go of the screens and backgrounds that have left the display, so that what they
    // hold (their rasters and textures among it) goes with them at once.
    void releaseScreensGone();
};

} // namespace shell
