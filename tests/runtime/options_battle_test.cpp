// The command-line options that start a battle at once.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "runtime/options.hpp"

namespace {

using rt::Options;

// Runs argument lists through rt::parseOptions and checks which alternative of the variant comes
// back: Options when the line is accepted, a string when it is refused. The helper puts a headless
// run of ten frames in front of each list, so a case names only the options it is about. The date
// test also calls rt::parseOptions directly, without that prefix, to show that --date is then
// refused.
std::variant<Options, std::string> parse(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--frames", "10"});
    return rt::parseOptions(args);
}

TEST(BattleOptions, ASquadRoomModeAndFrame) {
    auto r = parse({"--battle", "0:5,11:1,3:999", "--battle-room", "359", "--battle-mode", "survive", "--battle-at", "7"});
    // The streamed std::get<std::string> is evaluated only when the assertion fails, so it cannot
    // throw on an accepted line.
    ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
    const Options& o = std::get<Options>(r);
    EXPECT_EQ(o.battleSquad, (std::vector<Options::SquadMember>{{0, 5}, {11, 1}, {3, 999}}));
    EXPECT_EQ(o.battleRoom, 359);
    EXPECT_EQ(o.battleMode, "survive");
    EXPECT_EQ(o.battleAt, 7);
    EXPECT_TRUE(std::get<Options>(parse({})).battleSquad.empty());
}

TEST(BattleOptions, MalformedSquadsAndValuesAreRefused) {
    // Several entries sit one step past a value accepted elsewhere: 12 after 11, 1000 after 999,
    // room 360 after 359, thirteen members after twelve. The last gives a room without --battle.
    const std::vector<std::vector<std::string>> bad = {
        {"--battle"},
        {"--battle", ""},
        {"--battle", "0"},
        {"--battle", "0:5,"},
        {"--battle", "12:1"},
        {"--battle", "-1:1"},
        {"--battle", "0:0"},
        {"--battle", "0:1000"},
        {"--battle", "0:x"},
        {"--battle", "0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1"},
        {"--battle", "0:1", "--battle-room", "360"},
        {"--battle", "0:1", "--battle-mode", "hard"},
        {"--battle", "0:1", "--battle-at", "0"},
        {"--battle-room", "5"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_TRUE(std::holds_alternative<std::string>(parse(args))) << line;
    }
    // Twelve members still pass, and the same pair may repeat.
    EXPECT_TRUE(std::holds_alternative<Options>(
        parse({"--battle", "0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1,0:1"})));
}

} // namespace

namespace {

// --date: the day a headless run starts at, as milliseconds since 1970 at 00:00 UTC.
TEST(DateOption, CalendarDatesAndRefusals) {
    // 2000-02-29 is day 11016 after 1970-01-01, times 86400000 ms. 2100 has no leap day, so its
    // March 1 is day 47541.
    const std::vector<std::pair<std::string, std::int64_t>> good = {
        {"1970-01-01", 0},
        {"2000-02-29", 951782400000},
        {"2026-12-27", 1798329600000},
        {"2100-03-01", 4107542400000},
    };
    for (const auto& [text, ms] : good) {
        auto r = parse({"--date", text});
        ASSERT_TRUE(std::holds_alternative<Options>(r)) << text;
        EXPECT_EQ(std::get<Options>(r).dateMs, ms) << text;
    }
    for (const std::string bad : {"2026-13-01", "2026-02-29", "2100-02-29", "1969-12-31", "2026-1-01", "26-01-01x", ""})
        EXPECT_TRUE(std::holds_alternative<std::string>(parse({"--date", bad}))) << bad;
    // No date must stay distinct from 0, which is 1970-01-01.
    EXPECT_FALSE(std::get<Options>(parse({})).dateMs.has_value());
    // A window run keeps the real date.
    EXPECT_TRUE(std::holds_alternative<std::string>(rt::parseOptions({"--date", "2026-01-01"})));
}

} // namespace
