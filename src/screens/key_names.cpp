/*
 * Turns key codes into the names that the key list shows, from one fixed table. Both lookups scan
 * that table from the top and compare codes only, so row order decides which name a shared code
 * gets. Nothing here changes the table: upper-casing is done on a copy.
 */
#include "screens/key_names.hpp"

#include <cctype>

namespace screens {

// The size must equal the number of rows written. With fewer rows the rest would be zero-filled,
// and a lookup of code 0 would then build a string from a null name.
const std::array<KeyNameRow, 94> StringAndKeyCode = {{
    {"ESC", 27},     {"F1", 112},     {"F2", 113},    {"F3", 114},    {"F4", 115},     {"F5", 116},
    {"F6", 117},     {"F7", 118},     {"already in use", -100},        {"F9", 120},     {"F10", -1},
    {"F11", 122},    {"F12", 123},    {"Insert", 45}, {"Del", 46},    {"Home", 36},    {"End", 35},
    {"PageU", 33},   {"PageD", 34},   {"`", 192},     {"1", 49},      {"2", 50},       {"3", 51},
    {"4", 52},       {"5", 53},       {"6", 54},      {"7", 55},      {"8", 56},       {"9", 57},
    {"0", 48},       {"-", 189},      {"=", 187},     {"BS", 8},      {"Tab", 9},      {"q", 81},
    {"w", 87},       {"e", 69},       {"r", 82},      {"t", 84},      {"y", 89},       {"u", 85},
    {"i", 73},       {"o", 79},       {"p", 80},      {"[", 219},     {"]", 221},      {"\\", 220},
    {"Caps", 20},    {"a", 65},       {"s", 83},      {"d", 68},      {"f", 70},       {"g", 71},
    {"h", 72},       {"j", 74},       {"k", 75},      {"l", 76},      {";", 186},      {"'", 222},
    {"Enter", 13},   {"Shift", 16},   {"z", 90},      {"x", 88},      {"c", 67},       {"v", 86},
    {"b", 66},       {"n", 78},       {"m", 77},      {",", 188},     {".", 190},      {"/", 191},
    {"Ctrl", 17},    {"Alt", -1},     {"Space", 32},  {"Up", 38},     {"Left", 37},    {"Down", 40},
    {"Right", 39},   {"NLock", 144},  {"N_/", 111},   {"N_*", 106},   {"N_-", 109},    {"N_7", 103},
    {"N_8", 104},    {"N_9", 105},    {"N_+", 107},   {"N_4", 100},   {"N_5", 101},    {"N_6", 102},
    {"N_1", 97},     {"N_2", 98},     {"N_3", 99},    {"N_0", 96},    {"N_Del", 110},
}};

std::string stringFromKeyCode(int code) {
    for (const KeyNameRow& row : StringAndKeyCode) {
        if (row.code != code) continue;
        std::string name = row.name;
        // std::toupper is defined only for unsigned char values and EOF, so a negative char has to
        // be cast first.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    return "Null";
}

// True also for the placeholder codes -1 and -100, because they have rows; a true result does not
// prove that a key can be pressed.
bool isKnownKeyCode(int code) {
    for (const KeyNameRow& row : StringAndKeyCode)
        if (row.code == code) return true;
    return false;
}

} // namespace screens
