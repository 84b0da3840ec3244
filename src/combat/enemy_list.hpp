#pragma once
// The table of enemy types and the ten-room groups they fight in.
namespace combat {

struct EnemyList {
    // Builds the enemy table and the room groups; running it again does not double them.
    static void initEnemyList();
};

} // namespace combat
