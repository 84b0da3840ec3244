#pragma once
// The three bridges to the outside services. Each is an invisible object on the stage with a
// class-level queue of words that any part appends to; the bridge takes one word per frame.
// The bridges' own work comes with the services step; the queues are what the shell feeds.
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace services {

class GACell : public rt::Sprite {
public:
    static inline std::vector<std::string> gaCommand;
};

class RewardVideoCell : public rt::Sprite {
public:
    static inline std::vector<std::string> rewardVideoCommand;
};

class GameServiceCell : public rt::Sprite {
public:
    static inline std::vector<std::string> gsCommand;
    // The award row of each "unlockAchievement" word in gsCommand, in the same order, so every
    // report carries its own row.
    static inline std::vector<int> unlockRows;
};

// Empties the three queues (tests).
inline void resetBridgeQueues() {
    GACell::gaCommand.clear();
    RewardVideoCell::rewardVideoCommand.clear();
    GameServiceCell::gsCommand.clear();
    GameServiceCell::unlockRows.clear();
}

} // namespace services
