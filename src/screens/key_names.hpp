#pragma once
// The names of the keyboard keys that the skill shortcuts can use, as the key list shows them.
// Key codes are the display runtime's key codes (the virtual-key codes of a US keyboard).
#include <array>
#include <string>

namespace screens {

struct KeyNameRow {
    const char* name;  // as written in the table; shown upper-cased
    int code;
};

// The 94 rows in their fixed order. A code can appear twice ("F10" and "Alt" share -1): the
// first row wins. The ninth row stands where F8 would be and is never a real key.
extern const std::array<KeyNameRow, 94> StringAndKeyCode;

// The upper-cased name of the first row with that code; "Null" when no row has it.
std::string stringFromKeyCode(int code);
// True when some row has that code.
bool isKnownKeyCode(int code);

} // namespace screens
