/*
 * Shortens numbers for display or pricing, and refreshes two parts of the shared GM state: the
 * language index and the reached achievements. Both number routines scan a constant band table
 * from the largest bound down and use the first bound the number exceeds, so the order of the rows
 * decides the result.
 */
#include "combat/game_function.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "shell/gm.hpp"

namespace combat {

namespace {

// The shortest decimal text that reads back as the same number, never in exponent form:
// 12.5 gives "12.5", 3 gives "3", 123.45 gives "123.45".
std::string shortestDecimal(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[512];       // room for the widest fixed form of any double
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc{}) return {};
    return std::string(buf, res.ptr);
}

struct ShortBand {
    double above;    // the band holds numbers greater than this
    double divisor;  // floor(n / divisor) ...
    double scale;    // ... / scale
    const char* letter;
};

// Bounds sit one below a power of ten, so exactly 1000 already reads "1k". 12345 exceeds 9999:
// floor(12345 / 100) is 123, and 123 / 10 gives "12.3k".
constexpr ShortBand kShortBands[] = {
    {1e15 - 1, 1e13, 100, "P"}, {1e14 - 1, 1e12, 1, "T"}, {1e13 - 1, 1e11, 10, "T"}, {1e12 - 1, 1e10, 100, "T"},
    {1e11 - 1, 1e9, 1, "G"},    {1e10 - 1, 1e8, 10, "G"},  {1e9 - 1, 1e7, 100, "G"},  {1e8 - 1, 1e6, 1, "M"},
    {1e7 - 1, 1e5, 10, "M"},    {1e6 - 1, 1e4, 100, "M"},  {1e5 - 1, 1000, 1, "k"},   {1e4 - 1, 100, 10, "k"},
    {1e3 - 1, 10, 100, "k"},
};

struct CutBand {
    double above;
    double unit;  // floor(n / unit) * unit
};

constexpr CutBand kCutBands[] = {
    {1e10, 1e8}, {1e9, 1e7}, {1e8, 1e6}, {1e7, 1e5}, {1e6, 1e4}, {1e5, 1000}, {1e4, 100}, {1000, 10},
};

} // namespace

void GameFunction::UpdateLanguageIndex() {
    auto& s = shell::GM::s;
    // The view points into s.Language, so it must not be read once the fallback below has assigned
    // that string.
    const std::string_view lang = s.Language;
    if (lang == "en") {
        s.LanguageIndex = 0;
    } else if (lang == "zh-CN" || lang == "zh-TW") {
        s.LanguageIndex = 1;
    } else if (lang == "fr") {
        s.LanguageIndex = 2;
    } else if (lang == "es") {
        s.LanguageIndex = 3;
    } else if (lang == "filipino") {
        s.LanguageIndex = 4;
    } else {
        s.LanguageIndex = 0;
        s.Language = "en";
    }
}

void GameFunction::CheckNewAch() {
    auto& g = shell::GM::s;
    for (std::size_t i = 0; i < g.AchArr.size(); ++i) {
        auto& row = g.AchArr[i];
        if (row.state == 0 && row.progress >= row.target) {
            // Leaving state 0 makes a row report just once, however often the check runs.
            row.state = 1;
            g.unlockMobileAchN = static_cast<int>(i);
            g.unlockMobileAchRows.push_back(static_cast<int>(i));
            g.GamePageArr.emplace_back("unlockMobileAch");
        }
    }
}

// Overload resolution prefers this plain function to the templates, so a Value inside a copied
// vector also lands here.
rt::Value GameFunction::CopyData(const rt::Value& value) { return value; }

std::string GameFunction::NumberToShortString(double n) {
    for (const ShortBand& b : kShortBands)
        if (n > b.above) return shortestDecimal(std::floor(n / b.divisor) / b.scale) + b.letter;
    // Numbers up to 999 and negative ones exceed no bound and keep their fraction: 12.5 stays
    // "12.5".
    return shortestDecimal(n);
}

double GameFunction::NumberToShortNumber(double n) {
    for (const CutBand& b : kCutBands)
        if (n > b.above) return std::floor(n / b.unit) * b.unit;
    return n;
}

} // namespace combat
