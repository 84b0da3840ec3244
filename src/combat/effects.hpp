#pragma once
// The effect factory and the floating texts: short-lived pictures put on the battle and
// village layers by name. Every object made here plays and removes itself; nothing here
// keeps state.
#include <memory>
#include <string>

#include "combat/geometry.hpp"
#include "runtime/movie_clip.hpp"

namespace battle {
class TroopsHero;
}

namespace combat {

class EffectFactory : public Geometry {
public:
    // Puts the effect of the name at (x, y), device pixels cut to whole numbers. An unknown
    // name creates nothing and traces "no that effect" and the name.
    static void AddEffect(const std::string& name, int x = 0, int y = 0);
    // A damage number or a combat word over the unit: "normal" rises, the other kinds jump.
    static void popOutTxt(const battle::TroopsHero& unit, const std::string& text, const std::string& kind);
    // A heal number rising over the unit, and the heal glow.
    static void healPopOut(const battle::TroopsHero& unit, int amount);
    // Places one of the final boss's skill clips (index 0-15) on the hero layer.
    static void addEvilLokiBullet(const rt::MovieClipPtr& clip, int i);

    // The colours of the floating texts while the enemy is broken.
    static constexpr std::uint32_t kBrokenNormalColor = 0xFFFF00;
    static constexpr std::uint32_t kBrokenSkillColor = 0xFF0000;
};

} // namespace combat
