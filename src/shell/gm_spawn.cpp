/*
 * Turns saved hero records into heroes standing on grid nodes, one record at a time. The queue is
 * filled from the roster, or from a fixed squad in survive battles; createHeroControl then paces
 * the placing and picks the village or battle creator by GameState. Both creators settle a node,
 * write it back to the record, mark it taken, fill the hero and re-sort the layer. Queue, roster
 * and hero layer sit in the shared state GM::s, while startSpawning resets only the pacing
 * counters.
 */
#include <cmath>
#include <exception>
#include <string>

#include "battle/troops_hero.hpp"
#include "combat/effects.hpp"
#include "combat/fight_data.hpp"
#include "combat/hero_class.hpp"
#include "runtime/trace.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"

// Hero spawning: the queue of records to place, the paced placing on the grid, and the
// depth sort of the hero layer.

namespace shell {
namespace {

// The cached frames of a hero type, or nothing for a type the cache has no entry for.
void giveCachedFrames(battle::TroopsHero& h, int type) {
    // A negative type wraps to a huge index here, so each use tests type first. The three tables
    // are checked separately; one that is too short leaves its hero field as it was.
    const auto i = static_cast<std::size_t>(type);
    if (type >= 0 && i < Render::HeroBMPDArr.size()) h.bmpDataArr = Render::HeroBMPDArr[i];
    if (type >= 0 && i < Render::HeroPSArr.size()) h.posiSizeArr = Render::HeroPSArr[i];
    if (type >= 0 && i < Render::LabelsArr.size()) h.mcLabels = Render::LabelsArr[i];
}

// The battle hero. Until the battle has its own hero class, a grid hero stands in for it.
std::shared_ptr<battle::TroopsHero> newBattleHero() {
    if (GM::makeBattleHero)
        if (auto h = GM::makeBattleHero()) return h;
    return rt::make<battle::TroopsHero>();
}

} // namespace

GameBG* GM::grid() const { return GameBG::current(); }

void GM::fillSpawnQueue(bool battle) { loadHeroSeqToGame(!battle); }

void GM::loadHeroSeqToGame(bool village) {
    // The queue holds the roster's own records: a record sold or dropped from the roster
    // meanwhile stays whole until its turn.
    s.createHeroIDArr = {};
    if (!village && s.GameMode == "survive") {
        provideSurviveHeroes();
    } else {
        for (const auto& record : s.heroDataArr) s.createHeroIDArr.push_back(record);
    }
}

void GM::provideSurviveHeroes() {
    struct Member {
        int type, saveID, battleNID, villageNID;
    };
    // These records are new objects outside heroDataArr, so nodes written to them while spawning
    // do not change the roster.
    static constexpr Member kSquad[] = {{0, 100, 1, 0},  {0, 101, 2, 1},  {1, 102, 13, 2}, {1, 103, 14, 3},
                                        {2, 104, 15, 4}, {2, 105, 17, 5}, {3, 106, 16, 6}, {3, 107, 22, 7}};
    for (const Member& m : kSquad)
        s.createHeroIDArr.push_back(std::make_shared<AHeroSaveData>(
            m.type, m.saveID, 0, 0, m.battleNID, m.villageNID, combat::HeroClass::getNewNickName(m.type)));
}

void GM::startSpawning() {
    perHeroInc = 0;
    perHeroInterval = 10;
}

void GM::createHeroControl() {
    if (perHeroInc == 1000 || s.GameState == "paused" || s.GameState == "leaved") return;
    // The two counters meet halfway: from 0 and 10, five calls lead to 5 and 5, and the sixth
    // places a hero. The interval is not reset afterwards, so from 0 and 5 the next hero comes on
    // the fourth call, the two after it on the second, and later ones on every call.
    if (perHeroInc < perHeroInterval) {
        perHeroInc += 1;
        perHeroInterval -= 1;
        return;
    }
    // Returning on an empty queue makes the save further down run once, on the call that takes the
    // last record.
    if (s.createHeroIDArr.empty()) return;
    const std::shared_ptr<AHeroSaveData> record = s.createHeroIDArr.front();
    s.createHeroIDArr.erase(s.createHeroIDArr.begin());
    if (record) {
        if (s.GameState == "troops") {
            createTroopsHero(record);
        } else {
            createHero(record);
        }
    }
    perHeroInc = 0;
    if (!s.createHeroIDArr.empty()) return;
    if (s.GameState == "play") {
        if (setAllSkillCDAlmostReady) setAllSkillCDAlmostReady();
        SaveGameData();
    } else if (s.GameState == "troops") {
        SaveGameData();
    }
}

namespace {

// Steps shared by both kinds of hero once its node is known and taken.
void standOnNode(battle::TroopsHero& h, const AHeroSaveData& record, BGNode& node) {
    h.rended = true;
    h.myID = record.myID;
    h.mySaveID = record.mySaveID;
    h.curXP = record.curXP;
    h.myLv = record.myLv;
    h.myNickName = record.myNickName;
    h.myNID = node.NID;
    giveCachedFrames(h, record.myID);
    h.x = GameBG::nodeStageX(node);
    h.y = GameBG::nodeStageY(node);
    h.onLeftSide = true;
    h.scaleX = 1;
    h.initBO();
}

} // namespace

void GM::createTroopsHero(const std::shared_ptr<AHeroSaveData>& record) {
    GameBG* g = grid();
    if (!g || !record) return;
    int n = record->myVillageNID;
    if (n == -1) {
        n = g->findAnEmptyNode();
        record->myVillageNID = n;
    }
    // Catches a stored node that is off the grid or already taken. The range tests come first so
    // that NodeArr is not indexed out of bounds, and -1 skips the block.
    if (n != -1 && (n < 0 || n >= GameBG::kNodeCount || GameBG::NodeArr[static_cast<std::size_t>(n)]->hasHeroOn)) {
        n = g->findAnEmptyNode();
        record->myVillageNID = n;
    }
    if (n == -1) {
        rt::trace("no that node" + std::to_string(n));
        return;
    }
    BGNode& node = *GameBG::NodeArr[static_cast<std::size_t>(n)];
    node.hasHeroOn = true;
    auto hero = rt::make<battle::TroopsHero>();
    standOnNode(*hero, *record, node);
    s.heroLayer->addChild(hero);
    node.myHero = hero;
    SetForward();
    combat::FightData::initUnitFightData(*hero);
    combat::EffectFactory::AddEffect("spawnHeroRainBowLight", toInt(hero->x), toInt(hero->y));
}

void GM::createHero(const std::shared_ptr<AHeroSaveData>& record) {
    GameBG* g = grid();
    if (!g || !record) return;
    int n = record->myBattleNID;
    // A battle record pointing at kRainbowPoint is treated like one with no node and gets a free
    // one.
    if (n == -1 || n == GameBG::kRainbowPoint) {
        n = g->findAnEmptyNode();
        record->myBattleNID = n;
    }
    if (n != -1 && (n < 0 || n >= GameBG::kNodeCount || GameBG::NodeArr[static_cast<std::size_t>(n)]->hasHeroOn)) {
        n = g->findAnEmptyNode();
        record->myBattleNID = n;
    }
    if (n == -1) {
        rt::trace("no that node" + std::to_string(n));
        return;
    }
    BGNode& node = *GameBG::NodeArr[static_cast<std::size_t>(n)];
    node.hasHeroOn = true;
    std::shared_ptr<battle::TroopsHero> hero = newBattleHero();
    standOnNode(*hero, *record, node);
    s.heroLayer->addChild(hero);
    if (appendHeroSeq) appendHeroSeq(hero);
    node.myHero = hero;
    SetForward();
    combat::FightData::initUnitFightData(*hero);
    // Copied after initUnitFightData, so the hero starts with whatever maximum that call leaves.
    hero->curHp = hero->maxHp;
    combat::EffectFactory::AddEffect("spawnHeroRainBowLight", toInt(hero->x), toInt(hero->y));
}

void GM::SetForward() {
    rt::Sprite* layer = s.heroLayer.get();
    if (!layer || layer->numChildren() <= 1) return;
    try {
        const int count = layer->numChildren();
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                // Both are fetched anew for each pair, because a swap changes which child stands
                // at i. A child at y 200 listed before one at y 150, 50 apart in x, is swapped, so
                // the one lower on screen draws later, in front.
                const rt::DisplayObjectPtr a = layer->getChildAt(i);
                const rt::DisplayObjectPtr b = layer->getChildAt(j);
                if (std::fabs(a->x - b->x) < 300 && a->y > b->y + 1) layer->swapChildrenAt(i, j);
            }
        }
    } catch (const std::exception&) {
        rt::trace("setDisplayOder Error");
    }
}

} // namespace shell
