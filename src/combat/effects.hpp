#pragma once
// The effect factory and the floating texts: short-lived pictures put on the battle and
// village layers by name. Every object made here plays and removes itself; nothing here
// keeps state.
#include <functional>
#include <memory>
#include <string>

#include "combat/geometry.hpp"
#include "runtime/movie_clip.hpp"

namespace battle {
class TroopsHero;
}

namespace combat {

// What the rules read of the battle's one enemy. The battle sets these when it builds the
// enemy; left unset there is no enemy, and an effect placed at it uses the position given.
struct BattleEnemy {
    static inline std::function<battle::TroopsHero*()> unit;
    // Its break gauge's times (above 1: broken).
    static inline std::function<int()> breakTimes;
    // The kind of the final boss's current volley ("empty" until its first draw).
    static inline std::function<std::string()> changeAbleAttackType;

    static battle::TroopsHero* get() { return unit ? unit() : nullptr; }
    static bool broken() { return breakTimes && breakTimes() > 1; }
    static std::string volleyKind() { return changeAbleAttackType ? changeAbleAttackType() : std::string("empty"); }
};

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
