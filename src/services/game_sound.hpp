#pragma once
// The sound manager: one class with class-level state only. Music words with their fades,
// interface and story sounds by word, and the battle sounds by skill row, shot name, unit name
// and attack kind. Callers name a word and never hold a playback; the tables live here.
//
// Every sound asset is found once, at the first use of the manager on a sound system, and
// every play reuses that asset, so nothing is loaded at the moment of playing. A playback that
// cannot start leaves its handle idle (traced once per asset) and the state moves on as if it
// played.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/sound.hpp"

namespace services {

class GameSound {
public:
    // ---- music --------------------------------------------------------------------------
    // Fade flags; each fade step acts only while its flag is set and clears it at its bound.
    static inline bool bmgDownSlowly = false;
    static inline bool bmgUpSlowly = false;
    static inline bool bmgHalfDownSlowly = false;
    // The music word to resume, remembered by "musicOff".
    static inline std::string tmpMusic = "empty";
    // Volume of the music, applied to chanMusic each time it is set; kept as a 64-bit real
    // (the device clamps it).
    static inline double musicTrans = 1;
    static inline double& musicVolume = musicTrans; // the earlier name of musicTrans

    // "musicOff", "musicLevelRecover", "troops", "battleStart", "bossIntro", "ending" and
    // "empty" (as "troops"); any other word does nothing.
    static void gameMusicHandler(const std::string& word);
    // The end of the boss intro: the boss loop follows.
    static void bossMusicEnd();


    // Called once per frame by the frame loop, in this order.
    static void BGMDownSlowly();
    static void BGMUpSlowly();
    static void BGMHalfDownSlowly();

    // ---- interface and story sounds -------------------------------------------------------
    // The last word accepted and the clock (ms) when it was accepted: the same word again
    // within 330 ms is dropped.
    static inline std::string lastUISoundName = "empty";
    static inline double lastSoundTime = 0;
    // Interface and story sounds by word ("mouseOverBtn", "openDoor", "soundOff", ...).
    static void gameSoundHandler(const std::string& word);

    // ---- battle sounds --------------------------------------------------------------------
    // The voice of a cast skill, by skill row (0-16).
    static void ClickSkillSoundHandler(int row);
    // The hit of a shot, by the shot's name ("fireBallHit" for the falling fireball).
    static void battleSoundHandler(const std::string& shotName);
    // The cry that opens a unit's normal attack.
    static void attackStartSoundHandler(const std::string& unitName);
    // The sound of an attack at its hit frame, by unit name and kind ("normal", "skill",
    // "skill2").
    static void attackSoundHandler(const std::string& unitName, const std::string& kind);
    // A unit's death (and the enemy's "break"): stops the latest attack sound first.
    static void dieSoundHandler(const std::string& unitName);

    // ---- handles --------------------------------------------------------------------------
    // The playback most recently started for each kind of sound.
    static inline rt::SoundHandle chanMusic;
    static inline rt::SoundHandle chanSound;
    static inline rt::SoundHandle chanVoice;
    static inline rt::SoundHandle battleSound;
    static inline rt::SoundHandle attackSound;
    static inline rt::SoundHandle dieSound;

    // The latest words that reached gameSoundHandler and battleSoundHandler (at most
    // kRequestsKept), in order, whatever the settings say. A test aid for callers; the sound
    // checks themselves read the sound system's recording double.
    static constexpr std::size_t kRequestsKept = 1000;
    static inline std::vector<std::string> soundRequests;
    // The latest unit sounds asked for while sound is on (at most kRequestsKept): the
    // handler ("attackStart", "attack" or "die"), the unit's name and the attack kind.
    struct UnitSound {
        std::string handler;
        std::string name;
        std::string kind; // empty but for "attack"
        bool operator==(const UnitSound&) const = default;
    };
    static inline std::vector<UnitSound> unitSoundRequests;

    // Every asset class name the tables name (music and effects), sorted, without repeats.
    static std::vector<std::string> assetNames();

    // Back to the state at program start (tests).
    static void reset();
};

} // namespace services
