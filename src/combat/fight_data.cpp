#include "combat/fight_data.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <map>
#include <stdexcept>
#include <string_view>

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
#include "combat/hero_class.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace combat {

namespace {

using shell::GMState;
using shell::toInt;

// Where a skill multiplier of the hero table comes from.
struct Multi {
    enum Source { keep, fixed, strike, chill, thunder, iceDrop };
    Source source = keep;
    double value = 0;

    void applyTo(double& field, const GMState& s) const {
        switch (source) {
        case keep: return;
        case fixed: field = value; return;
        case strike: field = s.StrikeMulti; return;
        case chill: field = s.ChillMulti; return;
        case thunder: field = s.thunderMulti; return;
        case iceDrop: field = s.IceDropMulti; return;
        }
    }
};

constexpr Multi kKeep{};
constexpr Multi kStrike{Multi::strike, 0};
constexpr Multi kChill{Multi::chill, 0};
constexpr Multi kThunder{Multi::thunder, 0};
constexpr Multi kIceDrop{Multi::iceDrop, 0};
constexpr Multi fixedMulti(double v) { return {Multi::fixed, v}; }

// Health and armor are base + per level x level index; attack is k x L x L / 2 + c with
// L the shown level.
struct HeroRow {
    double hpBase, hpPerLevel, armorBase, armorPerLevel;
    int attackCD;
    Multi skill, skill2;
    double k, c;
};

constexpr std::array<HeroRow, 12> kHeroRows{{
    {200, 320, 5, 12, 34, kStrike, kKeep, 10, 25},                     // Warrior
    {140, 160, 2, 7, 50, kKeep, kKeep, 14, 34},                        // Priest
    {160, 155, 3, 8, 48, kChill, kKeep, 17, 36},                       // Mage
    {160, 195, 4, 10, 29, fixedMulti(2), kKeep, 16, 24},               // Archer
    {900, 580, 100, 40, 33, kStrike, fixedMulti(10), 23, 60},          // Tyr
    {800, 520, 100, 35, 28, kStrike, kThunder, 26, 65},                // Thor
    {660, 315, 20, 17, 50, kKeep, kKeep, 25, 55},                      // Frigga
    {660, 305, 21, 17, 52, kKeep, fixedMulti(6), 26, 60},              // Freyja
    {610, 290, 18, 17, 48, kChill, kIceDrop, 31, 75},                  // Odin
    {620, 295, 25, 18, 48, kChill, fixedMulti(8), 30, 70},             // Ullr
    {720, 360, 30, 24, 29, fixedMulti(3), fixedMulti(6), 29, 80},      // Nott
    {720, 370, 30, 25, 29, fixedMulti(3), fixedMulti(6), 29, 100},     // Vidar
}};

bool isHeroType(int id) { return id >= 0 && id < static_cast<int>(kHeroRows.size()); }

// The armor item percent of the hero type's class.
double classArmorPercent(int id, const GMState& s) {
    if (HeroClass::IsWarrior(id)) return s.itemWarriorArmorAdd;
    if (HeroClass::IsPriest(id)) return s.itemPriestArmorAdd;
    if (HeroClass::IsMage(id)) return s.itemMageArmorAdd;
    if (HeroClass::IsArcher(id)) return s.itemArcherArmorAdd;
    return 0;
}

void heroFightData(battle::TroopsHero& h) {
    const GMState& s = shell::GM::s;
    const HeroRow& row = kHeroRows[static_cast<std::size_t>(h.myID)];
    const double lv = h.myLv;
    const double f = 1 + s.maxHpAdd + s.itemMaxHpAdd;
    h.maxHp = toInt((row.hpBase + lv * row.hpPerLevel) * f);
    h.armor = toInt(row.armorBase + lv * row.armorPerLevel);
    h.attackCD = row.attackCD;
    row.skill.applyTo(h.skillMulti, s);
    row.skill2.applyTo(h.skill2Multi, s);
    h.myName = s.heroName.at(static_cast<std::size_t>(h.myID));
    h.attackPower = FightData::InitAttackPower(h);
    h.armor = shell::roundedInt(h.armor * (1 + classArmorPercent(h.myID, s) / 100));
}

void enemyFightData(battle::TroopsHero& h) {
    const GMState& s = shell::GM::s;
    const AnEnemyType& t = s.curEnemyType;
    const double r = s.roomN;
    h.maxHp = toInt(t.maxHp * (r * r * r / 20 + 5 * r * r + 10 * r + 30));
    if (s.curLvN == 9) {
        h.maxHp = toInt(h.maxHp * (2 + r / 60));
        h.costMoney = h.maxHp;
    } else {
        h.costMoney = toInt(h.maxHp / 5.0);
    }
    h.curHp = h.maxHp;
    h.myName = t.myName;
    h.armor = toInt(t.Armor * (r * r * r / 650 + r / 3 + 1));
    h.attackPower = toInt(t.Attack[0] * (r * (r / 40 + 2) + 4));
    h.attackCD = toInt(t.Attack[1]);
    h.skillCD = toInt(t.SkillAttack[0]);
    h.skillMulti = t.SkillAttack[1];
    h.skill2Multi = 1;
    h.attackStyle = t.attackStyle;
    h.missC = t.MissC;
    h.notTurn = t.notTurn;
    h.returnDMGP = t.returnDMGP;
    h.powerPercent = t.powerPercent;
    h.armorDownPercent = t.armorDownPercent;
    auto* enemy = dynamic_cast<battle::Enemy*>(&h);
    if (!enemy) throw std::runtime_error("there is no enemy");
    enemy->BreakControlN = t.BreakControlN;
}

// The shop rows and what each one tunes.
struct ShopTarget {
    std::string_view name;
    double GMState::*real = nullptr;
    int GMState::*whole = nullptr;
    int unlocksSkillRow = -1;
};

const std::array<ShopTarget, 18> kShopTargets{{
    {"Strike", &GMState::StrikeMulti},
    {"Heal", &GMState::HealMulti},
    {"Chill", &GMState::ChillMulti},
    {"Mark", &GMState::MarkedDamage},
    {"Holy Strike", &GMState::ArmorPercent},
    {"Thunderbolt", &GMState::thunderMulti},
    {"Golden Bird", nullptr, &GMState::debuffIncrease},
    {"Glacial Tomb", &GMState::IceDropMulti},
    {"Frostbite", nullptr, &GMState::UrlFrozenInc},
    {"Exhaust", &GMState::PowerPercent},
    {"Blood Boil", nullptr, &GMState::powerUpTime},
    {"Inspire", nullptr, &GMState::InspireTime, 12},
    {"Immune", nullptr, &GMState::ImmuneTime, 13},
    {"Punish", &GMState::PunlishDamage, nullptr, 14},
    {"Revive", nullptr, &GMState::ReviveHeroN, 15},
    {"Bloodlust", &GMState::BloodDrinkEffect, nullptr, 16},
    {"Rend", nullptr, &GMState::breakMultiN},
    {"Strong", &GMState::maxHpAdd},
}};

constexpr std::size_t kBindingHealSkillRow = 6;

// The item names of each bonus group; the food items belong to none.
struct ItemGroup {
    double GMState::*bonus;
    std::array<std::string_view, 7> names;
};

const std::array<ItemGroup, 12> kItemGroups{{
    {&GMState::itemWarriorAttackAdd,
     {"Goblin Sword", "Tooth Necklace", "Ruby Ring", "Howling Sword", "Golden Sword", "Sword of Honor"}},
    {&GMState::itemPriestAttackAdd,
     {"Consecrated Wand", "Lovely Necklace", "Wand of Happiness", "Dedicator's Necklace", "Diamond Ring",
      "Crystal Necklace", "Seraphic Wand"}},
    {&GMState::itemMageAttackAdd,
     {"Goblin Bone Wand", "Wizard Mask", "Elven Wand", "Old Scroll", "Moonstone Wand", "Ring of Eternal Light",
      "Icefury Wand"}},
    {&GMState::itemArcherAttackAdd,
     {"Hunting Bow", "Skull Ring", "Elven Bow", "Ranger Bow", "Emerald Ring", "Windrunner's Bow"}},
    {&GMState::itemAllHeroAttackAdd, {"Crown", "Rainbow Totem", "Wizard", "Victory Key", "Angel Wings"}},
    {&GMState::itemMaxHpAdd, {"Dumbbell", "Blessed Gloves", "Dragon Heart", "Lost Book", "Life Crystal"}},
    {&GMState::itemHpRecover,
     {"Torch", "Reanimated Ring", "Nerver-withering Rose", "Princess Bless", "Phoenix Feather", "Frog Prince"}},
    {&GMState::itemWarriorArmorAdd,
     {"Crafted Armor", "Skull Shield", "Warlord's Armor", "Dark Crystal Helm", "Dragon Skin", "Mystical Stone"}},
    {&GMState::itemPriestArmorAdd,
     {"Blessed Coverings", "Prescience Hat", "Embrace of Love", "Spring Tiara", "Amulet of Flowing Light"}},
    {&GMState::itemMageArmorAdd, {"Void Gorget", "Chillwind Hat", "Frostweave Tunic", "Icecaller Suit"}},
    {&GMState::itemArcherArmorAdd,
     {"Willow Vest", "Elementalist's Suit", "Ranger Hat", "Windchaser Wraps", "Racing Goggles"}},
    {&GMState::itemDropCoinAdd, {"Greedy Coin", "Business Man"}},
}};

constexpr std::array<std::string_view, 3> kFoodItems{"Apple", "Banana", "Chef"};

// Item name to its bonus; none for the food items.
const std::map<std::string_view, double GMState::*, std::less<>>& itemBonusByName() {
    static const auto table = [] {
        std::map<std::string_view, double GMState::*, std::less<>> m;
        for (const ItemGroup& g : kItemGroups)
            for (std::string_view name : g.names)
                if (!name.empty()) m.emplace(name, g.bonus);
        for (std::string_view food : kFoodItems) m.emplace(food, nullptr);
        return m;
    }();
    return table;
}

} // namespace

void FightData::initUnitFightData(battle::TroopsHero& h) {
    try {
        if (isHeroType(h.myID))
            heroFightData(h);
        else
            enemyFightData(h);
    } catch (const std::exception& e) {
        rt::trace(std::string("a error when initUnitFightData ") + e.what());
    }
}

int FightData::InitAttackPower(const battle::TroopsHero& h, int level) {
    try {
        if (!isHeroType(h.myID)) throw std::invalid_argument("no hero type " + std::to_string(h.myID));
        const HeroRow& row = kHeroRows[static_cast<std::size_t>(h.myID)];
        const double l = level == -1 ? static_cast<double>(h.myLv) + 1 : level;
        return toInt(row.k * l * l / 2 + row.c);
    } catch (const std::exception& e) {
        rt::trace(std::string("a error when InitAttackPower ") + e.what());
        return 0;
    }
}

void FightData::initShopData() {
    rt::trace("init shop data");
    GMState& s = shell::GM::s;
    for (std::size_t i = 0; i < s.ShopArr.size(); ++i) {
        const shell::ShopRow& row = s.ShopArr[i];
        // A level outside 0-5 (a damaged record) reads the nearest one.
        const auto level = static_cast<std::size_t>(std::clamp(row.level, 0, 5));
        const double value = row.levels[level].value;
        if (row.name == "emptySkill") continue;
        if (row.name == "Binding Heal") {
            if (s.SkillArr.size() > kBindingHealSkillRow) s.SkillArr[kBindingHealSkillRow].cooldown = toInt(value);
            continue;
        }
        const ShopTarget* target = nullptr;
        for (const ShopTarget& t : kShopTargets)
            if (t.name == row.name) target = &t;
        if (!target) {
            rt::trace("no that skill" + std::to_string(i));
            continue;
        }
        if (target->real) s.*(target->real) = value;
        if (target->whole) s.*(target->whole) = toInt(value);
        // A bought squad skill unlocks; nothing here locks it again.
        const auto unlock = static_cast<std::size_t>(target->unlocksSkillRow);
        if (target->unlocksSkillRow >= 0 && row.level > 0 && unlock < s.SkillArr.size())
            s.SkillArr[unlock].available = 1;
    }
}

void FightData::initCardItemFightData() {
    rt::trace("init item data");
    GMState& s = shell::GM::s;
    for (const ItemGroup& g : kItemGroups) s.*(g.bonus) = 0;
    const auto& byName = itemBonusByName();
    for (const shell::ItemRow& item : s.ItemArr) {
        if (item.state <= 0) continue;
        auto it = byName.find(item.name);
        if (it == byName.end()) {
            rt::trace("no that item" + item.name);
            continue;
        }
        if (it->second) s.*(it->second) += item.value;
    }
    for (const battle::HeroPtr& h : BattleUnits::heroes())
        if (h) initUnitFightData(*h);
}

int FightData::getItemAttackAdd(int heroId, int attack) {
    const GMState& s = shell::GM::s;
    double classBonus = 0;
    bool inClass = true;
    if (HeroClass::IsWarrior(heroId))
        classBonus = s.itemWarriorAttackAdd;
    else if (HeroClass::IsPriest(heroId))
        classBonus = s.itemPriestAttackAdd;
    else if (HeroClass::IsMage(heroId))
        classBonus = s.itemMageAttackAdd;
    else if (HeroClass::IsArcher(heroId))
        classBonus = s.itemArcherAttackAdd;
    else
        inClass = false;
    if (inClass) attack = toInt(attack * (1 + classBonus));
    if (heroId < 99) attack = toInt(attack * (1 + s.itemAllHeroAttackAdd));
    return attack;
}

int FightData::getAttackPower(battle::TroopsHero& attacker, battle::TroopsHero& target, const std::string& kind) {
    const GMState& s = shell::GM::s;
    // 1. Attack and its bonus.
    const double a = attacker.attackPower;
    const int bonus = toInt(a * 0.02);
    // 2-3. Against the target's armor; a hit always does at least 1.
    const double armor = getArmor(target);
    int d = toInt(0.9 * (a - armor));
    if (d < 1) d = 1;
    // 4. By kind; skills spread at random.
    const bool skill = kind == "skill" || kind == "skill2";
    if (kind == "normal") {
        d = toInt(static_cast<double>(d) + bonus);
    } else if (kind == "skill") {
        const double m0 = attacker.skillMulti;
        const double m = 0.5 * m0 + 0.5 * m0 * shell::random();
        d = shell::roundedInt(d * m + m * bonus);
    } else if (kind == "skill2") {
        const double m0 = toInt(attacker.skill2Multi);
        const double m = toInt(0.8 * m0 + 0.4 * m0 * shell::random());
        d = shell::roundedInt(d * m + m * bonus);
    }
    // 5. A mark is used up by the skill hit that meets it.
    if (skill && target.markedInc > 0) {
        d = toInt(s.MarkedDamage * d);
        target.markedInc -= 1;
    }
    // 6. Power-up.
    if (attacker.powerUpInc > 0) {
        if (attacker.isHero())
            d = toInt(d * s.powerUpDamage);
        else
            d = toInt(d * (1 + attacker.powerUpInc / 300.0));
    }
    // 7. Item bonuses of a hero.
    if (attacker.isHero()) d = getItemAttackAdd(attacker.myID, d);
    // 8. Power-down.
    if (attacker.powerDownInc > 0) {
        if (attacker.isHero())
            d = shell::floorInt(d * target.powerPercent);
        else
            d = shell::floorInt(d * s.PowerPercent);
    }
    return d;
}

int FightData::getArmor(battle::TroopsHero& unit) {
    int a = unit.armor;
    if (unit.armorDownInc > 0) {
        if (unit.isHero()) {
            // Every computation on an armor-downed hero lowers the enemy's factor further.
            if (battle::TroopsHero* enemy = BattleUnits::enemy()) {
                double p = enemy->armorDownPercent - unit.armorDownInc / 2000.0;
                if (p < 0) p = 0;
                enemy->armorDownPercent = p;
                a = toInt(p * unit.armor);
            }
        } else {
            a = toInt(shell::GM::s.ArmorPercent * unit.armor);
        }
    }
    if (unit.armorUpInc > 0) a = shell::roundedInt(a * (1 + unit.armorUpInc / 300.0));
    return a;
}

} // namespace combat
