#include "battle/install.hpp"

#include "battle/hero.hpp"
#include "combat/achievements.hpp"
#include "shell/gm.hpp"

namespace battle {

void install() {
    using shell::GM;
    GM::makeBattleHero = [] { return rt::make<Hero>(); };
    GM::appendHeroSeq = [](const TroopsHeroPtr& unit) {
        if (auto h = std::dynamic_pointer_cast<Hero>(unit)) GM::s.heroSeq.push_back(h);
    };
    GM::setAllSkillCDAlmostReady = [] { combat::Achievements::SetAllSkillCDAlmostReady(); };
}

} // namespace battle
