/*
 * Checks helpers that shorten numbers for display, cut prices to the figures shown, match the
 * language setting to an index and make deep copies. The two number functions are tested apart and
 * then against each other, since a cut price has to read the same as the full one. The language
 * test works on the global state and resets it itself, as there is no fixture. The copy tests
 * change one side and look at the other, for records, nested lists, shared pointers and stored
 * values.
 */
#include "combat/game_function.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/value.hpp"
#include "shell/gm.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/tables.hpp"

namespace {

using combat::GameFunction;

struct ShortCase {
    double n;
    const char* text;
};

// Digits are cut, not rounded, so 9999 shows as 9.99k and does not jump to 10k. Up to 999 the
// number is written as it is. Just above that, division by 1000 comes first, so 999.25 becomes
// 0.99925 and is cut to 0.99k. The last band, P, has no upper end.
TEST(GameFunction, NumberToShortString) {
    const ShortCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {999, "999"},
        {12.5, "12.5"},
        {1000, "1k"},
        {1.2e3, "1.2k"},
        {1.234e3, "1.23k"},
        {9.999e3, "9.99k"},
        {1e4, "10k"},
        {1.2345e4, "12.3k"},
        {9.9999e4, "99.9k"},
        {1.23456e5, "123k"},
        {9.99999e5, "999k"},
        {1e6, "1M"},
        {1.234567e6, "1.23M"},
        {1.23456789e8, "123M"},
        {1e9, "1G"},
        {2.5e12, "2.5T"},
        {1e15, "1P"},
        {1.2345e17, "123.45P"},
        {999.5, "0.99k"},  // a real just above 999 falls into the first "k" band
        // band edges and cut digits
        {999.25, "0.99k"},
        {99999.99, "99k"},
        {1e8 - 1, "99.9M"},
        {1e10, "10G"},
        {1.9999e11, "199G"},
        {1e14, "100T"},
        {1e15 - 1, "999T"},
        {1e20, "100000P"},  // two decimals at any size, never in exponent form
        {0.1, "0.1"},
        {-5000, "-5000"},  // below every band: written as it is
    };
    for (const ShortCase& c : cases) EXPECT_EQ(GameFunction::NumberToShortString(c.n), c.text) << "n = " << c.n;
}

struct CutCase {
    double n;
    double cut;
};

// Keeps the first three figures and puts zeros in place of the rest: 12345 becomes 12300. Values
// below 1000 come back unchanged, fractions included.
TEST(GameFunction, NumberToShortNumber) {
    const CutCase cases[] = {
        {1000, 1000},
        {1.234e3, 1.23e3},
        {1.2345e4, 1.23e4},
        {1.23456e5, 1.23e5},
        {1.234567e6, 1.23e6},
        {9.8765432e7, 9.87e7},
        {5.0123e10, 501e8},
        {999.9, 999.9},
        {1e4, 1e4},
        {10001, 10000},
        {0, 0},
    };
    for (const CutCase& c : cases) EXPECT_EQ(GameFunction::NumberToShortNumber(c.n), c.cut) << "n = " << c.n;
}

// A whole price cut with NumberToShortNumber shows the same short text as the price itself,
// so what the player sees is what is charged.
TEST(GameFunction, ShortNumberKeepsTheShownFigures) {
    // The step grows with n, so a short loop visits every band up to G with uneven digits.
    for (double n = 1; n <= 1e11; n = n * 1.37 + 7) {
        // Dropping the fraction matters: a real such as 999.5 would fall between the plain numbers
        // and the first band.
        const double whole = static_cast<double>(static_cast<std::int64_t>(n));
        const double cut = GameFunction::NumberToShortNumber(whole);
        EXPECT_LE(cut, whole);
        EXPECT_EQ(GameFunction::NumberToShortString(cut), GameFunction::NumberToShortString(whole)) << whole;
    }
}

TEST(GameFunction, UpdateLanguageIndex) {
    struct Case {
        const char* language;
        int index;
        const char* after;
    };
    const Case cases[] = {
        {"en", 0, "en"},        {"zh-CN", 1, "zh-CN"}, {"zh-TW", 1, "zh-TW"},   {"fr", 2, "fr"},
        {"es", 3, "es"},        {"filipino", 4, "filipino"}, {"de", 0, "en"}, {"", 0, "en"},
        {"EN", 0, "en"},        {"zh", 0, "en"},
    };
    // Names match exactly, so "EN" and "zh" count as unknown. An unknown name gives index 0 and
    // also rewrites Language to "en", while zh-CN and zh-TW share index 1 and keep their own
    // names.
    for (const Case& c : cases) {
        shell::GM::resetState();
        shell::GM::s.Language = c.language;
        // No language has index 99, so the test fails if the function leaves the field untouched,
        // even where 0 is expected.
        shell::GM::s.LanguageIndex = 99;
        GameFunction::UpdateLanguageIndex();
        EXPECT_EQ(shell::GM::s.LanguageIndex, c.index) << c.language;
        EXPECT_EQ(shell::GM::s.Language, c.after) << c.language;
    }
    shell::GM::resetState();
}

TEST(GameFunction, CopyDataOfTheHeroListIsIndependentBothWays) {
    auto hero = std::make_shared<shell::AHeroSaveData>();
    hero->myID = 3;
    hero->myNickName = "Lucy";
    // The null entry checks that an empty slot is copied as null and keeps its place.
    std::vector<std::shared_ptr<shell::AHeroSaveData>> roster = {hero, nullptr};

    auto copy = GameFunction::CopyData(roster);
    ASSERT_EQ(copy.size(), 2u);
    ASSERT_NE(copy[0], nullptr);
    // A copied vector of shared pointers would normally share its heroes. CopyData has to create
    // new ones, or the level set on the copy below would show up in the original.
    EXPECT_NE(copy[0].get(), hero.get());
    EXPECT_EQ(copy[0]->myID, 3);
    EXPECT_EQ(copy[0]->myNickName, "Lucy");
    EXPECT_EQ(copy[1], nullptr);

    copy[0]->myLv = 7;
    copy.push_back(std::make_shared<shell::AHeroSaveData>());
    EXPECT_EQ(hero->myLv, 0);
    EXPECT_EQ(roster.size(), 2u);

    hero->myNickName = "Mary";
    EXPECT_EQ(copy[0]->myNickName, "Lucy");
}

TEST(GameFunction, CopyDataOfTablesAndNestedLists) {
    auto ach = shell::initialAchArr();
    auto achCopy = GameFunction::CopyData(ach);
    achCopy[4].progress = 9;
    ach[5].state = 2;
    EXPECT_EQ(ach[4].progress, 0);
    EXPECT_EQ(achCopy[5].state, 0);

    std::vector<std::vector<int>> nested = {{1, 2}, {3}};
    auto nestedCopy = GameFunction::CopyData(nested);
    nestedCopy[0][1] = 20;
    nested[1].push_back(4);
    EXPECT_EQ(nested[0][1], 2);
    EXPECT_EQ(nestedCopy[1].size(), 1u);

    // The pointers sit two lists deep, so the copy has to go down through both levels and clone
    // the number itself.
    std::vector<std::vector<std::shared_ptr<int>>> shared = {{std::make_shared<int>(1)}};
    auto sharedCopy = GameFunction::CopyData(shared);
    *sharedCopy[0][0] = 5;
    EXPECT_EQ(*shared[0][0], 1);
}

TEST(GameFunction, CopyDataOfAStoredValue) {
    rt::Value v(rt::Value::List{rt::Value(1), rt::Value(rt::Value::List{rt::Value("a")}),
                                rt::Value(rt::ValueMap{{"k", rt::Value(true)}})});
    rt::Value copy = GameFunction::CopyData(v);
    EXPECT_EQ(copy, v);
    // Changes a list and a map inside the copy, then clears the original, because an outer copy
    // that still shared its inner containers would pass a plain equality check.
    copy.mutableList()[1].mutableList().push_back(rt::Value("b"));
    copy.mutableList()[2].mutableMap().set("k", rt::Value(false));
    EXPECT_EQ(v.list()[1].list().size(), 1u);
    EXPECT_TRUE(v.list()[2].map().find("k")->flag());
    v.mutableList().clear();
    EXPECT_EQ(copy.list().size(), 3u);
}

} // namespace
