/*
 * Shows one page of upgrades, hero or god, and sells their levels for diamonds. An icon click
 * changes curIconN, initCurSkill turns it into the row sn and refreshes the detail area and
 * upgradeCost, and upgradeSkill then pays for exactly that row. After a purchase the whole page is
 * built again from GM::s, so icons, price and bar agree with the new level. placed marks the
 * unlocked hero rows when the panel reaches the stage, and ClearUp lets the world run again and
 * asks for a save.
 */
#include "screens/troops_panels/shop_panel.hpp"

#include "combat/fight_data.hpp"
#include "combat/hero_class.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/panel_looks.hpp"
#include "services/game_sound.hpp"
#include "services/translations.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"

namespace screens {
namespace {

using shell::GM;

// Both pages share these twelve icons: icon i stands for row i on the hero page and for row i + 12
// on the god page.
constexpr int kIcons = 12;
constexpr int kGodRows = 7;  // rows 12-18; the spare rows 19-23 are never shown

// Gives null for a missing parent as well as for a missing child, so a nested lookup needs no
// check of its own.
template <class T>
std::shared_ptr<T> part(const rt::DisplayObjectContainer* parent, const char* name) {
    return parent ? parent->childAs<T>(name) : nullptr;
}

} // namespace

ShopPanel::ShopPanel() {
    // The target test lets only the panel's own arrival count, not an event that concerns another
    // object.
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "placed", [this](rt::Event& e) {
        if (e.target() == this) placed();
    });
}

ShopPanel::~ShopPanel() = default;

std::shared_ptr<ShopPanel> ShopPanel::create() {
    // The classes are bound to their layout names before createAs, so that the layout is built
    // with them.
    rt::Library::bind<ShopPanel>("ShopPanel");
    rt::Library::bind<RestingClip>("ShopDiamondBoxMC");
    rt::Library::bind<RestingClip>("ShopLevelUpEffectMC");
    auto p = rt::Library::createAs<ShopPanel>("ShopPanel");
    if (!p) {
        rt::trace("the skill shop layout is missing");
        // Without a layout an empty panel is returned; its child pointers stay null, which is why
        // the methods test them before use.
        p = rt::make<ShopPanel>();
    }
    p->stop();
    // The position in iconArr serves as the row number, so the icons are collected in ascending
    // order of their names.
    for (int i = 0; i < kIcons; ++i)
        if (auto icon = p->childAs<shell::ButtonMC>("smallIcon" + std::to_string(i))) p->iconArr.push_back(icon);
    p->shopUpgradeBtn = p->childAs<shell::ButtonMC>("shopUpgradeBtn");
    p->closeShopBtn = p->childAs<shell::ButtonMC>("closeShopBtn");
    p->selectIcon = p->childAs<rt::MovieClip>("selectIcon");
    p->shopIconMC = p->childAs<rt::MovieClip>("shopIconMC");
    p->levelBar_mc = p->childAs<rt::MovieClip>("levelBar_mc");
    p->maxLevel_mc = p->childAs<rt::MovieClip>("maxLevel_mc");
    p->barLevelUpeffect = p->childAs<rt::MovieClip>("barLevelUpeffect");
    p->allDiamond = p->childAs<rt::MovieClip>("allDiamond");
    p->titleHero_mc = p->childAs<rt::MovieClip>("titleHero_mc");
    p->titleGod_mc = p->childAs<rt::MovieClip>("titleGod_mc");
    p->boardBottom_mc = p->childAs<rt::MovieClip>("boardBottom_mc");
    p->itemDesTxt = p->childAs<rt::TextField>("itemDesTxt");
    p->lockedTxt = p->childAs<rt::TextField>("lockedTxt");
    p->diamondTxt = part<rt::TextField>(p->allDiamond.get(), "diamondTxt");
    // The price text and its diamond lie inside the upgrade button's own clip, not directly on the
    // panel.
    if (p->shopUpgradeBtn)
        if (auto sub = p->shopUpgradeBtn->subd_mc()) {
            p->upgradeCostTxt = sub->childAs<rt::TextField>("upgradeCostTxt");
            p->diamond_mc = sub->childAs<rt::MovieClip>("diamond_mc");
        }
    for (const auto& clip : {p->selectIcon, p->shopIconMC, p->levelBar_mc, p->maxLevel_mc, p->barLevelUpeffect, p->allDiamond})
        noPointer(clip);
    if (p->shopIconMC) p->shopIconMC->stop();
    if (p->levelBar_mc) p->levelBar_mc->stop();
    return p;
}

void ShopPanel::markHeroHiredFromGrid() {
    for (const shell::BGNodePtr& node : shell::GameBG::NodeArr) {
        if (!node || !node->hasHeroOn || !node->myHero) continue;
        const int type = node->myHero->myID;
        // The type is range checked because it indexes the twelve flags. The class tests that
        // follow also open one of rows 0 to 3, so a hero of a higher type unlocks its own skill
        // and the base skill of its class.
        if (type >= 0 && type < 12) HeroHiredArr[static_cast<std::size_t>(type)] = true;
        if (combat::HeroClass::IsWarrior(type)) HeroHiredArr[0] = true;
        if (combat::HeroClass::IsPriest(type)) HeroHiredArr[1] = true;
        if (combat::HeroClass::IsMage(type)) HeroHiredArr[2] = true;
        if (combat::HeroClass::IsArcher(type)) HeroHiredArr[3] = true;
    }
}

void ShopPanel::placed() {
    // The panel may be put on the stage more than once, but the pause flag and the marking of
    // hired heroes are done for the first time only.
    if (placed_) return;
    placed_ = true;
    GM::s.duringLevelProgressBar = true;
    noPointer(boardBottom_mc);
    markHeroHiredFromGrid();
}

// The page follows from the open panel's name, so ctPanel must be set before this call; any name
// but "godSkillPanel" gives the hero page.
void ShopPanel::initData() { initData(TroopsPage::ctPanel() == "godSkillPanel" ? "god" : "hero"); }

// The texts and icons are built first and FightData::initShopData runs after them, so the cooldown
// shown is the one SkillArr held before that call. upgradeSkill uses this overload with shopType,
// which keeps the current page.
void ShopPanel::initData(const std::string& page) {
    shopType = page;
    initCurSkill();
    initIcons();
    combat::FightData::initShopData();
    if (diamondTxt) diamondTxt->setText(std::to_string(GM::s.DiamondN));
}

std::string ShopPanel::cooldownSuffix(int row) {
    int seconds = 0;
    const auto& skills = GM::s.SkillArr;
    // Rows 0 to 16 have a skill whose cooldown is divided by 6 and rounded: 90 reads "15s". Rows
    // 17 and 18 fall through with 0 seconds.
    if (row < 17 && row >= 0 && static_cast<std::size_t>(row) < skills.size())
        seconds = shell::roundedInt(skills[static_cast<std::size_t>(row)].cooldown / 6.0);
    return "  (" + std::to_string(seconds) + "s CD)";
}

void ShopPanel::initCurSkill() {
    auto& g = GM::s;
    const bool hero = shopType != "god";
    // 1. The row and the page's title.
    sn = hero ? curIconN : curIconN + 12;
    if (titleHero_mc) {
        titleHero_mc->visible = hero;
        titleHero_mc->gotoAndStop(chineseLanguage() ? 2 : 1);
    }
    if (titleGod_mc) {
        titleGod_mc->visible = !hero;
        titleGod_mc->gotoAndStop(chineseLanguage() ? 2 : 1);
    }
    // 2. The marker on the selected icon.
    if (selectIcon && curIconN >= 0 && static_cast<std::size_t>(curIconN) < iconArr.size()) {
        // The marker copies the icon's place, so it follows the layout without any coordinates
        // kept here.
        selectIcon->x = iconArr[static_cast<std::size_t>(curIconN)]->x;
        selectIcon->y = iconArr[static_cast<std::size_t>(curIconN)]->y;
    }
    // 3-4. The text with its cooldown.
    if (itemDesTxt) itemDesTxt->setText(services::Translations::shopText(sn) + cooldownSuffix(sn));
    // 5. The bar and the large picture.
    if (levelBar_mc) levelBar_mc->visible = true;
    if (shopIconMC) shopIconMC->gotoAndStop(sn + 1);
    // 6. By level.
    const shell::ShopRow& row = g.ShopArr[static_cast<std::size_t>(sn)];
    // Levels run from 0 (not bought) to 5, the last one for sale.
    const int L = row.level;
    // At level 5 there is no next price. upgradeCost keeps its former value here, and upgradeSkill
    // refuses the row by its level instead.
    if (L >= 5) {
        if (maxLevel_mc) maxLevel_mc->visible = true;
        if (shopUpgradeBtn) {
            shopUpgradeBtn->visible = false;
            shopUpgradeBtn->mouseEnabled = false;
        }
        if (lockedTxt) lockedTxt->setText("");
    } else {
        if (maxLevel_mc) maxLevel_mc->visible = false;
        // levels is indexed by the level being bought: a row at level 2 takes its price from
        // levels[3]. The branch is entered only below 5, so the highest index used here is 5.
        upgradeCost = row.levels[static_cast<std::size_t>(L + 1)].price;
        if (upgradeCostTxt) upgradeCostTxt->setText("x " + std::to_string(upgradeCost));
        if (diamond_mc) diamond_mc->visible = true;
        // The hero test must come first: on the god page sn starts at 12, past the end of the
        // twelve flags, and the short circuit keeps it from being used as an index.
        if (hero && !HeroHiredArr[static_cast<std::size_t>(sn)]) {
            if (shopUpgradeBtn) shopUpgradeBtn->visible = false;
            if (lockedTxt) {
                lockedTxt->visible = true;
                const std::string heroName =
                    static_cast<std::size_t>(sn) < g.heroName.size() ? g.heroName[static_cast<std::size_t>(sn)] : "";
                lockedTxt->setText("Hire " + heroName + " to unlock");
            }
        } else {
            if (shopUpgradeBtn) {
                shopUpgradeBtn->visible = true;
                // Having exactly the price is enough: with 30 diamonds a price of 30 can be
                // pressed and 31 cannot. upgradeSkill applies the same limit.
                setPressable(shopUpgradeBtn, g.DiamondN >= upgradeCost);
            }
            if (lockedTxt) lockedTxt->visible = false;
        }
    }
    // 7. The bar's frame.
    if (levelBar_mc) levelBar_mc->gotoAndStop(L + 1);
}

// Sets picture, lock, label and hint of each icon from its row. It runs after every purchase too,
// since spending diamonds can switch off the hint of icons other than the one bought.
void ShopPanel::initIcons() {
    const auto& g = GM::s;
    const bool hero = shopType != "god";
    for (std::size_t i = 0; i < iconArr.size(); ++i) {
        const auto& icon = iconArr[i];
        const int row = hero ? static_cast<int>(i) : static_cast<int>(i) + 12;
        auto label = icon->skillLv_txt();
        auto hint = icon->shopSkillBtnHint();
        auto lock = icon->itemLock();
        if (auto pic = icon->icon_mc()) pic->gotoAndStop(row + 1);
        // On the god page icons 0 to 6 show rows 12 to 18. The others are hidden and skipped
        // before their rows are read.
        if (!hero && static_cast<int>(i) >= kGodRows) {
            icon->visible = false;
            continue;
        }
        // Shown again explicitly, because an earlier god page may have hidden this icon.
        icon->visible = true;
        const shell::ShopRow& r = g.ShopArr[static_cast<std::size_t>(row)];
        const int L = r.level;
        const bool unlocked = !hero || HeroHiredArr[i];
        if (lock) lock->visible = !unlocked;
        if (!unlocked) {
            if (label) label->setText("Locked");
            showHint(hint, false);
        } else if (L >= 5) {
            if (label) label->setText("Max");
            showHint(hint, false);
        } else {
            // A god row not bought yet shows "-", while an unlocked hero row at level 0 shows "Lv.
            // 0".
            if (label) label->setText(!hero && L == 0 ? "-" : "Lv. " + std::to_string(L));
            // The hint lights up when the purse covers the next level of this row, whichever row
            // is selected.
            showHint(hint, g.DiamondN >= r.levels[static_cast<std::size_t>(L + 1)].price);
        }
    }
}

int ShopPanel::findcurIconN(const std::string& name) const {
    for (std::size_t i = 0; i < iconArr.size(); ++i)
        if (iconArr[i]->name == name) return static_cast<int>(i);
    // An unknown name leaves the selection where it was.
    return curIconN;
}

void ShopPanel::ClickBtn(const std::string& name) {
    if (name == "shopUpgradeBtn") {
        upgradeSkill();
    } else if (name.rfind("smallIcon", 0) == 0) {
        curIconN = findcurIconN(name);
        initCurSkill();
    } else if (name == "closeShopBtn") {
        ClearUp();
    }
}

// Buys the next level of the selected row at the price initCurSkill stored in upgradeCost, so
// initCurSkill must have run for that row before. The heroes' values are recomputed only after
// initData, which has called initShopData by then.
void ShopPanel::upgradeSkill() {
    auto& g = GM::s;
    // 1. Only a price that can be paid.
    if (g.DiamondN < upgradeCost) return;
    shell::ShopRow& row = g.ShopArr[static_cast<std::size_t>(sn)];
    // Checked before paying, so a full row costs nothing and the level never passes 5 here.
    if (row.level >= 5) return;
    // 2-3. Pay and rise one level.
    g.DiamondN -= upgradeCost;
    // The purse text is written at once; the initData call below writes it again with the same
    // number.
    if (diamondTxt) diamondTxt->setText(std::to_string(g.DiamondN));
    row.level += 1;
    // 4. Everything shown again; the text is built before the new values apply.
    initData(shopType);
    // 5-6. The effect and the sound.
    if (barLevelUpeffect) barLevelUpeffect->gotoAndPlay(2);
    services::GameSound::gameSoundHandler("shopBuy");
    // 7. Strong: the heroes on the grid take their new maximum health at once.
    if (sn == 18)
        for (const shell::BGNodePtr& node : shell::GameBG::NodeArr)
            if (node && node->hasHeroOn && node->myHero) combat::FightData::initUnitFightData(*node->myHero);
}

// Called when the diamonds may have changed from outside the shop. It refreshes only the purse, so
// the price button and icon hints wait for the next initCurSkill or initIcons.
void ShopPanel::updateDiamondBar() {
    if (diamondTxt) diamondTxt->setText(std::to_string(GM::s.DiamondN));
    if (allDiamond) allDiamond->gotoAndPlay(2);
}

void ShopPanel::ClearUp() {
    if (closed_) return;
    // Guards the rest from a second run, which would hand back to the village and post the save
    // request again.
    closed_ = true;
    for (const auto& icon : iconArr) icon->ClearUp();
    if (shopUpgradeBtn) shopUpgradeBtn->ClearUp();
    if (closeShopBtn) closeShopBtn->ClearUp();
    removeFromParent();
    handBackToVillage();
    services::GameSound::gameSoundHandler("closeDoor");
    GM::s.duringLevelProgressBar = false;
    GM::s.GamePageArr.emplace_back("saveGameData");
}

} // namespace screens
