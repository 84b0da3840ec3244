// The saved game: what a save takes from the game, the slot record it becomes, a load into a
// fresh program, and damaged records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "support/save_fixture.hpp"

using shell::AHeroSaveData;
using shell::GameSaveObject;
using shell::GM;
using shell::Render;
using testing_support::FakeGrid;

namespace {

class SaveRecord : public testing_support::SaveFixture {};

// Cuts a stored number to an int, so that list entries compare directly with int literals.
int num(const rt::Value& v) { return static_cast<int>(v.number()); }

// The seven values all differ, so two fields swapped in the constructor or in the written list
// would show up as a mismatch.
TEST_F(SaveRecord, AHeroIsSavedInConstructorOrder) {
    const AHeroSaveData h(7, 42, 30, 15, 3, 9, "Gina");
    EXPECT_EQ(h.myID, 7);
    EXPECT_EQ(h.mySaveID, 42);
    EXPECT_EQ(h.myLv, 30);
    EXPECT_EQ(h.curXP, 15);
    EXPECT_EQ(h.myBattleNID, 3);
    EXPECT_EQ(h.myVillageNID, 9);

    GameSaveObject o = GameSaveObject::newGame();
    // One hero becomes seven plain entries in a single flat list, without a list of its own around
    // them. Hero n therefore starts at index 7 * n, and the damage cases below rely on these
    // offsets.
    o.heroDataArr = {h};
    rt::Record rec(memory, "scratch");
    shell::writeSaveRecord(o, rec);
    const rt::Value::List& flat = rec.get("heroDataArr").list();
    // An assertion rather than an expectation, because the lines below index up to entry 6 and a
    // shorter list would be read past its end.
    ASSERT_EQ(flat.size(), 7u);
    EXPECT_EQ(num(flat[0]), 7);
    EXPECT_EQ(num(flat[1]), 42);
    EXPECT_EQ(num(flat[2]), 30);
    EXPECT_EQ(num(flat[3]), 15);
    EXPECT_EQ(num(flat[4]), 3);
    EXPECT_EQ(num(flat[5]), 9);
    EXPECT_EQ(flat[6].text(), "Gina");

    // The record holds "firstLog" and the sixteen keys, each with its kind.
    using K = rt::Value::Kind;
    // The size check and the loop work as a pair: seventeen entries in the record, and seventeen
    // distinct keys found with the right kind, leave no room for an extra key.
    const std::pair<const char*, K> keys[] = {
        {"firstLog", K::Flag},          {"GoldCoin", K::Number},     {"DiamondN", K::Number},
        {"roomN", K::Number},           {"maxRN", K::Number},        {"normalPass", K::Flag},
        {"bestSurviveScore", K::Number}, {"RoomTimeArr", K::List},   {"SurviveRoomTimeArr", K::List},
        {"skillUnlcok", K::List},       {"heroRendedArr", K::List},  {"tipsArr", K::List},
        {"shopDataArr", K::List},       {"itemDataArr", K::List},    {"skillDataArr", K::List},
        {"achDataArr", K::List},        {"heroDataArr", K::List},
    };
    EXPECT_EQ(rec.data().size(), std::size(keys));
    for (const auto& [key, kind] : keys) EXPECT_EQ(rec.get(key).kind(), kind) << key;
    EXPECT_FALSE(rec.get("firstLog").flag(true));
    // Only the heroes were replaced in the new game, so these are the full table lengths that a
    // new game already carries. A list cut short on writing would fail here.
    EXPECT_EQ(rec.get("shopDataArr").list().size(), 24u);
    EXPECT_EQ(rec.get("itemDataArr").list().size(), 67u);
    EXPECT_EQ(rec.get("skillDataArr").list().size(), 17u);
    EXPECT_EQ(rec.get("achDataArr").list().size(), 69u);
    EXPECT_EQ(rec.get("heroRendedArr").list().size(), 12u);
}

// Saves once per table row from the same grid and checks both sides of the save: the object o that
// receives the heroes, and the game's own records in GM::s, which the save also updates.
TEST_F(SaveRecord, TheNodeFieldFollowsTheScreenState) {
    // Village and Battle say which node field takes the hero's grid node while the other field
    // keeps its value. NoHeroes means the saved list ends up empty, and Kept means neither the
    // saved list nor the game's record changes.
    enum class Expect { Village, Battle, NoHeroes, Kept };
    struct Case {
        const char* state;
        // Goes into loseFocusGameState. It decides the outcome in the "leaved" rows; "empty" there
        // gives the village result.
        const char* beforeFocusLoss;
        const char* mode;
        Expect expect;
    };
    const Case cases[] = {
        {"troops", "empty", "normal", Expect::Village},    {"selectLevel", "empty", "normal", Expect::Village},
        {"play", "empty", "normal", Expect::Battle},       {"paused", "empty", "hard", Expect::Battle},
        {"ending", "empty", "normal", Expect::Village},    {"openStroy", "empty", "normal", Expect::Village},
        {"loading", "empty", "normal", Expect::NoHeroes},  {"mainMenu", "empty", "normal", Expect::NoHeroes},
        {"render", "empty", "normal", Expect::NoHeroes},
        // Away from the game: the state it returns to decides.
        {"leaved", "play", "normal", Expect::Battle},      {"leaved", "paused", "normal", Expect::Battle},
        {"leaved", "troops", "normal", Expect::Village},   {"leaved", "empty", "normal", Expect::Village},
        // A survive squad is not the player's own.
        {"play", "empty", "survive", Expect::Kept},        {"leaved", "play", "survive", Expect::Kept},
    };
    auto gm = rt::make<GM>();
    FakeGrid grid;
    // Save ID 1, type 4, node 10, level 25, XP 35. The save ID matches the first record set up in
    // the loop, whose other values all differ, so each copied field can be seen.
    grid.place(1, 4, 10, 25, 35, "Ascended");
    grid.place(99, 0, 11);  // no record has this save id
    grid.attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " / " + c.beforeFocusLoss + " / " + c.mode);
        // Built anew for each row, because a Village or Battle save writes into these records and
        // would leave its values to the next row.
        GM::s.heroDataArr = {std::make_shared<AHeroSaveData>(0, 1, 24, 90, 5, 6, "Old"),
                             std::make_shared<AHeroSaveData>(2, 2, 3, 0, 7, 8, "Other")};
        GM::s.GameState = c.state;
        GM::s.GameMode = c.mode;
        gm->loseFocusGameState = c.beforeFocusLoss;
        GameSaveObject o;
        // Save ID 50 belongs to no hero of the game. If it is still there after the save, the list
        // was left alone; if it is gone, the list was rebuilt or emptied.
        o.heroDataArr = {AHeroSaveData(3, 50, 1, 0, -1, -1, "Earlier")};
        const auto earlier = o.heroDataArr;
        rt::TraceCapture t;
        o.SaveDataToObject();
        // The trace names the state the game is in, so the "leaved" rows must show "leaved" and
        // not the state that decides the node field.
        EXPECT_TRUE(t.contains(std::string("save to object when") + c.state));
        const AHeroSaveData& rec = *GM::s.heroDataArr[0];
        switch (c.expect) {
        case Expect::Village:
        case Expect::Battle:
            // The constructor takes the battle node before the village node. Starting from 5 and 6
            // with the hero on node 10, Battle gives 10 and 6, and Village gives 5 and 10. Type,
            // level, XP and name come from the grid in both.
            EXPECT_EQ(rec, AHeroSaveData(4, 1, 25, 35, c.expect == Expect::Battle ? 10 : 5,
                                         c.expect == Expect::Village ? 10 : 6, "Ascended"));
            // Hero 99 on the grid adds no entry, and the hero with save ID 2 is saved although it
            // does not stand on the grid. The size must hold before the two entries are indexed.
            ASSERT_EQ(o.heroDataArr.size(), 2u);
            EXPECT_EQ(o.heroDataArr[0], rec);
            EXPECT_EQ(o.heroDataArr[1], *GM::s.heroDataArr[1]);
            EXPECT_TRUE(t.contains("Can not find that hero 's save ID=99"));
            break;
        case Expect::NoHeroes:
            // The hero put in beforehand has to go as well: an empty list is the result here, not
            // a skipped step.
            EXPECT_TRUE(o.heroDataArr.empty());
            EXPECT_EQ(rec.myID, 0);
            EXPECT_TRUE(t.contains("save default data to consGameDataObject~~~"));
            break;
        case Expect::Kept:
            // The survive grid also holds a hero with save ID 1. Matching by that ID would
            // overwrite the player's own hero, so both the saved list and the record must stay as
            // they were.
            EXPECT_EQ(o.heroDataArr, earlier);
            EXPECT_EQ(rec, AHeroSaveData(0, 1, 24, 90, 5, 6, "Old"));
            break;
        }
        // Every other field is saved as usual, the survive room count included.
        EXPECT_EQ(o.GoldCoin, GM::s.GoldCoin);
        EXPECT_EQ(o.shopDataArr.size(), 24u);
    }
}

// The game that playLateGame() makes, after the grid moved hero 100 and levelled it.
void expectTheLateGame(const shell::GMState& got) {
    // The expected state comes from running playLateGame() on a separate GMState, so the values
    // are not repeated here. Only what the grid changed is then set by hand.
    shell::GMState want{};
    testing_support::SaveFixture::playLateGame(want);
    // The grid put this hero on node 17 at level 31. The node goes to the village field alone, so
    // the battle node must come back as playLateGame() set it.
    want.heroDataArr[0]->myVillageNID = 17;
    want.heroDataArr[0]->myLv = 31;
    want.heroDataArr[0]->myNickName = "Renamed";
    EXPECT_EQ(got.GoldCoin, want.GoldCoin);
    EXPECT_EQ(got.DiamondN, want.DiamondN);
    EXPECT_EQ(got.roomN, want.roomN);
    EXPECT_EQ(got.maxRN, want.maxRN);
    EXPECT_EQ(got.normalPass, want.normalPass);
    EXPECT_EQ(got.bestSurviveScore, want.bestSurviveScore);
    EXPECT_EQ(got.RoomTimeArr, want.RoomTimeArr);
    EXPECT_EQ(got.SurviveRoomTimeArr, want.SurviveRoomTimeArr);
    EXPECT_EQ(got.skillUnlcok, want.skillUnlcok);
    EXPECT_EQ(got.tipsArr, want.tipsArr);
    // Shop and item rows are compared by level and state, the single number per row that the save
    // object holds for them.
    for (std::size_t i = 0; i < want.ShopArr.size(); ++i) EXPECT_EQ(got.ShopArr[i].level, want.ShopArr[i].level) << i;
    for (std::size_t i = 0; i < want.ItemArr.size(); ++i) EXPECT_EQ(got.ItemArr[i].state, want.ItemArr[i].state) << i;
    // The record stores a pair per skill, the available flag and the key code. The label is worked
    // out from the code on loading, so comparing it checks that step too.
    for (std::size_t i = 0; i < want.SkillArr.size(); ++i) {
        EXPECT_EQ(got.SkillArr[i].available, want.SkillArr[i].available) << i;
        EXPECT_EQ(got.SkillArr[i].keyCode, want.SkillArr[i].keyCode) << i;
        EXPECT_EQ(got.SkillArr[i].keyLabel, want.SkillArr[i].keyLabel) << i;
    }
    for (std::size_t i = 0; i < want.AchArr.size(); ++i) {
        EXPECT_EQ(got.AchArr[i].state, want.AchArr[i].state) << i;
        EXPECT_EQ(got.AchArr[i].progress, want.AchArr[i].progress) << i;
    }
    // Stops before the loop below would index a shorter hero list. The loop dereferences both
    // sides because the entries are pointers, which would differ even for equal heroes.
    ASSERT_EQ(got.heroDataArr.size(), want.heroDataArr.size());
    for (std::size_t i = 0; i < want.heroDataArr.size(); ++i) EXPECT_EQ(*got.heroDataArr[i], *want.heroDataArr[i]) << i;
}

TEST_F(SaveRecord, RoundTripIntoAFreshProcess) {
    testing_support::TempFolder folder;
    // Another process plays and saves in slot 4, then ends.
    const int saved = testing_support::runInChild([&] {
        rt::SqliteStorage storage(folder.path);
        useStorage(&storage);
        startInSlot(4);
        playLateGame();
        FakeGrid grid;
        // Save ID 100, type 0, node 17, level 31, XP 0. expectTheLateGame() adjusts the node,
        // level and name only, so the type and XP must equal what playLateGame() gives.
        grid.place(100, 0, 17, 31, 0, "Renamed");
        grid.attach();
        gm().runCommand("saveGameData");
        // Slot numbers run from 3 to 5 and record names from 0 to 2, so slot 4 is "vdn1004_slot1".
        // A failed expectation in another process would not count in this one, so a missing record
        // is reported by a throw.
        if (storage.read("vdn1004_slot1").state != rt::StoredBytes::State::Present) throw std::runtime_error("unsaved");
        restartProgram();
    });
    ASSERT_EQ(saved, 0);

    // This process never held that game: all of it comes from storage.
    rt::SqliteStorage storage(folder.path);
    useStorage(&storage);
    start();
    // start() by itself fills the slot summary, before any slot is loaded. The neighbours 3 and 5
    // must stay empty, which shows that the save reached one slot only.
    EXPECT_FALSE(GM::s.NoSavedDataArr[4]);
    EXPECT_EQ(GM::s.maxRNArr[4], 359);
    EXPECT_TRUE(GM::s.NoSavedDataArr[3]);
    EXPECT_TRUE(GM::s.NoSavedDataArr[5]);
    // The load takes its slot from curSlotN, so this has to be set first.
    GM::s.curSlotN = 4;
    rt::TraceCapture t;
    gm().loadCookieToGame();
    EXPECT_TRUE(t.contains("load cookie to object=60,Thunder,61,Eagle"));
    EXPECT_FALSE(t.contains("load \"vdn1004_slot1\":")) << "a clean record needs no repair";
    expectTheLateGame(GM::s);
    // The capture flags live in Render and not in GM::s, so expectTheLateGame() does not cover
    // them.
    EXPECT_EQ(Render::heroRendedArr, std::vector<bool>(12, true));
    // Runs while the local storage still exists, because useStorage() was given its address.
    restartProgram();
}

// A slot record written by the game: three heroes, some progress.
rt::ValueMap writtenRecord() {
    // The values set below differ from the new game's, for example gold 5000 against 1000 and room
    // 42 against 0. A check can then tell a value that was read from a default that replaced it.
    GameSaveObject o = GameSaveObject::newGame();
    o.GoldCoin = 5000;
    o.DiamondN = 50;
    o.roomN = 42;
    o.maxRN = 47;
    // Flattened, Tom fills entries 0 to 6, Anna 7 to 13 and Leo 14 to 20. Entry 4 is thus Tom's
    // battle node, 7 is Anna's type and 20 is Leo's name. Leo's battle node of -1 is accepted on
    // loading.
    o.heroDataArr = {AHeroSaveData(0, 11, 10, 5, 1, 2, "Tom"), AHeroSaveData(7, 12, 26, 0, 3, 4, "Anna"),
                     AHeroSaveData(2, 13, 5, 95, -1, 24, "Leo")};
    o.heroRendedArr[7] = true;
    for (int& level : o.shopDataArr) level = 2;
    for (int& state : o.itemDataArr) state = 1;
    o.skillDataArr[0].available = 1;
    // The storage serves only to give the record a home while it is filled. The map is returned by
    // value and outlives it.
    rt::MemoryStorage scratch;
    rt::Record rec(scratch, "scratch");
    shell::writeSaveRecord(o, rec);
    return rec.data();
}

// Gives the list inside the map itself, so edits change the record. The key must be present, since
// the result of find() is dereferenced without a check.
rt::Value::List& listOf(rt::ValueMap& m, const char* key) { return m.find(key)->mutableList(); }

// Each case damages one otherwise valid record, loads it as slot 4 and checks what the game then
// holds. The checks look at neighbouring values too, since damage in one place should cost no more
// than that place.
TEST_F(SaveRecord, DamagedRecordsLoadIntoTheirStatedOutcome) {
    using Check = std::function<void(const rt::TraceCapture&)>;
    struct Case {
        const char* name;
        std::function<void(rt::ValueMap&)> damage;
        Check check;
        // When this holds bytes, damage is nullptr and is not called, and the loop treats the
        // whole record as unusable.
        std::vector<std::uint8_t> rawBytes = {};  // stored in place of the record when given
    };
    // Save IDs in list order, which tell both which heroes were loaded and that the remaining ones
    // kept their order.
    const auto heroIDs = [] {
        std::vector<int> ids;
        for (const auto& h : GM::s.heroDataArr) ids.push_back(h->mySaveID);
        return ids;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"a missing key", [](rt::ValueMap& m) { m.erase("DiamondN"); },
         [](const rt::TraceCapture& t) {
             EXPECT_EQ(GM::s.DiamondN, 5);
             EXPECT_EQ(GM::s.GoldCoin, 5000);
             EXPECT_TRUE(t.contains("DiamondN is missing"));
         }},
        {"a wrong type", [](rt::ValueMap& m) { m.set("GoldCoin", "lots"); m.set("itemDataArr", true); },
         [](const rt::TraceCapture&) {
             // Text in place of a number gives the new-game gold, while the diamonds beside it are
             // still read. The items get a flag in place of their list, so every row falls back to
             // 0.
             EXPECT_EQ(GM::s.GoldCoin, 1000);
             EXPECT_EQ(GM::s.DiamondN, 50);
             for (const auto& row : GM::s.ItemArr) EXPECT_EQ(row.state, 0);
         }},
        {"an over-long list",
         [](rt::ValueMap& m) { m.set("shopDataArr", rt::Value::List(30, rt::Value(3))); },
         [](const rt::TraceCapture& t) {
             for (const auto& row : GM::s.ShopArr) EXPECT_EQ(row.level, 3);
             EXPECT_TRUE(t.contains("shopDataArr has 30 entries, 24 read"));
         }},
        {"a partial hero group",
         [](rt::ValueMap& m) {
             auto& l = listOf(m, "heroDataArr");
             // Three values after the 21 of the three whole heroes: 24 / 7 leaves three heroes and
             // a rest of 3, which is dropped without touching the others.
             l.insert(l.end(), {rt::Value(3), rt::Value(14), rt::Value(1)});
         },
         [&](const rt::TraceCapture& t) {
             EXPECT_EQ(heroIDs(), (std::vector<int>{11, 12, 13}));
             EXPECT_TRUE(t.contains("values of an incomplete hero: left out"));
         }},
        {"hero type 12", [](rt::ValueMap& m) { listOf(m, "heroDataArr")[7] = 12; },
         [&](const rt::TraceCapture& t) {
             // Entry 7 is the type of hero 1, counted from 0, whose save ID is 12. One bad value
             // removes the whole hero, not only the field.
             EXPECT_EQ(heroIDs(), (std::vector<int>{11, 13}));
             EXPECT_TRUE(t.contains("hero 1 left out: its type"));
         }},
        {"node 30", [](rt::ValueMap& m) { listOf(m, "heroDataArr")[4] = 30; },
         [&](const rt::TraceCapture& t) {
             EXPECT_EQ(heroIDs(), (std::vector<int>{12, 13}));
             EXPECT_TRUE(t.contains("hero 0 left out: its battle node"));
         }},
        {"a nickname that is not a text", [](rt::ValueMap& m) { listOf(m, "heroDataArr")[20] = 5; },
         [&](const rt::TraceCapture&) { EXPECT_EQ(heroIDs(), (std::vector<int>{11, 12})); }},
        {"shop level 9", [](rt::ValueMap& m) { listOf(m, "shopDataArr")[5] = 9; },
         [](const rt::TraceCapture&) {
             // A bad level resets its own row only. Rows 4 and 6 keep their 2, so the list is
             // neither rejected as a whole nor shifted.
             EXPECT_EQ(GM::s.ShopArr[5].level, 0);
             EXPECT_EQ(GM::s.ShopArr[4].level, 2);
             EXPECT_EQ(GM::s.ShopArr[6].level, 2);
         }},
        {"gold that is not a number", [&](rt::ValueMap& m) { m.set("GoldCoin", nan); },
         [](const rt::TraceCapture&) { EXPECT_EQ(GM::s.GoldCoin, 1000); }},
        {"gold that is infinite", [&](rt::ValueMap& m) { m.set("GoldCoin", inf); },
         [](const rt::TraceCapture&) { EXPECT_EQ(GM::s.GoldCoin, 1000); }},
        {"negative gold", [](rt::ValueMap& m) { m.set("GoldCoin", -5.0); },
         [](const rt::TraceCapture&) { EXPECT_EQ(GM::s.GoldCoin, 1000); }},
        {"an owned god hero whose capture flag is false",
         [](rt::ValueMap& m) { listOf(m, "heroRendedArr")[7] = false; },
         [](const rt::TraceCapture& t) {
             // Anna is of type 7, so owning her sets the flag that the record denies. Type 5 has
             // no owner here and stays false, which shows that the correction is not applied to
             // every type.
             EXPECT_TRUE(Render::heroRendedArr[7]);
             EXPECT_FALSE(Render::heroRendedArr[5]);
             EXPECT_TRUE(t.contains("owned god hero type 7 marked captured"));
         }},
        // A key code that no key has is kept as it is and shows "Null"; the skill stays
        // available and nothing counts as repaired.
        {"key codes outside the key table",
         [](rt::ValueMap& m) {
             listOf(m, "skillDataArr")[0] = rt::Value::List{1, 999};
             listOf(m, "skillDataArr")[5] = rt::Value::List{0, -7};
         },
         [](const rt::TraceCapture& t) {
             EXPECT_EQ(GM::s.SkillArr[0].available, 1);
             EXPECT_EQ(GM::s.SkillArr[0].keyCode, 999);
             EXPECT_EQ(GM::s.SkillArr[0].keyLabel, "Null");
             EXPECT_EQ(GM::s.SkillArr[5].available, 0);
             EXPECT_EQ(GM::s.SkillArr[5].keyCode, -7);
             EXPECT_EQ(GM::s.SkillArr[5].keyLabel, "Null");
             // An untouched neighbour still gets its proper label, so "Null" comes from the
             // unknown codes and not from a failed load of the list.
             EXPECT_EQ(GM::s.SkillArr[1].keyLabel, "R");
             EXPECT_FALSE(t.contains("skillDataArr"));
         }},
        // A code that is no number at all keeps the new-game key, and the skill its flag.
        {"a key code that is not a number and an item state of 3",
         [](rt::ValueMap& m) {
             listOf(m, "skillDataArr")[0] = rt::Value::List{1, "Q"};
             listOf(m, "itemDataArr")[0] = 3;
         },
         [](const rt::TraceCapture& t) {
             EXPECT_EQ(GM::s.SkillArr[0].available, 1);
             // The label alone would prove little here: the text "Q" in the record and the
             // new-game key 81 both read as "Q". The number shows which of the two was kept.
             EXPECT_EQ(GM::s.SkillArr[0].keyCode, 81);
             EXPECT_EQ(GM::s.SkillArr[0].keyLabel, "Q");
             EXPECT_TRUE(t.contains("skillDataArr: 1 invalid entries"));
             EXPECT_EQ(GM::s.ItemArr[0].state, 0);
             EXPECT_EQ(GM::s.ItemArr[1].state, 1);
         }},
        {"bad room times",
         [](rt::ValueMap& m) {
             m.set("RoomTimeArr", rt::Value::List{rt::Value::List{-4, "Eagle"}, rt::Value::List{90, "Fast"},
                                                  rt::Value::List{120, "Eagle"}});
         },
         [](const rt::TraceCapture&) {
             // The first time is negative and the second has a name that is not accepted. Each
             // becomes an empty entry in its own place, so the valid third one stays at index 2.
             EXPECT_EQ(GM::s.RoomTimeArr, (std::vector<shell::TimeRank>{{0, "empty"}, {0, "empty"}, {120, "Eagle"}}));
         }},
        {"bytes that do not decode", nullptr,
         [](const rt::TraceCapture& t) {
             EXPECT_EQ(GM::s.GoldCoin, 1000);
             EXPECT_TRUE(GM::s.heroDataArr.empty());
             EXPECT_TRUE(t.contains("kept as \"vdn1004_slot1.damaged.1\""));
         },
         {'V', 'D', 'V', 1, 0x05, 0x7f}},
        {"a record that is not a keyed map", nullptr,
         [](const rt::TraceCapture& t) {
             EXPECT_EQ(GM::s.DiamondN, 5);
             EXPECT_TRUE(t.contains("kept as \"vdn1004_slot1.damaged.1\""));
         },
         *rt::encodeValue(rt::Value(rt::Value::List{1, 2})).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running program is ended before its storage is emptied. Emptying also removes copies
        // set aside by an earlier case, so each unusable record can expect the suffix
        // ".damaged.1".
        restartProgram();
        memory = rt::MemoryStorage{};
        useStorage(&memory);
        if (c.rawBytes.empty()) {
            rt::ValueMap m = writtenRecord();
            c.damage(m);
            plantRecord("vdn1004_slot1", m);
        } else {
            memory.plant("vdn1004_slot1", c.rawBytes);
        }
        // Opened before start(), because an unusable record is already set aside there, while
        // single values are repaired later by the load. The checks need the traces of both.
        rt::TraceCapture t;
        start();
        const bool unusable = !c.rawBytes.empty();
        // A record that cannot be used at all reads as an empty slot and is kept aside.
        EXPECT_EQ(GM::s.NoSavedDataArr[4], unusable);
        if (unusable) {
            EXPECT_EQ(memory.records().at("vdn1004_slot1.damaged.1"), c.rawBytes);
        }
        GM::s.curSlotN = 4;
        gm().loadCookieToGame();
        c.check(t);
        // No case damages roomN, so 42 proves that the rest of the record was really read. An
        // unusable record gives the new game's 0.
        EXPECT_EQ(GM::s.roomN, unusable ? 0 : 42);
    }
    restartProgram();
}

TEST_F(SaveRecord, ALoadStartsFromTheNewGame) {
    rt::ValueMap full = writtenRecord();
    // Record 0 is slot 3 and record 2 is slot 5. The full one is loaded first so that anything it
    // leaves behind would show after the second load.
    plantRecord("vdn1004_slot0", full);
    // An old record with shorter lists and no heroes key.
    rt::ValueMap old = writtenRecord();
    // Rows 0 to 9 remain. The achievements list stays present but empty, while the two hero keys
    // are removed altogether, so short, empty and missing lists are all covered.
    listOf(old, "itemDataArr").resize(10);
    listOf(old, "achDataArr").clear();
    old.erase("heroDataArr");
    old.erase("heroRendedArr");
    plantRecord("vdn1004_slot2", old);
    start();
    GM::s.curSlotN = 3;
    gm().loadCookieToGame();
    // Confirms that row 40 was set by the first load. Without that, finding 0 there later would
    // prove nothing.
    ASSERT_EQ(GM::s.ItemArr[40].state, 1);
    // writtenRecord() leaves the achievements at their new-game values, so progress is put in by
    // hand to give the second load something to clear.
    GM::s.AchArr[3].state = 2;
    GM::s.AchArr[3].progress = 99;
    GM::s.curSlotN = 5;
    gm().loadCookieToGame();
    // Row 9 is the last one the short list holds and row 10 the first it lacks, so the two checks
    // sit on either side of the cut.
    EXPECT_EQ(GM::s.ItemArr[9].state, 1);
    EXPECT_EQ(GM::s.ItemArr[10].state, 0) << "no row of the slot loaded before stays";
    EXPECT_EQ(GM::s.ItemArr[40].state, 0);
    EXPECT_EQ(GM::s.AchArr[3].state, 0);
    EXPECT_EQ(GM::s.AchArr[3].progress, 0);
    EXPECT_TRUE(GM::s.heroDataArr.empty());
    EXPECT_FALSE(Render::heroRendedArr[7]) << "the god hero of the other slot is not owned here";
    restartProgram();
}

} // namespace
