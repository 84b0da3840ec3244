#include "shell/gm.hpp"

// The saved game and the settings: the slot records, the new-game snapshot and the record
// commands of the frame loop.

#include <exception>

#include "runtime/render.hpp"
#include "runtime/storage.hpp"
#include "runtime/trace.hpp"
#include "shell/game_save_object.hpp"
#include "shell/local_save_data.hpp"
#include "shell/platform.hpp"

namespace shell {
namespace {

constexpr const char* kSlotNames[3] = {"vdn1004_slot0", "vdn1004_slot1", "vdn1004_slot2"};
constexpr const char* kSettingsName = "vdnSettings1041";

bool isQualityWord(const std::string& w) { return w == "HIGH" || w == "MEDIUM" || w == "LOW"; }

// Writes the settings that the game holds into the record and flushes it.
bool writeSettings(rt::Record& rec) {
    const GMState& s = GM::s;
    rec.set("musicOn", s.musicOn);
    rec.set("soundOn", s.soundOn);
    rec.set("videoQ", s.videoQ);
    rec.set("RewardVideoDate", rt::DateMs{s.RewardVideoDate});
    rec.set("Language", s.Language);
    return rec.flush();
}

} // namespace

void GM::openRecords() {
    // 1. The working save object and its reader and writer.
    gameSaveObject = std::make_shared<GameSaveObject>();
    localSaveData = std::make_shared<LocalSaveData>(gameSaveObject);
    // 2. The three slot records.
    rt::Storage* storage = platform().storage;
    if (!storage) rt::trace("records: no storage; nothing is saved in this run");
    if (storage) {
        localCookie0 = openGameRecord(*storage, kSlotNames[0]);
        localCookie1 = openGameRecord(*storage, kSlotNames[1]);
        localCookie2 = openGameRecord(*storage, kSlotNames[2]);
    }
    localCookieArr = {localCookie0, localCookie1, localCookie2};
    // 3. Which slots hold a game.
    updateCookiePreUseData();
    // 4. The settings: written on the first start, read on every later one.
    if (!storage) return;
    settingCookie = openGameRecord(*storage, kSettingsName);
    if (!settingCookie->usable()) {
        rt::trace("records: the settings record cannot be read; the settings stay as they are");
        return;
    }
    if (settingCookie->absentOrNull("firstLog")) {
        settingCookie->set("firstLog", false);
        saveGameSettings();
    } else {
        loadGameSettings();
    }
}

void GM::updateCookiePreUseData() {
    for (std::size_t i = 0; i < 3; ++i) {
        const rt::Record* rec = i < localCookieArr.size() ? localCookieArr[i].get() : nullptr;
        if (!rec || !rec->usable() || rec->absentOrNull("firstLog")) {
            s.NoSavedDataArr[i + 3] = true;
            continue;
        }
        s.NoSavedDataArr[i + 3] = false;
        const auto maxRN = savedWholeNumber(rec->get("maxRN"), 0, 0x7fffffff);
        s.maxRNArr[i + 3] = maxRN.value_or(0);
    }
}

void GM::loadGameSettings() {
    if (!settingCookie) return;
    rt::Record& rec = *settingCookie;
    // A value of the wrong kind keeps what the game holds.
    const rt::Value& music = rec.get("musicOn");
    if (music.isFlag()) s.musicOn = music.flag();
    const rt::Value& sound = rec.get("soundOn");
    if (sound.isFlag()) s.soundOn = sound.flag();
    const rt::Value& quality = rec.get("videoQ");
    if (quality.isText() && isQualityWord(quality.text())) {
        s.videoQ = quality.text();
        rt::setQuality(rt::qualityFromName(s.videoQ));
    }
    // The time of the last reward video: never later than now, so a clock set back cannot
    // keep the video buttons locked.
    const rt::Value& date = rec.get("RewardVideoDate");
    const long long now = dateMillis();
    if (date.isDate()) {
        s.RewardVideoDate = date.dateMs() > now ? now : date.dateMs();
        if (date.dateMs() > now) rt::trace("settings: reward video date lies ahead; taken as now");
    }
    rec.set("RewardVideoDate", rt::DateMs{s.RewardVideoDate});
    const rt::Value& language = rec.get("Language");
    if (language.isText())
        s.Language = language.text();
    else
        rec.set("Language", s.Language);
}

void GM::saveGameSettings() {
    if (!settingCookie) return;
    const rt::Storage* storage = platform().storage;
    if (!writeSettings(*settingCookie) && storage && storage->canSave())
        rt::trace("settings: not written; they stay in memory");
}

void GM::takeNewGameSnapshot() {
    consGameDataObject = std::make_shared<GameSaveObject>();
    consGameDataObject->SaveDataToObject();
    if (localSaveData) localSaveData->newGameObject = consGameDataObject;
}

void GM::SaveGameData() {
    try {
        if (!gameSaveObject) return;
        gameSaveObject->SaveDataToObject();
        // Until the title screen starts a slot, nothing is written.
        if (!s.useLocalSave) return;
        rt::trace("save to cooike when" + s.GameState);
        const int index = s.curSlotN - 3;
        if (index < 0 || index >= static_cast<int>(localCookieArr.size())) {
            rt::trace("save: no slot " + std::to_string(s.curSlotN) + ", nothing written");
            return;
        }
        localSaveData->LocalCookie = localCookieArr[static_cast<std::size_t>(index)].get();
        // A slot that was not written is not followed by the settings.
        if (!localSaveData->SaveToCookie()) return;
        saveGameSettings();
    } catch (const std::exception& e) {
        rt::trace(std::string("save: failed: ") + e.what());
    }
}

void GM::loadCookieToGame() {
    if (!gameSaveObject) return;
    const int index = s.curSlotN - 3;
    const bool known = index >= 0 && index < static_cast<int>(localCookieArr.size());
    localSaveData->LocalCookie = known ? localCookieArr[static_cast<std::size_t>(index)].get() : nullptr;
    // The record is checked whole into a fresh object before anything in the game changes.
    localSaveData->LocalCookieToObject();
    gameSaveObject->LoadSaveObjectToGame();
}

void GM::loadDefaultData() {
    const int index = s.curSlotN - 3;
    if (localSaveData)
        localSaveData->LocalCookie = index >= 0 && index < static_cast<int>(localCookieArr.size())
                                         ? localCookieArr[static_cast<std::size_t>(index)].get()
                                         : nullptr;
    if (consGameDataObject) consGameDataObject->LoadSaveObjectToGame();
    if (gameSaveObject) gameSaveObject->SaveDataToObject();
}

void GM::removeCookie() {
    const int index = s.curSlotN - 3;
    if (index >= 0 && index < static_cast<int>(localCookieArr.size())) {
        rt::Record* rec = localCookieArr[static_cast<std::size_t>(index)].get();
        if (localSaveData) localSaveData->LocalCookie = rec;
        if (rec && !rec->clear())
            rt::trace("records: slot " + std::to_string(s.curSlotN) + " could not be deleted from storage");
    }
    if (s.curSlotN >= 0 && s.curSlotN < static_cast<int>(s.maxRNArr.size())) {
        s.maxRNArr[static_cast<std::size_t>(s.curSlotN)] = 0;
        s.NoSavedDataArr[static_cast<std::size_t>(s.curSlotN)] = true;
    }
    s.createHeroIDArr.clear();
}

} // namespace shell
