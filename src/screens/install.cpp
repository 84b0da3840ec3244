#include "screens/install.hpp"

#include "screens/troops_page.hpp"
#include "screens/troops_panels/billing_panel.hpp"
#include "screens/troops_panels/build_panel.hpp"
#include "shell/gm.hpp"

namespace screens {

void install() {
    // The village screen and the panels of its queue.
    shell::GM::makeTroopsPage = [] { return TroopsPage::create(); };
    TroopsPage::panelFactories["buildPanel"] = [](TroopsPage&) { return BuildPanel::create(); };
    // The free rewards page.
    TroopsPage::setBillingType = [](const std::string& type) { BillingPanel::billingType = type; };
    TroopsPage::panelFactories["billingPanel"] = [](TroopsPage&) { return BillingPanel::create(); };
}

} // namespace screens
