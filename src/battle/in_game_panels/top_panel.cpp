/*
 * Draws the enemy's state and the damage meter from shared battle data, and drives the battle
 * tick. Joining the stage triggers start(), which builds the layout, looks up its children and
 * measures the bars before anything rescales them. From then on each updateData() call refreshes
 * the health bar and room number, and about one call in five also runs updateDPS() and
 * updateEnemyData(). Both take the enemy from BattleUnits and shared numbers from GM::s, where
 * updateDPS() also prunes DPSArr and raises GTInc. Child pointers are tested before use, so the
 * tick goes on even when the layout is missing.
 */
#include "battle/in_game_panels/top_panel.hpp"

#include <cmath>
#include <limits>

#include "battle/enemy.hpp"
#include "combat/achievements.hpp"
#include "combat/battle_units.hpp"
#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "shell/numeric.hpp"

namespace battle {
namespace {

using shell::GM;

std::string shortOf(double n) { return combat::GameFunction::NumberToShortString(n); }

// The natural width of a bar, the one its scale 1 draws.
double naturalWidth(const rt::DisplayObjectPtr& o) {
    // A scale of 0 hides the natural width, so 0 is returned and setWidth() then leaves the bar
    // alone. A bar drawn 90 wide at scale -0.5 gives 90 / 0.5 = 180.
    if (!o || o->scaleX == 0) return 0;
    return o->width() / std::abs(o->scaleX);
}

// Sets the drawn width of a bar by its scale; a bar of no width is hidden instead of being
// squeezed to nothing (a flat scale has no inverse for pointer tests).
void setWidth(const rt::DisplayObjectPtr& o, double natural, double w) {
    if (!o || natural <= 0) return;
    o->visible = w > 0;
    // With natural 180, a w of 45 gives scale 0.25. At w 0 the last scale stays, and the next
    // positive w shows the bar again.
    if (w > 0) o->scaleX = w / natural;
}

void show(const rt::DisplayObjectPtr& o, bool on) {
    if (o) o->visible = on;
}

// The run and options buttons of the layout.
class TopRunBtn : public screens::ButtonSymbol {
public:
    TopRunBtn() : ButtonSymbol(5) {}
};
class TopOptionsBtn : public screens::ButtonSymbol {
public:
    TopOptionsBtn() : ButtonSymbol(5) {}
};

} // namespace

std::shared_ptr<rt::DisplayObject> TopPanel::make() { return rt::make<TopPanel>(); }

// install() calls this before it hands make() to GameUI, so the names are bound before a panel
// from there builds its layout.
void TopPanel::bindClips() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    rt::Library::bind<TopRunBtn>("TopRunBtn");
    rt::Library::bind<TopOptionsBtn>("TopOptionsBtn");
}

TopPanel::TopPanel() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "start", [this](rt::Event& e) {
        if (e.target() == this) start();
    });
}

TopPanel::~TopPanel() = default;

void TopPanel::start() {
    if (started_) return;
    // Set before the layout is made, so a failed creation is not tried again and a second arrival
    // on the stage builds no second layout.
    started_ = true;
    layout = std::dynamic_pointer_cast<rt::MovieClip>(rt::Library::create("TopPanelMobile"));
    if (!layout) {
        rt::trace("the top bar has no layout TopPanelMobile");
        return;
    }
    addChild(layout);
    // Stays hidden until UpdateHpBar() finds a living enemy in its "idle" phase.
    layout->visible = false;
    // The children it uses; a missing one is reported and the bar works with the rest.
    auto need = [](const auto& child, const char* name) {
        if (!child) rt::trace(std::string("the top bar has no ") + name);
    };
    enemyHpBar = layout->childAs<rt::MovieClip>("enemyHpBar");
    need(enemyHpBar, "enemyHpBar");
    if (enemyHpBar) {
        enemyHpBar_mc = enemyHpBar->getChildByName("enemyHpBar_mc");
        enemyHp_txt = enemyHpBar->childAs<rt::TextField>("enemyHp_txt");
        need(enemyHpBar_mc, "enemyHpBar_mc");
        need(enemyHp_txt, "enemyHp_txt");
    }
    DPS_txt = layout->childAs<rt::TextField>("DPS_txt");
    Level_txt = layout->childAs<rt::TextField>("Level_txt");
    need(DPS_txt, "DPS_txt");
    need(Level_txt, "Level_txt");
    for (auto [r, name] : {std::pair{&armor_mc, "armor_mc"}, std::pair{&attackDamage_mc, "attackDamage_mc"}}) {
        r->clip = layout->childAs<rt::MovieClip>(name);
        need(r->clip, name);
        // Without the clip the readout's other pointers stay null, and showValue() skips them.
        if (!r->clip) continue;
        r->Ntxt = r->clip->childAs<rt::TextField>("Ntxt");
        r->dataBar_mc = r->clip->getChildByName("dataBar_mc");
        r->dataUpTip = r->clip->getChildByName("dataUpTip");
        r->dataDownTip = r->clip->getChildByName("dataDownTip");
        const std::string of = std::string(name) + "'s ";
        need(r->Ntxt, (of + "Ntxt").c_str());
        need(r->dataBar_mc, (of + "dataBar_mc").c_str());
        need(r->dataUpTip, (of + "dataUpTip").c_str());
        need(r->dataDownTip, (of + "dataDownTip").c_str());
    }
    runBtn = layout->childAs<shell::ButtonMC>("runBtn");
    openOptions_btn = layout->childAs<shell::ButtonMC>("openOptions_btn");
    need(runBtn, "runBtn");
    need(openOptions_btn, "openOptions_btn");
    // The full widths, fractions cut.
    hpNatural_ = naturalWidth(enemyHpBar_mc);
    attackNatural_ = naturalWidth(attackDamage_mc.dataBar_mc);
    armorNatural_ = naturalWidth(armor_mc.dataBar_mc);
    // These must be read before the first setWidth() call, which changes the drawn width. A bar
    // drawn 150.6 wide at scale 0.5 has natural width 301.2 and full width 150.
    hpBarW = enemyHpBar_mc ? shell::floorInt(enemyHpBar_mc->width()) : 0;
    attackBarW = attackDamage_mc.dataBar_mc ? shell::floorInt(attackDamage_mc.dataBar_mc->width()) : 0;
    armorBarW = armor_mc.dataBar_mc ? shell::floorInt(armor_mc.dataBar_mc->width()) : 0;
    show(DPS_txt, false);
    for (const Readout* r : {&armor_mc, &attackDamage_mc})
        if (r->Ntxt) r->Ntxt->setColor(kDefaultColor);
}

void TopPanel::updateData() {
    // 1. The tick: the meter, then the readouts.
    updateInterval += 1;
    // Ticks fall on counts 1, 6, 11 and so on, so the very first call fills the readouts. 1001 is
    // still a tick; 1002 resets the counter, and the call after it ticks again.
    if (updateInterval % 5 == 1) {
        updateDPS();
        updateEnemyData();
    } else if (updateInterval > 1000) {
        updateInterval = 0;
    }
    // 2. The health bar.
    UpdateHpBar();
    // 3. The room.
    if (Level_txt) Level_txt->setText("Level " + std::to_string(static_cast<std::int64_t>(GM::s.roomN) + 1));
}

void TopPanel::UpdateHpBar() {
    const Enemy* e = combat::BattleUnits::enemy();
    if (!e) return;
    if (layout) {
        // A living enemy in another phase changes nothing: the bar stays hidden before the first
        // idle and stays shown through later phases.
        if (e->curHp > 0 && e->elementState == "idle") layout->visible = true;
        else if (e->curHp < 1 || e->died) layout->visible = false;
    }
    const std::int32_t hp = e->curHp > 0 ? e->curHp : 0;
    // The product is taken in double, so it neither overflows nor loses its fraction: 200 * 150 /
    // 400 draws 75. A maxHp of 0 leaves the bar as it was.
    if (e->maxHp != 0) setWidth(enemyHpBar_mc, hpNatural_, static_cast<double>(hpBarW) * hp / e->maxHp);
    if (enemyHp_txt) enemyHp_txt->setText("HP " + shortOf(hp) + "/" + shortOf(e->maxHp));
}

std::int32_t TopPanel::damageSum(const std::vector<shell::DamageTick>& entries) {
    std::int64_t sum = 0;
    for (const auto& d : entries) sum += d.damage;
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum > hi ? hi : (sum < lo ? lo : sum));
}

// The total is taken before the pruning, so an entry about to leave counts one last time. At GTInc
// 20, entries stamped below 15 are summed and then erased, while 15 and later stay for the next
// reading.
void TopPanel::updateDPS() {
    auto& g = GM::s;
    // 1. The window's total, and the entries that fall out of it after this reading.
    const std::int32_t sum = damageSum(g.DPSArr);
    std::size_t old = 0;
    for (const auto& d : g.DPSArr) old += d.tick < g.GTInc - 5;
    // 2. The meter shows from the first reading of 500 on.
    if (DPS_txt && !DPS_txt->visible && sum >= 500) DPS_txt->visible = true;
    // 3. The damage awards.
    combat::Achievements::AchCount("DPS", sum);
    // 4. The text.
    const Enemy* e = combat::BattleUnits::enemy();
    // A dead enemy replaces the figure with the notice; with no enemy at all the figure is still
    // written.
    if (DPS_txt) DPS_txt->setText(e && e->died ? std::string("Game Saved...") : "DPS: " + shortOf(sum));
    // 5. The battle tick.
    g.GTInc += 1;
    // 6. The old entries (they lie at the front: entries come in tick order).
    if (old > g.DPSArr.size()) old = g.DPSArr.size();
    // old is a number of entries, not a position, so this removes the right ones only while ticks
    // never decrease along the list.
    g.DPSArr.erase(g.DPSArr.begin(), g.DPSArr.begin() + static_cast<std::ptrdiff_t>(old));
}

// Equal value and base show neither marker and the default colour. A barShare of 0.5 with fullW 80
// draws the bar 40 wide, and a share of 0 hides it.
void TopPanel::showValue(const Readout& r, std::int64_t value, std::int64_t base, double barShare, int fullW) {
    if (r.Ntxt) {
        r.Ntxt->setText(shortOf(static_cast<double>(value)));
        r.Ntxt->setColor(value > base ? kRaisedColor : (value < base ? kLoweredColor : kDefaultColor));
    }
    show(r.dataUpTip, value > base);
    show(r.dataDownTip, value < base);
    // The readout is recognised by its address, so callers must pass the member itself; a copy of
    // armor_mc would get the attack bar's natural width.
    const double natural = &r == &armor_mc ? armorNatural_ : attackNatural_;
    setWidth(r.dataBar_mc, natural, fullW * barShare);
}

void TopPanel::updateEnemyData() {
    Enemy* e = combat::BattleUnits::enemy();
    if (!e) return;
    const auto& g = GM::s;
    // 1. The largest values the two counters have had.
    if (e->powerDownInc > e->powerDownMaxInc) e->powerDownMaxInc = e->powerDownInc;
    if (e->armorDownInc > e->armorDownMaxInc) e->armorDownMaxInc = e->armorDownInc;
    // 2. Armour: the cut first, then the raise on the cut value.
    const std::int64_t baseArmor = e->armor;
    double a = static_cast<double>(baseArmor);
    // With armor 100, ArmorPercent 0.5 and armorUpInc 150, the cut gives 50 and the raise 50 * 1.5
    // = 75, which still shows as lowered against 100.
    if (e->armorDownInc > 0) a = std::trunc(g.ArmorPercent * a);
    if (e->armorUpInc > 0) a = shell::rounded(a * (1 + e->armorUpInc / 300.0));
    // Raising the maximum first keeps the share at 1 or below. A counter of 90 lifts a maximum of
    // 60 to 90 and drains from a full bar, while one starting at 30 begins at half.
    const double armorShare = e->armorDownMaxInc != 0 ? static_cast<double>(e->armorDownInc) / e->armorDownMaxInc : 0;
    showValue(armor_mc, static_cast<std::int64_t>(a), baseArmor, armorShare, armorBarW);
    // 3. Attack: the same with the weakening.
    const std::int64_t basePower = e->attackPower;
    double p = static_cast<double>(basePower);
    // The counter rests at -1; the else branch below turns that into 0, so the share is 0 and the
    // bar is hidden.
    std::int32_t d = e->powerDownInc;
    if (d > 0) p = std::trunc(p * g.PowerPercent);
    else d = 0;
    if (e->powerUpInc > 0) p = shell::rounded(p * (1 + e->powerUpInc / 300.0));
    const double powerShare = e->powerDownMaxInc != 0 ? static_cast<double>(d) / e->powerDownMaxInc : 0;
    showValue(attackDamage_mc, static_cast<std::int64_t>(p), basePower, powerShare, attackBarW);
}

void TopPanel::ClearUp() {
    for (const auto& btn : {runBtn, openOptions_btn})
        if (btn) btn->ClearUp();
}

} // namespace battle
