#include "combat/enemy_list.hpp"

namespace combat {

// The enemy rows and room groups arrive with the combat rules.
void EnemyList::initEnemyList() {}

} // namespace combat
