#include "screens/install.hpp"

#include "battle/game_ui.hpp"
#include "battle/troops_hero.hpp"
#include "screens/troops_page.hpp"
#include "screens/troops_panels/build_panel.hpp"
#include "screens/troops_panels/rainbow_point_panel.hpp"
#include "screens/troops_panels/sell_hero_panel.hpp"
#include "screens/troops_panels/survive_start_panel.hpp"
#include "screens/troops_panels/transfer_panel.hpp"
#include "shell/gm.hpp"

namespace screens {

void install() {
    // The village screen and the panels of its queue.
    shell::GM::makeTroopsPage = [] { return TroopsPage::create(); };
    TroopsPage::panelFactories["buildPanel"] = [](TroopsPage&) { return BuildPanel::create(); };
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
