#pragma once
// The sound manager: music words with fades, and interface, battle and unit sounds by name.
// For now it keeps the music state and the fades that the frame loop steps; the playback of
// the sound assets comes with the sound step.
#include <string>
#include <vector>

namespace services {

class GameSound {
public:
    // Fade flags; each fade step acts only while its flag is set and clears it at its bound.
    static inline bool bmgDownSlowly = false;
    static inline bool bmgUpSlowly = false;
    static inline bool bmgHalfDownSlowly = false;
    // The music remembered by "musicOff".
    static inline std::string tmpMusic = "empty";
    // Volume of the music now playing, as a real; clamped only at the device.
    static inline double musicVolume = 1;

    // "musicOff", "musicLevelRecover", "troops", "battleStart", "ending".
    static void gameMusicHandler(const std::string& word);
    // Interface and effect sounds by name ("mouseOverBtn", "mouseClickBtn", ...). For now each
    // request is only recorded, in order; the playback comes with the sound step.
    static void gameSoundHandler(const std::string& name);
    static inline std::vector<std::string> soundRequests;
    // Hit and skill sounds of the battle by name (a shot's myName, "fireBallHit", ...),
    // recorded in the same list for now.
    static void battleSoundHandler(const std::string& name);

    // Unit sounds: the cry of a normal attack starting, the sound of an attack's hit (unit name
    // and kind "normal", "skill", "skill2") and a unit's death. Stand-ins until the sound step:
    // each does nothing while sound is off, else draws its one chance and records the request.
    struct UnitSound {
        std::string handler;  // "attackStart", "attack" or "die"
        std::string name;
        std::string kind;     // the attack kind; empty for the other two
        bool operator==(const UnitSound&) const = default;
    };
    static void attackStartSoundHandler(const std::string& name);
    static void attackSoundHandler(const std::string& name, const std::string& kind);
    static void dieSoundHandler(const std::string& name);
    static inline std::vector<UnitSound> unitSoundRequests;

    // Called once per frame by the frame loop, in this order.
    static void BGMDownSlowly();
    static void BGMUpSlowly();
    static void BGMHalfDownSlowly();

    // Back to the state at program start (tests).
    static void reset();
};

} // namespace services
