/*
 * Turns raw device facts into values the game can use: a landscape size, a centred drawing area
 * and a language code. The functions keep no state, and input that does not qualify yields a
 * default or an empty result instead of an error.
 */
#include "runtime/device.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace rt {

ScreenSize landscape(int w, int h) { return {std::max(w, h), std::min(w, h)}; }

GameArea gameArea(int w, int h) {
    if (w < 1 || h < 1) return {};
    GameArea a;
    // No wider than 992:558 and no taller than 4:3, in whole pixels.
    a.width = static_cast<int>(std::min<long long>(w, static_cast<long long>(h) * 992 / 558));
    // The height is limited from the already narrowed width. A 720 x 1280 window keeps width 720,
    // gets height 720 * 3 / 4 = 540 and y = (1280 - 540) / 2 = 370; a 2000 x 1000 one gets width
    // 1777, height 1000 and x = 111.
    a.height = static_cast<int>(std::min<long long>(h, static_cast<long long>(a.width) * 3 / 4));
    a.width = std::max(a.width, 1);
    a.height = std::max(a.height, 1);
    a.x = (w - a.width) / 2;
    a.y = (h - a.height) / 2;
    return a;
}

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
bool isAlpha(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
} // namespace

std::string languageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "en_US.UTF-8@euro" -> "en_US".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is closed as well; empty parts are dropped.
    for (std::size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            if (i > start) parts.push_back(lower(locale.substr(start, i - start)));
            start = i + 1;
        }
    }
    // "C" is too short and "POSIX" too long to be a language code, so both give "en".
    if (parts.empty() || !isAlpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return "en";
    const std::string& lang = parts[0];
    if (lang == "zh") {
        // Traditional script or a region that writes it; simplified otherwise.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "zh-TW";
        }
        return "zh-CN";
    }
    return lang;
}

std::string checkedLanguageOverride(std::string_view code) {
    if (code.empty() || code.size() > 16) return {};
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
    return std::string(code);
}

} // namespace rt
