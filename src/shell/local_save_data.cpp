/*
 * Converts a game between its in-memory object and the named values of a stored record, and
 * handles records that cannot be read. Loading starts from a new-game object and replaces only
 * what passes its check, so one bad value costs that value and leaves a note, not the whole game.
 * Saving writes the values into the record, flushes it, and puts the old values back if the flush
 * fails. The reader and writer must agree on keys, list shapes and the order of the values in a
 * hero. A damaged record is discarded only once its bytes have been copied under another name.
 */
#include "shell/local_save_data.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/trace.hpp"
#include "shell/gm.hpp"

namespace shell {
namespace {

constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
// Rooms 0-359 are the normal and hard rooms, so their time list has at most 360 entries.
constexpr std::size_t kMaxRoomTimes = 360;
// The flat hero list has no separators, so this count alone tells where a hero begins; readHero
// and writeSaveRecord must change together with it.
constexpr std::size_t kHeroValues = 7;

// The words each tutorial entry moves through.
const std::vector<std::vector<std::string>>& tipWords() {
    // The row number is the index in tipsArr: a saved word counts only at its own entry, so adding
    // or moving a row changes which saves are accepted.
    static const std::vector<std::vector<std::string>> words = {
        {"hireMage", "hireMageDone"},
        {"toBattle", "toBattleAdd", "toBattleDone"},
        {"dragHero", "dragHeroDone"},
        {"newArcher", "newArcherAdd", "newArcherDone"},
        {"newPriest", "newPriestAdd", "newPriestDone"},
        {"FreeHero", "FreeHeroAdded"},
        {"LeaveBattleTip", "LeaveBattleTipAdded"},
        {"hardSurviveTip", "hardSurviveTipShowed"},
    };
    return words;
}

// Checked access to a record's values. A read that fails adds a note and leaves the target alone,
// which is why targets must hold their new-game values beforehand. It keeps references to the data
// and the notes, so both must outlive it.
class Reader {
public:
    Reader(const rt::ValueMap& data, std::vector<std::string>& notes) : data_(data), notes_(notes) {}

    // The value of a key, or none (noted) when it is absent.
    const rt::Value* get(const char* key) {
        const rt::Value* v = data_.find(key);
        // A stored null counts as absent, so callers that get a pointer can go straight to
        // checking the kind.
        if (!v || v->isNull()) {
            note(std::string(key) + " is missing: new-game value kept");
            return nullptr;
        }
        return v;
    }
    const rt::Value::List* list(const char* key) {
        const rt::Value* v = get(key);
        if (!v) return nullptr;
        if (!v->isList()) {
            note(std::string(key) + " is a " + rt::kindName(v->kind()) + ", not a list: new-game value kept");
            return nullptr;
        }
        return &v->list();
    }
    void whole(const char* key, int& field, long long lo, long long hi) {
        const rt::Value* v = get(key);
        if (!v) return;
        if (auto n = savedWholeNumber(*v, lo, hi))
            field = *n;
        else
            note(std::string(key) + " is not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi) +
                 ": new-game value kept");
    }
    void flag(const char* key, bool& field) {
        const rt::Value* v = get(key);
        if (!v) return;
        if (v->isFlag())
            field = v->flag();
        else
            note(std::string(key) + " is not a flag: new-game value kept");
    }
    // A list that has one entry per table row: extra entries are ignored, missing and invalid
    // ones keep the new-game value (the target already holds them).
    template <class T, class Fn>
    void table(const char* key, std::vector<T>& target, Fn&& entry) {
        const rt::Value::List* l = list(key);
        if (!l) return;
        if (l->size() > target.size())
            note(std::string(key) + " has " + std::to_string(l->size()) + " entries, " +
                 std::to_string(target.size()) + " read");
        else if (l->size() < target.size())
            note(std::string(key) + " has " + std::to_string(l->size()) + " entries: the rest keep new-game values");
        int bad = 0;
        // Stops at the shorter of the two lists. With 12 target entries and 10 saved ones, entries
        // 0 to 9 are tried and 10 and 11 stay as they are; the target never changes size.
        for (std::size_t i = 0; i < l->size() && i < target.size(); ++i)
            if (!entry((*l)[i], target[i], i)) ++bad;
        if (bad) note(std::string(key) + ": " + std::to_string(bad) + " invalid entries keep new-game values");
    }
    void note(std::string line) { notes_.push_back(std::move(line)); }

private:
    const rt::ValueMap& data_;
    std::vector<std::string>& notes_;
};

bool readTimeRank(const rt::Value& v, TimeRank& out) {
    if (!v.isList() || v.list().size() != 2) return false;
    auto frames = savedWholeNumber(v.list()[0], 0, kIntMax);
    const rt::Value& rank = v.list()[1];
    // Both halves are checked before out is touched, so a pair with good frames but an unknown
    // rank word writes nothing.
    if (!frames || !rank.isText() || !isRoomRankWord(rank.text())) return false;
    out = {*frames, rank.text()};
    return true;
}

// Unlike table, this can grow the target. With 40 new-game entries and 45 saved ones the result
// has 45; with 30 saved ones it has 40, the last ten from the new game.
void readRoomTimes(Reader& r, const char* key, std::vector<TimeRank>& target, std::size_t maxEntries) {
    const rt::Value::List* l = r.list(key);
    if (!l) return;
    std::size_t n = l->size();
    if (n > maxEntries) {
        r.note(std::string(key) + " has " + std::to_string(n) + " entries, " + std::to_string(maxEntries) + " read");
        n = maxEntries;
    }
    // The new-game list's entries stay where the record has none.
    std::vector<TimeRank> out = target;
    if (out.size() < n) out.resize(n);
    int bad = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!readTimeRank((*l)[i], out[i])) {
            // The slot may still hold a new-game entry, so a bad time is cleared to the default
            // instead of passing for a saved one.
            out[i] = TimeRank{};
            ++bad;
        }
    }
    if (bad) r.note(std::string(key) + ": " + std::to_string(bad) + " invalid room times read as no time");
    target = std::move(out);
}

// One hero from its seven values; none when any value is of the wrong kind or out of range.
std::optional<AHeroSaveData> readHero(const rt::Value::List& l, std::size_t at, std::string& why) {
    // Reads value k of the hero that begins at index at. A failure fills why, and the caller
    // returns at once, so the reason reported is that of the first bad value.
    auto num = [&](std::size_t k, long long lo, long long hi, const char* what) -> std::optional<int> {
        auto n = savedWholeNumber(l[at + k], lo, hi);
        if (!n) why = std::string(what) + " is not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi);
        return n;
    };
    auto id = num(0, 0, 11, "type");
    if (!id) return std::nullopt;
    auto saveID = num(1, std::numeric_limits<std::int32_t>::min(), kIntMax, "save id");
    if (!saveID) return std::nullopt;
    auto lv = num(2, 0, kMaxSavedHeroLevel, "level");
    if (!lv) return std::nullopt;
    auto xp = num(3, 0, 95, "experience");
    if (!xp) return std::nullopt;
    // The range check alone would let 47 through; 47 % 5 is 2, so it is refused, while 45 passes.
    if (*xp % 5 != 0) {
        why = "experience is not a step of 5";
        return std::nullopt;
    }
    // -1 means any free node. Whether the node is free is not checked here; the spawning code does
    // that when it places the hero.
    auto battle = num(4, -1, 24, "battle node");
    if (!battle) return std::nullopt;
    auto village = num(5, -1, 24, "village node");
    if (!village) return std::nullopt;
    const rt::Value& nick = l[at + 6];
    if (!nick.isText()) {
        why = "nickname is not a text";
        return std::nullopt;
    }
    return AHeroSaveData(*id, *saveID, *lv, *xp, *battle, *village, nick.text());
}

// A missing list keeps the new-game heroes, but a list that is present replaces them all, even if
// no hero in it can be read.
void readHeroes(Reader& r, std::vector<AHeroSaveData>& target) {
    const rt::Value::List* l = r.list("heroDataArr");
    if (!l) return;
    std::vector<AHeroSaveData> out;
    // Each group starts at g * 7, so a bad hero does not shift the ones after it. A list of 16
    // values gives two heroes and two left-over values, which are only noted.
    const std::size_t groups = l->size() / kHeroValues;
    for (std::size_t g = 0; g < groups; ++g) {
        std::string why;
        if (auto hero = readHero(*l, g * kHeroValues, why))
            out.push_back(std::move(*hero));
        else
            r.note("hero " + std::to_string(g) + " left out: its " + why);
    }
    if (l->size() % kHeroValues != 0)
        r.note("heroDataArr ends in " + std::to_string(l->size() % kHeroValues) +
               " values of an incomplete hero: left out");
    target = std::move(out);
}

rt::Value timeList(const std::vector<TimeRank>& times) {
    rt::Value::List out;
    out.reserve(times.size());
    for (const TimeRank& t : times) out.emplace_back(rt::Value::List{t.frames, t.rank});
    return out;
}

// The cast to T gives each value its plain element type before it is wrapped, which also holds for
// the bits of a std::vector<bool>.
template <class T>
rt::Value plainList(const std::vector<T>& values) {
    rt::Value::List out;
    out.reserve(values.size());
    for (const auto& v : values) out.emplace_back(static_cast<T>(v));
    return out;
}

// Puts the values of a record in memory back to an earlier copy.
void restoreRecord(rt::Record& record, const rt::ValueMap& before) {
    // The keys are collected first, because removing entries while walking the same map would
    // break the iteration. Removing all of them also drops keys that the earlier copy did not
    // have.
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.data()) keys.push_back(key);
    for (const std::string& key : keys) record.remove(key);
    for (const auto& [key, value] : before) record.set(key, value);
}

} // namespace

std::optional<int> savedWholeNumber(const rt::Value& value, long long lo, long long hi) {
    if (!value.isNumber()) return std::nullopt;
    const double d = value.number();
    // The finite test and the bounds come before the cast, since converting a double outside the
    // int range is undefined. 12.0 gives 12, while 12.5, NaN and infinity give none. Callers must
    // keep lo and hi within the int range.
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        return std::nullopt;
    return static_cast<int>(d);
}

SaveRecordReading readSaveRecord(const rt::ValueMap& data, const GameSaveObject& newGame) {
    // Starting from a copy of the new game is what makes "new-game value kept" true for every read
    // below.
    SaveRecordReading out{newGame, {}};
    GameSaveObject& o = out.object;
    Reader r(data, out.notes);

    if (const rt::Value* v = r.get("GoldCoin")) {
        if (v->isNumber() && std::isfinite(v->number()) && v->number() >= 0)
            o.GoldCoin = v->number();
        else
            r.note("GoldCoin is not a finite number of 0 or more: new-game value kept");
    }
    r.whole("DiamondN", o.DiamondN, 0, kIntMax);
    r.whole("roomN", o.roomN, 0, kIntMax);
    r.whole("maxRN", o.maxRN, 0, kIntMax);
    r.flag("normalPass", o.normalPass);
    r.whole("bestSurviveScore", o.bestSurviveScore, 0, kIntMax);
    readRoomTimes(r, "RoomTimeArr", o.RoomTimeArr, kMaxRoomTimes);
    readRoomTimes(r, "SurviveRoomTimeArr", o.SurviveRoomTimeArr, std::numeric_limits<std::size_t>::max());

    r.table("skillUnlcok", o.skillUnlcok, [](const rt::Value& v, int& out, std::size_t i) {
        // Slots 0-3 hold the unlocked row (0-3) or 5 while free; entry 4 counts the used slots.
        auto n = i < 4 ? savedWholeNumber(v, 0, 5) : savedWholeNumber(v, 0, 4);
        // 4 lies inside the range 0 to 5 but is neither a row nor the mark of a free slot, so it
        // is refused separately.
        if (!n || (i < 4 && *n == 4)) return false;
        out = *n;
        return true;
    });
    // The element is taken by value because a std::vector<bool> hands out a proxy: assigning to
    // the copied proxy still sets the bit in the target.
    r.table("heroRendedArr", o.heroRendedArr, [](const rt::Value& v, auto out, std::size_t) {
        if (!v.isFlag()) return false;
        out = v.flag();
        return true;
    });
    r.table("tipsArr", o.tipsArr, [](const rt::Value& v, std::string& out, std::size_t i) {
        if (!v.isText() || i >= tipWords().size()) return false;
        for (const std::string& w : tipWords()[i])
            if (w == v.text()) {
                out = w;
                return true;
            }
        return false;
    });
    r.table("shopDataArr", o.shopDataArr, [](const rt::Value& v, int& out, std::size_t) {
        auto n = savedWholeNumber(v, 0, 5);
        if (n) out = *n;
        return n.has_value();
    });
    r.table("itemDataArr", o.itemDataArr, [](const rt::Value& v, int& out, std::size_t) {
        auto n = savedWholeNumber(v, 0, 2);
        if (n) out = *n;
        return n.has_value();
    });
    r.table("skillDataArr", o.skillDataArr, [](const rt::Value& v, SkillSaveData& out, std::size_t) {
        // The two halves are read on their own: a damaged key code never takes an ascended
        // god's skill away. Any 32-bit code is kept as it is; one that no key has shows "Null".
        if (!v.isList() || v.list().size() != 2) return false;
        auto available = savedWholeNumber(v.list()[0], 0, 1);
        auto code = savedWholeNumber(v.list()[1], std::numeric_limits<std::int32_t>::min(), kIntMax);
        if (available) out.available = *available;
        if (code) out.keyCode = *code;
        // False here means at least one half was bad, so the entry is counted in the note although
        // a good half has already been stored.
        return available && code;
    });
    r.table("achDataArr", o.achDataArr, [](const rt::Value& v, AchSaveData& out, std::size_t) {
        if (!v.isList() || v.list().size() != 2) return false;
        auto state = savedWholeNumber(v.list()[0], 0, 2);
        auto progress = savedWholeNumber(v.list()[1], 0, kIntMax);
        // State and progress are accepted only together, unlike the halves of a skill: a good
        // state with a bad progress leaves the whole entry at its new-game value.
        if (!state || !progress) return false;
        out = {*state, *progress};
        return true;
    });
    // Must run before the corrections below, which mark captured heroes according to the roster
    // that was just read.
    readHeroes(r, o.heroDataArr);

    // The class heroes are always captured, and a god hero that the game owns must be.
    for (std::size_t t = 0; t < 4 && t < o.heroRendedArr.size(); ++t) {
        if (!o.heroRendedArr[t]) {
            r.note("heroRendedArr: class hero type " + std::to_string(t) + " is always captured");
            o.heroRendedArr[t] = true;
        }
    }
    for (const AHeroSaveData& h : o.heroDataArr) {
        const auto t = static_cast<std::size_t>(h.myID);
        // The size test keeps a hero type beyond the end of the captured list from being used as
        // an index.
        if (t < o.heroRendedArr.size() && !o.heroRendedArr[t]) {
            r.note("heroRendedArr: owned god hero type " + std::to_string(t) + " marked captured");
            o.heroRendedArr[t] = true;
        }
    }
    return out;
}

void writeSaveRecord(const GameSaveObject& o, rt::Record& rec) {
    // Loading takes a record without this key as holding no game, so its presence matters, not its
    // value.
    rec.set("firstLog", false);
    rec.set("GoldCoin", o.GoldCoin);
    rec.set("DiamondN", o.DiamondN);
    rec.set("roomN", o.roomN);
    rec.set("maxRN", o.maxRN);
    rec.set("normalPass", o.normalPass);
    rec.set("bestSurviveScore", o.bestSurviveScore);
    rec.set("RoomTimeArr", timeList(o.RoomTimeArr));
    rec.set("SurviveRoomTimeArr", timeList(o.SurviveRoomTimeArr));
    rec.set("skillUnlcok", plainList(o.skillUnlcok));
    rec.set("heroRendedArr", plainList(o.heroRendedArr));
    rec.set("tipsArr", plainList(o.tipsArr));
    rec.set("shopDataArr", plainList(o.shopDataArr));
    rec.set("itemDataArr", plainList(o.itemDataArr));
    rt::Value::List skills;
    skills.reserve(o.skillDataArr.size());
    for (const SkillSaveData& sk : o.skillDataArr) skills.emplace_back(rt::Value::List{sk.available, sk.keyCode});
    rec.set("skillDataArr", std::move(skills));
    rt::Value::List achs;
    achs.reserve(o.achDataArr.size());
    for (const AchSaveData& a : o.achDataArr) achs.emplace_back(rt::Value::List{a.state, a.progress});
    rec.set("achDataArr", std::move(achs));
    rt::Value::List heroes;
    heroes.reserve(o.heroDataArr.size() * kHeroValues);
    // The order must match the indexes in readHero: type, save id, level, experience, battle node,
    // village node, nickname. It differs from the field order of AHeroSaveData, where the nodes
    // come before the level.
    for (const AHeroSaveData& h : o.heroDataArr) {
        heroes.emplace_back(h.myID);
        heroes.emplace_back(h.mySaveID);
        heroes.emplace_back(h.myLv);
        heroes.emplace_back(h.curXP);
        heroes.emplace_back(h.myBattleNID);
        heroes.emplace_back(h.myVillageNID);
        heroes.emplace_back(h.myNickName);
    }
    rec.set("heroDataArr", std::move(heroes));
}

std::string roomTimesText(const std::vector<TimeRank>& times) {
    std::string out;
    for (const TimeRank& t : times) {
        if (!out.empty()) out += ',';
        out += std::to_string(t.frames);
        out += ',';
        out += t.rank;
    }
    return out;
}

bool backUpDamagedRecord(rt::Storage& storage, const rt::Record& record, std::string* backupName) {
    // The raw stored bytes are copied, not the parsed values, so the backup keeps even what could
    // not be read.
    const rt::StoredBytes stored = storage.read(record.name());
    if (stored.state != rt::StoredBytes::State::Present) {
        rt::trace("records: damaged record \"" + record.name() + "\" cannot be copied aside (" +
                  (stored.state == rt::StoredBytes::State::Failed ? stored.problem : std::string("nothing stored")) +
                  "): it is left in place");
        return false;
    }
    // The first backup name not yet in use, so an earlier backup is never replaced.
    for (int n = 1; n <= 99; ++n) {
        const std::string name = record.name() + ".damaged." + std::to_string(n);
        const rt::StoredBytes there = storage.read(name);
        // A name whose read failed may still be in use, so it is passed over like a present one.
        // If number 1 exists and 2 is absent, the copy goes to 2.
        if (there.state != rt::StoredBytes::State::Absent) continue;
        // A failed write ends the search without trying further names, and the function then
        // reports failure.
        if (!storage.write(name, stored.bytes)) break;
        rt::trace("records: damaged record \"" + record.name() + "\" kept as \"" + name + "\"");
        if (backupName) *backupName = name;
        return true;
    }
    rt::trace("records: damaged record \"" + record.name() + "\" could not be copied aside: it is left in place");
    return false;
}

std::shared_ptr<rt::Record> openGameRecord(rt::Storage& storage, const std::string& name) {
    auto rec = std::make_shared<rt::Record>(storage, name);
    // The order of the tests matters: the damaged content is discarded only after the backup
    // succeeded. Otherwise the record is returned still unusable, and loading from it gives a new
    // game.
    if (!rec->usable() && backUpDamagedRecord(storage, *rec)) rec->discardDamaged();
    return rec;
}

bool LocalSaveData::SaveToCookie() {
    if (!LocalCookie) {
        rt::trace("save: no record for slot " + std::to_string(GM::s.curSlotN) + ", nothing written");
        return false;
    }
    const GameSaveObject& o = *gameSaveObject;
    // A full copy, taken before writeSaveRecord changes the record, so that a failed flush can be
    // undone in memory.
    const rt::ValueMap before = LocalCookie->data();
    writeSaveRecord(o, *LocalCookie);
    rt::trace("Save cookie" + roomTimesText(o.RoomTimeArr));
    if (!LocalCookie->flush()) {
        // The stored record keeps its previous game; so does the copy in memory.
        restoreRecord(*LocalCookie, before);
        rt::trace("save: record \"" + LocalCookie->name() + "\" not written; it keeps its previous game");
        return false;
    }
    // The slot's entries change only after a successful flush, so they do not announce a game that
    // was not stored. A slot number outside the array is still saved but not mirrored here.
    const int slot = GM::s.curSlotN;
    if (slot >= 0 && slot < static_cast<int>(GM::s.maxRNArr.size())) {
        GM::s.maxRNArr[static_cast<std::size_t>(slot)] = o.maxRN;
        GM::s.NoSavedDataArr[static_cast<std::size_t>(slot)] = false;
    }
    return true;
}

bool LocalSaveData::LocalCookieToObject() {
    const GameSaveObject start = newGameObject ? *newGameObject : GameSaveObject::newGame();
    // The null test comes first because the others use the record. The object is filled on this
    // path too; false tells the caller that it holds a new game and not a saved one.
    if (!LocalCookie || !LocalCookie->usable() || LocalCookie->absentOrNull("firstLog")) {
        rt::trace("load: " + (LocalCookie ? "record \"" + LocalCookie->name() + "\"" : std::string("the slot")) +
                  " holds no game; a new game is loaded");
        *gameSaveObject = start;
        return false;
    }
    SaveRecordReading reading = readSaveRecord(LocalCookie->data(), start);
    for (const std::string& line : reading.notes) rt::trace("load \"" + LocalCookie->name() + "\": " + line);
    *gameSaveObject = std::move(reading.object);
    rt::trace("load cookie to object=" + roomTimesText(gameSaveObject->RoomTimeArr));
    return true;
}

} // namespace shell
