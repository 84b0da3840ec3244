#pragma once
// The platform services the game uses, reached through the runtime. The program sets the real
// ones at start; tests set doubles. Game code never reads the wall clock or draws random
// numbers any other way.
#include <memory>

namespace rt {
class Random;
class Clock;
class Device;
class SoundSystem;
class Storage;
class WebLinks;
} // namespace rt
namespace rt::services {
class RewardedVideo;
class GameServices;
class Analytics;
} // namespace rt::services

namespace shell {

struct Platform {
    rt::Random* random = nullptr;
    rt::Clock* clock = nullptr;
    rt::Device* device = nullptr;
    rt::SoundSystem* sound = nullptr;
    rt::Storage* storage = nullptr;
    rt::WebLinks* web = nullptr;
    // The outside services behind the three bridges; none: the bridge's service is missing.
    rt::services::RewardedVideo* video = nullptr;
    rt::services::GameServices* gameServices = nullptr;
    rt::services::Analytics* analytics = nullptr;
};

// The services in force. Every pointer is set before the game starts.
Platform& platform();
void setPlatform(const Platform& p);

// A fresh uniform real in [0, 1) from the one random source.
double random();
// Milliseconds since the program started, and the current date in milliseconds.
double clockMillis();
long long dateMillis();

} // namespace shell
