#pragma once
// The units of the current battle as GM holds them: the one enemy and the squad in the
// order it was placed (dead heroes included). Outside a battle there is no enemy and the
// squad is empty.
#include <memory>
#include <string>
#include <vector>

namespace battle {
class Hero;
class Enemy;
}

namespace combat {

struct BattleUnits {
    // The battle's enemy, or none.
    static battle::Enemy* enemy();
    // heroSeq of GM.
    static const std::vector<std::shared_ptr<battle::Hero>>& heroes();
    // The squad as it stands now, held for a loop over it: a hero taken off heroSeq while
    // the loop runs still finishes its turn safely.
    static std::vector<std::shared_ptr<battle::Hero>> squadNow() { return heroes(); }
    // The enemy's break gauge stands above its first level.
    static bool enemyBroken();
    // The kind of the final boss's current volley ("empty" until its first draw).
    static std::string volleyKind();
};

} // namespace combat
