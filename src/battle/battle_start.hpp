#pragma once
// A battle started at once, as the game starts one, for scripted runs and tests: a fresh
// game that writes no save slot, a squad of given types and levels, a room and a mode.
#include <string>
#include <vector>

namespace battle {

struct BattleStart {
    struct Member {
        int type = 0;   // hero type 0-11
        int level = 1;  // the shown level, 1 or more
    };
    std::vector<Member> squad;
    int room = 0;                 // the room number; the battle begins at the first room of its ten
    std::string mode = "normal";  // "normal" or "survive" (the survive squad is the game's own)
};

// Makes the running game a fresh one that writes no slot, with the squad as its roster (each
// hero on the first free battle node, god heroes queued for the frame cache), takes the title
// screen away and asks for the battle ("AddBattle"), which the game manager builds on its next
// frame. Nothing without a game manager.
void startBattle(const BattleStart& start);

} // namespace battle
