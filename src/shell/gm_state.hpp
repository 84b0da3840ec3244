#pragma once
// The whole state of the running game, shared by every part: the class-level fields of the
// game manager, grouped by topic. There is one copy (GM::s); a write is seen at once by every
// later reader. Tests put every field back to its initial value with GM::resetState().
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/an_enemy_type.hpp"
#include "runtime/display.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/tables.hpp"

namespace combat {
struct AnEnemyType;
}
namespace battle {
class Hero;
class Enemy;
} // namespace battle

namespace shell {

struct DamageTick {
    int damage = 0;  // damage dealt to the enemy
    int tick = 0;    // GTInc of the hit
};

struct GMState {
    // A. Screen state, mode and device facts
    std::string GameState = "loading";
    std::string GameMode = "normal";
    std::vector<std::string> GamePageArr;
    bool needPausePage = false;
    bool duringLevelProgressBar = false;
    bool enemyDied = false;
    bool onTouchDevice = false;
    bool lessFrame = false;
    bool OnAndroid = true;
    double appScale = 1;
    double tallerY = 0;
    double bgScale = 1;
    int deviceWidth = 0;
    int deviceHeight = 0;
    std::string Language = "en";
    int LanguageIndex = 0;
    std::string currentMusic = "empty";
    std::string HostName = "empty";
    bool onSponsorSite = false;
    // The level select stands (its cards are dragged): set when it opens, cleared when it
    // closes. The level select's own flag, kept here so the shell and the buttons can read it.
    bool selectLevelOpened = false;
    // The level select's cards may be dragged (false while its hard-mode hint shows), and a
    // card drag is under way: the level select's own flags, kept here for the input routing.
    bool canDragLvCard = true;
    bool onDragMove = false;
    // The name of the village's open panel, "empty" while none is open (the village screen
    // sets it; the grid and the input routing read it).
    std::string ctPanel = "empty";

    // B. Display layers, bottom to top (created by start-up)
    std::shared_ptr<rt::Sprite> bgLayer, troopsBtnLayer, gridLayer, groundBulletLayer, heroLayer, bulletLayer,
        effectLayer, dropLayer, uiLayer, topLayer;

    // C. Units and rosters
    std::shared_ptr<battle::Enemy> enemy;
    std::vector<std::shared_ptr<battle::Hero>> heroSeq;
    std::vector<std::shared_ptr<AHeroSaveData>> createHeroIDArr;
    std::vector<std::shared_ptr<AHeroSaveData>> heroDataArr;
    std::vector<std::string> heroName;
    std::vector<std::string> heroManNickName;
    std::vector<std::string> heroWomanNickName;
    combat::AnEnemyType curEnemyType;  // the type of the current room; a default record until the first room

    // D. Economy and the counters of one battle
    double GoldCoin = 1000;
    double SurviveCoin = 1000;
    int DiamondN = 5;
    double roundGoldN = 0;
    int roundDiamondN = 0;
    int roundItemN = 0;
    int roundEnemyN = 0;
    int bestSurviveScore = 0;

    // E. Rooms and progress
    int roomN = 0;
    int maxRN = 0;
    bool normalPass = false;
    int curLvN = 0;
    int levelGroupN = 0;
    int ChapterN = 0;
    std::vector<TimeRank> RoomTimeArr = initialRoomTimeArr();
    std::vector<TimeRank> SurviveRoomTimeArr = initialRoomTimeArr();
    int EInc = 0;
    int GTInc = 0;
    std::vector<DamageTick> DPSArr;

    // F. Tables of skills, shop, items, achievements and tutorial
    std::vector<SkillRow> SkillArr = initialSkillArr();
    std::vector<ShopRow> ShopArr = initialShopArr();
    std::vector<ItemRow> ItemArr = initialItemArr();
    std::vector<AchRow> AchArr = initialAchArr();
    std::vector<TimeRank> RankTimeCheck = initialRankTimeCheck();
    std::vector<std::string> tipsArr = initialTipsArr();
    std::vector<int> skillUnlcok = initialSkillUnlcok();
    int unlockMobileAchN = 0;
    // The rows of the "unlockMobileAch" words still waiting, in order: when one check reaches
    // several awards, each word reports its own row (unlockMobileAchN alone holds only the last).
    std::vector<int> unlockMobileAchRows;

    // G. Tuning values of skills (recomputed from the shop levels before they are read)
    double StrikeMulti = 5;
    double HealMulti = 4;
    double ChillMulti = 5;
    double MarkedDamage = 2;
    double ArmorPercent = 0.7;
    double thunderMulti = 9;
    int debuffIncrease = 0;
    double IceDropMulti = 9;
    int UrlFrozenInc = 90;
    double PowerPercent = 0.7;
    int powerUpTime = 150;
    int InspireTime = 90;
    int ImmuneTime = 180;
    double PunlishDamage = 5;
    int ReviveHeroN = 0;
    double BloodDrinkEffect = 0.5;
    int breakMultiN = 100;
    double maxHpAdd = 0;
    // constants
    int BreakTMax = 2;
    int BloodDrinkTime = 450;
    double powerUpDamage = 1.5;
    double dropDiamondChance = 0.8;

    // H. Item bonuses
    double itemWarriorAttackAdd = 0, itemPriestAttackAdd = 0, itemMageAttackAdd = 0, itemArcherAttackAdd = 0;
    double itemAllHeroAttackAdd = 0;
    double itemMaxHpAdd = 0;
    double itemHpRecover = 0;
    double itemWarriorArmorAdd = 0, itemPriestArmorAdd = 0, itemMageArmorAdd = 0, itemArcherArmorAdd = 0;
    double itemDropCoinAdd = 0;

    // I. Settings
    bool soundOn = true;
    bool musicOn = true;
    std::string videoQ = "HIGH";
    std::int64_t RewardVideoDate = 0;  // milliseconds; start-up sets the time at program start

    // J. Screen shake and the level-select drag
    int shakeScreenInc = 0;
    int onMoveStageX = 0;
    int onMovePreStageX = 0;
    int onMovePanX = 0;

    // K. Save slots (entries 3 to 5 are used)
    int curSlotN = 0;
    std::vector<bool> NoSavedDataArr = std::vector<bool>(6, true);
    std::vector<int> maxRNArr = std::vector<int>(6, 0);
    bool useLocalSave = false;
};

} // namespace shell
