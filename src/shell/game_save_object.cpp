#include "shell/game_save_object.hpp"

#include <algorithm>
#include <memory>

#include "battle/troops_hero.hpp"
#include "runtime/trace.hpp"
#include "screens/key_names.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace shell {
namespace {

// The index in the roster of the first record with that save id, or -1.
int findSaveIDN(int saveID) {
    const auto& roster = GM::s.heroDataArr;
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i] && roster[i]->mySaveID == saveID) return static_cast<int>(i);
    return -1;
}

// The screen state the save goes by. While the game has lost focus that is the state it
// will return to, so a save made then treats the grid as the screen that is really showing.
std::string stateForSave() {
    const std::string& state = GM::s.GameState;
    if (state != "leaved") return state;
    const GM* gm = GM::instance();
    if (gm && gm->loseFocusGameState != "empty" && gm->loseFocusGameState != "leaved") return gm->loseFocusGameState;
    return state;
}

template <class T>
void growTo(std::vector<T>& list, std::size_t n) {
    if (list.size() < n) list.resize(n);
}

} // namespace

bool isRoomRankWord(const std::string& word) {
    return word == "empty" || word == "Thunder" || word == "Eagle" || word == "Rabbit" || word == "Turtle" ||
           word == "Snail";
}

std::string GameSaveObject::stringFromKeyCode(int keyCode) { return screens::stringFromKeyCode(keyCode); }

void GameSaveObject::copyTables(const GMState& st, const std::vector<bool>& captured) {
    GoldCoin = st.GoldCoin;
    DiamondN = st.DiamondN;
    roomN = st.roomN;
    maxRN = st.maxRN;
    normalPass = st.normalPass;
    bestSurviveScore = st.bestSurviveScore;
    // New pairs, value by value.
    RoomTimeArr.assign(st.RoomTimeArr.begin(), st.RoomTimeArr.end());
    SurviveRoomTimeArr.assign(st.SurviveRoomTimeArr.begin(), st.SurviveRoomTimeArr.end());
    // The tables are written entry by entry over their own length.
    growTo(skillUnlcok, st.skillUnlcok.size());
    for (std::size_t i = 0; i < st.skillUnlcok.size(); ++i) skillUnlcok[i] = st.skillUnlcok[i];
    growTo(heroRendedArr, captured.size());
    for (std::size_t i = 0; i < captured.size(); ++i) heroRendedArr[i] = captured[i];
    growTo(tipsArr, st.tipsArr.size());
    for (std::size_t i = 0; i < st.tipsArr.size(); ++i) tipsArr[i] = st.tipsArr[i];
    growTo(shopDataArr, st.ShopArr.size());
    for (std::size_t i = 0; i < st.ShopArr.size(); ++i) shopDataArr[i] = st.ShopArr[i].level;
    growTo(itemDataArr, st.ItemArr.size());
    for (std::size_t i = 0; i < st.ItemArr.size(); ++i) itemDataArr[i] = st.ItemArr[i].state;
    growTo(skillDataArr, st.SkillArr.size());
    for (std::size_t i = 0; i < st.SkillArr.size(); ++i)
        skillDataArr[i] = {st.SkillArr[i].available, st.SkillArr[i].keyCode};
    growTo(achDataArr, st.AchArr.size());
    for (std::size_t i = 0; i < st.AchArr.size(); ++i) achDataArr[i] = {st.AchArr[i].state, st.AchArr[i].progress};
}

void GameSaveObject::SaveDataToObject() {
    GMState& st = GM::s;
    rt::trace("save to object when" + st.GameState);
    copyTables(st, Render::heroRendedArr);

    // A survive run's squad is not the player's own: the roster and the saved list stay.
    if (st.GameMode == "survive") return;
    const std::string state = stateForSave();
    if (state == "loading" || state == "mainMenu" || state == "render") {
        heroDataArr.clear();
        rt::trace("save default data to consGameDataObject~~~");
        return;
    }
    // The progress of every hero on the grid reaches its record. Its node is a battle node
    // in "play" and "paused"; in "troops", "selectLevel" and every other state it is taken
    // as its village node.
    const bool battleNode = state == "play" || state == "paused";
    if (gridHeroes) {
        for (const battle::TroopsHero* unit : gridHeroes()) {
            if (!unit) continue;
            const int n = findSaveIDN(unit->mySaveID);
            if (n < 0) {
                rt::trace("Can not find that hero 's save ID=" + std::to_string(unit->mySaveID));
                continue;
            }
            AHeroSaveData& rec = *st.heroDataArr[static_cast<std::size_t>(n)];
            rec.myID = unit->myID;
            rec.myLv = unit->myLv;
            rec.curXP = unit->curXP;
            rec.myNickName = unit->myNickName;
            if (battleNode)
                rec.myBattleNID = unit->myNID;
            else
                rec.myVillageNID = unit->myNID;
        }
    }
    heroDataArr.clear();
    heroDataArr.reserve(st.heroDataArr.size());
    for (const auto& rec : st.heroDataArr)
        if (rec) heroDataArr.push_back(*rec);
}

void GameSaveObject::LoadSaveObjectToGame() const {
    GMState& st = GM::s;
    st.GoldCoin = GoldCoin;
    st.DiamondN = DiamondN;
    st.roomN = roomN;
    st.maxRN = maxRN;
    st.normalPass = normalPass;
    st.bestSurviveScore = bestSurviveScore;
    st.SurviveRoomTimeArr.assign(SurviveRoomTimeArr.begin(), SurviveRoomTimeArr.end());
    st.RoomTimeArr.assign(RoomTimeArr.begin(), RoomTimeArr.end());
    for (std::size_t i = 0; i < skillUnlcok.size() && i < st.skillUnlcok.size(); ++i)
        st.skillUnlcok[i] = skillUnlcok[i];
    std::vector<bool>& captured = Render::heroRendedArr;
    for (std::size_t i = 0; i < heroRendedArr.size() && i < captured.size(); ++i) captured[i] = heroRendedArr[i];
    for (std::size_t i = 0; i < tipsArr.size() && i < st.tipsArr.size(); ++i) st.tipsArr[i] = tipsArr[i];
    for (std::size_t i = 0; i < shopDataArr.size() && i < st.ShopArr.size(); ++i) st.ShopArr[i].level = shopDataArr[i];
    for (std::size_t i = 0; i < itemDataArr.size() && i < st.ItemArr.size(); ++i) st.ItemArr[i].state = itemDataArr[i];
    std::vector<std::shared_ptr<AHeroSaveData>> roster;
    roster.reserve(heroDataArr.size());
    for (const AHeroSaveData& h : heroDataArr) roster.push_back(std::make_shared<AHeroSaveData>(h));
    st.heroDataArr = std::move(roster);
    for (std::size_t i = 0; i < skillDataArr.size() && i < st.SkillArr.size(); ++i) {
        SkillRow& row = st.SkillArr[i];
        row.available = skillDataArr[i].available;
        row.keyCode = skillDataArr[i].keyCode;
        row.keyLabel = stringFromKeyCode(row.keyCode);
    }
    for (std::size_t i = 0; i < achDataArr.size() && i < st.AchArr.size(); ++i) {
        st.AchArr[i].state = achDataArr[i].state;
        st.AchArr[i].progress = achDataArr[i].progress;
    }
}

GameSaveObject GameSaveObject::newGame() {
    const GMState fresh{};
    GameSaveObject out;
    out.copyTables(fresh, Render::initialHeroRendedArr());
    return out;
}

} // namespace shell
