#pragma once
// The signal clips of a battle's rooms: the clear-time rank, the room progress banner, the
// boss banner with its bar, and the kill gold text. Each plays once on its own timeline,
// whatever the game state, and signals the game at set frames: the rank calls for the next
// banner, the two banners raise and lower the world pause, the boss bar starts the boss music.
#include <string>

#include "runtime/movie_clip.hpp"

namespace battle {

// The rank pop-up: both children rankBox_mc and rankTxt_mc stand at the rank's frame. At
// frame 50 it leaves and asks for the banner toward the next room.
class PopRank : public rt::MovieClip {
public:
    static constexpr int kEndFrame = 50;
    PopRank();
};

// The room banner: the world pause from frame 5 to 30, gone at 35. Its bar progrssBar_mc
// plays one room's step (35 frames) from the frame its maker gives.
class LevelProgressAnimation : public rt::MovieClip {
public:
    static constexpr int kPauseOn = 5, kPauseOff = 30, kEndFrame = 35;
    LevelProgressAnimation();
};

// The bar of the room banner: seven steps of 35 frames, each stopping at its end.
class LevelProgressBar : public rt::MovieClip {
public:
    static constexpr int kStep = 35;
    LevelProgressBar();
};

// The boss banner: the world pause from frame 5 to 55, gone at 60.
class BossProgressAnimation : public rt::MovieClip {
public:
    static constexpr int kPauseOn = 5, kPauseOff = 55, kEndFrame = 60;
    BossProgressAnimation();
};

// The boss banner's bar: a sound at frame 8, the boss music at 29, still at 60.
class BossProgressBar : public rt::MovieClip {
public:
    static constexpr int kSoundFrame = 8, kMusicFrame = 29, kStopFrame = 60;
    BossProgressBar();
};

// The gold of a kill: at frame 48 it stops, and leaves its layer while the game is in "play"
// or "paused" (its last frame is fully faded, so one that stays shows nothing).
class GoldCoinTxt : public rt::MovieClip {
public:
    static constexpr int kEndFrame = 48;
    GoldCoinTxt();
};

class Banners {
public:
    // Binds the classes above to their clips (once; later calls do nothing).
    static void bindClips();
    // The makers the rewards call: the rank pop-up, the two banners and the gold text, each
    // on its layer at the device scale.
    static void popRank(int frame);
    static void levelBanner(const std::string& text, int barFrame);
    static void bossBanner(const std::string& text);
    static void goldText(const std::string& text, double x, double y);
    // Hands the makers to the rewards.
    static void install();
};

} // namespace battle
