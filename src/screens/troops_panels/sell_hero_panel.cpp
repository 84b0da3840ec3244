/*
 * Sells the village hero that is selected in shell::GameBG::curHero when the panel opens. initData
 * copies the selection into tHero and works out the price once, so the amount shown is the amount
 * paid. A confirmed sale pays the gold, drops the saved record, clears the hero and frees its
 * node, then closes through ClearUp. Cancelling goes straight to ClearUp, which posts the save
 * request, so the sale has to finish its changes first.
 */
#include "screens/troops_panels/sell_hero_panel.hpp"

#include <algorithm>

#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/panel_parts.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/hero_save_data.hpp"

namespace screens {

using namespace panel_parts;
using shell::GM;

SellHeroPanel::SellHeroPanel() = default;
SellHeroPanel::~SellHeroPanel() = default;

std::shared_ptr<SellHeroPanel> SellHeroPanel::create() {
    auto panel = fromLayout<SellHeroPanel>("SellHeroPanel", "sell panel");
    // One frame per language.
    panel->gotoAndStop(GM::s.LanguageIndex + 1);
    panel->icon_mc = panel->childAs<rt::MovieClip>("icon_mc");
    panel->bg_mc = panel->childAs<rt::MovieClip>("bg_mc");
    panel->name_txt = panel->childAs<rt::TextField>("name_txt");
    panel->cost_txt = panel->childAs<rt::TextField>("cost_txt");
    panel->sellHeroBtn = panel->childAs<shell::ButtonMC>("sellHeroBtn");
    panel->cancelSellBtn = panel->childAs<shell::ButtonMC>("cancelSellBtn");
    return panel;
}

void SellHeroPanel::initData() {
    tHero = shell::GameBG::curHero;
    if (!tHero) {
        // Nothing selected: the panel names no hero.
        priceN = 0;
        if (icon_mc) icon_mc->visible = false;
        setText(name_txt, "");
        setText(cost_txt, "");
        return;
    }
    priceN = combat::GameFunction::getHeroCost(tHero->myLv);
    if (icon_mc) {
        icon_mc->visible = true;
        // Hero types count from 0 and frames from 1, so type 3 shows frame 4.
        icon_mc->gotoAndStop(tHero->myID + 1);
    }
    // Levels are stored from 0 and shown from 1: myLv 9 reads "Lv.10".
    setText(name_txt, tHero->myNickName + " Lv." + std::to_string(tHero->myLv + 1));
    setText(cost_txt, "For " + combat::GameFunction::NumberToShortString(priceN));
}

void SellHeroPanel::ClickBtn(const std::string& name) {
    if (closed_) return;
    if (name == "sellHeroBtn") sell();
    else if (name == "cancelSellBtn") ClearUp();
}

void SellHeroPanel::sell() {
    // With no hero selected the sell button does nothing, and the panel stays open until it is
    // cancelled.
    if (!tHero) return;
    auto& g = GM::s;
    // This reference keeps the hero alive after curHero and tHero are dropped, because its myNID
    // is still needed to free the node.
    const battle::TroopsHeroPtr hero = tHero;
    // 1. The gold.
    g.GoldCoin += priceN;
    // 2. The saved record.
    auto& roster = g.heroDataArr;
    // The record is matched by save id; if none matches, nothing is erased and the sale still goes
    // on.
    const auto record = std::find_if(roster.begin(), roster.end(), [&hero](const std::shared_ptr<shell::AHeroSaveData>& r) {
        return r && r->mySaveID == hero->mySaveID;
    });
    if (record != roster.end()) roster.erase(record);
    // 3. The hero leaves; nobody is selected.
    hero->ClearUp();
    shell::GameBG::curHero = nullptr;
    tHero = nullptr;
    // 4. Its own node is free; no other node changes.
    const auto& nodes = shell::GameBG::NodeArr;
    if (hero->myNID >= 0 && static_cast<std::size_t>(hero->myNID) < nodes.size() && nodes[static_cast<std::size_t>(hero->myNID)]) {
        shell::BGNode& node = *nodes[static_cast<std::size_t>(hero->myNID)];
        node.hasHeroOn = false;
        node.myHero = nullptr;
    }
    // 5. and 6.
    services::GameSound::gameSoundHandler("sellUnit");
    ClearUp();
}

void SellHeroPanel::ClearUp() {
    if (closed_) return;
    // Set before anything else, so a second call cannot post the save request twice.
    closed_ = true;
    if (sellHeroBtn) sellHeroBtn->ClearUp();
    if (cancelSellBtn) cancelSellBtn->ClearUp();
    removeFromParent();
    TroopsPage::ctPanel() = "empty";
    TroopsPage::ntPanelArr.emplace_back("needCheckNewHint");
    GM::s.GamePageArr.emplace_back("saveGameData");
}

} // namespace screens
