#pragma once
// Sound through SDL2_mixer: every sound is decoded once when first found and played from
// memory on one of at least 32 mixer channels. The mixer's channel-finished callback runs on
// the audio thread; it only notes which playback ended, and pumpEvents() turns that into
// completions on the game thread.
#include <memory>
#include <string>

#include "runtime/sound.hpp"

namespace rt {
class Clock;
}

namespace rt::sdl {

// Opens the audio device. Null, with the reason, when there is none.
std::unique_ptr<SoundSystem> openMixerAudio(const std::string& assetFolder, std::string* error,
                                            int channels = SoundSystem::kChannels);

// The audio device when there is one, else the silent backend (traced, and the reason put in
// `silentWhy`), which still raises completions at the right times. The clock must outlive the
// result. What the sound library reports while the device opens goes to the trace, not to the
// console.
std::unique_ptr<SoundSystem> openAudio(const std::string& assetFolder, const Clock& clock,
                                       std::string* silentWhy = nullptr);

} // namespace rt::sdl
