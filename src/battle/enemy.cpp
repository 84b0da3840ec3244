#include "battle/enemy.hpp"

#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace battle {

void Enemy::animationChangeBack() {
    using shell::Render;
    bmpDataArr = Render::Enemy_BDArr;
    posiSizeArr = Render::Enemy_PSArr;
    mcLabels = Render::Enemy_Labels;
    attackStyle = "turnToHero";
    attackCD = 60;
    for (const HeroPtr& h : shell::GM::s.heroSeq)
        if (h) h->cannotNormalAttackInc = 0;
}

} // namespace battle
