/*
 * Draws three hero cards, shows them and sells one for gold. create() wires the authored children,
 * and initData() draws type, level and price for each card; the type draw comes first because it
 * also refreshes the hero count and average level that the other two read. A purchase takes the
 * gold, puts one save record on both the roster and the spawn queue, and ends in ClearUp(), as the
 * close button and the backdrop do. Gold, tutorial tips and the pause flag live in the shared
 * GM::s.
 */
#include "screens/troops_panels/build_panel.hpp"

#include <algorithm>
#include <cmath>

#include "combat/game_function.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "screens/troops_page.hpp"
#include "services/translations.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace screens {
namespace {

using shell::GM;

// The gold box rests on frame 1; its change run plays from frame 2 back into frame 1.
class GoldBox : public rt::MovieClip {
public:
    GoldBox() {
        addFrameScript(1, [this] { stop(); });
    }
};

// The tip stays "FreeHero" until card 0 is bought, so refreshing or closing the panel does not
// lose the free hire.
bool freeHeroDue() { return GM::s.tipsArr[5] == "FreeHero"; }

void noPointer(const rt::MovieClipPtr& clip) {
    if (!clip) return;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
}

} // namespace

BuildPanel::BuildPanel() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "placed", [this](rt::Event& e) {
        if (e.target() == this) placed();
    });
}

BuildPanel::~BuildPanel() = default;

std::shared_ptr<BuildPanel> BuildPanel::create() {
    // Both symbols are bound before the layout is created, so that the panel and its coin box come
    // up as these classes.
    rt::Library::bind<BuildPanel>("BuildPanel");
    rt::Library::bind<GoldBox>("BuildCoinBoxMC");
    auto panel = rt::Library::createAs<BuildPanel>("BuildPanel");
    if (!panel) {
        rt::trace("the recruit panel layout is missing");
        panel = rt::make<BuildPanel>();
    }
    panel->stop();
    panel->cardA_mc = panel->childAs<shell::ButtonMC>("cardA_mc");
    panel->cardB_mc = panel->childAs<shell::ButtonMC>("cardB_mc");
    panel->cardC_mc = panel->childAs<shell::ButtonMC>("cardC_mc");
    panel->buildPanelRefreshBtn = panel->childAs<shell::ButtonMC>("buildPanelRefreshBtn");
    panel->closedBuildPanelBtn = panel->childAs<shell::ButtonMC>("closedBuildPanelBtn");
    panel->bg_mc = panel->childAs<rt::MovieClip>("bg_mc");
    panel->bottomBoard_mc = panel->childAs<rt::MovieClip>("bottomBoard_mc");
    panel->totalCoin_mc = panel->childAs<rt::MovieClip>("totalCoin_mc");
    if (panel->totalCoin_mc) panel->totalGoldCoinTxt = panel->totalCoin_mc->childAs<rt::TextField>("totalGoldCoinTxt");
    noPointer(panel->bottomBoard_mc);
    noPointer(panel->totalCoin_mc);
    // The backdrop is no button: the panel hears its release itself and closes.
    if (panel->bg_mc) {
        // With its children off, a release anywhere on the backdrop targets the backdrop itself.
        // The listener holds a raw pointer because the panel owns bg_mc; a shared one would keep
        // both alive in a cycle.
        panel->bg_mc->mouseChildren = false;
        BuildPanel* self = panel.get();
        panel->bg_mc->addEventListener(rt::EventType::MOUSE_UP, self, "bgReleased", [self](rt::Event&) { self->ClearUp(); });
    }
    return panel;
}

void BuildPanel::placed() {
    if (placed_) return;
    placed_ = true;
    // The heroes on the grid and the training point stand still while the panel shows.
    GM::s.duringLevelProgressBar = true;
}

// Runs again on every refresh. Drawing a card uses up its tutorial tip, so a refresh does not
// bring a preset card back.
void BuildPanel::initData() {
    for (int i = 0; i < 3; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const int type = getCardN();
        const int level = getCardHeroLv(type, i);
        const double price = getCardHeroPrice(level, type, i);
        cardNidArr[c] = type;
        cardNLvArr[c] = level;
        cardNPriceArr[c] = price;
        cardNNickNameArr[c] = combat::GameFunction::getNewNickName(type);
    }
    for (int i = 0; i < 3; ++i) fillCard(i);
    if (auto title = childAs<rt::MovieClip>("title_mc")) title->gotoAndStop(GM::s.LanguageIndex + 1);
    if (totalGoldCoinTxt) totalGoldCoinTxt->setText(combat::GameFunction::NumberToShortString(GM::s.GoldCoin));
}

int BuildPanel::getCardN() {
    // 1. The heroes on the grid and their average level.
    heroNumber = 0;
    double levels = 0;
    for (const shell::BGNodePtr& node : shell::GameBG::NodeArr) {
        if (!node || !node->hasHeroOn) continue;
        ++heroNumber;
        if (node->myHero) levels += node->myHero->myLv;
    }
    // An empty grid gives 0 instead of a division by zero; levels 3, 4 and 6 give 13 / 3, rounded
    // to 4.
    avgL = heroNumber > 0 ? shell::roundedInt(levels / heroNumber) : 0;
    // 2. The draw comes first, whether a tutorial preset takes the card or not.
    const double r = shell::random();
    // 3. A tutorial preset.
    const int preset = getPreSetCardN();
    if (preset >= 0) return preset;
    // 4. No Priest before room 10; from then on the four classes alike.
    if (GM::s.maxRN < 10) {
        // The one draw is split about 30% for type 0, 40% for type 2 and 30% for type 3. Type 1
        // can come only from the preset above.
        if (r > 0.7) return 0;
        if (r > 0.3) return 2;
        return 3;
    }
    // A second draw picks the class here: 0.6 gives 2.4 and so type 2. The clamp keeps the result
    // at 3 should the draw ever reach 1.
    return std::clamp(shell::floorInt(4 * shell::random()), 0, 3);
}

// Takes the first due tip and marks it done in the same step, so each tip fills one card. With all
// three due, one round of initData() gives types 2, 3 and 1 on cards A, B and C. The result -1
// means that no preset applies.
int BuildPanel::getPreSetCardN() {
    auto& tips = GM::s.tipsArr;
    if (tips[0] == "hireMage") {
        tips[0] = "hireMageDone";
        return 2;
    }
    if (tips[3] == "newArcherAdd") {
        tips[3] = "newArcherDone";
        return 3;
    }
    if (tips[4] == "newPriestAdd") {
        tips[4] = "newPriestDone";
        return 1;
    }
    return -1;
}

int BuildPanel::getCardHeroLv(int type, int card) {
    (void)type;
    // The free card has level index 0 and leaves before the three draws, so it uses no random
    // numbers here.
    if (card == 0 && freeHeroDue()) return 0;
    // Separate statements fix the order of the draws; inside one expression C++ would leave that
    // order open.
    const double r1 = shell::random();
    const double r2 = shell::random();
    const double r3 = shell::random();
    // With avgL 4, maxRN 10 and three draws of 0.5 the sum is 2 + 1 + 1.5 = 4.5, which gives level
    // index 5. A paid card is never below 1.
    const double sum = avgL * r1 + (GM::s.maxRN / 5.0) * r2 + 3 * r3;
    return 1 + shell::toInt(sum);
}

double BuildPanel::getCardHeroPrice(int level, int type, int card) {
    const double n = heroNumber;
    // The cube makes a crowded grid expensive: 5 heroes add 20 * 125 = 2500 to the level's cost.
    double p = combat::GameFunction::getHeroCost(level) + 20 * (n * n * n);
    if (card == 0 && freeHeroDue()) p = 0;
    // Each step in type number adds 2%, so type 3 turns 1000 into 1060. A free card stays at 0,
    // since the surcharge is a share of the price.
    p = p + p * 0.2 * type / 10;
    return combat::GameFunction::NumberToShortNumber(shell::rounded(p));
}

std::shared_ptr<shell::ButtonMC> BuildPanel::cardBtn(int card) const {
    switch (card) {
    case 0: return cardA_mc;
    case 1: return cardB_mc;
    default: return cardC_mc;
    }
}

void BuildPanel::fillCard(int card) {
    const std::shared_ptr<shell::ButtonMC> btn = cardBtn(card);
    if (!btn) return;
    const auto c = static_cast<std::size_t>(card);
    const int type = cardNidArr[c];
    if (auto icon = btn->icon_mc()) icon->gotoAndStop(type + 1);
    if (auto nick = btn->nickName_txt()) nick->setText(cardNNickNameArr[c]);
    if (auto lv = btn->cardLv_txt()) lv->setText(services::Translations::heroTypeLabel(type, cardNLvArr[c]));
    if (auto plate = btn->buildBtn())
        if (auto price = plate->childAs<rt::TextField>("priceTxt"))
            price->setText(cardNPriceArr[c] == 0 ? "free" : combat::GameFunction::NumberToShortString(cardNPriceArr[c]));
}

void BuildPanel::ClickBtn(const std::string& name) {
    if (name == "cardA_mc") ClickCardBtn(0);
    else if (name == "cardB_mc") ClickCardBtn(1);
    else if (name == "cardC_mc") ClickCardBtn(2);
    else if (name == "buildPanelRefreshBtn") initData();
    else if (name == "closedBuildPanelBtn") ClearUp();
}

// Charges the price stored when the card was drawn, the same value the card shows. Buying card B
// or C leaves the free hire due, because only card 0 spends the tip.
void BuildPanel::ClickCardBtn(int card) {
    auto& g = GM::s;
    const auto c = static_cast<std::size_t>(card);
    const double price = cardNPriceArr[c];
    // 1. Not enough gold: nothing at all.
    if (g.GoldCoin < price) return;
    // 2. Pay; the first card of the free hire is spent.
    g.GoldCoin -= price;
    if (freeHeroDue() && card == 0) g.tipsArr[5] = "FreeHeroAdded";
    // 3. A save id no owned hero bears.
    auto inUse = [&g](int id) {
        return std::any_of(g.heroDataArr.begin(), g.heroDataArr.end(),
                           [id](const std::shared_ptr<shell::AHeroSaveData>& r) { return r && r->mySaveID == id; });
    };
    // Ids fall between 0 and 1000 and are drawn again while a roster record has the same one, so
    // the loop relies on free ids in that range.
    int saveID = shell::roundedInt(1000 * shell::random());
    while (inUse(saveID)) saveID = shell::roundedInt(1000 * shell::random());
    // 4. The new hero joins the roster and the spawn queue; the shell places it on a free node.
    needRendID = cardNidArr[c];
    needRendHeroLv = cardNLvArr[c];
    needRendNickName = cardNNickNameArr[c];
    auto record = std::make_shared<shell::AHeroSaveData>(needRendID, saveID, needRendHeroLv, 0, -1, -1, needRendNickName);
    // Both lists share one record, so a change made through either is seen in the other.
    g.heroDataArr.push_back(record);
    g.createHeroIDArr.push_back(record);
    // 5. The panel closes.
    ClearUp();
}

void BuildPanel::updateCoinsBar() {
    if (totalGoldCoinTxt) totalGoldCoinTxt->setText(combat::GameFunction::NumberToShortString(GM::s.GoldCoin));
    if (totalCoin_mc) totalCoin_mc->gotoAndPlay(2);
}

// The closed_ guard lets the backdrop, the close button and a purchase all end here, while the
// village hints are queued and the pause is lifted only once. After removeFromParent() only shared
// state is touched, so nothing there depends on the panel still being alive.
void BuildPanel::ClearUp() {
    if (closed_) return;
    closed_ = true;
    for (const auto& b : {cardA_mc, cardB_mc, cardC_mc, closedBuildPanelBtn, buildPanelRefreshBtn})
        if (b) b->ClearUp();
    if (bg_mc) bg_mc->removeEventListener(rt::EventType::MOUSE_UP, this, "bgReleased");
    removeFromParent();
    // The village takes the screen back over two frames: the hints, then the start-battle tip.
    TroopsPage::ntPanelArr.emplace_back("needCheckNewHint");
    TroopsPage::ntPanelArr.emplace_back("checkToBattleTip");
    GM::s.duringLevelProgressBar = false;
}

} // namespace screens
