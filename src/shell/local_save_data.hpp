#pragma once
// Moving a saved game to and from a slot record, and the checks a record passes before it
// reaches the game.
//
// A slot record holds "firstLog" (false once written: its presence marks a used slot) and the
// sixteen keys of the saved game:
//   "GoldCoin" number, "DiamondN" "roomN" "maxRN" "bestSurviveScore" whole numbers,
//   "normalPass" flag, "RoomTimeArr" "SurviveRoomTimeArr" lists of [frames, rank word],
//   "skillUnlcok" whole numbers, "heroRendedArr" flags, "tipsArr" words, "shopDataArr" and
//   "itemDataArr" whole numbers, "skillDataArr" [available, key code] pairs, "achDataArr"
//   [state, progress] pairs, "heroDataArr" flat, seven values per hero: type, save id, level,
//   experience, battle node, village node, nickname.
//
// A stored record is outside input. It is read whole into a fresh copy of the new-game
// object, and only that copy reaches the game: a value of the wrong kind or out of range
// keeps its new-game value, extra entries are ignored, missing ones take new-game values, and
// a hero that is incomplete or invalid is left out. Every repair is traced.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage.hpp"
#include "shell/game_save_object.hpp"

namespace shell {

// The highest level index a saved hero may have: well past any level a game reaches, and low
// enough that the fight numbers of every hero type stay within 32 bits.
inline constexpr int kMaxSavedHeroLevel = 9999;

struct SaveRecordReading {
    GameSaveObject object;           // the checked game
    std::vector<std::string> notes;  // what was repaired or left out, one line each
};

// Checks the values of a slot record into a copy of the new-game object.
SaveRecordReading readSaveRecord(const rt::ValueMap& data, const GameSaveObject& newGame);
// Writes the saved game as the values of a slot record ("firstLog" included).
void writeSaveRecord(const GameSaveObject& object, rt::Record& record);

// A whole number of the value within [lo, hi], if it is one.
std::optional<int> savedWholeNumber(const rt::Value& value, long long lo, long long hi);

// Keeps the stored bytes of an unusable record aside under a backup name (the record's name
// followed by ".damaged." and a number). True when the bytes are safe, so the record may be
// given up; false when they could not be copied (the record is then left as it is).
bool backUpDamagedRecord(rt::Storage& storage, const rt::Record& record, std::string* backupName = nullptr);

// Opens a record; an unusable one is backed up and given up, so it reads as empty. When the
// backup fails the record stays unusable and is never overwritten.
std::shared_ptr<rt::Record> openGameRecord(rt::Storage& storage, const std::string& name);

class LocalSaveData {
public:
    explicit LocalSaveData(std::shared_ptr<GameSaveObject> working) : gameSaveObject(std::move(working)) {}

    // The record in use.
    rt::Record* LocalCookie = nullptr;
    // The working object, the same one the game manager holds.
    std::shared_ptr<GameSaveObject> gameSaveObject;
    // The new-game snapshot that a read starts from (the initial values until it is set).
    std::shared_ptr<const GameSaveObject> newGameObject;

    // Writes the working object into LocalCookie and flushes it. On success the slot of
    // GM::s.curSlotN shows the saved maxRN and counts as used. False (traced) when nothing was
    // written; the stored record and the record in memory then keep their previous game.
    bool SaveToCookie();
    // Reads LocalCookie, checked, into the working object. False when the record holds no game
    // (absent, empty or unusable): the working object then holds a new game.
    bool LocalCookieToObject();
};

// Room times as the trace lines show them: "0,empty,120,Eagle".
std::string roomTimesText(const std::vector<TimeRank>& times);

} // namespace shell
