/*
 * Loads the translated text tables from one JSON file and hands out single texts in the language
 * in force. load passes each table through readTable, which checks its shape against the row
 * counts of GM, so GM's tables must be filled first; the four static tables are then replaced
 * together or not at all. The getters for awards, items, skills and notices find the English text
 * first and, when a translation applies, let pick choose between the table entry and that English.
 * heroTypeLabel works from the built-in names and needs no loaded file.
 */
#include "services/translations.hpp"

#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/asset_loader.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"

namespace services {

const std::array<std::array<std::string, 4>, 5> Translations::HeroTypeNameArr = {{
    {"Warrior", "Priest", "Mage", "Archer"},
    {"战士", "牧师", "法师", "弓箭手"},
    {"Guerrier", "Prêtre", "Mage", "Archer"},
    {"Guerrero", "Sacerdote", "Mago", "Arquero"},
    {"Warrior", "Priest", "Mage", "Archer"},
}};

// Kept in the order of NoticeRow, because noticeText uses the enum value as the index. Adjacent
// literals without a comma between them form one entry.
const std::array<std::string, Translations::NoticeRows> Translations::NoticeEnglish = {
    "Progress cannot be saved",
    "The game's data folder cannot be written. You can play, but nothing you do will be kept when the game "
    "closes.",
    "The disk is full, so your last progress was not saved. Free some space and the game saves again.",
    "Your saved games can no longer be written, so your last progress was not saved.",
    "Tap to close",
};

namespace {

using Table = std::vector<std::vector<std::string>>;

// Reads one table: `rows` rows, each of the width `width(row)`, every entry one line of text.
Table readTable(const nlohmann::json& doc, const char* name, std::size_t rows, std::size_t (*width)(std::size_t),
                const std::string& file, std::vector<std::string>& errors) {
    Table out;
    const auto it = doc.find(name);
    if (it == doc.end() || !it->is_array()) {
        errors.push_back(file + ": no table \"" + name + "\"");
        return out;
    }
    if (it->size() != rows) {
        errors.push_back(file + ": table \"" + name + "\" has " + std::to_string(it->size()) + " rows, the game has " +
                         std::to_string(rows));
        return out;
    }
    // A bad row does not end the loop, so one load reports the faults of all rows; within a row
    // the first bad entry ends the check.
    for (std::size_t r = 0; r < rows; ++r) {
        const nlohmann::json& row = (*it)[r];
        const std::string where = file + ": " + name + " row " + std::to_string(r);
        if (!row.is_array() || row.size() != width(r)) {
            errors.push_back(where + ": expected " + std::to_string(width(r)) + " texts");
            continue;
        }
        std::vector<std::string> texts;
        for (const nlohmann::json& t : row) {
            if (!t.is_string()) {
                errors.push_back(where + ": an entry is not a text");
                break;
            }
            std::string s = t.get<std::string>();
            if (s.find('\n') != std::string::npos || s.find('\r') != std::string::npos) {
                errors.push_back(where + ": an entry holds a line break");
                break;
            }
            texts.push_back(std::move(s));
        }
        // A break above leaves texts short, so a faulty row is left out and later rows move up.
        // The shifted table is never stored: the row's message makes load return first.
        if (texts.size() == width(r)) out.push_back(std::move(texts));
    }
    return out;
}

std::size_t achWidth(std::size_t) { return 5; }
std::size_t itemWidth(std::size_t) { return 8; }
// Rows 0 to 18 hold four pairs, rows from 19 on hold 16 texts; a row 18 with 16 texts is therefore
// reported.
std::size_t shopWidth(std::size_t row) { return row < 19 ? 8 : 16; }
std::size_t noticeWidth(std::size_t) { return 4; }

// Language decides whether to translate, LanguageIndex which column to read, so the two must be
// changed together.
bool english() { return shell::GM::s.Language == "en"; }

// The entry of a row, or the English text when the table has none there (or it is empty).
const std::string& pick(const Table& table, int row, int column, const std::string& englishText) {
    // This also covers tables that were not loaded: an empty table has no row 0. The result refers
    // to the table or to the caller's string, so that string must outlive its use; the getters
    // copy it on return.
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return englishText;
    const auto& r = table[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= r.size() || r[static_cast<std::size_t>(column)].empty())
        return englishText;
    return r[static_cast<std::size_t>(column)];
}

// A named object, so that a getter can bind a reference to it when the row or type is out of
// range.
const std::string kEmpty;

} // namespace

std::vector<std::string> Translations::load(const std::string& path) {
    std::vector<std::string> errors;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {path + ": cannot be read"};
    // With the last argument false, malformed JSON gives a discarded value instead of an
    // exception, which the next line turns into a message.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {path + ": not a JSON object"};
    const auto& s = shell::GM::s;
    Table ach = readTable(doc, "achievements", s.AchArr.size(), achWidth, path, errors);
    Table item = readTable(doc, "items", s.ItemArr.size(), itemWidth, path, errors);
    Table shop = readTable(doc, "skills", s.ShopArr.size(), shopWidth, path, errors);
    Table notice = readTable(doc, "notices", NoticeRows, noticeWidth, path, errors);
    // Nothing is stored before all four tables have been read, so a fault in the last one still
    // leaves the first three unchanged.
    if (!errors.empty()) return errors;
    AchTransArr = std::move(ach);
    ItemTransArr = std::move(item);
    ShopTransArr = std::move(shop);
    NoticeTransArr = std::move(notice);
    return errors;
}

std::string Translations::defaultPath() { return rt::defaultAssetDir() + "/texts/translations.json"; }

void Translations::loadDefault() {
    static bool done = false;
    if (done) return;
    // Set before the load, so a failed load is not tried again on later calls.
    done = true;
    for (const std::string& e : load(defaultPath())) rt::trace(e);
}

// levelIndex counts from 0: type 2 with levelIndex 4 in French gives "Mage Lv. 5". An unknown
// language falls back to row 0, an unknown type leaves the name empty. The sum is widened so that
// the largest int does not overflow.
std::string Translations::heroTypeLabel(int type, int levelIndex) {
    int lang = shell::GM::s.LanguageIndex;
    if (lang < 0 || lang > 4) lang = 0;
    const std::string& name =
        type >= 0 && type < 4 ? HeroTypeNameArr[static_cast<std::size_t>(lang)][static_cast<std::size_t>(type)] : kEmpty;
    return name + " Lv. " + std::to_string(static_cast<long long>(levelIndex) + 1);
}

std::string Translations::achDescription(int row) {
    const auto& rows = shell::GM::s.AchArr;
    const std::string& en = row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)].text : kEmpty;
    if (english()) return en;
    // The index is the column itself, since column 0 is taken by the title: French, 2, reads
    // column 2.
    return pick(AchTransArr, row, shell::GM::s.LanguageIndex, en);
}

std::string Translations::itemName(int row) {
    const auto& rows = shell::GM::s.ItemArr;
    const std::string& en = row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)].name : kEmpty;
    if (english() || shell::GM::s.Language == "filipino") return en;
    // Each language takes two columns, starting with Chinese at 0: French, 2, gives (2 - 1) * 2 =
    // 2 for the name and 3 for the description in itemText.
    return pick(ItemTransArr, row, (shell::GM::s.LanguageIndex - 1) * 2, en);
}

std::string Translations::itemText(int row) {
    const auto& rows = shell::GM::s.ItemArr;
    const std::string& en = row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)].text : kEmpty;
    if (english() || shell::GM::s.Language == "filipino") return en;
    return pick(ItemTransArr, row, (shell::GM::s.LanguageIndex - 1) * 2 + 1, en);
}

std::string Translations::shopText(int row) {
    const auto& rows = shell::GM::s.ShopArr;
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return kEmpty;
    const auto& r = rows[static_cast<std::size_t>(row)];
    if (english()) return r.name + ": " + r.text;
    // Filipino is not turned away here as it is for items: index 4 gives columns 6 and 7. Name and
    // description fall back to English separately, so one label can mix both.
    const int column = (shell::GM::s.LanguageIndex - 1) * 2;
    return pick(ShopTransArr, row, column, r.name) + ": " + pick(ShopTransArr, row, column + 1, r.text);
}

std::string Translations::noticeText(NoticeRow row) {
    if (row < 0 || row >= NoticeRows) return kEmpty;
    const std::string& en = NoticeEnglish[static_cast<std::size_t>(row)];
    if (english()) return en;
    // This table has neither an English nor a title column, so Chinese, 1, reads column 0 and
    // Filipino, 4, reads column 3, the last of the row.
    return pick(NoticeTransArr, row, shell::GM::s.LanguageIndex - 1, en);
}

} // namespace services
