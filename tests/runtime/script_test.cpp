// Input scripts of headless runs.
#include <gtest/gtest.h>

#include "runtime/script.hpp"

using namespace rt;

// Feeds input scripts to parseScript() as text and reads back either a list of events or a
// ScriptError. Comments and blank lines yield no event, and events come out sorted by frame, so
// the keydown of frame 2 precedes the press of frame 3 written above it.
TEST(Script, ParsesEveryEventKindInFrameOrder) {
    auto r = parseScript("# warm up\n3 press 10 20\n\n2 keydown 81\n3 move 11.5 20\n3 release 11.5 20\n4 cancel\n"
                         "5 keyup 81\n6 deactivate\n7 activate  # back\n",
                         "s.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(r));
    auto& ev = std::get<std::vector<ScriptEvent>>(r);
    ASSERT_EQ(ev.size(), 8u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::KeyDown);
    EXPECT_EQ(ev[1].kind, ScriptEvent::Press);
    EXPECT_EQ(ev[2].kind, ScriptEvent::Move);  // same frame: file order kept
    EXPECT_DOUBLE_EQ(ev[2].x, 11.5);
    EXPECT_EQ(ev[7].kind, ScriptEvent::Activate);
}

TEST(Script, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"1 press 10\n", 1},          {"1 press 1 2\nx press 1 2\n", 2}, {"0 press 1 2\n", 1},
        {"1 jump 1 2\n", 1},          {"1 keydown 300\n", 1},            {"1 press 1 nan\n", 1},
        {"\n\n1 cancel now\n", 3},    {"1\n", 1},
    };
    for (const Case& c : cases) {
        auto r = parseScript(c.text, "bad.txt");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.text;
        auto& e = std::get<ScriptError>(r);
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.describe().rfind("bad.txt:" + std::to_string(c.line) + ":", 0), 0u) << e.describe();
    }
    auto missing = loadScript("/nonexistent/script.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(missing));
    EXPECT_EQ(std::get<ScriptError>(missing).line, 0);
}
