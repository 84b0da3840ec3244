/*
 * Turns the argument list into an Options value in one left-to-right pass, where the first bad
 * argument ends parsing with a message in the string half of the variant. The helpers above the
 * parser check number syntax and ranges, so a value that reaches the result has already passed its
 * own test. Rules that link several options are tested after the pass, which lets the user give
 * them in any order. A flag given twice keeps its last value.
 */
#include "runtime/options.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace rt {
namespace {

// The language codes the game knows (a code it does not know would start it in English).
constexpr std::string_view kLanguageCodes[] = {"en", "zh-CN", "zh-TW", "fr", "es", "filipino"};

// Succeeds only when the entire string is one number that fits T: "12x", " 12", "+12" and an
// overflowing value all fail, and so does "-1" for an unsigned T. The output can be changed even
// on failure ("12x" leaves 12 in it), so callers must test the result before using it.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first lowercase x, so "1280x720" gives 1280 and 720, while "10x20x30" fails
// because "20x30" is not a number. Both sides must lie in 16 to 16384.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 16384 && h <= 16384;
}

// "TYPE:LEVEL,TYPE:LEVEL,...": 1 to 12 members, types 0-11, shown levels 1-999.
bool parseSquad(const std::string& s, std::vector<Options::SquadMember>& out) {
    // Clearing first makes a repeated --battle replace the earlier squad instead of adding to it.
    out.clear();
    std::size_t start = 0;
    // The test is <= so that an empty item at the end is still looked at: for "3:10," the second
    // pass starts at the string's size, finds no colon and rejects the list. After a last item
    // without a comma, start becomes size + 1 and the loop ends.
    while (start <= s.size()) {
        const std::size_t comma = std::min(s.find(',', start), s.size());
        const std::string item = s.substr(start, comma - start);
        const std::size_t colon = item.find(':');
        Options::SquadMember m;
        if (colon == std::string::npos || !parseNumber(item.substr(0, colon), m.type) ||
            !parseNumber(item.substr(colon + 1), m.level) || m.type < 0 || m.type > 11 || m.level < 1 || m.level > 999)
            return false;
        out.push_back(m);
        start = comma + 1;
    }
    return !out.empty() && out.size() <= 12;
}

// "YYYY-MM-DD" (1970-9999) as milliseconds since 1970-01-01 00:00 UTC.
bool parseDate(const std::string& s, std::int64_t& ms) {
    int y = 0, m = 0, d = 0;
    // The length and dash tests come first, so the fixed substr positions are within the string;
    // months and days need their leading zero.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !parseNumber(s.substr(0, 4), y) ||
        !parseNumber(s.substr(5, 2), m) || !parseNumber(s.substr(8, 2), d))
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month range is tested before kDays is indexed; the short-circuit keeps m - 1 within the
    // table.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    // Days since 1970-01-01 of a proleptic Gregorian date (the year counted from March).
    const int yy = m <= 2 ? y - 1 : y;
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    // Day of the year with March 1 as day 0, which puts a leap day at the very end: January 1
    // gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years of 146097 days, and 719468 moves day 0 to 1970-01-01. That date has yy
    // 1969, era 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 = 0.
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    ms = days * 86400000;
    return true;
}

} // namespace

// The flags are spelled out here separately from the parser, so a change to an option has to be
// made in both places.
const char* usageText() {
    return "usage: valdrun [--size WxH] [--seed S] [--lang CODE] [--data-dir DIR] [--trace] [--no-touch] [--test-scene]\n"
           "       valdrun --headless --frames N [--size WxH] [--seed S] [--script FILE]\n"
           "               [--screenshot PATH] [--screenshot-every K DIR] [--sound-log PATH]\n"
           "               [--record-links] [--memory-every K] [--date YYYY-MM-DD]\n"
           "               [--battle TYPE:LEVEL,... [--battle-room N] [--battle-mode normal|survive] [--battle-at F]]\n"
           "       valdrun --headless --show-symbol NAME --screenshot PATH\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options o;
    // Hands out the argument after the flag and moves i onto it, so the loop's own increment then
    // steps past the value. The value is taken whatever it looks like, even when it starts with
    // dashes; only the end of the list gives nullopt.
    auto need = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        (void)flag;
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--no-touch") {
            o.noTouch = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--frames") {
            auto v = need(i, a);
            if (!v || !parseNumber(*v, o.frames) || o.frames < 0) return "--frames needs a number of frames (0 or more)";
        } else if (a == "--size") {
            auto v = need(i, a);
            if (!v || !parseSize(*v, o.width, o.height)) return "--size needs WIDTHxHEIGHT, for example 1280x720";
        } else if (a == "--seed") {
            auto v = need(i, a);
            // Parsed into a local so the optional is set only by a valid number; 0 counts as a
            // given seed.
            std::uint64_t s = 0;
            if (!v || !parseNumber(*v, s)) return "--seed needs a whole number";
            o.seed = s;
        } else if (a == "--script") {
            auto v = need(i, a);
            if (!v) return "--script needs a file";
            o.script = *v;
        } else if (a == "--screenshot") {
            auto v = need(i, a);
            if (!v) return "--screenshot needs a file path";
            o.screenshot = *v;
        } else if (a == "--screenshot-every") {
            // Two values follow this flag, so need runs twice and the order K, then folder, is
            // fixed.
            auto k = need(i, a);
            if (!k || !parseNumber(*k, o.screenshotEvery) || o.screenshotEvery <= 0)
                return "--screenshot-every needs a frame count K (1 or more) and a folder";
            auto d = need(i, a);
            if (!d) return "--screenshot-every needs a folder after K";
            o.screenshotDir = *d;
        } else if (a == "--sound-log") {
            auto v = need(i, a);
            if (!v) return "--sound-log needs a file path";
            o.soundLog = *v;
        } else if (a == "--record-links") {
            o.recordLinks = true;
        } else if (a == "--memory-every") {
            auto v = need(i, a);
            if (!v || !parseNumber(*v, o.memoryEvery) || o.memoryEvery < 1) return "--memory-every needs a frame count (1 or more)";
        } else if (a == "--date") {
            auto v = need(i, a);
            std::int64_t ms = 0;
            if (!v || !parseDate(*v, ms)) return "--date needs a date as YYYY-MM-DD, for example 2026-01-31";
            o.dateMs = ms;
        } else if (a == "--data-dir") {
            auto v = need(i, a);
            if (!v) return "--data-dir needs a folder";
            o.dataDir = *v;
        } else if (a == "--lang") {
            auto v = need(i, a);
            // The match is exact, including case: "zh-cn" is refused.
            if (!v || std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), *v) == std::end(kLanguageCodes))
                return "--lang needs one of the game's language codes: en, zh-CN, zh-TW, fr, es, filipino";
            o.lang = *v;
        } else if (a == "--show-symbol") {
            auto v = need(i, a);
            if (!v) return "--show-symbol needs a symbol class name";
            o.showSymbol = *v;
        } else if (a == "--battle") {
            auto v = need(i, a);
            if (!v || !parseSquad(*v, o.battleSquad))
                return "--battle needs 1 to 12 heroes as TYPE:LEVEL separated by commas, types 0-11, levels 1-999";
        } else if (a == "--battle-room") {
            auto v = need(i, a);
            if (!v || !parseNumber(*v, o.battleRoom) || o.battleRoom < 0 || o.battleRoom > 359)
                return "--battle-room needs a room number from 0 to 359";
        } else if (a == "--battle-mode") {
            auto v = need(i, a);
            if (!v || (*v != "normal" && *v != "survive")) return "--battle-mode needs normal or survive";
            o.battleMode = *v;
        } else if (a == "--battle-at") {
            auto v = need(i, a);
            if (!v || !parseNumber(*v, o.battleAt) || o.battleAt < 1) return "--battle-at needs a frame number (1 or more)";
        } else if (a == "--help" || a == "-h") {
            // Help travels as the string alternative, just like an error, so the caller can't tell
            // the two apart by type.
            return std::string(usageText());
        } else {
            // Stray words without dashes end up here too, since no positional arguments are
            // accepted.
            return "unknown option: " + a;
        }
    }
    // A negative frame count still means "not given", because the parser refuses negative input.
    // Showing a symbol needs no count.
    if (o.headless && o.frames < 0 && o.showSymbol.empty()) return "--headless needs --frames N";
    // Whether these options were given is judged by comparing with the defaults in Options, so the
    // literals here must change together with those defaults.
    if (o.battleSquad.empty() && (o.battleRoom != 0 || o.battleMode != "normal" || o.battleAt != 40))
        return "--battle-room, --battle-mode and --battle-at go with --battle";
    if (!o.headless && (!o.script.empty() || !o.screenshot.empty() || o.screenshotEvery > 0 || !o.soundLog.empty() ||
                        o.dateMs))
        return "--script, --screenshot, --sound-log and --date work only with --headless";
    return o;
}

} // namespace rt
