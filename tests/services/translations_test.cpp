/*
 * Checks the translation tables loaded from the shipped file against the game's own rows, the text
 * shown for each language, and the refusal of a damaged file. The fixture resets the game state
 * and loads the tables before each test, then a test picks a language and reads texts through the
 * lookup functions. The tables are static members of Translations, shared by the tests of one
 * process, so the last test can empty them only because each setup loads them again.
 */
#include "services/translations.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/game_function.hpp"
#include "shell/gm.hpp"

namespace {

using services::Translations;
using shell::GM;

class TranslationsTest : public ::testing::Test {
protected:
    // load() reports problems as a list, where empty means success. A fatal failure here makes
    // GoogleTest skip the test body, so no test runs on tables that failed to load.
    void SetUp() override {
        GM::resetState();
        const auto errors = Translations::load(Translations::defaultPath());
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void TearDown() override { GM::resetState(); }
    // Storing the code is followed by an update of the language index, so tests switch language
    // through this helper before a lookup rather than by setting the field alone.
    static void language(const std::string& code) {
        GM::s.Language = code;
        combat::GameFunction::UpdateLanguageIndex();
    }
};

TEST_F(TranslationsTest, TheShippedTablesMatchTheGamesRowsAndEveryShownEntryIsOneLine) {
    // Rows are matched by position: row r of a table translates row r of the game's array, so the
    // sizes must agree.
    EXPECT_EQ(Translations::AchTransArr.size(), GM::s.AchArr.size());
    EXPECT_EQ(Translations::ItemTransArr.size(), GM::s.ItemArr.size());
    EXPECT_EQ(Translations::ShopTransArr.size(), GM::s.ShopArr.size());
    for (const char* code : {"zh-CN", "fr", "es", "filipino"}) {
        language(code);
        for (int r = 0; r < static_cast<int>(GM::s.AchArr.size()); ++r) {
            const std::string t = Translations::achDescription(r);
            EXPECT_FALSE(t.empty()) << code << " award " << r;
            EXPECT_EQ(t.find('\n'), std::string::npos);
            // A text equal to the game's own row would mean the lookup fell back instead of
            // translating. English is left out of the language list for that reason.
            EXPECT_NE(t, GM::s.AchArr[r].text) << code << " award " << r;
        }
        // Items are only checked for being non-empty, since Filipino shows the game's own item
        // texts and a must-differ check would fail there.
        for (int r = 0; r < static_cast<int>(GM::s.ItemArr.size()); ++r) {
            EXPECT_FALSE(Translations::itemName(r).empty()) << code << " item " << r;
            EXPECT_FALSE(Translations::itemText(r).empty()) << code << " item " << r;
        }
        for (int r = 0; r < 19; ++r) {
            const std::string t = Translations::shopText(r);
            // Size counts bytes, so a bare ": " between an empty name and an empty description is
            // too short to pass.
            EXPECT_GT(t.size(), 4u) << code << " skill " << r;
            EXPECT_EQ(t.find('\n'), std::string::npos);
        }
    }
    // The spare shop rows are empty in every column, and the item placeholders stand as given.
    for (int r = 19; r < 24; ++r)
        for (const auto& t : Translations::ShopTransArr[r]) EXPECT_TRUE(t.empty());
    EXPECT_EQ(Translations::ItemTransArr[5][6], "filipino");
    EXPECT_EQ(Translations::ItemTransArr[5][7], "filipino Des use English");
    // French keeps a no-break space before its percent signs.
    EXPECT_NE(Translations::ItemTransArr[0][3].find("\u00a0%"), std::string::npos);
}

TEST_F(TranslationsTest, EachScreenReadsItsColumnByLanguage) {
    struct Case {
        const char* code;
        std::string typeLabel, award, itemName, shop;
    };
    // Codes may share a column: zh-TW expects the same texts as zh-CN, and the unknown code de the
    // same as en.
    const Case cases[] = {
        {"en", "Mage Lv. 25", "Kill 30 enemies", "Goblin Sword",
         "Strike: Taunts and deals damage to the enemy. Upgrade to increase damage"},
        {"zh-CN", "法师 Lv. 25", "击杀30个敌人", "哥布林之剑", "打击: 嘲讽敌人并对其造成伤害。升级可提高伤害"},
        {"zh-TW", "法师 Lv. 25", "击杀30个敌人", "哥布林之剑", "打击: 嘲讽敌人并对其造成伤害。升级可提高伤害"},
        {"fr", "Mage Lv. 25", "Tuer 30 ennemis", "Épée de gobelin",
         "Frappe: Provoque l'ennemi et lui inflige des dégâts. Améliorez pour augmenter les dégâts"},
        {"es", "Mago Lv. 25", "Mata a 30 enemigos", "Espada de trasgo",
         "Golpe: Provoca al enemigo y le inflige daño. Mejora para aumentar el daño"},
        // Filipino: English type names, item texts and skill names; Filipino descriptions.
        {"filipino", "Mage Lv. 25", "Pumatay ng 30 kaaway", "Goblin Sword",
         "Strike: Hinahamon at sinasaktan ang kaaway. I-upgrade para lumakas ang pinsala"},
        // A language the game does not have shows English everywhere.
        {"de", "Mage Lv. 25", "Kill 30 enemies", "Goblin Sword",
         "Strike: Taunts and deals damage to the enemy. Upgrade to increase damage"},
    };
    for (const Case& c : cases) {
        language(c.code);
        // The level argument counts from zero, so 24 is shown as "Lv. 25" and, further down, 0 as
        // "Lv. 1".
        EXPECT_EQ(Translations::heroTypeLabel(2, 24), c.typeLabel) << c.code;
        EXPECT_EQ(Translations::achDescription(0), c.award) << c.code;
        EXPECT_EQ(Translations::itemName(0), c.itemName) << c.code;
        EXPECT_EQ(Translations::shopText(0), c.shop) << c.code;
    }
    // The loop ended on de, so Filipino has to be selected again.
    language("filipino");
    EXPECT_EQ(Translations::itemText(0), GM::s.ItemArr[0].text);
    EXPECT_EQ(Translations::heroTypeLabel(0, 0), "Warrior Lv. 1");
}

TEST_F(TranslationsTest, ADamagedFileIsRefusedWholeWithTheRowNamedAndEnglishStays) {
    const auto dir = std::filesystem::temp_directory_path() / "valdrun-translations-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bad.json").string();
    // Start from empty tables: a refused file must leave them so.
    Translations::AchTransArr.clear();
    Translations::ItemTransArr.clear();
    Translations::ShopTransArr.clear();
    {
        std::ifstream in(Translations::defaultPath());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Item row 3 loses an entry.
        const std::string from = "[\"咆哮之剑\", ";
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        // Keeps the opening bracket and removes the first string with its comma and space: 16 of
        // the 17 UTF-8 bytes searched for. The file is still valid JSON, so the row length is what
        // gets it refused.
        text.erase(at + 1, from.size() - 1);
        std::ofstream(path) << text;
    }
    auto errors = Translations::load(path);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);
    EXPECT_NE(errors[0].find("items row 3"), std::string::npos) << errors[0];
    EXPECT_TRUE(Translations::ItemTransArr.empty());
    // The damage is in the items alone, yet the awards must stay empty too: a file is taken whole
    // or not at all.
    EXPECT_TRUE(Translations::AchTransArr.empty());

    // The temporary stream replaces the earlier content and closes at the end of the statement, so
    // load() reads the finished file. Broken JSON and a missing file each give one error.
    std::ofstream(path) << "{ not json";
    EXPECT_EQ(Translations::load(path).size(), 1u);
    EXPECT_EQ(Translations::load((dir / "missing.json").string()).size(), 1u);

    // With the tables empty, the lookups must cope with a missing row 0 and return the English
    // text even though French is selected.
    language("fr");
    EXPECT_EQ(Translations::achDescription(0), "Kill 30 enemies");
    EXPECT_EQ(Translations::itemName(0), "Goblin Sword");
    std::filesystem::remove_all(dir);
}

} // namespace
