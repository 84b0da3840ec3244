#pragma once
// Small shared routines of the rule book: the language index, deep copies of the saved
// tables and the short number texts shown for every large number.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "combat/achievements.hpp"
#include "combat/attacks.hpp"
#include "combat/damage.hpp"
#include "combat/effects.hpp"
#include "combat/hero_class.hpp"
#include "combat/rewards.hpp"
#include "combat/squad_skills.hpp"
#include "runtime/value.hpp"

namespace combat {

// The hero class tests, prices and nicknames are GameFunction rules too (HeroClass), and so
// are the effect factory, the floating texts and the headings (EffectFactory), the award
// counters and skill readiness (Achievements), the room rewards (Rewards), the damage
// sink with its break gauge (DamageSink), shots, melee and area blows (Attacks) and the
// heals and squad skills (SquadSkills).
class GameFunction : public HeroClass,
                     public EffectFactory,
                     public Achievements,
                     public Rewards,
                     public DamageSink,
                     public Attacks,
                     public SquadSkills {
public:
    // The achievement check of the frame loop (run on frames where GTInc % 30 == 1): every
    // open award whose progress reached its target becomes reached and is reported.
    static void CheckNewAch();

    // Sets GM::s.LanguageIndex from GM::s.Language: "en" 0, "zh-CN" and "zh-TW" 1, "fr" 2,
    // "es" 3, "filipino" 4. Any other code becomes "en" with index 0.
    static void UpdateLanguageIndex();

    // Deep copy of a saved value: the copy and the original share nothing, so changing one
    // never changes the other. Plain values (numbers, texts, table rows) copy as they are;
    // lists copy every element and shared records are duplicated.
    template <class T>
    static T CopyData(const T& value) {
        static_assert(!std::is_pointer_v<T>, "a raw pointer cannot be copied deeply");
        return value;
    }
    template <class T>
    static std::shared_ptr<T> CopyData(const std::shared_ptr<T>& value) {
        if (!value) return nullptr;
        return std::make_shared<T>(CopyData(*value));
    }
    template <class T, class A>
    static std::vector<T, A> CopyData(const std::vector<T, A>& value) {
        std::vector<T, A> out;
        out.reserve(value.size());
        for (const T& v : value) out.push_back(CopyData(v));
        return out;
    }
    // A stored value owns all of its parts, so its copy is already deep.
    static rt::Value CopyData(const rt::Value& value);

    // The short text of a number: at most about four figures and a unit letter (k, M, G, T, P);
    // digits are cut, never rounded up. 1234 gives "1.23k", 999.5 gives "0.99k".
    static std::string NumberToShortString(double n);

    // Cuts a number down to the figures that NumberToShortString shows for it, so a price
    // rounded with it is charged as shown. 12345 gives 12300.
    static double NumberToShortNumber(double n);
};

} // namespace combat
