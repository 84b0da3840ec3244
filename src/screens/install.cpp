#include "screens/install.hpp"

#include "screens/troops_page.hpp"
#include "screens/troops_panels/achievement_panel.hpp"
#include "screens/troops_panels/billing_panel.hpp"
#include "screens/troops_panels/build_panel.hpp"
#include "screens/troops_panels/rainbow_point_panel.hpp"
#include "screens/troops_panels/sell_hero_panel.hpp"
#include "screens/troops_panels/survive_start_panel.hpp"
#include "screens/troops_panels/transfer_panel.hpp"
#include "screens/troops_panels/item_room_panel.hpp"
#include "screens/troops_panels/shop_panel.hpp"
#include "battle/game_ui.hpp"
#include "battle/troops_hero.hpp"
#include "runtime/library.hpp"
#include "screens/key_setting_panel.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_clips.hpp"
#include "screens/option_panel.hpp"
#include "screens/start_story.hpp"
#include "shell/gm.hpp"

namespace screens {

void install() {
    // The village screen and the panels of its queue.
    shell::GM::makeTroopsPage = [] { return TroopsPage::create(); };
    TroopsPage::panelFactories["buildPanel"] = [](TroopsPage&) { return BuildPanel::create(); };
    // The skill shop (one panel for both pages), the awards panel and the item shelf.
    TroopsPage::panelFactories["shopPanel"] = [](TroopsPage&) { return ShopPanel::create(); };
    TroopsPage::panelFactories["godSkillPanel"] = [](TroopsPage&) { return ShopPanel::create(); };
    TroopsPage::panelFactories["achPanel"] = [](TroopsPage&) { return AchievementPanel::create(); };
    TroopsPage::panelFactories["itemRoomPanel"] = [](TroopsPage&) { return ItemRoomPanel::create(); };
    // Every showing of the title screen locks the shop's hero rows again.
    MainMenu::clearHeroHired = [] { ShopPanel::resetHeroHired(); };
    // The free rewards page.
    TroopsPage::setBillingType = [](const std::string& type) { BillingPanel::billingType = type; };
    TroopsPage::panelFactories["billingPanel"] = [](TroopsPage&) { return BillingPanel::create(); };
    // The title screen, the new-game story and the level select.
    bindMenuClips();
    shell::GM::makeMainMenu = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::Library::create("MainMenu")); };
    shell::GM::makeStartStory = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<StartStory>()); };
    shell::GM::makeSelectLevelPage = [] {
        return std::static_pointer_cast<rt::DisplayObject>(rt::Library::create("SelectLevelPage"));
    };
    // The battle's options page and key list, and the battle's panel slot lent to the page.
    battle::GameUI::makers.optionPanel = [] { return std::static_pointer_cast<rt::DisplayObject>(makeOptionPanel("battle")); };
    battle::GameUI::makers.keySettingPanel = [] {
        return std::static_pointer_cast<rt::DisplayObject>(makeKeySettingsPanel());
    };
    battle::GameUI::makers.stopWaitingKeyBoard = [] { KeySettingPanel::waitingKeyBoard = false; };
    OptionPanel::battleHost.freePanel = [] { battle::GameUI::curPanel = "empty"; };
    OptionPanel::battleHost.queuePanel = [](const std::string& panel) { battle::GameUI::nextPanelArr.push_back(panel); };
    // The village's options page and key list, and the village's queue lent to the page.
    TroopsPage::panelFactories["optionPanel"] = [](TroopsPage&) {
        return std::static_pointer_cast<rt::DisplayObject>(makeOptionPanel("troops"));
    };
    TroopsPage::panelFactories["keySettingsPanel"] = [](TroopsPage&) {
        return std::static_pointer_cast<rt::DisplayObject>(makeKeySettingsPanel());
    };
    TroopsPage::keyListClosed = [] { KeySettingPanel::waitingKeyBoard = false; };
    OptionPanel::troopsHost.queuePanel = [](const std::string& panel) { TroopsPage::ntPanelArr.push_back(panel); };
    // The training point, the ascension, sell and survive start panels, in the village and in
    // a survive battle; the level-up reads the training speed.
    TroopsPage::makeTrainingPoint = [] { return RainbowPointPanel::create(); };
    TroopsPage::panelFactories["transferPanel"] = [](TroopsPage& page) {
        auto panel = TransferPanel::create();
        panel->myHero = page.needTransferHero;
        return panel;
    };
    TroopsPage::panelFactories["sellHeroPanel"] = [](TroopsPage&) { return SellHeroPanel::create(); };
    TroopsPage::panelFactories["surviveStartPanel"] = [](TroopsPage&) { return SurviveStartPanel::create(); };
    battle::GameUI::makers.rainbowPointPanel = [] { return RainbowPointPanel::create(); };
    battle::GameUI::makers.transferPanel = [](const battle::TroopsHeroPtr& hero) {
        auto panel = TransferPanel::create();
        panel->myHero = hero;
        return panel;
    };
    battle::TroopsHero::trainingSpeed = [] { return RainbowPointPanel::xpInterval; };
}

} // namespace screens
