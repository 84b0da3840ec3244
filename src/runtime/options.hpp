#pragma once
// Command-line options of the valdrun binary.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

struct Options {
    bool headless = false;
    int frames = -1;                 // headless: frames to step (required there)
    int width = 1280;                // --size WxH
    int height = 720;
    std::optional<std::uint64_t> seed;   // --seed S
    std::string script;              // --script FILE
    std::string screenshot;          // --screenshot PATH (after the last frame)
    int screenshotEvery = 0;         // --screenshot-every K DIR
    std::string screenshotDir;
    bool trace = false;              // --trace: development console on stderr
    bool noTouch = false;            // --no-touch: the device reports no touch support
    std::string soundLog;            // --sound-log PATH (headless): one line per sound start, stop, volume
    std::string dataDir;             // --data-dir DIR (else VALDRUN_DATA_DIR, else the user folder)
    std::string lang;                // --lang CODE: overrides the device language
    std::string showSymbol;          // --show-symbol NAME: contact sheet of a symbol
    bool testScene = false;
    bool recordLinks = false;        // --record-links: web links are traced, no page opens
    int memoryEvery = 0;             // --memory-every K (headless): the process's memory on stderr every K frames
    std::optional<std::int64_t> dateMs; // --date YYYY-MM-DD (headless): the date the run starts at, 00:00 UTC
    // --battle TYPE:LEVEL,...: start a battle at once, with a squad of these unit types
    // (0-11) at these shown levels (1 or more); --battle-room N, --battle-mode normal|survive
    // and --battle-at F (the frame at which the battle is asked for) go with it.
    struct SquadMember {
        int type = 0;
        int level = 1;
        bool operator==(const SquadMember&) const = default;
    };
    std::vector<SquadMember> battleSquad;
    int battleRoom = 0;
    std::string battleMode = "normal";
    int battleAt = 40;
};

// Parses argv. Returns the options, or an error message for the user.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

const char* usageText();

} // namespace rt
