/*
 * Copies the frame of each label the clip carries into the matching field, or traces a name that
 * matches none.
 */
#include "shell/mc_labels.hpp"

#include <string>

#include "runtime/movie_clip.hpp"
#include "runtime/trace.hpp"

namespace shell {

// A hit field is the label's frame minus the start stored so far, so a phase's first label has to
// come before its hit label: attack at 21 and attackHit at 29 give 8. With the start not yet read,
// the old start would be subtracted.
void MCLabels::setLabelFNumber(const rt::MovieClip& clip) {
    for (const rt::FrameLabel& label : clip.currentLabels()) {
        const std::string& n = label.name;
        const std::int32_t f = label.frame;
        if (n == "idle") Fidle = f;
        else if (n == "idleEnd") FidleEnd = f;
        else if (n == "attack") Fattack = f;
        else if (n == "attackHit") FattackHit = f - Fattack;
        else if (n == "attackEnd") FattackEnd = f;
        else if (n == "break") Fbreak = f;
        else if (n == "breakEnd") FbreakEnd = f;
        else if (n == "levelUp") FlevelUp = f;
        else if (n == "levelUpEnd") FlevelUpEnd = f;
        else if (n == "skillAttack") FskillAttack = f;
        else if (n == "skillAttackHit") FskillAttackHit = f - FskillAttack;
        else if (n == "skillAttackEnd") FskillAttackEnd = f;
        else if (n == "skill2Attack") Fskill2Attack = f;
        else if (n == "skill2AttackHit") Fskill2AttackHit = f - Fskill2Attack;
        else if (n == "skill2AttackEnd") Fskill2AttackEnd = f;
        else rt::trace("not that name mcLabels" + n);
    }
}

} // namespace shell
