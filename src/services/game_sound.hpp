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

    // "musicOff", "musicLevelRecover", "troops", "battleStart", "ending", "bossIntro".
    static void gameMusicHandler(const std::string& word);
    // Interface and effect sounds by name ("mouseOverBtn", "mouseClickBtn", ...). For now each
    // request is only recorded, in order; the playback comes with the sound step.
    static void gameSoundHandler(const std::string& name);
    static inline std::vector<std::string> soundRequests;
    // Hit and skill sounds of the battle by name (a shot's myName, "fireBallHit", ...),
    // recorded in the same list for now.
    static void battleSoundHandler(const std::string& name);

    // Called once per frame by the frame loop, in this order.
    static void BGMDownSlowly();
    static void BGMUpSlowly();
    static void BGMHalfDownSlowly();

    // Back to the state at program start (tests).
    static void reset();
};

} // namespace services
