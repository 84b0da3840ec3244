// The key-name table and the labels it gives the skill shortcuts.
#include <gtest/gtest.h>

#include <string>

#include "screens/key_names.hpp"
#include "shell/tables.hpp"

namespace {

// Checks the text shown for key codes, first through the default skill rows in their table order,
// then by single lookups and the table's own edges.
TEST(KeyNames, TheDefaultSkillKeysReadAsTheirLetters) {
    std::string labels;
    for (const shell::SkillRow& row : shell::initialSkillArr()) labels += screens::stringFromKeyCode(row.keyCode) + " ";
    EXPECT_EQ(labels, "Q R W E A S V C Z X D F 3 1 2 4 5 ");
}

TEST(KeyNames, LookupsGoByTheFirstRowAndUpperCase) {
    struct Case {
        int code;
        const char* name;
    };
    // Stored names come back in capitals, as "N_Del" does for 110, while a code without a row
    // gives "Null" in mixed case. Negative codes can be real rows: -1 reads "F10".
    const Case cases[] = {
        {-1, "F10"},   {-100, "ALREADY IN USE"}, {20, "CAPS"}, {110, "N_DEL"}, {192, "`"},   {220, "\\"},
        {27, "ESC"},   {119, "Null"},            {0, "Null"},  {65, "A"},      {222, "'"},   {96, "N_0"},
        {144, "NLOCK"}, {32, "SPACE"},
    };
    for (const Case& c : cases) EXPECT_EQ(screens::stringFromKeyCode(c.code), c.name) << c.code;
    EXPECT_EQ(screens::StringAndKeyCode.size(), 94u);
    EXPECT_STREQ(screens::StringAndKeyCode[8].name, "already in use");
    EXPECT_STREQ(screens::StringAndKeyCode[93].name, "N_Del");
    EXPECT_TRUE(screens::isKnownKeyCode(-1));
    EXPECT_FALSE(screens::isKnownKeyCode(119));  // F8 has no row
}

} // namespace
