#include "services/game_sound.hpp"

#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace services {
namespace {
// Volume a music starts from before it fades up.
constexpr double kLowVolume = 0.02;
} // namespace

void GameSound::gameMusicHandler(const std::string& word) {
    auto& g = shell::GM::s;
    if (word == "musicOff") {
        if (g.currentMusic != "empty") tmpMusic = g.currentMusic;
        g.currentMusic = "empty";
        return;
    }
    if (word == "musicLevelRecover") {
        gameMusicHandler(tmpMusic == "empty" ? "troops" : tmpMusic);
        return;
    }
    if (word == "troops" || word == "battleStart" || word == "ending") {
        if (!g.musicOn) return;
        g.currentMusic = word;
        musicVolume = kLowVolume;
        bmgDownSlowly = false;
        bmgUpSlowly = true;
    }
}

void GameSound::gameSoundHandler(const std::string& name) { soundRequests.push_back(name); }

void GameSound::battleSoundHandler(const std::string& name) { soundRequests.push_back(name); }

// ---- Unit sound stand-ins: the chance is drawn now so that the random sequence stays the same
// once playback comes.
namespace {
void recordUnitSound(const char* handler, const std::string& name, const std::string& kind) {
    if (!shell::GM::s.soundOn) return;
    (void)shell::random();
    GameSound::unitSoundRequests.push_back({handler, name, kind});
}
} // namespace

void GameSound::attackStartSoundHandler(const std::string& name) { recordUnitSound("attackStart", name, ""); }

void GameSound::attackSoundHandler(const std::string& name, const std::string& kind) {
    recordUnitSound("attack", name, kind);
}

void GameSound::dieSoundHandler(const std::string& name) { recordUnitSound("die", name, ""); }

void GameSound::BGMDownSlowly() {
    if (!bmgDownSlowly) return;
    musicVolume -= 0.02;
    if (musicVolume <= 0.02) {
        musicVolume = 0.02;
        bmgDownSlowly = false;
    }
}

void GameSound::BGMUpSlowly() {
    if (!bmgUpSlowly) return;
    musicVolume += 0.02;
    if (musicVolume >= 1) {
        musicVolume = 1;
        bmgUpSlowly = false;
    }
}

void GameSound::BGMHalfDownSlowly() {
    if (!bmgHalfDownSlowly) return;
    musicVolume -= 0.01;
    if (musicVolume <= 0.2) {
        musicVolume = 0.2;
        bmgHalfDownSlowly = false;
    }
}

void GameSound::reset() {
    bmgDownSlowly = bmgUpSlowly = bmgHalfDownSlowly = false;
    tmpMusic = "empty";
    musicVolume = 1;
    soundRequests.clear();
    unitSoundRequests.clear();
}

} // namespace services
