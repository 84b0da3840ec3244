#pragma once
// The frame numbers of the labelled phases of one unit clip, read once when the clip is
// captured, so that units never look a label up by name while the game runs.
#include <cstdint>
#include <memory>

namespace rt {
class MovieClip;
}

namespace shell {

class MCLabels {
public:
    // Frame numbers count from 1. The three hit fields hold the distance in frames from the
    // phase's first frame to its hit frame, not a frame number.
    std::int32_t Fidle = 0;
    std::int32_t FidleEnd = 0;
    std::int32_t Fattack = 0;
    std::int32_t FattackHit = 0;
    std::int32_t FattackEnd = 0;
    std::int32_t Fbreak = 0;
    std::int32_t FbreakEnd = 0;
    std::int32_t FlevelUp = 0;
    std::int32_t FlevelUpEnd = 0;
    std::int32_t FskillAttack = 0;
    std::int32_t FskillAttackHit = 0;
    std::int32_t FskillAttackEnd = 0;
    std::int32_t Fskill2Attack = 0;
    std::int32_t Fskill2AttackHit = 0;
    std::int32_t Fskill2AttackEnd = 0;

    // Reads every frame label of the clip, in frame order. A name of no phase is traced
    // ("not that name mcLabels" and the name) and skipped; a phase the clip lacks keeps its
    // fields as they were.
    void setLabelFNumber(const rt::MovieClip& clip);

    bool operator==(const MCLabels&) const = default;
};

using MCLabelsPtr = std::shared_ptr<MCLabels>;

} // namespace shell
