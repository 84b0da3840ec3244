#pragma once
// The diagnostic log: a list of lines that parts append to and nothing reads back, and an
// empty text area on the stage. Neither takes pointer input. The list keeps the latest lines
// only, so an hour of play does not grow it without end.
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace shell {

class MobileLog : public rt::Sprite {
public:
    // The lines appended, oldest first: at most the latest kKeepLines of them once it has
    // passed twice that many (tests reset it).
    static inline std::vector<std::string> logString;
    static constexpr std::size_t kKeepLines = 500;
    // Appends one line, dropping the oldest lines when the list has grown past its bound.
    static void append(std::string line);

    MobileLog();

private:
    void onStage();
};

} // namespace shell
