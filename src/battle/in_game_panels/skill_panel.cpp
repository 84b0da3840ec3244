/*
 * Runs the skill buttons and the enemy's break gauge. updateData drives it: about every fifth
 * frame tick moves the cooldowns on and redraws the buttons, then the gauge is drained and drawn,
 * and the enemy check may lock the buttons again. Rows below 12 keep their cooldown on the heroes
 * and only sum it up in GM::s.SkillArr, while rows 12 to 16 keep progress and charge in SkillArr
 * itself. A released button goes through ClickSkillN to SkillHandler, which spends a hero's
 * counter or a stored charge.
 */
#include "battle/in_game_panels/skill_panel.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/battle_units.hpp"
#include "combat/game_function.hpp"
#include "runtime/trace.hpp"
#include "shell/basic_object.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/render_cache.hpp"
#include "shell/tables.hpp"

namespace battle {
namespace {

using shell::GM;

// Both limits are exclusive: a row below 4 is a class skill, 4 to 11 a god skill, and 12 to 16 use
// stored charges with no casting hero.
constexpr int kClassRows = 4;    // rows 0-3: the class skills
constexpr int kHeroRows = 12;    // rows 4-11: the god skills
constexpr int kReviveRow = 15;

// Able to count and to cast: alive and neither a frog, frozen nor stone.
bool able(const Hero& h) { return !h.died && h.frogInc < 1 && h.frozenInc < 1 && h.stoneInc < 1; }

// The counter of the row on the hero: the class-skill counter for rows 0-3, else the god one.
std::int32_t& counterOf(Hero& h, int row) { return row < kClassRows ? h.skillCDInc : h.skill2CDInc; }

bool anyHeroDead() {
    for (const auto& h : GM::s.heroSeq)
        if (h && h->died) return true;
    return false;
}

void setText(const shell::ButtonMCPtr& btn, const std::string& t) {
    if (auto txt = btn->skillNumberTxt()) txt->setText(t);
}
void show(const rt::MovieClipPtr& clip, bool on) {
    if (clip) clip->visible = on;
}
void toFrame(const rt::MovieClipPtr& clip, int f) {
    if (clip) clip->gotoAndStop(f);
}
// A cooldown bar frame of progress over cooldown, 1 (empty) to 122 (full), cut down or
// rounded as the caller says.
double barShare(int progress, int cooldown) { return 1 + 121.0 * progress / cooldown; }

} // namespace

SkillPanel::SkillPanel() {
    for (int row = 0; row < kRows; ++row) skillBtnArr[row] = childAs<shell::ButtonMC>(shell::kSkillButtonNames[row]);
    breakBar = childAs<rt::MovieClip>("breakBar");
    if (breakBar) breakColor_mc = breakBar->childAs<rt::MovieClip>("breakColor_mc");
    unlockSkillHint = childAs<rt::MovieClip>("unlockSkillHint");
    for (int row = 0; row < kRows; ++row) plateArr[row] = getChildByName(std::string(shell::kSkillButtonNames[row]) + "Plate");
    addFrameScript(1, [this] { stop(); });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "start", [this](rt::Event& e) {
        if (e.target() == this) start();
    });
}

SkillPanel::~SkillPanel() = default;

// Only the first arrival on the stage sets the bar up; adding it again leaves buttons and counters
// as they are. The buttons stay hidden until a tick finds their row available.
void SkillPanel::start() {
    if (started_) return;
    started_ = true;
    // The layout: a missing part is reported once, and the bar works with the rest.
    for (int row = 0; row < kRows; ++row)
        if (!skillBtnArr[row]) rt::trace(std::string("the skill bar has no ") + shell::kSkillButtonNames[row]);
    if (!breakBar) rt::trace("the skill bar has no breakBar");
    else if (!breakColor_mc) rt::trace("the skill bar's breakBar has no breakColor_mc");
    if (!unlockSkillHint) rt::trace("the skill bar has no unlockSkillHint");
    // 1. The hint hidden.
    show(unlockSkillHint, false);
    // 2. Every button hidden, refusing presses, on its icon, with no count and no key label.
    for (int row = 0; row < kRows; ++row) {
        const auto& btn = skillBtnArr[row];
        if (!btn) continue;
        btn->visible = false;
        btn->mouseEnabled = false;
        if (const auto& plate = plateArr[row]) plate->visible = false;
        toFrame(btn->skillIcon_mc(), row + 1);
        setText(btn, "-");
        show(btn->shortKey_mc(), false);
    }
    // 3. The class skills the saved slots unlocked.
    auto& slots = GM::s.skillUnlcok;
    for (std::size_t s = 0; s < 4 && s < slots.size(); ++s) {
        const int cls = slots[s];
        if (cls >= 0 && cls < 5 && static_cast<std::size_t>(cls) < GM::s.SkillArr.size())
            GM::s.SkillArr[static_cast<std::size_t>(cls)].available = 1;
    }
}

void SkillPanel::updateData() {
    // 1. The world pause holds the whole bar.
    if (GM::s.duringLevelProgressBar) return;
    // 2. The tick counter.
    updateInterval = updateInterval > 10000 ? 0 : updateInterval + 1;
    // The first frame takes the counter from 0 to 1, so the first tick comes at once, then at 6,
    // 11 and so on. It also ticks at 10001, wraps to 0 and ticks again at 1, two frames later.
    if (updateInterval % 5 == 1) tick();
    // 3. The gauge.
    updateBreakBar();
    // 4. The enemy check overrides the tick.
    enemyCheck();
    // 5. The hint's time.
    if (unlockSkillHintInc > 0) {
        unlockSkillHintInc -= 1;
        if (unlockSkillHintInc == 0) show(unlockSkillHint, false);
    }
}

void SkillPanel::tick() {
    for (int row = 0; row < kRows; ++row) {
        const auto& btn = skillBtnArr[row];
        if (GM::s.SkillArr[static_cast<std::size_t>(row)].available != 1) {
            if (btn) btn->visible = false;
            continue;
        }
        if (row < kHeroRows) {
            // The counters move before the button is drawn, so a skill that becomes ready shows it
            // in the same tick.
            heroCounters(row);
            heroRowButton(row);
        } else {
            chargeStep(row);
            chargeRowButton(row);
        }
        if (btn) btn->visible = true;
    }
    for (int row = 0; row < kRows; ++row)
        if (const auto& plate = plateArr[row]) plate->visible = skillBtnArr[row] && skillBtnArr[row]->visible;
}

// The shift is relative: each call moves the pieces again, so it must be called once per lowering
// of the bar. Pieces the layout lacks are skipped.
void SkillPanel::keepFieldPieces(double lowered) {
    std::vector<rt::DisplayObject*> pieces{breakBar.get(), unlockSkillHint.get()};
    for (int row = kHeroRows; row < kRows; ++row) {
        pieces.push_back(skillBtnArr[row].get());
        pieces.push_back(plateArr[row].get());
    }
    for (auto* piece : pieces)
        if (piece) piece->y -= lowered;
}

void SkillPanel::heroCounters(int row) {
    const int cd = GM::s.SkillArr[static_cast<std::size_t>(row)].cooldown;
    for (const auto& h : combat::BattleUnits::squadNow()) {
        // A dead, frog, frozen or stone hero gains nothing here, but its counter is not reset
        // either.
        if (!h || !able(*h) || !combat::GameFunction::FindRightHero(row, h->myID)) continue;
        std::int32_t& c = counterOf(*h, row);
        if (c < cd) {
            c += 1;
            // The extra step parks the counter at cooldown + 1, so the ready effect plays once per
            // recharge. With a cooldown of 40 the counter goes from 39 to 40 and at once to 41,
            // and later ticks fail the c < cd test.
            if (c == cd) {
                c += 1;
                readyEffect(row);
            }
        }
    }
}

// Sums up the heroes able to cast the row: ready counts those at or past the cooldown, best is the
// furthest of those still counting. Both are written to the shared row, so for these rows progress
// and charges are results of the hero counters, overwritten at each tick.
void SkillPanel::heroRowButton(int row) {
    auto& rowData = GM::s.SkillArr[static_cast<std::size_t>(row)];
    const int cd = rowData.cooldown;
    int ready = 0;
    int best = 0;
    for (const auto& h : GM::s.heroSeq) {
        if (!h || !able(*h) || !combat::GameFunction::FindRightHero(row, h->myID)) continue;
        const int c = counterOf(*h, row);
        if (c >= cd) ready += 1;
        else best = std::max(best, c);
    }
    rowData.progress = best;
    rowData.charges = ready;
    // Cut down, not rounded: best 10 of a cooldown of 40 gives 1 + 30.25 = 31.25, so frame 31.
    // When no able hero is still counting, best is 0 and the frame is 1.
    const int f = shell::floorInt(barShare(best, cd));
    const auto& btn = skillBtnArr[row];
    if (!btn) return;
    if (ready > 0) {
        btn->mouseEnabled = true;
        setText(btn, "x " + std::to_string(ready));
        // With a hero ready, the main bar is fixed at frame 121 and the second bar carries the
        // progress of the next hero.
        show(btn->skillNCDBar_mc(), true);
        toFrame(btn->skillNCDBar_mc(), f);
        toFrame(btn->skillCDBar_mc(), 121);
    } else {
        btn->mouseEnabled = false;
        setText(btn, "x 0");
        show(btn->skillNCDBar_mc(), false);
        toFrame(btn->skillNCDBar_mc(), 1);
        toFrame(btn->skillCDBar_mc(), f);
    }
    show(btn->skillNotReady_mc(), rowData.charges < 1);
}

// The charge comes one tick after progress reaches the cooldown: with a cooldown of 3, three ticks
// raise progress to 3 and the fourth grants the charge. Progress then stays at the cooldown, which
// keeps the bar full until a cast takes it off. Nothing counts while the charge is held.
void SkillPanel::chargeStep(int row) {
    auto& rowData = GM::s.SkillArr[static_cast<std::size_t>(row)];
    if (rowData.charges == 1) return;
    if (rowData.progress < rowData.cooldown) {
        rowData.progress += 1;
    } else if (rowData.progress == rowData.cooldown) {
        rowData.charges = 1;
        readyEffect(row);
    }
}

void SkillPanel::chargeRowButton(int row) {
    const auto& rowData = GM::s.SkillArr[static_cast<std::size_t>(row)];
    const auto& btn = skillBtnArr[row];
    if (!btn) return;
    if (rowData.charges >= 1) {
        btn->mouseEnabled = true;
        setText(btn, "x " + std::to_string(rowData.charges));
    } else {
        btn->mouseEnabled = false;
        setText(btn, "x 0");
    }
    show(btn->skillNotReady_mc(), rowData.charges < 1);
    // Rounded here, where the hero rows cut down: progress 30 of 40 gives 91.75, so frame 92
    // instead of 91.
    toFrame(btn->skillCDBar_mc(), shell::roundedInt(barShare(rowData.progress, rowData.cooldown)));
    show(btn->skillNCDBar_mc(), false);
    // Revive waits for somebody to revive.
    if (row == kReviveRow && !anyHeroDead()) {
        // Only the button is locked; the stored charge stays for when a hero has died.
        btn->mouseEnabled = false;
        show(btn->skillNotReady_mc(), true);
    }
}

// Must follow the tick, which unlocks buttons without looking at the enemy. This step only locks,
// so once the spawn or death is over the buttons come back at the next tick.
void SkillPanel::enemyCheck() {
    const Enemy* e = combat::BattleUnits::enemy();
    if (!e || (e->elementState != "die" && e->elementState != "spawn")) return;
    for (const auto& btn : skillBtnArr) {
        if (!btn) continue;
        show(btn->skillNotReady_mc(), true);
        btn->mouseEnabled = false;
    }
}

// Drains the gauge but draws the reading taken before the drain. The loss per frame is 0.12 at
// breakMaxT 1 and 2 * 0.24 = 0.48 at 2, so 100 points last about 833 frames before a break and
// about 208 after it.
void SkillPanel::updateBreakBar() {
    Enemy* e = combat::BattleUnits::enemy();
    if (!e) return;
    // 1. The last frames of the enemy's death: the gauge drawn empty.
    if (e->diedInc == 46) {
        if (breakColor_mc) breakColor_mc->rotation = -180;
        toFrame(breakBar, 1);
    }
    // 2. Nothing drains while the enemy is down or still appearing.
    if (e->curHp < 1 || e->elementState == "spawn") return;
    // 3. The reading before the drain.
    const double v = std::min(std::floor(e->breakInc), static_cast<double>(GM::s.BreakTMax) * 100);
    // 4. The drain, four times as fast after a break.
    e->breakInc -= e->breakMaxT * (e->breakMaxT == 2 ? 0.24 : 0.12);
    // 5. Empty: back to the first level.
    if (e->breakInc <= 0) {
        e->breakInc = 0;
        e->breakTimes = 1;
        e->breakMaxT = 1;
    }
    // 6. The broken look.
    toFrame(breakBar, e->breakMaxT < 2 ? 1 : 2);
    // 7. The needle, against the level after the reset.
    const double ratio = std::min(1.0, v / (e->breakMaxT * 100.0));
    // The needle runs from -180 (empty) to 0 (full). A reading of 50 is half of the range at
    // breakMaxT 1 and gives -90, but a quarter of it at 2 and gives -135.
    if (breakColor_mc) breakColor_mc->rotation = -180 + shell::rounded(180 * ratio);
}

void SkillPanel::ClickSkillN(const std::string& name) {
    if (const Enemy* e = combat::BattleUnits::enemy(); e && (e->elementState == "spawn" || e->elementState == "die"))
        return;
    int row = 0;
    for (int r = 0; r < kRows; ++r)
        if (name == shell::kSkillButtonNames[r]) row = r;
    SkillHandler(row);
}

// On a hero row one call casts with one hero and leaves the other ready ones for later presses. If
// no hero is both able and ready, nothing is spent and there is neither sound nor effect.
void SkillPanel::SkillHandler(int row) {
    if (row < 0 || row >= kRows) return;
    // 1. Casting the announced skill ends its hint.
    if (unlockSkillN == row) show(unlockSkillHint, false);
    if (row >= kHeroRows) {
        // 3. Revive only with somebody to revive.
        if (row == kReviveRow && !anyHeroDead()) return;
        noHeroCast(row);
        return;
    }
    // 2. The first able, ready hero of the row in node order.
    const int cd = GM::s.SkillArr[static_cast<std::size_t>(row)].cooldown;
    // The squad and the nodes are local copies, so a change to either list during the walk or the
    // cast does not disturb the loop.
    const auto squad = combat::BattleUnits::squadNow();
    const auto nodes = shell::GameBG::NodeArr;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (!nodes[n] || !nodes[n]->hasHeroOn) continue;
        std::shared_ptr<Hero> hero;
        for (const auto& h : squad)
            if (h && h->myNID == static_cast<int>(n)) {
                hero = h;
                break;
            }
        // An occupied node whose number no hero carries falls back to the first of the squad, who
        // must still pass the checks below.
        if (!hero) {
            rt::trace("does find the NID" + std::to_string(n));
            if (squad.empty()) continue;
            hero = squad.front();
        }
        if (!hero || !combat::GameFunction::FindRightHero(row, hero->myID) || !able(*hero)) continue;
        std::int32_t& c = counterOf(*hero, row);
        if (c < cd) continue;
        const auto& cast = row < kClassRows ? doSkillAttack : doSkill2Attack;
        if (cast) cast(*hero);
        else hero->changeAnimationState(row < kClassRows ? "skillAttack" : "skill2Attack");
        // Zeroed after the cast, so whatever the cast did to this counter is overwritten. The
        // local hero pointer keeps the unit alive, and with it the reference c, even if the cast
        // drops it from the squad.
        c = 0;
        clickEffect(row);
        if (clickSkillSound) clickSkillSound(row);
        return;
    }
}

// The charge is paid before the skill acts, and the button is redrawn at once instead of at the
// next tick, so it locks as soon as the last charge is gone. Progress 40 with a cooldown of 40
// returns to 0.
void SkillPanel::noHeroCast(int row) {
    auto& rowData = GM::s.SkillArr[static_cast<std::size_t>(row)];
    if (rowData.available == 0 || rowData.charges < 1) return;
    rowData.charges -= 1;
    rowData.progress = std::max(0, rowData.progress - rowData.cooldown);
    if (clickSkillSound) clickSkillSound(row);
    chargeRowButton(row);
    clickEffect(row);
    switch (row) {
    case 12: combat::GameFunction::inspireHeroesSkill(); break;
    case 13: combat::GameFunction::immuneHeroesSkill(); break;
    case 14: combat::GameFunction::punishSkill(); break;
    case 15: combat::GameFunction::reviveSkill(); break;
    case 16: combat::GameFunction::bloodDrinkSkill(); break;
    default: break;
    }
}

void SkillPanel::clickEffect(int row) { buttonEffect(row, false); }

void SkillPanel::readyEffect(int row) {
    // No ready effect over a fallen enemy, nor at the start of a room (full health).
    const Enemy* e = combat::BattleUnits::enemy();
    if (e && (e->died || e->curHp == e->maxHp)) return;
    buttonEffect(row, true);
}

// Plays a ring once over the button and lets it remove itself. The ring lies on uiLayer, not on
// the button, so its place is scaled by hand: a button at x 100 with appScale 2 puts it at x 200.
// Without the button or the layer nothing is shown.
void SkillPanel::buttonEffect(int row, bool ready) {
    const auto& btn = skillBtnArr[static_cast<std::size_t>(row)];
    auto& layer = GM::s.uiLayer;
    if (!btn || !layer) return;
    using shell::Render;
    auto fx = rt::make<shell::BasicObject>();
    fx->rended = true;
    fx->bmpDataArr = ready ? Render::SkillBtnReadyEffect_BDArr : Render::SkillBtnClickEffect_BDArr;
    fx->posiSizeArr = ready ? Render::SkillBtnReadyEffect_PSArr : Render::SkillBtnClickEffect_PSArr;
    fx->endToRemove = true;
    fx->autoReplay = false;
    const double s = GM::s.appScale;
    fx->x = s * btn->x;
    // The ready ring sits appScale design pixels below the click ring.
    fx->y = GM::s.tallerY + s * (kBarY + (ready ? s : 0) + btn->y);
    layer->addChild(fx);
    // Kept low in the layer, at index 2 or below. With fewer than three children the last valid
    // index is taken, as 2 would be out of range.
    layer->setChildIndex(fx.get(), std::min(2, layer->numChildren() - 1));
    fx->initBO();
    // The ring covers the button, so it must not take the presses meant for it.
    fx->mouseEnabled = false;
}

// Entries 0 to 3 of the list hold the class unlocked in each slot, a value above 3 marking a free
// one. Entry 4 is the slot to fill next, and 4 there means all are taken. A slot gets the first
// class in the order 0, 2, 3, 1 that is still locked, in no slot yet, and has a hero whose myID
// equals it.
void SkillPanel::checkUnlcokSkill() {
    auto& u = GM::s.skillUnlcok;
    if (u.size() < 5 || u[4] == 4) return;
    static constexpr std::array<int, 4> kClassOrder = {0, 2, 3, 1};
    for (int s = 0; s < 4; ++s) {
        if (u[4] != s || u[static_cast<std::size_t>(s)] <= 3) continue;
        // Slot 0 needs roomN to be at least 1, the later slots at least 2.
        if (GM::s.roomN <= (s == 0 ? 0 : 1)) continue;
        for (int c : kClassOrder) {
            // Filling the slot moves entry 4 on to s + 1, so this stops a second class from
            // overwriting the same slot.
            if (u[4] != s) break;
            if (GM::s.SkillArr[static_cast<std::size_t>(c)].available != 0) continue;
            const bool baseHero = std::any_of(GM::s.heroSeq.begin(), GM::s.heroSeq.end(),
                                              [c](const auto& h) { return h && h->myID == c; });
            const bool slotted = std::find(u.begin(), u.begin() + 4, c) != u.begin() + 4;
            if (!baseHero || slotted) continue;
            unlockSkillN = c;
            if (unlockSkillHint) {
                unlockSkillHint->visible = true;
                unlockSkillHint->gotoAndStop(c + 1);
            }
            // Counted down in updateData, so the world pause also holds the hint's remaining time.
            unlockSkillHintInc = 180;
            GM::s.SkillArr[static_cast<std::size_t>(c)].available = 1;
            u[static_cast<std::size_t>(s)] = c;
            u[4] = s + 1;
            combat::GameFunction::SetSkillCDAlmostReady(c);
        }
    }
}

void SkillPanel::ClearUp() {
    for (int row = 0; row < kRows; ++row) {
        const auto& btn = skillBtnArr[row];
        if (!btn) continue;
        try {
            btn->ClearUp();
        } catch (const std::exception& e) {
            rt::trace(std::string("a error when clear up ") + shell::kSkillButtonNames[row] + ": " + e.what());
        }
    }
}

} // namespace battle
