#include "screens/install.hpp"

#include "screens/troops_page.hpp"
#include "screens/troops_panels/achievement_panel.hpp"
#include "screens/troops_panels/build_panel.hpp"
#include "screens/troops_panels/item_room_panel.hpp"
#include "screens/troops_panels/shop_panel.hpp"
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
}

} // namespace screens
