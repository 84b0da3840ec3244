#include "services/game_sound.hpp"

#include "shell/gm.hpp"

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
    if (word == "troops" || word == "battleStart" || word == "ending" || word == "bossIntro") {
        if (!g.musicOn) return;
        g.currentMusic = word;
        musicVolume = kLowVolume;
        bmgDownSlowly = false;
        bmgUpSlowly = true;
    }
}

void GameSound::gameSoundHandler(const std::string& name) { soundRequests.push_back(name); }

void GameSound::battleSoundHandler(const std::string& name) { soundRequests.push_back(name); }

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
}

} // namespace services
