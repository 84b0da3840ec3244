#pragma once
// The diagnostic log: a list of lines that parts append to and nothing reads back, and an
// empty text area on the stage. Neither takes pointer input.
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace shell {

class MobileLog : public rt::Sprite {
public:
    // Grows for the whole run; never trimmed or cleared (tests reset it).
    static inline std::vector<std::string> logString;

    MobileLog();

private:
    void onStage();
};

} // namespace shell
